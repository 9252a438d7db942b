/*
 * Drives AdManager through a scripted ad SDK and a stepped clock, and checks when interstitials,
 * rewarded ads and banners may show and what each one reports. The fixture builds a fresh world
 * with a recording adapter and a scripted win and loss count; StartAds then brings the ad rules up
 * with both full-screen ads loaded. Tests set remote values and stored preferences, play SDK
 * callbacks by hand, step time and ask the gates again. Remote values that are meant to apply from
 * the start must be set before StartAds.
 */
#include "monetization/ad_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/game_session.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/ad_entry/ad_utility.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "presentation/banner_controller.h"
#include "presentation/canvas_container_resizer_manager.h"

namespace {

using Strings = std::vector<std::string>;
using W = QVAdvertisementManager;

// The attribution milestones and the analytics events the ad rules send.
class AdSdkRecorder : public IAttributionDrovmarkAdapter, public IAnalyticsDrovmarkAdapter {
public:
    // Filled in call order. Tests clear them to look at one step alone, so an empty list after a
    // step means that nothing was sent.
    Strings tokens, analytics;
    void GetAdid(std::function<void(const std::string&)> cb) override { cb("adid-1"); }
    void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const AdapterTextMap&) override {}
    void TrackAttributionEvent(const std::string& token) override { tokens.push_back(token); }
    std::string revenueSource() const override { return "test"; }
    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& name, const AdapterParameters&) override { analytics.push_back(name); }
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}
};

// Stands in for the game flow so that a test can dictate the season's wins and losses, which the
// level rules read through GameSession.
class CountingFlow : public IGameFlow {
public:
    int won = 0, lost = 0;
    void SetStateThrowMode() override {}
    void OnLevelCompleted(std::function<void()>) override {}
    void OnLevelFailed() override {}
    void OnLevelInitialized() override {}
    int GetSeasonLevelComplete() const override { return won; }
    int GetSeasonLevelFail() const override { return lost; }
};

class AdManagerTest : public AdKitTest {
protected:
    // The base set-up has to come first, since the core and the world used below come from it. The
    // static AdManager instance is reset so that nothing from an earlier test answers for this
    // one.
    void SetUp() override {
        AdKitTest::SetUp();
        AdManager::ResetInstanceField();
        recorder = std::make_shared<AdSdkRecorder>();
        core->AddAdapters(recorder);
        GameSession::Of(*world).SetFlow(&flow);
    }
    // Undoes the set-up in reverse: the session lets go of the flow while the world still exists,
    // and only then does the base tear it down.
    void TearDown() override {
        GameSession::Of(*world).SetFlow(nullptr);
        AdManager::ResetInstanceField();
        AdKitTest::TearDown();
    }

    // The ad rules wake, mediation becomes ready and both full-screen ads load.
    void StartAds() {
        ads = world->CreateGameObject("AdManager")->AddComponent<AdManager>();
        // One frame lets the component wake before the SDK reports that it is ready.
        Frames(1);
        sdk->PlayInitialized();
        // By now the load requests have reached the scripted SDK, and the loop answers each of
        // them.
        Seconds(2.1);
        for (const auto& [format, unit] : sdk->loads) sdk->PlayLoaded(format, unit);
        Frames(1);
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still run
        // on; the failure itself is recorded either way.
        ASSERT_TRUE(W::Instance(*world)->isInterstitialReady());
        ASSERT_TRUE(W::Instance(*world)->isRewardedVideoAvailable());
    }
    // An interstitial opens and closes, as the wrapper reports it.
    static void InterstitialShownAndClosed() {
        W::OnQuorvikAdsInterstitialShownEvent();
        W::OnQuorvikAdsInterstitialDismissedEvent();
    }
    // Keeps the order of a real show: opened, result, closed. The result drives the cool-down and
    // the hub, while closing drives the milestone count, so both are needed for a complete ad.
    void RewardedFinished() {
        W::OnQuorvikAdsRewardedVideoShownEvent();
        W::Instance(*world)->rewardedAdResultCallback(QVRewardedAdResult::Finished);
        W::OnQuorvikAdsRewardedVideoClosedEvent();
    }
    // Steps to this second of the app's real-time clock.
    void At(double second) { Seconds(second - Now()); }
    // Tests call this several times in a row and count on the names set earlier keeping their
    // values.
    static void Remote(const std::string& name, const std::string& value) {
        RemoteConfig::GetInstance().SetValues({{name, value}});
    }

