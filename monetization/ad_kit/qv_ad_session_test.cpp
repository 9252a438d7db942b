// A whole ad session on the built-in stand-in network, reported to a publisher host on the
// loopback: every record and placement event arrives, in order, with nothing lost while the
// host answers 500.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/loopback_http_server.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_kit/revenue_forwarding_utils.h"
#include "monetization/ad_kit/stand_in/stand_in_ad_network.h"
#include "monetization/ad_kit/stand_in/stand_in_mediation_sdk.h"

namespace {

using engine::LoopbackHttpServer;
using engine::StepUntil;

class AdSessionTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        AdKitServices::Reset();
        RevenueForwardingUtils::Forget();
        QVAdvertisementManager::UseThreadTimers(false);
        server.SetHandler([](const LoopbackHttpServer::Request& r) {
            LoopbackHttpServer::Response answer;
            if (r.target == DrovmarkConstants::OpenPath)
                answer.body = R"({"ad_config":{"ad_callback_logs":true},"internal_config":{"ads_disabled":false}})";
            return answer;
        });
        WriteSettings({{"publisher_url", server.url("")},
                       {"ad_kit", {{"StandInLoadDelay", 0.5}, {"StandInAdSeconds", 1.0}, {"StandInRevenue", 0.02}}}});
        token = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(e); });
    }
    void TearDown() override {
        token.Reset();
        world.reset();
        AdKitServices::Reset();
        RevenueForwardingUtils::Forget();
        SdkTest::TearDown();
    }
    bool Sent(const std::string& type) const {
        for (auto& e : sent)
            if (e.type == type) return true;
        return false;
    }
    // Steps until the event was recorded (at most 20 s of the test's own time).
    bool StepUntilSent(const std::string& type) {
        return StepUntil(*world, [&] { return Sent(type); }, std::chrono::seconds(20));
    }
    // The events the host took, each once (a retried request is the same order number), in
    // the order they first arrived.
    std::vector<nlohmann::json> Received() const {
        std::vector<nlohmann::json> out;
        std::set<int> seen;
        for (auto& r : server.requests()) {
            if (r.target != DrovmarkConstants::EventPath) continue;
            auto body = nlohmann::json::parse(r.body);
            if (seen.insert(body["order"].get<int>()).second) out.push_back(std::move(body));
        }
        return out;
    }

    LoopbackHttpServer server;
    std::vector<EventData> sent;
    engine::EventToken token;
};

}  // namespace

