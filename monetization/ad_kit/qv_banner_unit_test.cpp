/*
 * Plays a scripted mediation SDK and bidder against the wrapper's banner and checks the calls,
 * records and events that come out. Most tests start from Settled, which gets past the 2 s rule,
 * then load a banner and step a frame so the request runs. Answers are played by hand through the
 * SDK or the bidder's stored callbacks. Time moves only through Frames and Seconds, which lets
 * retry delays be measured to within a frame or two. Several tests also replay the recorded calls
 * to show that banners never overlap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/quorvik_ads_android.h"

namespace {

// The parent publisher's log calls, one line each.
class RecordingPublishing : public IHalvoPublishingDrovmarkAdapter {
public:
    // Empty ids are written as [], so a test can see that the wrapper passed an empty id and not
    // the unit id.
    std::vector<std::string> calls;
    void LogAdLoadEvent(const std::string& id) override { calls.push_back("Load " + id); }
    void LogAdLoadedEvent(const std::string& id, const std::string& creative, int64_t latency) override {
        calls.push_back("Loaded [" + id + "] " + creative + " " + std::to_string(latency));
    }
    void LogAdLoadedDetailsEvent(const std::string& unit, const std::string& id, const std::string& network,
                                 PublishingAdFormat format, double) override {
        calls.push_back("LoadedDetails " + unit + " [" + id + "] " + network + " " + std::to_string(int(format)));
    }
    void LogAdLoadFailedEvent(const std::string& id, int64_t latency, const std::string& code,
                              const std::string& message) override {
        calls.push_back("LoadFailed [" + id + "] " + std::to_string(latency) + " " + code + " " + message);
    }
    // This call and the impression one are recorded by name alone, enough for a stray call to
    // break the exact list a test expects.
    void LogAdFailedEvent(const std::string&, const std::string&, int64_t, const std::string&,
                          const std::string&) override {
        calls.push_back("Failed");
    }
    void LogAdClickEvent(const std::string& id, const std::string& creative, int64_t) override {
        calls.push_back("Click [" + id + "] " + creative);
    }
    void LogAdImpressionEvent(const std::string&, const std::string&, PublishingAdFormat, const std::string&,
                              const std::string&, double, const std::string&) override {
        calls.push_back("Impression");
    }
    void LogTransaction(const std::string&, int, int64_t, int64_t, const std::string&) override {}
};

class BannerUnitTest : public AdKitTest {
protected:
    void TearDown() override {
        // A test may install its own controller; dropping it here keeps it from reaching the next
        // test.
        QuorvikAdsAndroid::Reset();
        AdKitTest::TearDown();
    }
    // Ready, no automatic loads, and past the 2-s rule: a banner asked for now is requested at once.
    QVAdvertisementManager* Settled() {
        auto* w = ReadyWrapper(AdInitConfig{false, false, false});
        // At 3 s the age rounds to 3000 ms, above the 2000 limit, so LoadBannerAsync skips its
        // wait and one frame is enough after a load.
        Seconds(3);
        return w;
    }
    const std::string& Unit() const { return ids.BannerAdUnitAndroid; }
    // The SDK's banner calls only, in order.
    std::vector<std::string> BannerCalls() const {
        std::vector<std::string> out;
        // The extra parameter call names the format in small letters, which the search for Banner
        // with a capital would not find by itself, hence the second test.
        for (auto& c : sdk->calls)
            if (c.find("Banner") != std::string::npos || c.rfind("SetUnitExtraParameter banner", 0) == 0)
                out.push_back(c);
        return out;
    }
    // Most banners alive at once: creations less destructions, at their peak.
    int MostBannersAlive() const {
        // Create, destroy, create peaks at 1, while create, create, destroy peaks at 2. The order
        // of the calls therefore matters, not just their totals.
        int alive = 0, most = 0;
        for (auto& c : sdk->calls) {
            if (c.rfind("CreateBanner", 0) == 0) most = std::max(most, ++alive);
            if (c.rfind("DestroyBanner", 0) == 0) --alive;
        }
        return most;
    }
    // Steps until pred holds (at most max seconds); the seconds that took.
    double SecondsUntil(const std::function<bool()>& pred, double max = 30) {
        // The predicate is tested before each frame, so one that already holds gives 0. If it
        // never holds, the result is about max, which fails the callers' comparisons.
        const double start = Now();
        for (int i = 0; i < int(max / kFrame) && !pred(); ++i) Frames(1);
        return Now() - start;
    }

    QuorvikMediationIds ids;
};

// Settled is not used here, because the wrapper must stay short of ready.
TEST_F(BannerUnitTest, BeforeTheSdkIsReadyABannerLoadDoesNothing) {
    auto* w = Wrapper();
    Frames(1);
    w->loadBanner(true);
    // Longer than the 2 s wait, so a load that had merely been put off would show up by now.
    Seconds(3);
    EXPECT_TRUE(sdk->banners.empty());
    // The cycle number is still 0 because loadBanner returned before starting its routine.
    EXPECT_EQ(w->bannerCycleId(), 0);
    EXPECT_TRUE(Logged(QVAdvertisementManager::NotInitializedError));
    EXPECT_EQ(w->GetBannerHeight(), -1.f);
}

TEST_F(BannerUnitTest, ABannerIsCreatedAtTheBottomCentreWithItsPlacementAndAdaptiveFlag) {
    struct Case {
        std::optional<bool> adaptive;  // SetAdaptiveBannerEnabled, when called
        const char* sent;
    };
    // The first row never calls the setter and so checks the default, which is off.
    const Case cases[] = {{std::nullopt, "False"}, {true, "True"}, {false, "False"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        auto* w = Settled();
        if (c.adaptive) w->SetAdaptiveBannerEnabled(*c.adaptive);
        w->loadBanner(false);
        Frames(1);
        // The whole list is compared, so order counts too: the placement and the adaptive flag
        // follow the creation, and the background comes last.
        EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"CreateBanner " + Unit(),
                                                           "SetBannerPlacement " + Unit() + " MY_BANNER_PLACEMENT",
                                                           "SetUnitExtraParameter banner " + Unit() +
                                                               " adaptive_banner " + c.sent,
                                                           "SetBannerBackgroundColor " + Unit() + " #ffffff"}))
            << c.sent;
        EXPECT_EQ(w->bannerCycleId(), 1);
    }
}

TEST_F(BannerUnitTest, OnlyABackgroundThatParsesAsAnHtmlColourIsSet) {
    struct Case {
        const char* colour;
        bool set;
    };
    // Rows cover each way to pass or fail: mixed case digits, a short form, names in either case,
    // a wrong digit count, a digit that is not hex, a missing # and a name with extra letters.
    const Case cases[] = {{"#ffffff", true}, {"#0a0B0c80", true}, {"#abc", true}, {"teal", true},
                          {"Magenta", true}, {"#12345", false},   {"#ggg", false}, {"", false},
                          {"ffffff", false}, {"tealish", false}};
    for (const auto& c : cases) EXPECT_EQ(QVAdvertisementManager::IsHtmlColour(c.colour), c.set) << c.colour;

    auto* w = Settled();
    // The load must still go through; only the colour call is left out.
    w->SetBannerBackground("not a colour");
    w->loadBanner(false);
    Frames(1);
    EXPECT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->Count("SetBannerBackgroundColor"), 0);
}

TEST_F(BannerUnitTest, LoadedShowsOnlyWithAutomaticShowingAndShowHideOnlyToggle) {
    int loaded = 0;
    auto token = QVAdvertisementManager::OnQuorvikAdsAdLoadedEvent.Subscribe([&] { ++loaded; });
    auto* w = Settled();
    for (bool autoShow : {false, true}) {
        // Cleared on each turn so the count covers this load alone.
        sdk->calls.clear();
        w->loadBanner(autoShow);
        Frames(1);
        sdk->PlayLoaded(AdFormat::Banner, Unit());
        Frames(1);
        EXPECT_EQ(sdk->Count("ShowBanner"), autoShow ? 1 : 0) << autoShow;
    }
    EXPECT_EQ(loaded, 2);
    // From here the list holds just the hide and the show, which proves that neither creates,
    // loads or destroys a banner.
    sdk->calls.clear();
    w->hideBanner();
    w->showBanner();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"HideBanner " + Unit(), "ShowBanner " + Unit()}));
}

TEST_F(BannerUnitTest, AFailedBannerIsRetriedAfterTheDelaysReplacingTheOldOneAndShownWhenItLoads) {
    // No retry delays are given here, so the defaults apply.
    WriteSettings({{"ad_kit", {}}});
    std::vector<std::string> failures;
    auto token = QVAdvertisementManager::OnQuorvikAdsAdFailedEvent.Subscribe(
        [&](const std::string& message) { failures.push_back(message); });
    auto* w = Settled();
    w->loadBanner(false);  // the first load asks for no automatic showing
    Frames(1);
    ASSERT_EQ(sdk->banners.size(), 1u);

    // The default delays 2, 4, 8 s, each retry counted from its failure.
    const double waits[] = {2, 4, 8};
    for (size_t i = 0; i < 3; ++i) {
        sdk->PlayLoadFailed(AdFormat::Banner, Unit(), 204, "No fill");
        // The count is taken after the failure and before any frame runs, so the next banner to
        // appear is the retry.
        const size_t before = sdk->banners.size();
        const double waited = SecondsUntil([&] { return sdk->banners.size() > before; });
        // Allows from the delay itself up to two frames more, since the wait can end only on a
        // frame and the new load may need another.
        EXPECT_NEAR(waited, waits[i] + kFrame, kFrame + 1e-6) << i;
        // The first load was cycle 1, so the retries are cycles 2, 3 and 4.
        EXPECT_EQ(w->bannerCycleId(), int(i) + 2);
    }
    EXPECT_EQ(failures, (std::vector<std::string>(3, "No fill")));
    // Every retry destroyed the banner it replaced first.
    EXPECT_EQ(sdk->Count("DestroyBanner"), 3);
    EXPECT_EQ(MostBannersAlive(), 1);

    sdk->PlayLoaded(AdFormat::Banner, Unit());
    Frames(1);
    EXPECT_EQ(sdk->Count("ShowBanner"), 1);  // a retried banner shows
    EXPECT_EQ(w->bannerRetryIndex(), 0);     // and the delays start again
    // The load reset the index, so this failure waits 2 s again and not the delay that would have
    // come after 8 s.
    sdk->PlayLoadFailed(AdFormat::Banner, Unit());
    const size_t before = sdk->banners.size();
    EXPECT_NEAR(SecondsUntil([&] { return sdk->banners.size() > before; }), 2 + kFrame, kFrame + 1e-6);
}

TEST_F(BannerUnitTest, TheRetryDelaysWrapAfterTheLast) {
    AdConfig ad;
    // The delays come as text in the open response, which has to be filled in before Settled
    // starts the wrapper.
    ad.parameters.push_back({"retry_periods", "1,3"});
    core->openResponse.ad_config = ad;
    auto* w = Settled();
    ASSERT_EQ(w->timers(), (std::vector<int>{1, 3}));
    w->loadBanner(true);
    Frames(1);
    // The index goes 0, 1 and back to 0, so the third failure waits 1 s again.
    const double waits[] = {1, 3, 1};
    for (double expected : waits) {
        sdk->PlayLoadFailed(AdFormat::Banner, Unit());
        const size_t before = sdk->banners.size();
        EXPECT_NEAR(SecondsUntil([&] { return sdk->banners.size() > before; }), expected + kFrame, kFrame + 1e-6);
    }
    EXPECT_EQ(MostBannersAlive(), 1);
}

TEST_F(BannerUnitTest, ASecondLoadWhileOneIsAliveAlsoKeepsOneBanner) {
    auto* w = Settled();
    w->loadBanner(true);
    Frames(1);
    w->loadBanner(true);
    Frames(1);
    // The list keeps destroyed banners as well, so 2 is the number created; the check below shows
    // that they did not overlap.
    EXPECT_EQ(sdk->banners.size(), 2u);
    EXPECT_EQ(MostBannersAlive(), 1);
    EXPECT_EQ(w->bannerCycleId(), 2);
}

TEST_F(BannerUnitTest, EveryCallbackSendsItsRecordAndReachesTheParentPublisherAndTheWrapperEvents) {
    AdConfig ad;
    // The configuration and the publishing adapter go in before Settled starts the wrapper, so
    // that the first request is covered too.
    ad.ad_callback_logs = true;
    core->openResponse.ad_config = ad;
    auto publishing = std::make_shared<RecordingPublishing>();
    core->AddAdapters(publishing);
    std::vector<std::string> raised;
    // Holds the subscriptions until the test ends, as the handlers write to a local list.
    engine::EventTokens tokens;
    tokens += QVAdvertisementManager::OnQuorvikAdsAdLoadedEvent.Subscribe([&] { raised.push_back("loaded"); });
    tokens += QVAdvertisementManager::OnQuorvikAdsAdFailedEvent.Subscribe(
        [&](const std::string& m) { raised.push_back("failed " + m); });
    tokens += QVAdvertisementManager::OnQuorvikAdsAdClickedEvent.Subscribe([&] { raised.push_back("clicked"); });
    tokens += QVAdvertisementManager::OnQuorvikAdsAdExpandedEvent.Subscribe(
        [&](const std::string& n) { raised.push_back("expanded " + n); });
    tokens += QVAdvertisementManager::OnQuorvikAdsAdCollapsedEvent.Subscribe(
        [&](const std::string& n) { raised.push_back("collapsed " + n); });
    auto* w = Settled();
    w->loadBanner(true);
    Frames(1);
    // From the SDK's own thread, as a real one reports.
    ScriptedMediationSdk::OnThread([&] {
        // The five reports are queued together, so the checks below also show that their order is
        // kept when the wrapper handles them.
        sdk->PlayLoadFailed(AdFormat::Banner, Unit(), 204, "No fill");
        sdk->PlayLoaded(AdFormat::Banner, Unit());
        sdk->PlayClicked(AdFormat::Banner, Unit());
        sdk->PlayBannerExpanded(Unit());
        sdk->PlayBannerCollapsed(Unit());
    });
    EXPECT_TRUE(raised.empty());  // nothing before the wrapper's frame
    Frames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"failed No fill", "loaded", "clicked", "expanded ScriptedNetwork",
                                                "collapsed ScriptedNetwork"}));
    // Expanding and collapsing add nothing here, as their handlers do not call the publisher. The
    // first entry comes from the request itself, not from a callback.
    EXPECT_EQ(publishing->calls,
              (std::vector<std::string>{"Load " + Unit(), "LoadFailed [] 80 NO_FILL No fill", "Loaded [] creative-1 120",
                                        "LoadedDetails " + Unit() + " [] ScriptedNetwork 1", "Click [] creative-1"}));

    // The records, each a JSON object of the banner's current cycle.
    std::vector<std::string> types;
    std::vector<nlohmann::json> bodies;
    for (auto& e : events)
        if (e.type.rfind("AdEvent_", 0) == 0) {
            types.push_back(e.type.substr(8));
            bodies.push_back(nlohmann::json::parse(e.custom_data));
        }
    EXPECT_EQ(types, (std::vector<std::string>{"OnBannerRequested", "OnAdFailedEvent", "OnAdLoadedEvent",
                                               "OnAdClickedEvent", "OnAdExpandedEvent", "OnAdCollapsedEvent"}));
    for (auto& body : bodies) {
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body["adFormat"], "Banner");
        // The failure's retry is still waiting out its delay, so no new request has moved the
        // cycle on.
        EXPECT_EQ(body["cycleId"], 1);
        EXPECT_EQ(body["eCPM"], nullptr);  // no record of the banner uses the eCPM form
    }
    // Stops the test here if a record is lacking, since the indexes below would run past the end.
    ASSERT_EQ(bodies.size(), 6u);
    EXPECT_EQ(bodies[0]["adUnitId"], Unit());
    // The request record is built from the unit id alone, before a network has answered.
    EXPECT_EQ(bodies[0]["networkName"], nullptr);
    EXPECT_EQ(bodies[1]["errorMessage"], "No fill");
    EXPECT_EQ(bodies[2]["revenue"], 0.01);
    EXPECT_EQ(bodies[2]["networkName"], "ScriptedNetwork");
    // The records keep the unit id; their own log lines name the banner by its role.
    int recordLines = 0;
    for (auto& e : logs)
        if (e.message.rfind("<AD> Event: On", 0) == 0) {
            ++recordLines;
            EXPECT_EQ(e.message.find(Unit()), std::string::npos) << e.message;
            EXPECT_NE(e.message.find("\"adUnitId\":\"banner\""), std::string::npos) << e.message;
        }
    // Without this count the loop above would pass even if no record line had been logged.
    EXPECT_EQ(recordLines, 6);
}

TEST_F(BannerUnitTest, EveryRequestAsksTheBidderAndABidFailureNeverHoldsTheBannerBack) {
    // Setting a slot id is what sends RequestBanner to the bidder; with an empty one the banner is
    // created directly.
    WriteSettings({{"ad_kit", {{"BidderBannerSlotIdAndroid", "slot-b"}}}});
    auto* w = Settled();
    w->loadBanner(true);
    Frames(1);
    ASSERT_EQ(bidder->requests.size(), 1u);
    EXPECT_EQ(bidder->requests[0].kind, "banner");
    EXPECT_EQ(bidder->requests[0].width, 320);
    EXPECT_EQ(bidder->requests[0].height, 50);
    EXPECT_EQ(bidder->requests[0].slotId, "slot-b");
    EXPECT_TRUE(sdk->banners.empty());  // waits for the bid
    // The stored callback is called directly, so the error is attached and the banner created
    // without another frame.
    bidder->requests[0].onFail(std::make_shared<BidError>(BidError{"no bid"}));
    EXPECT_EQ(sdk->Count("SetUnitLocalExtraParameter banner " + Unit() + " bidder_ad_error"), 1);
    EXPECT_EQ(sdk->banners.size(), 1u);

    // The first bid failed, yet this load asks again: a failure does not switch bidding off.
    w->loadBanner(true);
    Frames(1);
    ASSERT_EQ(bidder->requests.size(), 2u);
    bidder->requests[1].onBid(std::make_shared<BidResponse>(BidResponse{"bid"}));
    EXPECT_EQ(sdk->Count("SetUnitLocalExtraParameter banner " + Unit() + " bidder_ad_response"), 1);
    EXPECT_EQ(sdk->banners.size(), 2u);
    // The second banner came from the bid callback, so replacing the old one holds on that path as
    // well.
    EXPECT_EQ(MostBannersAlive(), 1);
}

TEST_F(BannerUnitTest, TheBannerHeightIsTheAdaptiveHeightInPixels) {
    QuorvikAdsAndroid::UseCreateController([]() -> std::unique_ptr<QuorvikAdsAndroid::Controller> {
        // Three pixels to a dp makes the conversion visible, which a factor of one would hide.
        struct Triple : QuorvikAdsAndroid::Controller {
            float convertDpToPixel(float dp) override { return dp * 3; }
        };
        return std::make_unique<Triple>();
    });
    auto* w = Settled();
    EXPECT_EQ(w->GetBannerHeight(), 150.f);  // the SDK's 50 points at three pixels each

    QuorvikAdsAndroid::UseCreateController([]() -> std::unique_ptr<QuorvikAdsAndroid::Controller> {
        throw std::runtime_error("no plugin");
    });
    // Runs the factory that throws. The error is caught and logged, and no controller is left.
    QuorvikAdsAndroid::Init();
    EXPECT_FALSE(QuorvikAdsAndroid::HasController());
    EXPECT_TRUE(AnyLogContains("no plugin"));
    // The SDK is still ready, so the answer is not the -1 of an unready wrapper but 0, from a
    // conversion without a controller.
    EXPECT_EQ(w->GetBannerHeight(), 0.f);
}

}  // namespace