    AdManager* ads = nullptr;
    std::shared_ptr<AdSdkRecorder> recorder;
    // The session holds a plain pointer to this member, which is why TearDown clears it.
    CountingFlow flow;
};

TEST_F(AdManagerTest, AFreshInstallWaitsForTheFirstInterstitialTimeAndStoresTheFirstOne) {
    Remote("first_interstitial_seconds", "20");
    StartAds();
    At(10);
    EXPECT_FALSE(ads->ShouldDisplayInterstitial()) << "10 s into the first run";
    // Half a second past the limit of 20 s, so the check does not hang on the exact frame in which
    // the limit is reached.
    At(20.5);
    EXPECT_TRUE(ads->ShouldDisplayInterstitial());
    // An open gate alone stores nothing. Both flags, the installation's and the run's, change only
    // when an interstitial has opened.
    EXPECT_FALSE(VeskAdEvents::IsAllTimeFirstInterShowed());
    W::OnQuorvikAdsInterstitialShownEvent();
    EXPECT_TRUE(VeskAdEvents::IsAllTimeFirstInterShowed());
    EXPECT_TRUE(AdManager::GetEvents().IsFirstInterShowed());
}

TEST_F(AdManagerTest, AfterTheFirstInterstitialEverLaterRunsSkipTheFirstInterstitialTime) {
    // Written before the ad rules wake, as if an earlier run had already shown an interstitial.
    VeskPrefAdapter::SetInt("is_all_time_first_inter_showed", 1);
    StartAds();
    // Guards the point of the test: so early in the run, elapsed time cannot be what opens the
    // gate.
    EXPECT_LT(Now(), 5.0);
    EXPECT_TRUE(ads->ShouldDisplayInterstitial()) << "300 s not up, but not the installation's first";
}

TEST_F(AdManagerTest, TheFrequencyHoldsEveryInterstitialButTheRunsFirst) {
    Remote("first_interstitial_seconds", "0");
    StartAds();
    ASSERT_TRUE(ads->ShouldDisplayInterstitial()) << "the run's first skips the interval";
    InterstitialShownAndClosed();
    // The interval runs from the close, not from the opening. The two checks bracket it: shut
    // after 89 s, open after 90.5 s.
    const double closed = Now();
    At(closed + 89);
    EXPECT_FALSE(ads->ShouldDisplayInterstitial());
    At(closed + 90.5);
    EXPECT_TRUE(ads->ShouldDisplayInterstitial());
}