TEST_F(AdSessionTest, EveryRecordAndPlacementEventOfASessionReachesTheHostInOrderThroughA500Spell) {
    DrovmarkCore* core = StartCore();
    ASSERT_TRUE(StepUntil(*world, [core] { return core->opened(); }));
    auto* network = StandInAdNetwork::Create(*world, QuorvikMediationIds::FromLaunchOptions());
    auto* ads = QVAdvertisementManager::Instance(*world);
    ads->Init();
    // Start-up: both full-screen formats load.
    ASSERT_TRUE(StepUntilSent("AdEvent_OnInterstitialLoadedEvent"));
    ASSERT_TRUE(StepUntilSent("AdEvent_OnRewardedVideoLoadedEvent"));

    // The host fails for a while: the interstitial's whole way is reported meanwhile.
    const size_t beforeSpell = server.requestCount();
    server.SetServerError(true);
    ASSERT_TRUE(ads->isInterstitialReady());
    ads->showInterstitial(InterstitialAdSource::LevelComplete);
    ASSERT_TRUE(StepUntilSent("AdEvent_OnInterstitialShownEvent"));
    ASSERT_TRUE(StepUntil(*world, [&] { return network->sdk()->Close(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(StepUntilSent("AdEvent_OnInterstitialDismissedEvent"));
    // Shown again before the next one has filled: a display failure.
    ads->showInterstitial(InterstitialAdSource::LevelComplete);
    ASSERT_TRUE(StepUntilSent("AdEvent_OnInterstitialFailedToShowEvent"));
    // Three attempts answered 500 (the queue waits 1 and 2 s between them) before it heals.
    ASSERT_TRUE(StepUntil(*world, [&] { return server.requestCount() >= beforeSpell + 3; }, std::chrono::seconds(20)));
    server.SetServerError(false);

    // A rewarded ad run to its end, then the banner.
    ads->showRewardedVideo(RewardedAdCategory::Income, RewardedAdSource::NormalLevel, "Multiply");
    ASSERT_TRUE(StepUntilSent("AdEvent_OnRewardedVideoReceivedRewardEvent"));
    ASSERT_TRUE(network->sdk()->Close());
    ASSERT_TRUE(StepUntilSent("AdEvent_OnRewardedVideoClosedEvent"));
    ads->loadBanner(true);
    ASSERT_TRUE(StepUntilSent("AdEvent_OnAdLoadedEvent"));
    ASSERT_TRUE(StepUntil(*world, [&] { return network->sdk()->bannerVisible(); }));
    ASSERT_TRUE(StepUntil(*world, [core] { return core->pendingRequests() == 0; }, std::chrono::seconds(30)));

    // Everything recorded reached the host once, in order.
    const auto received = Received();
    std::vector<std::string> sentTypes, receivedTypes;
    for (auto& e : sent) sentTypes.push_back(e.type);
    for (auto& b : received) receivedTypes.push_back(b["type"].get<std::string>());
    EXPECT_EQ(receivedTypes, sentTypes);
    EXPECT_GE(server.requestCount(), received.size() + 1 + 3);  // the open, the 500s and their retries

    // The session's milestones are among them, in this order.
    const std::vector<std::string> milestones = {
        "AdEvent_OnInterstitialRequested",          "AdEvent_OnInterstitialLoadedEvent",
        "AdEvent_OnRewardedRequested",              "AdEvent_OnRewardedVideoLoadedEvent",
        "AdEvent_OnInterstitialUserShowCall",       "ad_placement_interstitial_ad_show_called",
        "AdEvent_OnInterstitialShownEvent",         "ad_placement_interstitial_ad_closed",
        "AdEvent_OnInterstitialDismissedEvent",     "ad_placement_interstitial_ad_show_failed",
        "AdEvent_OnInterstitialFailedToShowEvent",  "ad_placement_rewarded_ad_tapped",
        "AdEvent_OnRewardedVideoShownEvent",        "AdEvent_OnRewardedVideoReceivedRewardEvent",
        "AdEvent_OnRewardedVideoClosedEvent",       "AdEvent_OnBannerRequested",
        "AdEvent_OnAdLoadedEvent"};
    size_t at = 0;
    for (auto& type : receivedTypes)
        if (at < milestones.size() && type == milestones[at]) ++at;
    EXPECT_EQ(at, milestones.size()) << "missing or out of order: " << (at < milestones.size() ? milestones[at] : "");

    // Records are JSON objects; each interstitial's placement events carry its own id.
    std::vector<std::string> placements;
    for (auto& b : received) {
        const std::string type = b["type"];
        if (type.rfind("AdEvent_", 0) == 0) {
            EXPECT_TRUE(nlohmann::json::parse(b["custom_data"].get<std::string>()).is_object()) << type;
        }
        if (type.rfind("ad_placement_interstitial_ad_", 0) == 0) {
            const std::string info = b["value_string2"];  // mediation_info, then "_" + the ad's id
            placements.push_back(type.substr(29) + " " + info.substr(info.rfind('_') + 1));
        }
    }
    ASSERT_EQ(placements.size(), 4u);
    const std::string shown = placements[0].substr(placements[0].find(' ') + 1);
    const std::string failed = placements[2].substr(placements[2].find(' ') + 1);
    EXPECT_EQ(placements, (std::vector<std::string>{"show_called " + shown, "closed " + shown,
                                                    "show_called " + failed, "show_failed " + failed}));
    EXPECT_NE(shown, failed);
}
