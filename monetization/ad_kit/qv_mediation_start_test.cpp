/*
 * Runs the wrapper's start-up against a scripted mediation SDK and a frame clock, and checks which
 * calls reach the SDK, at what time, and what gets logged. A test first puts the open response,
 * settings and adapters in place, then creates the wrapper, then steps frames. Wrapper() leaves
 * the start itself to the first frame, while ReadyWrapper() returns once mediation is ready. Times
 * are measured from that ready moment and compared with a tolerance of a frame or two, because a
 * wait can end only on a frame. The last tests cover the main-thread queue that SDK reports from
 * other threads pass through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/time.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/drovmark_compliance_manager.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

class MediationStartTest : public AdKitTest {
protected:
    // Sets the general flag together with both format flags, and stores ids under the ad_kit
    // section. Tests call it before they create the wrapper, so the values are there when start-up
    // reads them.
    void BidFloorOn(const nlohmann::json& ids) {
        AdConfig ad;
        ad.bidfloor_enabled = ad.bidfloor_int_enabled = ad.bidfloor_rw_enabled = true;
        core->openResponse.ad_config = ad;
        WriteSettings({{"ad_kit", ids}});
    }
    // Steps until pred holds (at most max seconds); the time since start-up then.
    double StepUntil(const std::function<bool()>& pred, double max = 10) {
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // time. Running out of steps is not reported as a failure: the time is returned all the
        // same, and the caller's comparison with the expected time has to catch it.
        for (int i = 0; i < int(max / kFrame) && !pred(); ++i) Frames(1);
        return Now();
    }
};

TEST_F(MediationStartTest, StartsOnTheFirstFrameAndLoadsOneAndTwoSecondsAfterReady) {
    int initEvents = 0;
    auto token = QVAdvertisementManager::OnQuorvikAdsSdkInitializedEvent.Subscribe([&] { ++initEvents; });
    auto* w = Wrapper();
    EXPECT_FALSE(sdk->initialized);
    Frames(1);
    // This must stop the test on failure, because the next check builds a range from begin() to
    // begin() + 3, which is invalid for a shorter list.
    ASSERT_GE(sdk->calls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sdk->calls.begin(), sdk->calls.begin() + 3),
              (std::vector<std::string>{"SetSdkKey", "SetVerboseLogging false", "Initialize"}));
    EXPECT_TRUE(Logged("<MEDIATION> Starting mediation initialization with consent: consent_disabled"));
    EXPECT_FALSE(w->IsMediationReady());
    // The SDK has not answered yet, so however many frames pass, no ad may be requested.
    Frames(10);
    EXPECT_TRUE(sdk->loads.empty());

    sdk->PlayInitialized();
    Frames(1);
    const double ready = Now();
    EXPECT_TRUE(w->IsMediationReady());
    EXPECT_GT(w->mediationInitializeTime(), 0);
    EXPECT_TRUE(Logged("<INTERSTITIAL-RULES> Initializing Interstitial Rules"));
    EXPECT_TRUE(Logged("<BANNER-RULES> Initializing Banner Rules"));
    // No attribution adapter: the init events go out at once.
    EXPECT_EQ(initEvents, 1);
    EXPECT_EQ(CountEvents("OnSdkInitializedEvent"), 1);

    // Both waits are measured from the same ready time. The rewarded load is therefore due at 2.0
    // s, one second after the interstitial, not two seconds after it.
    const double interstitialAt = StepUntil([&] { return !sdk->loads.empty(); });
    EXPECT_NEAR(interstitialAt - ready, 1.0, kFrame + 1e-6);
    const double rewardedAt = StepUntil([&] { return sdk->loads.size() >= 2; });
    EXPECT_NEAR(rewardedAt - ready, 2.0, kFrame + 1e-6);
    ASSERT_EQ(w->requests().size(), 2u);
    EXPECT_EQ(w->requests()[0].format, AdFormat::Interstitial);
    EXPECT_NEAR(w->requests()[0].secondsAfterReady, 1.0, kFrame + 1e-6);
    EXPECT_EQ(w->requests()[1].format, AdFormat::Rewarded);
    EXPECT_NEAR(w->requests()[1].secondsAfterReady, 2.0, kFrame + 1e-6);
    EXPECT_EQ(w->bannerBackgroundColor(), "#ffffff");
    // Five more seconds give a stray banner request or a repeated init event time to show up.
    Seconds(5);
    EXPECT_TRUE(sdk->banners.empty());  // the wrapper asks for no banner by itself
    EXPECT_EQ(initEvents, 1);
}

// With the first two flags off and the third on, the banner is the sole format requested, so the
// list of full-screen loads has to stay empty.
TEST_F(MediationStartTest, LoadsTheOptionalBannerNoSoonerThanTwoSecondsAfterTheRequestTime) {
    auto* w = ReadyWrapper(AdInitConfig{false, false, true});
    const double ready = Now();
    const double bannerAt = StepUntil([&] { return !sdk->banners.empty(); });
    // Asked at 2 s, when only 2 s had passed since ready: the banner waits a full 2 s more.
    EXPECT_NEAR(bannerAt - ready, 4.0, 2 * kFrame);
    EXPECT_TRUE(sdk->loads.empty());
    EXPECT_EQ(sdk->Count("SetBannerPlacement"), 1);
    EXPECT_EQ(sdk->Count("SetUnitExtraParameter banner"), 1);
    EXPECT_EQ(w->requests().back().format, AdFormat::Banner);
}

TEST_F(MediationStartTest, ABannerAskedForLaterWaitsOnlyWithinTwoSecondsOfReady) {
    struct Case {
        double askedAt, requestedAt;  // seconds after ready
    };
    // Asked at 1.5 s, the banner is still inside the two-second window and waits a full 2 s, so it
    // appears at 1.5 + 2 = 3.5 s. Asked at 5 s, it is outside the window and goes out in the next
    // frame.
    const Case cases[] = {{1.5, 3.5}, {5, 5 + kFrame}};
    for (const auto& c : cases) {
        // Gives each case a fresh fixture. The calls balance with the framework's own: the first
        // TearDown ends the set-up done before the body, and the last SetUp is ended by the
        // tear-down after it. Pointers taken from an earlier case must not be reused.
        TearDown();
        SetUp();
        auto* w = ReadyWrapper(AdInitConfig{false, false, false});
        const double ready = Now();
        Seconds(c.askedAt);
        w->loadBanner(true);
        const double bannerAt = StepUntil([&] { return !sdk->banners.empty(); });
        EXPECT_NEAR(bannerAt - ready, c.requestedAt, kFrame + 1e-6) << c.askedAt;
    }
}

TEST_F(MediationStartTest, AdsDisabledByTheOpenResponseStartNothing) {
    InternalConfig internal;
    internal.ads_disabled = true;
    // Has to be in place before the first frame, which is when the wrapper decides whether to
    // start.
    core->openResponse.internal_config = internal;
    int initEvents = 0;
    auto token = QVAdvertisementManager::OnQuorvikAdsSdkInitializedEvent.Subscribe([&] { ++initEvents; });
    auto* w = Wrapper();
    Frames(1);
    sdk->PlayInitialized();  // no listener was set: nothing hears it
    Seconds(5);
    EXPECT_TRUE(Logged("<MEDIATION> Ads are disabled via config"));
    EXPECT_FALSE(sdk->initialized);
    EXPECT_TRUE(sdk->loads.empty());
    EXPECT_EQ(initEvents, 0);
    EXPECT_FALSE(FindEvent("OnSdkInitializedEvent"));
    EXPECT_FALSE(w->hasInitMediationStarted());
    EXPECT_FALSE(w->IsMediationReady());
    EXPECT_TRUE(Logged(QVAdvertisementManager::NotInitializedError));
    EXPECT_FALSE(w->isInterstitialReady());
    EXPECT_FALSE(w->isRewardedVideoAvailable());
}

TEST_F(MediationStartTest, ASecondStartIsLoggedAndIgnored) {
    auto* w = Wrapper();
    Frames(1);
    // The first frame has already started mediation, so this explicit call is the second start and
    // must not reach the SDK again.
    w->InitMediation("again");
    EXPECT_TRUE(Logged("<MEDIATION> Mediation initialization already started"));
    EXPECT_EQ(sdk->Count("Initialize"), 1);
}

TEST_F(MediationStartTest, InitEventsWaitForTheAttributionIdUntilTheTimeOut) {
    struct Case {
        const char* name;
        double answerAt;  // seconds after ready; below 0: never
        float timeScale;
        double eventsAt;
        bool timedOut;
    };
    // An id that arrives at 0.4 s releases the events at once. Without one they go out at the 1.0
    // s limit, and a time scale of 0 shows that the limit runs on unscaled time. An id at 1.5 s
    // comes too late to change either the events or the user id.
    const Case cases[] = {
        {"answer at 0.4 s", 0.4, 1.f, 0.4, false},
        {"no answer", -1, 1.f, 1.0, true},
        {"no answer, game paused", -1, 0.f, 1.0, true},
        {"answer after the time-out", 1.5, 1.f, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto adapters = std::make_shared<RecordingAdapters>();
        core->AddAdapters(adapters);
        core->userId = "user-1";
        int initEvents = 0;
        auto token = QVAdvertisementManager::OnQuorvikAdsSdkInitializedEvent.Subscribe([&] { ++initEvents; });
        ReadyWrapper();
        // Changed only after the wrapper is ready, so that the pause affects the wait for the id
        // and not start-up. The scale is global and is put back to 1 after the loop.
        engine::Time::SetTimeScale(c.timeScale);
        const double ready = Now();
        double sentAt = -1;
        bool answered = false;
        for (int i = 0; i < 60; ++i) {
            // The small margin absorbs rounding in the summed frame times. The answer is given
            // before the frame is stepped, so its effect is first seen one frame later.
            if (!answered && c.answerAt >= 0 && Now() - ready >= c.answerAt - 1e-6 && adapters->adidCallback) {
                adapters->adidCallback("adid-9");
                answered = true;
            }
            Frames(1);
            // Keeps the time of the first frame in which the events were seen; the loop runs on so
            // that a second sending would be counted.
            if (initEvents > 0 && sentAt < 0) sentAt = Now() - ready;
        }
        engine::Time::SetTimeScale(1.f);
        EXPECT_EQ(initEvents, 1);
        // Centred one frame after the nominal time with one frame either way, so an answer at 0.4
        // s may show from 0.4 s up to two frames later.
        EXPECT_NEAR(sentAt, c.eventsAt + kFrame, kFrame + 1e-6);
        EXPECT_EQ(Logged("<ATTRIBUTION> ADID fetch timed out after 1 seconds"), c.timedOut);
        // The user id is set from an id known in time; the poll ends with the wait.
        EXPECT_EQ(sdk->userId, c.timedOut ? "" : "user-1|adid-9");
    }
}

TEST_F(MediationStartTest, ExcludesTheBidFloorUnitsOfBothFormats) {
    struct Case {
        nlohmann::json ids;
        bool bidFloor;
        std::optional<std::string> value;
    };
    // The value lists high, mid and normal for interstitial, then the same for rewarded. A format
    // with at least one id keeps its empty places, as in "HR,," and ",,NI", while a format with
    // none adds nothing. With no ids at all, or with bid floors off, the parameter is not set.
    const Case cases[] = {
        {kBidFloorIds, true, "HI,MI,NI,HR,MR,NR"},
        {{{"RewardedHighAdUnitAndroid", "HR"}}, true, "HR,,"},
        {{{"InterstitialNormalAdUnitAndroid", "NI"}}, true, ",,NI"},
        {nlohmann::json::object(), true, std::nullopt},
        {kBidFloorIds, false, std::nullopt},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.bidFloor) BidFloorOn(c.ids);
        Wrapper();
        Frames(1);
        auto it = sdk->extraParameters.find("disable_b2b_ad_unit_ids");
        // A missing parameter is compared as nullopt, which keeps it apart from one that was set
        // to an empty string.
        EXPECT_EQ(it == sdk->extraParameters.end() ? std::nullopt : std::optional<std::string>(it->second), c.value)
            << c.ids.dump();
        EXPECT_LE(sdk->Count("SetExtraParameter disable_b2b_ad_unit_ids"), 1);
    }
}

TEST_F(MediationStartTest, FillsEveryUnitStatusPastADuplicate) {
    // High and mid share the id HI. The map can hold it once, the clash is logged, and filling
    // must still go on to NI and to the three rewarded units.
    BidFloorOn({{"InterstitialHighAdUnitAndroid", "HI"},
                {"InterstitialMidAdUnitAndroid", "HI"},
                {"InterstitialNormalAdUnitAndroid", "NI"},
                {"RewardedHighAdUnitAndroid", "HR"},
                {"RewardedMidAdUnitAndroid", "MR"},
                {"RewardedNormalAdUnitAndroid", "NR"}});
    auto* w = ReadyWrapper();
    EXPECT_EQ(w->interstitialAdUnitIdStatus(), (std::map<std::string, bool>{{"HI", false}, {"NI", false}}));
    EXPECT_EQ(w->rewardedAdUnitIdStatus(), (std::map<std::string, bool>{{"HR", false}, {"MR", false}, {"NR", false}}));
    EXPECT_TRUE(AnyLogContains("<QVADS-EVENTS> Error adding interstitial ad unit IDs: "));
    EXPECT_EQ(sdk->Count("SetUnitExtraParameter interstitial NI disable_auto_retries true"), 1);
    EXPECT_EQ(sdk->Count("SetUnitExtraParameter rewarded"), 3);
}

TEST_F(MediationStartTest, FillsThePostBidChainStatusAndLogsItsDuplicates) {
    AdConfig ad;
    PostbidChainConfig chain;
    chain.enabled = true;
    PostbidUnitConfig unit;
    unit.enabled = true;
    // The chain and its three units are enabled separately, so both levels are switched on here.
    chain.adunit_a = chain.adunit_b = chain.adunit_c = unit;
    ad.postbid_interstitial = chain;
    core->openResponse.ad_config = ad;
    WriteSettings({{"ad_kit",
                    {{"PostbidInterstitialAndroidAdunitA", "PA"},
                     {"PostbidInterstitialAndroidAdunitB", "PA"},
                     {"PostbidInterstitialAndroidAdunitC", "PC"}}}});
    auto* w = ReadyWrapper();
    EXPECT_EQ(w->interstitialAdUnitIdStatus(), (std::map<std::string, bool>{{"PA", false}, {"PC", false}}));
    EXPECT_TRUE(AnyLogContains("<POSTBID> Error adding interstitial ad unit IDs: "));
    EXPECT_TRUE(w->rewardedAdUnitIdStatus().empty());
}

TEST_F(MediationStartTest, RunsWhatAnyThreadQueuesInTheNextFrameInOrder) {
    Wrapper();
    Frames(1);
    // One list per producer, sized before any thread starts so that the references stay valid. The
    // queued actions append on the main thread, so the lists need no lock.
    std::vector<std::vector<int>> seen(4);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([t, &seen] {
            for (int i = 0; i < 250; ++i) QVAdvertisementManager::ExecuteOnMainThread([t, i, &seen] { seen[size_t(t)].push_back(i); });
        });
    for (auto& p : producers) p.join();
    // A null action is not queued: 4 x 250 actions plus the outer nested one below make 1001.
    QVAdvertisementManager::ExecuteOnMainThread(nullptr);
    bool nestedRan = false;
    QVAdvertisementManager::ExecuteOnMainThread(
        [&] { QVAdvertisementManager::ExecuteOnMainThread([&] { nestedRan = true; }); });
    EXPECT_EQ(QVAdvertisementManager::PendingActions(), 1001u);
    Frames(1);
    EXPECT_EQ(QVAdvertisementManager::PendingActions(), 0u);
    EXPECT_TRUE(nestedRan);  // queued while draining: same frame
    for (auto& list : seen) {
        ASSERT_EQ(list.size(), 250u);
        // Order is promised per producer. How the four threads interleave is left open, so each
        // list is checked by itself.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
}

TEST_F(MediationStartTest, HandsSdkReportsFromAnotherThreadToTheMainThread) {
    auto* w = ReadyWrapper();
    // Just past the interstitial request at 1 s and before the rewarded one at 2 s.
    Seconds(1.05);
    ScriptedMediationSdk::OnThread([&] { sdk->PlayLoaded(AdFormat::Interstitial, "8c2e4a6f0b1d9357"); });
    // The report waits in the queue as one action, and readiness does not change until the next
    // frame runs it.
    EXPECT_EQ(QVAdvertisementManager::PendingActions(), 1u);
    EXPECT_FALSE(w->isInterstitialReady());
    Frames(1);
    EXPECT_TRUE(w->isInterstitialReady());
    EXPECT_EQ(w->ReadyUnits(), std::vector<std::string>{"interstitial:standard"});
}

TEST_F(MediationStartTest, ForwardsConsentChangesAndStartsTheBidder) {
    WriteSettings({{"ad_kit", {{"BidderAppIdAndroid", "bidder-app"}}}});
    RemoteConfig::GetInstance().SetValues({{"mediation_debugger_enabled", "true"}});
    ReadyWrapper();
    EXPECT_EQ(bidder->calls, (std::vector<std::string>{"Initialize bidder-app", "SetMediationNetwork",
                                                       "SetCustomMraidPolicy", "SetSupportedMraidVersions 1.0 2.0 3.0"}));
    auto& consent = DrovmarkComplianceManager::GetInstance(core->openResponse);
    // The two signals map differently: a CCPA state of true turns do-not-sell off, whereas the
    // GDPR state is passed on as it is. Opposite inputs therefore both end in false.
    consent.OnCCPAStateChangeEvent(true);
    consent.OnGDPRStateChangeEvent(false);
    EXPECT_EQ(sdk->doNotSell, false);
    EXPECT_EQ(sdk->hasUserConsent, false);
    EXPECT_EQ(sdk->Count("ShowMediationDebugger"), 1);
}

}  // namespace