// A finished rewarded ad pushes the next interstitial back: from its own end by default,
// from the last interstitial when the remote counter reset is "true"; not at all when the
// cool-down is off, and never the run's first interstitial.
TEST_F(AdManagerTest, AFinishedRewardedAdMovesTheNextInterstitialBack) {
    struct Case {
        const char* name;
        const char* resetCounter;
        const char* cooldownEnabled;
        double closedAt, rewardedAt;  // the interstitial's close and the rewarded ad's end
        // The gate is still shut at the first time and open at the second, so the moment of change
        // lies in the two seconds between them.
        double blockedAt, openAt;
    };
    // The rows fit a 90 s interval and a 60 s cool-down. By default the rewarded ad's end restarts
    // the interval: 60 + 90 + 60 = 210. With the counter reset "true" it still runs from the
    // interstitial: 10 + 90 + 60 = 160. With the cool-down off the restart remains but the extra
    // goes: 60 + 90 = 150.
    const Case cases[] = {
        {"default", "false", "true", 10, 60, 209, 211},
        {"counter reset", "true", "true", 10, 60, 159, 161},
        {"no cool-down", "false", "false", 10, 60, 149, 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address comparison picks out the first row, for which the framework has already run
        // SetUp. Later rows rebuild the fixture, since the clock, the first-interstitial flags and
        // the watch date would otherwise carry over.
        if (&c != cases) {  // each case on a fresh run
            TearDown();
            SetUp();
        }
        Remote("first_interstitial_seconds", "0");
        Remote("reset_rewarded_interstitial_counter", c.resetCounter);
        Remote("is_rewarded_cooldown_enabled", c.cooldownEnabled);
        StartAds();
        // This rewarded ad comes before any interstitial, so its cool-down must not hold back the
        // run's first one.
        RewardedFinished();
        EXPECT_TRUE(ads->ShouldDisplayInterstitial()) << "the run's first is not held";
        At(c.closedAt);
        InterstitialShownAndClosed();
        At(c.rewardedAt);
        RewardedFinished();
        At(c.blockedAt);
        EXPECT_FALSE(ads->ShouldDisplayInterstitial());
        At(c.openAt);
        EXPECT_TRUE(ads->ShouldDisplayInterstitial());
    }
}

TEST_F(AdManagerTest, NoAdsStopsInterstitialsAndTheBannerButNotRewardedAds) {
    Remote("first_interstitial_seconds", "0");
    StartAds();
    // Both gates must be open beforehand, or the refusals after no-ads would prove nothing.
    ASSERT_TRUE(ads->ShouldDisplayInterstitial());
    ASSERT_TRUE(ads->ShouldDisplayBanner());
    AdManager::GetEvents().InvokeOnNoAds(true);
    EXPECT_FALSE(ads->ShouldDisplayInterstitial());
    EXPECT_FALSE(ads->ShouldDisplayBanner());
    EXPECT_TRUE(ads->ShouldDisplayRewarded());
    // Taken as a baseline, so only the two calls below are measured: the forced one adds an event
    // and the unforced one, which the gate stops, adds none.
    const int impressions = CountEvents("int_ad_impression");
    ads->DisplayInterstitial(true);
    EXPECT_EQ(CountEvents("int_ad_impression"), impressions + 1) << "a forced one still goes";
    ads->DisplayInterstitial(false);
    EXPECT_EQ(CountEvents("int_ad_impression"), impressions + 1);
}

// Set level rules take the place of every time gate, ENABLE_INTERSTITIALS included; the
// ready, initialised and no-ads gates stay.
TEST_F(AdManagerTest, LevelRulesReplaceTheTimeGates) {
    Remote("level_inter_display_settings_v1.2.3", R"({"levelFrequency": 2, "levelStartLevelFrequency": 0,
                                                       "failFrequency": 3})");
    // Switched off on purpose: any row that shows an ad proves that the level rules took over from
    // this switch. The first-interstitial time is left at its default for the same reason.
    Remote("enable_interstitials", "false");
    StartAds();
    ASSERT_TRUE(ads->levelInterstitialDisplayController().IsActive());
    struct Case {
        int won, lost;
        bool show;
    };
    // A win count that is a multiple of 2 or a loss count that is a multiple of 3 opens the gate,
    // but zero does not count as a multiple. So 1 win and 2 losses stay shut, while 1 win and 3
    // losses open through the losses.
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {3, 0, false}, {4, 0, true},
                          {1, 2, false}, {1, 3, true}, {0, 6, true}};
    for (const Case& c : cases) {
        flow.won = c.won;
        flow.lost = c.lost;
        EXPECT_EQ(ads->ShouldDisplayInterstitial(), c.show) << "W " << c.won << " F " << c.lost;
    }
    // The losses still stand at 6 from the last row, so both rules would open the gate and only
    // no-ads can be what closes it.
    flow.won = 2;
    AdManager::GetEvents().InvokeOnNoAds(true);
    EXPECT_FALSE(ads->ShouldDisplayInterstitial()) << "no-ads still holds";
}

TEST_F(AdManagerTest, ClosedAdsSendTheirAttributionMilestonesByCount) {
    StartAds();
    Strings sent;
    // Each pass closes one ad, notes the last token sent and clears the list, so a pass without a
    // milestone leaves just its number, such as "2:". Tokens are due at closes 1, 3, 5, 10 and 20;
    // running to 21 shows that the next close sends nothing.
    for (int n = 1; n <= 21; ++n) {
        InterstitialShownAndClosed();
        sent.push_back(std::to_string(n) + ":" + (recorder->tokens.empty() ? "" : recorder->tokens.back()));
        recorder->tokens.clear();
    }
    EXPECT_EQ(sent, (Strings{"1:h8cn3v", "2:", "3:s6dx2b", "4:", "5:g9pk4t", "6:", "7:", "8:", "9:", "10:n7wf3q",
                             "11:", "12:", "13:", "14:", "15:", "16:", "17:", "18:", "19:", "20:r5bj8x", "21:"}));
    sent.clear();
    // Rewarded ads have a count of their own: the first one here is number 1 despite the 21
    // interstitials before it. Their milestones fall at 1, 3, 5 and 10.
    for (int n = 1; n <= 11; ++n) {
        RewardedFinished();
        sent.push_back(std::to_string(n) + ":" + (recorder->tokens.empty() ? "" : recorder->tokens.back()));
        recorder->tokens.clear();
    }
    EXPECT_EQ(sent, (Strings{"1:t2zm6d", "2:", "3:f3vq9n", "4:", "5:k7xr2p", "6:", "7:", "8:", "9:", "10:m6jd4w",
                             "11:"}));
    EXPECT_EQ(ads->numberOfInterCounter(), 21);
    EXPECT_EQ(ads->numberOfRewardedCounter(), 11);
}

