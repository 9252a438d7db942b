/*
 * Checks which revenue reports one paid impression produces, in what order and with what content.
 * A recording adapter turns the calls it receives into lines of one shared list, and a
 * subscription adds a line when revenue is forwarded. A test registers the adapter, creates the
 * wrapper, raises an impression and steps one frame; until that frame the list must stay empty.
 * Lifetime value, forwarding and the social network SDK are shared across the process, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/sdk/qv_ad_format.h"
#include "foundation/sdk/social_network_sdk.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_kit/revenue_forwarding_utils.h"

namespace {

// Writes " key=value" for each entry, in the map's key order. The expected lines depend on both
// the leading space and that order.
std::string Text(const AdapterTextMap& map) {
    std::string s;
    for (auto& [k, v] : map) s += " " + k + "=" + v;
    return s;
}

// The same for values of several types, each printed in its default form, so 0.5 becomes "0.5".
// Key order puts ad_format before ad_platform, although LogRevenue lists ad_platform first.
std::string Text(const AdapterParameters& map) {
    std::string s;
    for (auto& [k, v] : map)
        s += " " + k + "=" + std::visit([](auto& x) { return fmt::format("{}", x); }, v);
    return s;
}

// Every adapter the revenue report reaches, writing one line a call into one list; each line
// says how far lifetime value had got then, so the store's place in the order shows too.
class FanOutRecorder : public IAttributionDrovmarkAdapter,
                       public ISocialNetworkDrovmarkAdapter,
                       public IHalvoPublishingDrovmarkAdapter,
                       public IAnalyticsDrovmarkAdapter {
public:
    std::vector<std::string> steps;

    // The total is read at the moment of the call. A line ending in [ltv 0] was therefore written
    // before the impression's 0.5 was added, and one ending in [ltv 0.5] after it.
    void Step(const std::string& s) {
        steps.push_back(s + fmt::format(" [ltv {}]", LtvManager::GetInstance().LifeTimeRevenue()));
    }

    // The callback is not run, so no attribution id arrives in these tests.
    void GetAdid(std::function<void(const std::string&)>) override {}
    // The arguments are printed in the order they arrive. The unit id is passed twice, so "unit-r"
    // appears twice in the line.
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                        const std::string& network, const std::string& unit, const std::string& placement,
                        const std::string& format, const std::string& adUnitId, const AdapterTextMap& extra) override {
        Step(fmt::format("TrackAdRevenue {} {} {} {} {} {} {} {} |{}", source, revenue, currency, network, unit,
                         placement, format, adUnitId, Text(extra)));
    }
    void TrackAttributionEvent(const std::string&) override {}
    // LogRevenue passes this text back as the source, which makes it the first word after
    // TrackAdRevenue.
    std::string revenueSource() const override { return "mediation"; }

    // A missing value prints as -1, which can't be mistaken for a revenue of 0.
    void LogAppEvent(const std::string& name, std::optional<float> value, const AdapterTextMap& p) override {
        Step(fmt::format("LogAppEvent {} {} |{}", name, value.value_or(-1.f), Text(p)));
    }

    // The load, failure and click reports stay silent, so ad requests made by the ready wrapper
    // can't add lines to the lists that are compared as a whole.
    void LogAdLoadEvent(const std::string&) override {}
    void LogAdLoadedEvent(const std::string&, const std::string&, int64_t) override {}
    void LogAdLoadedDetailsEvent(const std::string&, const std::string&, const std::string&, PublishingAdFormat,
                                 double) override {}
    void LogAdLoadFailedEvent(const std::string&, int64_t, const std::string&, const std::string&) override {}
    void LogAdFailedEvent(const std::string&, const std::string&, int64_t, const std::string&,
                          const std::string&) override {}
    void LogAdClickEvent(const std::string&, const std::string&, int64_t) override {}
    // The brackets make an empty id visible as []. The format prints as its number: 1 for the
    // banner, 2 for interstitial and 3 for rewarded in the lines expected below.
    void LogAdImpressionEvent(const std::string& unit, const std::string& id, PublishingAdFormat format,
                              const std::string& network, const std::string& networkPlacement, double revenue,
                              const std::string& precision) override {
        Step(fmt::format("LogAdImpressionEvent {} [{}] {} {} {} {} {}", unit, id, int(format), network,
                         networkPlacement, revenue, precision));
    }
    void LogTransaction(const std::string&, int, int64_t, int64_t, const std::string&) override {}

    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& name, const AdapterParameters& p) override {
        Step("LogEvent " + name + " |" + Text(p));
    }
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}
};

// The same without attribution.
class NoAttributionRecorder : public ISocialNetworkDrovmarkAdapter,
                              public IHalvoPublishingDrovmarkAdapter,
                              public IAnalyticsDrovmarkAdapter {
public:
    // Shares ownership of the recorder it forwards to, so its calls land in the list the tests
    // read, with the same formatting. As it doesn't implement the attribution interface, the
    // wrapper finds no attribution adapter here.
    explicit NoAttributionRecorder(std::shared_ptr<FanOutRecorder> to) : _to(std::move(to)) {}
    void LogAppEvent(const std::string& n, std::optional<float> v, const AdapterTextMap& p) override {
        _to->LogAppEvent(n, v, p);
    }
    void LogAdLoadEvent(const std::string&) override {}
    void LogAdLoadedEvent(const std::string&, const std::string&, int64_t) override {}
    void LogAdLoadedDetailsEvent(const std::string&, const std::string&, const std::string&, PublishingAdFormat,
                                 double) override {}
    void LogAdLoadFailedEvent(const std::string&, int64_t, const std::string&, const std::string&) override {}
    void LogAdFailedEvent(const std::string&, const std::string&, int64_t, const std::string&,
                          const std::string&) override {}
    void LogAdClickEvent(const std::string&, const std::string&, int64_t) override {}
    void LogAdImpressionEvent(const std::string& u, const std::string& i, PublishingAdFormat f, const std::string& n,
                              const std::string& np, double r, const std::string& p) override {
        _to->LogAdImpressionEvent(u, i, f, n, np, r, p);
    }
    void LogTransaction(const std::string&, int, int64_t, int64_t, const std::string&) override {}
    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& n, const AdapterParameters& p) override { _to->LogEvent(n, p); }
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}

private:
    std::shared_ptr<FanOutRecorder> _to;
};

class QVRevenueReportingTest : public AdKitTest {
protected:
    void SetUp() override {
        AdKitTest::SetUp();
        // These objects outlive a test. Without the resets, an earlier total or purchase would
        // carry over, and the [ltv 0] at the start of the expected lines would not hold.
        RevenueForwardingUtils::Forget();
        SocialNetworkSdk::Reset();
        LtvManager::GetInstance().Reload();
        recorder = std::make_shared<FanOutRecorder>();
        // A low threshold, so the first impression is forwarded.
        RemoteConfig::GetInstance().SetValues({{"rev_fw_threshold", "0.5"}, {"rev_fw_frequency_percentage", "50"}});
        // Forwarding makes no call on the recorder, so its recorded event stands in for one and
        // shows where it falls in the order. Events of other types are ignored.
        forwardToken = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            if (e.type == "sn_revenue_forwarding") recorder->Step("sn_revenue_forwarding");
        });
    }
    void TearDown() override {
        // The handler uses this fixture and its recorder, so it is disconnected before anything
        // else is taken down.
        forwardToken.Reset();
        RevenueForwardingUtils::Forget();
        SocialNetworkSdk::Reset();
        AdKitTest::TearDown();
    }
    // The adapters must be registered before the wrapper is created, so that start-up can pick
    // them up.
    QVAdvertisementManager* WrapperWith(std::shared_ptr<IDrovmarkAdapter> adapters) {
        core->AddAdapters(std::move(adapters));
        return ReadyWrapper();
    }
    // The text fields get distinct values, so two swapped arguments would change the recorded
    // line. AdFormat stays "REWARDED" whatever format the test passes to the callback, which shows
    // which of the two a report uses.
    static MediationAdInfo Paid(const std::string& unit, double revenue) {
        MediationAdInfo info = ScriptedMediationSdk::Info(AdFormat::Rewarded, unit, revenue);
        info.NetworkName = "NetA";
        info.NetworkPlacement = "np";
        info.Placement = "pl";
        info.CreativeIdentifier = "cr";
        info.AdFormat = "REWARDED";
        info.RevenuePrecision = "exact";
        return info;
    }
    std::shared_ptr<FanOutRecorder> recorder;
    engine::EventToken forwardToken;
};

}  // namespace

TEST_F(QVRevenueReportingTest, APaidRewardedImpressionReachesEveryReportInOrderWithItsPlacement) {
    auto* w = WrapperWith(recorder);
    // The assignment yields the wrapper's own record, so ad is a reference to it and the
    // ShowTapped call below changes what the impression will copy.
    QuorvikRewardedAd& ad = w->quorvikRewardedAd() = QuorvikRewardedAd::RefreshAd();
    QuorvikRewardedAd::ShowTapped(ad, RewardedAdCategory::Income, RewardedAdSource::NormalLevel, "Multiply");
    const std::string id = ad.adUuid;
    w->OnImpressionTrackedEvent("unit-r", Paid("unit-r", 0.5), QVAdFormat::RewardedAd);
    EXPECT_TRUE(recorder->steps.empty());  // queued for the frame
    Frames(1);
    const std::string analytics =
        " ad_format=Rewarded Video ad_platform=quorvik ad_source=NetA ad_unit_name=unit-r currency=USD value=0.5";
    // Attribution and forwarding come before the lifetime value is updated and so show 0, while
    // the four later lines show 0.5. The comparison is exact, so an extra or repeated report fails
    // it too.
    EXPECT_EQ(recorder->steps,
              (std::vector<std::string>{
                  "TrackAdRevenue mediation 0.5 USD NetA unit-r pl REWARDED unit-r | ad_format=Rewarded Video "
                  "ad_placement_category=income ad_placement_item=Multiply ad_placement_source=normal_level "
                  "ad_uuid=" + id + " creative_id=cr network_placement=np [ltv 0]",
                  "sn_revenue_forwarding [ltv 0]",
                  "LogEvent ad_impression |" + analytics + " [ltv 0.5]",
                  "LogEvent custom_ad_impression |" + analytics + " [ltv 0.5]",
                  "LogAppEvent AdImpression 0.5 | sn_currency=USD [ltv 0.5]",
                  "LogAdImpressionEvent unit-r [" + id + "] 3 NetA np 0.5 exact [ltv 0.5]"}));
    // No new ad was requested in between, so the ids match and the current record takes over the
    // impression state.
    EXPECT_EQ(w->quorvikRewardedAd().eventType, RewardedAdEventType::TypeImpression);
    ASSERT_EQ(SocialNetworkSdk::Get().purchases().size(), 1u);
    EXPECT_EQ(SocialNetworkSdk::Get().purchases()[0].amount, 0.5f);
}

TEST_F(QVRevenueReportingTest, WithoutAnAttributionAdapterEveryOtherReportStillGoesOut) {
    auto* w = WrapperWith(std::make_shared<NoAttributionRecorder>(recorder));
    // A banner is used, so the report must also manage without a placement record.
    w->OnImpressionTrackedEvent("unit-b", Paid("unit-b", 0.5), QVAdFormat::Banner);
    Frames(1);
    // Five lines instead of six, since the attribution line is missing. The size is asserted
    // before the list is indexed.
    ASSERT_EQ(recorder->steps.size(), 5u);
    EXPECT_EQ(recorder->steps[0], "sn_revenue_forwarding [ltv 0]");
    // rfind with position 0 gives 0 only if the line starts with this text, so the rest of the
    // line is left unchecked.
    EXPECT_EQ(recorder->steps[1].rfind("LogEvent ad_impression | ad_format=Banner ", 0), 0u) << recorder->steps[1];
    EXPECT_EQ(recorder->steps[2].rfind("LogEvent custom_ad_impression | ad_format=Banner ", 0), 0u);
    EXPECT_EQ(recorder->steps[3], "LogAppEvent AdImpression 0.5 | sn_currency=USD [ltv 0.5]");
    // The banner has no placement record: no impression id.
    EXPECT_EQ(recorder->steps[4], "LogAdImpressionEvent unit-b [] 1 NetA np 0.5 exact [ltv 0.5]");
    EXPECT_EQ(LtvManager::GetInstance().LifeTimeRevenue(), 0.5);
}

TEST_F(QVRevenueReportingTest, AQueuedReportKeepsThePlacementOfItsImpressionWhenANewAdFollowsFirst) {
    auto* w = WrapperWith(recorder);
    QuorvikInterstitialAd& shown = w->quorvikInterstitialAd() = QuorvikInterstitialAd::RefreshAd();
    QuorvikInterstitialAd::ShowCalled(shown, InterstitialAdSource::LevelComplete);
    // Copied now, because shown refers to the wrapper's record and will read as the next ad once
    // that record is replaced below.
    const std::string shownId = shown.adUuid;
    w->OnImpressionTrackedEvent("unit-i", Paid("unit-i", 0.2), QVAdFormat::Interstitial);
    // The close asks for the next ad before the report has run.
    w->quorvikInterstitialAd() = QuorvikInterstitialAd::RefreshAd();
    const std::string nextId = w->quorvikInterstitialAd().adUuid;
    Frames(1);
    ASSERT_FALSE(recorder->steps.empty());
    // The two keys are neighbours in key order, so one search proves that source and id both come
    // from the ad that was shown.
    EXPECT_NE(recorder->steps.front().find("ad_placement_source=level_complete ad_uuid=" + shownId), std::string::npos)
        << recorder->steps.front();
    // The parent publisher is reported to last, so its line is at the back. It takes the id from
    // the copied placement, not from the wrapper's current record.
    EXPECT_EQ(recorder->steps.back(), "LogAdImpressionEvent unit-i [" + shownId + "] 2 NetA np 0.2 exact [ltv 0.2]");
    // The next ad's record is not taken for the impression.
    EXPECT_EQ(w->quorvikInterstitialAd().adUuid, nextId);
    // An empty event type shows that the new record was not marked as an impression.
    EXPECT_EQ(w->quorvikInterstitialAd().eventType, "");
}

TEST_F(QVRevenueReportingTest, TheSdksRevenueCallbackFromItsOwnThreadIsReportedInTheNextFrame) {
    WrapperWith(recorder);
    // Goes through the SDK's own revenue callback instead of calling the wrapper directly, so the
    // hand-over from a foreign thread is covered as well.
    ScriptedMediationSdk::OnThread([&] { sdk->PlayRevenue(AdFormat::Banner, "unit-b", 0.125); });
    EXPECT_TRUE(recorder->steps.empty());
    Frames(1);
    ASSERT_EQ(recorder->steps.size(), 5u);  // no forward: below the threshold
    EXPECT_EQ(recorder->steps[0].rfind("TrackAdRevenue mediation 0.125 USD", 0), 0u) << recorder->steps[0];
    // 0.125 has an exact binary form, so comparing for equality works here without a tolerance.
    EXPECT_EQ(LtvManager::GetInstance().LifeTimeRevenue(), 0.125);
}
