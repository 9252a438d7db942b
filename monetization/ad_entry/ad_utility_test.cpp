/*
 * Tests the rewarded entry from request to result event, and the ad hub's no-ads and
 * first-interstitial flags. The first fixture has no ad rules attached, so its requests are
 * refused. The second attaches FakeAdRules, which accept or refuse as the test sets them and only
 * record what they were asked to show; the test then ends the ad itself by raising a result on the
 * hub. Callbacks are noted by name and events collected in order, so a test can check both what
 * ran and what was sent.
 */
#include "monetization/ad_entry/ad_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/vesk_event.h"
#include "presentation/text_effect_controller.h"

namespace {

// Supplies a world with the floating text and the rewarded entry, and collects the events recorded
// while a test runs.
class AdUtilityTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        text = world->CreateGameObject("TextEffects")->AddComponent<TextEffectController>();
        ads = world->CreateGameObject("AdUtility")->AddComponent<AdUtility>();
        // Subscribed last, so events sent by the set-up above are not in the list and a test can
        // count from zero.
        recording = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is dropped before the base class takes the rest
        // down.
        recording.Reset();
        SdkTest::TearDown();
    }

    TextEffectController* text = nullptr;
    AdUtility* ads = nullptr;
    std::vector<EventData> events;
    engine::EventToken recording;
};

// With no rules to ask, the request takes the refusal path. The short form puts its failure action
// in the not-ready slot too, which is why "failed" is what gets recorded.
TEST_F(AdUtilityTest, WithoutAReadyAdOnlyTheFailureRuns) {
    std::vector<std::string> calls;
    Params bag = Params::New();
    ads->DisplayRewarded(
        RewardType::BuyGrid, [&] { calls.push_back("start"); }, [&] { calls.push_back("failed"); },
        [&] { calls.push_back("success"); }, &bag);

    // Neither start nor success may appear: start runs only once a request is accepted.
    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(text->currentMessage(), "AD IS NOT READY");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, "ad_is_not_ready");
    EXPECT_EQ(events[0].key_string[0], "reward_type");
    EXPECT_EQ(events[0].value_string[0], "BuyGrid");
}

// Each nullptr becomes an empty function that the entry tests before calling. The text and the
// event do not depend on the callbacks, so both still go out.
TEST_F(AdUtilityTest, MissingCallbacksAreSkipped) {
    ads->DisplayRewarded(RewardType::ShopRefresh, nullptr, nullptr, nullptr);
    EXPECT_EQ(text->messageCount(), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value_string[0], "ShopRefresh");
}

}  // namespace

// --- The rewarded entry against ad rules that say yes or no when the test says.

#include "engine/application.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/ad_entry/ad_rules.h"
#include "monetization/ad_entry/vesk_ad_events.h"

namespace {

using Strings = std::vector<std::string>;

// Stands in for the game's ad rules. It never raises a result itself, so an accepted request stays
// in flight until the test calls End.
class FakeAdRules : public IAdRules {
public:
    explicit FakeAdRules(engine::World& world) : hub(VeskAdEvents::Of(world)) {}
    VeskAdEvents& Events() override { return hub; }
    bool ShouldDisplayRewarded() override { return ready; }
    // Keeps the bag's address, not a copy, so a test can tell whether the caller's own bag was
    // passed on. The pointer is good only while that request's bag exists.
    void DisplayRewarded(RewardType type, Params* bag) override { shown.push_back({type, bag}); }
    void DisplayInterstitial(bool isForced) override { interstitials.push_back(isForced); }
    // Reads the flag with a default of -1, which tells "never written" from a stored 0 or 1.
    void HideBanner() override {
        // What the store said when the banner was asked to go.
        hiddenWithNoAdsPref.push_back(VeskPrefAdapter::GetInt("is_no_ads", -1));
    }