TEST_F(AdManagerTest, TheRewardedGateAsksLevelSwitchInitialisationAndAReadyAd) {
    StartAds();
    struct Case {
        const char* name;
        const char* enabled;
        const char* firstLevel;
        int level;
        bool show;
    };
    const Case cases[] = {
        {"all open", "true", "0", 1, true},
        {"switched off", "false", "0", 1, false},
        {"below the first level", "true", "5", 4, false},
        {"at the first level", "true", "5", 5, true},
    };
    // Each row sets all three inputs anew, so none depends on the row before it.
    for (const Case& c : cases) {
        Remote("enable_rewarded", c.enabled);
        Remote("first_rewarded_level", c.firstLevel);
        // The stored level is one below the level the game reports: 4 is stored for level 5, which
        // meets a first level of 5, and 3 for level 4, which does not.
        VeskPrefAdapter::SetInt("level", c.level - 1);
        EXPECT_EQ(ads->ShouldDisplayRewarded(), c.show) << c.name;
    }
    // The last row left the other conditions open, so only readiness can close the gate here. The
    // index relies on the rewarded unit being the second load requested.
    sdk->SetReady(AdFormat::Rewarded, sdk->loads[1].second, false);
    EXPECT_FALSE(ads->ShouldDisplayRewarded()) << "nothing ready";
}

TEST_F(AdManagerTest, ARewardedResultSendsItsEventsThenTellsTheHubWithTheRequestsType) {
    StartAds();
    std::vector<std::pair<RewardType, QVRewardedAdResult>> heard;
    // The token is declared after the vector its callback writes to, so it is destroyed first.
    auto token = AdManager::GetEvents().OnRewardedAdResult.Subscribe(
        [&](RewardType t, QVRewardedAdResult r) { heard.push_back({t, r}); });
    Params bag = Params::New();
    bag.Set("from", "test");
    // Drops whatever starting the ads has sent, so the exact lists below hold only this request's
    // events.
    events.clear();
    recorder->analytics.clear();
    ads->DisplayRewarded(RewardType::PiggyBank, &bag);
    EXPECT_EQ(ads->currentRequestRewardedType(), RewardType::PiggyBank);
    ASSERT_NE(FindEvent("rw_ad_impression"), nullptr);
    EXPECT_EQ(TextParam(*FindEvent("rw_ad_impression"), "from"), "test");

    // The result names no type. PiggyBank in the checks below can only come from what
    // DisplayRewarded stored.
    W::Instance(*world)->rewardedAdResultCallback(QVRewardedAdResult::Skipped);
    Strings types;
    for (auto& e : events)
        if (e.type.rfind("rw_", 0) == 0) types.push_back(e.type);  // the game's own, not the wrapper's
    EXPECT_EQ(types, (Strings{"rw_ad_impression", "rw_ad_skipped", "rw_ad_skipped_PiggyBank"}));
    EXPECT_EQ(TextParam(*FindEvent("rw_ad_skipped"), "rewarded_type"), "PiggyBank");
    // The event with the type in its name goes to the game's own events alone, so analytics gets
    // one entry fewer.
    EXPECT_EQ(recorder->analytics, (Strings{"rw_ad_impression", "rw_ad_skipped"}));
    EXPECT_EQ(heard, (std::vector<std::pair<RewardType, QVRewardedAdResult>>{
                         {RewardType::PiggyBank, QVRewardedAdResult::Skipped}}));
    EXPECT_EQ(ads->currentRequestRewardedType(), RewardType::None);
}

TEST_F(AdManagerTest, TheBannerGateAsksSwitchLevelInitialisationAndNoAds) {
    struct Case {
        const char* name;
        const char* active;
        const char* firstLevel;
        int level;
        bool noAds;
        bool show;
    };
    const Case cases[] = {
        {"all open", "true", "0", 1, false, true},
        {"switched off", "false", "0", 1, false, false},
        {"below the level", "true", "3", 2, false, false},
        {"at the level", "true", "3", 3, false, true},
        {"no-ads", "true", "0", 1, true, false},
    };
    StartAds();
    for (const Case& c : cases) {
        Remote("banner_is_active", c.active);
        Remote("first_banner_level", c.firstLevel);
        VeskPrefAdapter::SetInt("level", c.level - 1);
        // Written straight to the preference, not raised on the hub, so that each row can also
        // switch no-ads off again.
        VeskPrefAdapter::SetInt("is_no_ads", c.noAds ? 1 : 0);
        EXPECT_EQ(ads->ShouldDisplayBanner(), c.show) << c.name;
    }
}

// Showing the banner makes the screens room and fades the backdrop in; hiding undoes both.
TEST_F(AdManagerTest, TheBannerSwitchesTheScreenInsetsAndItsBackdrop) {
    // The inset manager and the backdrop must exist before the banner is displayed, because
    // AdManager skips the ones it cannot find.
    auto* insets = world->CreateGameObject("CanvasContainerResizerManager")->AddComponent<CanvasContainerResizerManager>();
    auto* root = world->CreateGameObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    auto* backdrop = BannerController::Create(*world, root->transform());
    StartAds();
    Remote("banner_is_active", "true");
    Remote("first_banner_level", "0");
    // Marks a banner as loaded by hand, so DisplayBanner takes the branch that shows it and not
    // the one that requests a load.
    ads->Events().InvokeOnBannerAvailabilityChanged(true);
    ads->DisplayBanner();
    // Gives the fade time to end, as the check expects the backdrop fully opaque.
    Seconds(0.5);
    EXPECT_TRUE(insets->bannerEnable());
    EXPECT_FLOAT_EQ(backdrop->canvasGroup()->alpha(), 1.f);
    ads->HideBanner();
    Seconds(0.5);
    EXPECT_FALSE(insets->bannerEnable());
    EXPECT_FLOAT_EQ(backdrop->canvasGroup()->alpha(), 0.f);
}

// The mend: whoever asks for the hub before the ad rules exist gets the world's one hub,
// so what they subscribe to hears the rules once they wake.
TEST_F(AdManagerTest, TheHubAskedForBeforeTheAdRulesIsTheOneTheyRaise) {
    // Asked for while no AdManager exists in the world. The address is kept to prove that waking
    // the rules does not replace the hub.
    VeskAdEvents* early = &AdManager::GetEvents();
    EXPECT_EQ(&AdManager::GetEvents(), early) << "no fresh hub per call";
    EXPECT_TRUE(LoggedWith("[AdManager] NULL Instance access mocking response."));
    int sdkReady = 0;
    auto token = early->OnAdSdkInitialized.Subscribe([&] { ++sdkReady; });
    // The rewarded entry wakes before the ad rules and subscribes too.
    auto* entry = world->CreateGameObject("AdUtility")->AddComponent<AdUtility>();
    bool paid = false;

    StartAds();
    EXPECT_EQ(&AdManager::GetEvents(), early);
    EXPECT_EQ(sdkReady, 1);
    // The entry subscribed before the rules woke, so its success action runs only if AdManager
    // raises the result on that same hub.
    entry->DisplayRewarded(RewardType::BuyHook, nullptr, nullptr, [&] { paid = true; });
    W::Instance(*world)->rewardedAdResultCallback(QVRewardedAdResult::Finished);
    EXPECT_TRUE(paid) << "the entry heard the result on the hub it took before the rules woke";
}

}  // namespace

TEST_F(AdManagerTest, AFailedInterstitialDisplayEndsTheShowWithoutCountingItOrRestartingTheInterval) {
    Remote("first_interstitial_seconds", "0");
    StartAds();
    ads->DisplayInterstitial(false);
    Frames(1);
    // An ASSERT, because reading the back of an empty list in the next step would be undefined.
    ASSERT_EQ(sdk->shows.size(), 1u);
    // Copies the pair, so both names stay valid when the calls below change the list.
    const auto [format, unit] = sdk->shows.back();
    sdk->PlayDisplayFailed(format, unit);
    Frames(1);
    // The failure goes to a count of its own. The milestone count and the run's first-interstitial
    // flag stay as they were, since no ad opened.
    EXPECT_EQ(ads->interstitialShowFailures(), 1);
    EXPECT_EQ(ads->numberOfInterCounter(), 0);
    EXPECT_FALSE(AdManager::GetEvents().IsFirstInterShowed());
    // The replacement the wrapper asks for may show at once: no ad was seen, so no interval runs.
    ASSERT_FALSE(sdk->loads.empty());
    EXPECT_EQ(sdk->loads.back().first, format);
    sdk->PlayLoaded(format, sdk->loads.back().second);
    Frames(1);
    // A first interstitial time of 0 and an untouched interval leave only readiness to wait for,
    // and the replacement has just loaded.
    EXPECT_TRUE(ads->ShouldDisplayInterstitial());
}