    VeskAdEvents& hub;
    bool ready = true;
    std::vector<std::pair<RewardType, Params*>> shown;
    std::vector<bool> interstitials;
    std::vector<int> hiddenWithNoAdsPref;
};

// Adds attached rules to the base fixture, and helpers to start a request, end it and look through
// the events.
class RewardedEntryTest : public AdUtilityTest {
protected:
    void SetUp() override {
        AdUtilityTest::SetUp();
        rules = std::make_unique<FakeAdRules>(*world);
        VeskAdEvents::Of(*world).Attach(rules.get());
        // The entry subscribes when it is enabled: again now that the rules are there.
        ads->gameObject().SetActive(false);
        ads->gameObject().SetActive(true);
    }
    void TearDown() override {
        // Detached while both the world and the rules still exist, so the hub is not left pointing
        // at rules that are about to go.
        VeskAdEvents::Of(*world).Detach(rules.get());
        // This source, the console source and the platform are not owned by the fixture, so they
        // are put back here or the next test would start with them.
        VeskEvent::SetChallengeLevelSource(nullptr);
        AdUtility::SetDebugConsoleSource(nullptr);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        AdUtilityTest::TearDown();
    }
    // The full form, every callback recorded by its name.
    void Request(RewardType type, Params* bag = nullptr) {
        // Copies the pointer into the inner function, because the parameter is gone by the time
        // the callback runs; the string literals it points to last for the whole program.
        auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        ads->DisplayRewarded(type, note("start"), note("not ready"), note("failed"), note("skipped"), note("success"), bag);
    }
    void End(QVRewardedAdResult result, RewardType type = RewardType::BuyGrid) {
        // Goes through the hub instead of calling the entry directly, so the subscription made in
        // OnEnable is tested as well.
        VeskAdEvents::Of(*world).InvokeOnRewardedAdResult(type, result);
    }
    Strings Types() const {
        Strings out;
        for (auto& e : events) out.push_back(e.type);
        return out;
    }
    // Gives the first event of that type, or null. The pointer leads into the vector, so it may
    // dangle once another event is recorded.
    const EventData* Find(const std::string& type) const {
        for (auto& e : events)
            if (e.type == type) return &e;
        return nullptr;
    }

    std::unique_ptr<FakeAdRules> rules;
    Strings calls;
};

// Each way a reward is granted without an ad: start and success run at once, the success
// event goes out, and the ad rules are not even asked.
TEST_F(RewardedEntryTest, FreeRewardsPayAtOnceWithoutAnAd) {
    struct Case {
        const char* name;
        int freeRewarded, passRewarded;
        bool console, editor, free;
    };
    // The third and fourth rows each hold one half of the console pass, and neither half is enough
    // by itself.
    const Case cases[] = {
        {"FreeRewarded", 1, 0, false, false, true},
        {"console pass", 0, 1, true, false, true},
        {"pass without the console", 0, 1, false, false, false},
        {"console without the pass", 0, 0, true, false, false},
        {"editor", 0, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        events.clear();
        rules->shown.clear();
        // With the rules refusing, a success can only come from the free path, and a row that is
        // not free ends as "not ready".
        rules->ready = false;
        // Both switches are written in each row, zeros included, so nothing carries over from the
        // row before.
        VeskPrefAdapter::SetInt("FreeRewarded", c.freeRewarded);
        VeskPrefAdapter::SetInt("PASS_REWARDED_ENABLED", c.passRewarded);
        const bool console = c.console;
        AdUtility::SetDebugConsoleSource([console] { return console; });
        engine::Application::SetPlatform(c.editor ? engine::RuntimePlatform::Editor : engine::RuntimePlatform::Android);

        Request(RewardType::CoinOffer);

        if (c.free) {
            EXPECT_EQ(calls, (Strings{"start", "success"}));
            EXPECT_EQ(Types(), (Strings{"rw_CoinOffer_success"}));
        } else {
            EXPECT_EQ(calls, (Strings{"not ready"}));
            EXPECT_EQ(Types(), (Strings{"ad_is_not_ready"}));
        }
        // Empty for the free rows because the rules are bypassed, and for the others because they
        // refused.
        EXPECT_TRUE(rules->shown.empty());
    }
}

TEST_F(RewardedEntryTest, TheBagCarriesThePlacementWithTheChallengeSuffix) {
    struct Case {
        bool challenge;
        bool ownBag;
        const char* customData;
    };
    // The challenge rows join "BuyGrid" and "_challenge"; without a challenge the second part is
    // empty and the name stands alone.
    const Case cases[] = {{false, false, "BuyGrid"}, {true, false, "BuyGrid_challenge"}, {true, true, "BuyGrid_challenge"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customData + std::string(c.ownBag ? " caller's bag" : " no bag"));
        rules->shown.clear();
        events.clear();
        const bool challenge = c.challenge;
        VeskEvent::SetChallengeLevelSource([challenge] { return challenge; });
        // Declared inside the loop but before the request, so it is still alive when End sends the
        // event from it.
        Params callers = Params::New();
        Request(RewardType::BuyGrid, c.ownBag ? &callers : nullptr);

        ASSERT_EQ(rules->shown.size(), 1u);
        EXPECT_EQ(rules->shown[0].first, RewardType::BuyGrid);
        ASSERT_NE(rules->shown[0].second, nullptr);
        // Checked before End: a bag the entry made for itself is destroyed once the result has
        // been handled.
        EXPECT_EQ(rules->shown[0].second->customData, c.customData);
        if (c.ownBag) {
            EXPECT_EQ(rules->shown[0].second, &callers) << "the caller's own bag is kept";
        }

        End(QVRewardedAdResult::Finished);
        const EventData* result = Find("rw_BuyGrid_success");
        ASSERT_NE(result, nullptr);
        // The event is built from the same bag, so the placement set at request time comes out
        // again with the result.
        EXPECT_EQ(result->custom_data, c.customData);
    }
}

TEST_F(RewardedEntryTest, ARefusalShowsTheTextSendsTheEventAndStoresNothing) {
    // A request in flight, then a refused one: the refusal keeps none of its callbacks, so
    // the ad in flight still pays its own caller.
    Request(RewardType::BuyGrid);
    // Accepted but not finished: start has run, and success waits for the result.
    ASSERT_EQ(calls, Strings{"start"});
    calls.clear();
    rules->ready = false;
    // Turned on only after the first request, so the refusal alone is flagged as a challenge.
    VeskEvent::SetChallengeLevelSource([] { return true; });
    bool refusedSucceeded = false, refusedFailed = false, refusedStarted = false;
    // The full form keeps not-ready apart from failed and skipped, so the test can show that a
    // refusal runs just the first of them.
    ads->DisplayRewarded(
        RewardType::ShopItem, [&] { refusedStarted = true; }, [&] { calls.push_back("refused not ready"); },
        [&] { refusedFailed = true; }, [&] { refusedFailed = true; }, [&] { refusedSucceeded = true; }, nullptr);

    EXPECT_EQ(calls, Strings{"refused not ready"});
    EXPECT_FALSE(refusedStarted);
    EXPECT_EQ(text->currentMessage(), "AD IS NOT READY");
    const EventData* refusal = Find("ad_is_not_ready");
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->key_string[0], "reward_type");
    EXPECT_EQ(refusal->value_string[0], "ShopItem");
    EXPECT_EQ(refusal->key_int[0], "is_challenge");
    EXPECT_EQ(refusal->value_int[0], 1);
    EXPECT_EQ(rules->shown.size(), 1u) << "only the first request reached the ad rules";

    End(QVRewardedAdResult::Finished);
    // The refusal returned without storing anything, so the result finds the success callback of
    // the first request.
    EXPECT_EQ(calls, (Strings{"refused not ready", "success"}));
    EXPECT_FALSE(refusedSucceeded);
    EXPECT_FALSE(refusedFailed);
}

// Each result runs its own callback, then sends its event with the bag as the callback left it.
TEST_F(RewardedEntryTest, EachResultRunsItsCallbackThenSendsItsEvent) {
    struct Case {
        QVRewardedAdResult result;
        RewardType type;
        const char* callback;
        const char* event;
    };
    const Case cases[] = {
        {QVRewardedAdResult::Finished, RewardType::DynamicBar, "success", "rw_DynamicBar_success"},
        {QVRewardedAdResult::Skipped, RewardType::PiggyBank, "skipped", "rw_PiggyBank_skipped"},
        {QVRewardedAdResult::Failed, RewardType::SkipLevel, "failed", "rw_SkipLevel_failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        calls.clear();
        events.clear();
        Params bag = Params::New();
        // Starts as "none" so that a callback that never ran cannot be mistaken for one that saw 0
        // events.
        std::string eventsAtCallback = "none";
        // Captures the test's locals by reference but copies what, a parameter that would no
        // longer exist when the callback runs.
        auto note = [&](const char* what) {
            return [&, what] {
                calls.push_back(what);
                bag.Set("late", what);
                eventsAtCallback = std::to_string(events.size());
            };
        };
        // Start and not-ready are left empty; only the three callbacks that a result can choose
        // between are recorded.
        ads->DisplayRewarded(c.type, nullptr, nullptr, note("failed"), note("skipped"), note("success"), &bag);
        End(c.result, c.type);

        EXPECT_EQ(calls, Strings{c.callback});
        EXPECT_EQ(eventsAtCallback, "0") << "the callback runs before the event";
        ASSERT_EQ(Types(), Strings{c.event});
        // The callback set "late" to its own name, so a skipped ad sends "skipped" here; an event
        // sent before the callback would lack it.
        EXPECT_EQ(events[0].value_string[0], c.callback) << "what the callback put in the bag is sent";
        EXPECT_EQ(events[0].custom_data, ToString(c.type));

        calls.clear();
        // The first result emptied all three stored callbacks, so this one finds nothing to run.
        End(c.result, c.type);  // a second result for the same request
        EXPECT_TRUE(calls.empty()) << "a request pays once";
    }
}

// The short form shares one action between failed and skipped, but the event still tells them
// apart: the caller hears "failed" while "_skipped" is sent.
TEST_F(RewardedEntryTest, TheShortFormRunsItsFailureForASkippedAd) {
    Strings seen;
    ads->DisplayRewarded(
        RewardType::MergeOffer, [&] { seen.push_back("start"); }, [&] { seen.push_back("failed"); },
        [&] { seen.push_back("success"); });
    End(QVRewardedAdResult::Skipped, RewardType::MergeOffer);
    EXPECT_EQ(seen, (Strings{"start", "failed"}));
    EXPECT_EQ(Types(), Strings{"rw_MergeOffer_skipped"});
}

TEST_F(RewardedEntryTest, AnUnknownResultIsLoggedAndRunsNothing) {
    Request(RewardType::BuyHook);
    calls.clear();
    // The value 7 matches none of the three handled results, so no callback is chosen and the
    // method returns before sending an event.
    End(static_cast<QVRewardedAdResult>(7), RewardType::BuyHook);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Types().empty());
    EXPECT_TRUE(AnyLogContains("Result Not Defined BuyHook:7"));
}

TEST_F(RewardedEntryTest, InterstitialsGoToTheRulesUnforced) {
    ads->DisplayInterstitial();
    // The recorded false is the isForced argument, which leaves the decision to the rules.
    EXPECT_EQ(rules->interstitials, std::vector<bool>{false});
}

// --- The hub's flags and stored switches.

TEST_F(RewardedEntryTest, NoAdsOnHidesTheBannerBeforeTheFlagIsWritten) {
    auto& hub = VeskAdEvents::Of(*world);
    std::vector<std::pair<bool, int>> heard;  // the event's state and the stored flag then
    auto token = hub.OnNoAds.Subscribe([&](bool on) { heard.push_back({on, VeskPrefAdapter::GetInt("is_no_ads", -1)}); });

    hub.InvokeOnNoAds(true);
    // The -1 is the fake's default coming back, which proves the banner was hidden before anything
    // was stored.
    EXPECT_EQ(rules->hiddenWithNoAdsPref, std::vector<int>{-1}) << "hidden while no flag was written";
    EXPECT_TRUE(VeskAdEvents::IsNoAds());

    hub.InvokeOnNoAds(false);
    EXPECT_EQ(rules->hiddenWithNoAdsPref.size(), 1u) << "turning no-ads off leaves the banner alone";
    EXPECT_EQ(VeskPrefAdapter::GetInt("is_no_ads", -1), 0);
    EXPECT_FALSE(VeskAdEvents::IsNoAds());
    // Listeners hear the change after it is stored: they read 1 when it turns on and 0 when it
    // turns off.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 0}}));
}

// One call sets two flags: one held by the world's hub, the other kept in the preferences.
TEST_F(RewardedEntryTest, TheFirstInterstitialEverIsStoredOnceTheRunFlagEachRun) {
    auto& hub = VeskAdEvents::Of(*world);
    int heard = 0;
    auto token = hub.OnFirstInterAdShowed.Subscribe([&] { ++heard; });
    EXPECT_FALSE(VeskAdEvents::IsAllTimeFirstInterShowed());
    hub.InvokeOnFirstInterAdShowed();
    EXPECT_TRUE(hub.IsFirstInterShowed());
    EXPECT_TRUE(VeskAdEvents::IsAllTimeFirstInterShowed());

    // A later run: its own flag starts false, the stored one stays.
    world = std::make_unique<engine::World>();
    // The new world has a new hub, so only the stored flag can still be true.
    EXPECT_FALSE(VeskAdEvents::Of(*world).IsFirstInterShowed());
    EXPECT_TRUE(VeskAdEvents::IsAllTimeFirstInterShowed());
    // Asking for the flags in the new world does not raise the event again.
    EXPECT_EQ(heard, 1);
}

}  // namespace
