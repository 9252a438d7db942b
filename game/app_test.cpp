/*
 * Checks what App reports by playing levels in the game scene and reading back the recorded
 * events, logs and adapter calls. The flow fixture supplies the world, the game manager and the
 * event record; a test sets the saved level index, restarts, throws, and ends the level. A fake
 * attribution adapter and the social SDK's own counters show what reached the services. Saved
 * indexes are one below the reported level numbers throughout.
 */
#include "game/app.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow_test_support.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

namespace {

using flow_test::FlowTest;

TEST(AppReachedColumn, MapsBoardColumnXsAndPassesOthersThrough) {
    struct Case {
        std::vector<int> xs;
        const char* text;
    };
    // Covers unsorted input, an x between two columns (3), an x outside the board (-6, sorted to
    // the front) and an empty list.
    const Case cases[] = {
        {{0, 4}, "3;5;"}, {{4, -4}, "1;5;"}, {{3}, "3;"}, {{2, -2, 0}, "2;3;4;"}, {{}, ""}, {{-6, 4}, "-6;5;"},
    };
    for (const auto& c : cases) EXPECT_EQ(App::ReachedColumnText(c.xs), c.text);
}

// Records the attribution tokens in order of arrival; the remaining overrides exist to satisfy the
// interface.
struct FakeAttribution : IAttributionDrovmarkAdapter {
    std::vector<std::string> tokens;
    void GetAdid(std::function<void(const std::string&)>) override {}
    void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const AdapterTextMap&) override {}
    void TrackAttributionEvent(const std::string& token) override { tokens.push_back(token); }
    std::string revenueSource() const override { return "fake"; }
};

class AppTest : public FlowTest {
protected:
    App* app() { return world->FindFirstObjectOfType<App>(); }
    // Wins the level with this index: thrown, completed, not yet claimed.
    void WinLevel(int index) {
        // The index must be saved before RestartLevel, which is what makes the game take it up. It
        // counts from 0, so WinLevel(9) wins level 10.
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, index);
        gm->RestartLevel();
        gm->SetStateThrowMode();
        gm->OnLevelCompleted(nullptr);
    }
};

TEST_F(AppTest, AttributionMilestonesAtTheirLevelsOnly) {
    auto attribution = std::make_shared<FakeAttribution>();
    // Added before the game starts, so the adapter is in place for the first win.
    DrovmarkCore::Instance()->AddAdapters(attribution);
    StartGame();
    // Expected tokens come from the table's first and last rows, so new token values need no
    // change here. 11 and 151 lie one past a milestone, and 200 lies beyond the table.
    const std::pair<int, const char*> cases[] = {{10, App::AttributionMilestones[0].token},
                                                 {11, nullptr},
                                                 {150, App::AttributionMilestones[10].token},
                                                 {151, nullptr},
                                                 {200, nullptr}};
    for (auto [levelNumber, token] : cases) {
        // The adapter lives through all the cases; without clearing, level 11 would still show
        // level 10's token.
        attribution->tokens.clear();
        WinLevel(levelNumber - 1);
        if (token)
            EXPECT_EQ(attribution->tokens, std::vector<std::string>{token}) << "level " << levelNumber;
        else
            EXPECT_TRUE(attribution->tokens.empty()) << "level " << levelNumber;
    }
}

// Guards the table against slips in editing: a token pasted twice would leave 10 entries in the
// set instead of 11.
TEST(AppMilestones, ElevenDistinctSixCharacterTokens) {
    std::set<std::string> seen;
    for (const auto& m : App::AttributionMilestones) {
        const std::string t = m.token;
        EXPECT_EQ(t.size(), 6u);
        for (char ch : t) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) << t;
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(AppTest, LevelStartedIsReportedOneAndAHalfSecondsAfterTheThrow) {
    StartGame();
    gm->SetStateThrowMode();
    // 1.4 seconds is just short of the 1.5 second delay, and the further 0.2 brings it to 1.6,
    // just past it.
    Wait(1.4f);
    EXPECT_EQ(LastEvent("level_started"), nullptr) << "not when the level is shown, nor at once";
    Wait(0.2f);
    const EventData* e = LastEvent("level_started");
    ASSERT_NE(e, nullptr);
    // A fresh game stands at index 0, which is reported as level 1.
    EXPECT_EQ(e->level, 1);
    EXPECT_EQ(IntParam(*e, "goal"), 1);
    EXPECT_EQ(StringParam(*e, "boss_level"), "False");
}

TEST_F(AppTest, ChallengeThrowReportsChallengeLevelStartedWithItsIndex) {
    StartGame();
    ChallengeManager::Instance()->SpawnChallengeLevel(7, 4);
    gm->SetStateThrowMode();
    Wait(1.6f);
    // At 1.6 seconds the delay has passed, so a missing level_started means that the challenge
    // event replaced it, not that it is still to come.
    EXPECT_EQ(LastEvent("level_started"), nullptr);
    const EventData* e = LastEvent("challenge_level_started");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(IntParam(*e, "challenge_level"), 10004);
}

TEST_F(AppTest, ReviewPromptOnlyOnWinningTheRemoteLevel) {
    struct Case {
        int levelNumber;
        const char* enableRateApp;  // null: default (on)
        const char* rateLevel;      // null: default 5
        bool prompted;
    };
    // The last two rows move the prompt to level 7: winning 7 prompts, and winning 5 no longer
    // does, so the remote value replaces the default instead of adding to it.
    const Case cases[] = {
        {5, nullptr, nullptr, true},  {4, nullptr, nullptr, false}, {5, "false", nullptr, false},
        {7, nullptr, "7.9", true},    {5, nullptr, "7", false},
    };
    StartGame();
    std::vector<int> requests;
    tokens += DrovmarkCore::onRateUsRequested.Subscribe([&](int level) { requests.push_back(level); });
    for (const auto& c : cases) {
        // Drops the previous case's values, so a null column really tests the default.
        RemoteConfig::GetInstance().Clear();
        std::map<std::string, std::string> values;
        // The switch is looked up under a name ending in the application version; the level in the
        // next line has no such suffix.
        if (c.enableRateApp) values["enable_rate_app_v" + engine::Application::version()] = c.enableRateApp;
        if (c.rateLevel) values["rate_app_level_drd"] = c.rateLevel;
        RemoteConfig::GetInstance().SetValues(values);
        requests.clear();
        events.clear();
        WinLevel(c.levelNumber - 1);
        // The shown event is sent one frame after the request, so a step is needed before looking
        // for it.
        world->Step(kFrame);
        EXPECT_EQ(!requests.empty(), c.prompted) << "level " << c.levelNumber;
        EXPECT_EQ(LastEvent("RATE_POP_UP_SHOWN") != nullptr, c.prompted) << "level " << c.levelNumber;
    }
}

TEST_F(AppTest, LosingTheReviewLevelOpensNoPrompt) {
    StartGame();
    int requests = 0;
    tokens += DrovmarkCore::onRateUsRequested.Subscribe([&](int) { ++requests; });
    // Index 4 is level 5, the default prompt level, so losing is the one thing that keeps the
    // prompt away.
    VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, 4);
    gm->RestartLevel();
    gm->SetStateThrowMode();
    gm->OnLevelFailed();
    world->Step(kFrame);
    EXPECT_EQ(requests, 0);
}

TEST_F(AppTest, DisableAndDestroyRemoveEverySubscription) {
    // Taken before the scene is built, so listeners that are not App's do not count. App adds one
    // to each of the three events, hence the +3 below.
    const size_t sdkBefore = DrovmarkCore::onInitialized.SubscriberCount() + DrovmarkCore::onOpen.SubscriberCount() +
                             DrovmarkCore::onRemoteConfigLoaded.SubscriberCount();
    auto sdkCount = [] {
        return DrovmarkCore::onInitialized.SubscriberCount() + DrovmarkCore::onOpen.SubscriberCount() +
               DrovmarkCore::onRemoteConfigLoaded.SubscriberCount();
    };
    // One level event is enough to watch, because App keeps all three level subscriptions in one
    // token set and clears them together.
    auto levelCount = [] { return VeskGameManager::OnLevelStart.SubscriberCount(); };
    Build();
    EXPECT_EQ(sdkCount(), sdkBefore + 3);
    // Other scene objects listen too; App's own share is one listener.
    const size_t levelWithApp = levelCount();

    app()->SetEnabled(false);
    EXPECT_EQ(sdkCount(), sdkBefore);
    EXPECT_EQ(levelCount(), levelWithApp - 1);

    app()->SetEnabled(true);
    EXPECT_EQ(sdkCount(), sdkBefore + 3);
    EXPECT_EQ(levelCount(), levelWithApp);

    // App was enabled again above, so the destroy starts with live subscriptions and has something
    // to remove.
    world->Destroy(app());
    world->Step(kFrame);
    EXPECT_EQ(sdkCount(), sdkBefore);
    EXPECT_EQ(levelCount(), levelWithApp - 1);
}

TEST_F(AppTest, SdkCallbacksOnlyLog) {
    // Builds the scene without starting play; the callbacks are then invoked by hand, and the log
    // is the evidence that they arrived.
    Build();
    DrovmarkCore::onOpen.Invoke(true, ComplianceTosResponse{});
    DrovmarkCore::onInitialized.Invoke();
    EXPECT_TRUE(AnyLogContains("Drovmark Open Result, we can start the game or show gdpr -> True"));
    EXPECT_TRUE(AnyLogContains("Drovmark Initialized"));
}

}  // namespace

namespace {

using flow_test::FlowTest;

TEST_F(FlowTest, AppStartsTheSocialSdkOnceAndActivatesItOnEveryWake) {
    auto& social = SocialNetworkSdk::Get();
    ASSERT_FALSE(social.IsInitialized());
    StartGame();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.activations(), 1) << "activated from the start callback";
    EXPECT_EQ(DrovmarkCore::Instance()->GetAdapter<ISocialNetworkDrovmarkAdapter>().get(), &social);

    // A second game scene in the same process: the SDK is already up.
    world->RegisterScene(1, flow_test::BuildGameScene);
    // The second scene brings a new App whose Awake finds the SDK running: activations go from 1
    // to 2 with no new start.
    world->LoadSceneNow(1);
    EXPECT_EQ(social.activations(), 2);
    int registered = 0;
    // Counts by type through the whole adapter list, since looking up a single adapter would not
    // reveal a duplicate.
    for (auto& a : DrovmarkCore::Instance()->adapters())
        if (dynamic_cast<SocialNetworkSdk*>(a.get())) ++registered;
    EXPECT_EQ(registered, 1) << "registered once";
}

// The level's end reports the open cells as capacity and the locked or for-sale ones as
// locked_grid_amount, as the board counts them; a cell both locked and for sale counts once.
TEST_F(FlowTest, LevelCompletedCountsOpenAndClosedCellsAsTheBoardDoes) {
    StartGame();
    auto* board = GridManager::Instance();
    std::vector<Grid*> open;
    int closed = 0;
    // Sorts the cells by hand, independently of the board's own counting, to have a figure to
    // compare with.
    for (Grid* cell : board->gridController()->AllGrids()) {
        if (cell->IsLock() || cell->IsBuyable())
            ++closed;
        else
            open.push_back(cell);
    }
    // Four cells are closed below, so five are needed to leave at least one open.
    ASSERT_GE(open.size(), 5u);
    open[0]->SetLock(true);
    open[1]->SetLock(true);
    open[2]->SetBuyable(true);
    // This cell gets both marks. Four cells change in all, so the closed count must rise by 4;
    // adding up locks and sale marks separately would give 5.
    open[3]->SetLock(true);
    open[3]->SetBuyable(true);
    gm->SetStateThrowMode();
    gm->OnLevelCompleted(nullptr);
    const EventData* done = LastEvent("level_completed");
    ASSERT_NE(done, nullptr);
    const int stillOpen = static_cast<int>(open.size()) - 4;
    EXPECT_EQ(IntParam(*done, "capacity"), stillOpen);
    EXPECT_EQ(StringParam(*done, "locked_grid_amount"), std::to_string(closed + 4));
    EXPECT_EQ(board->GetGridCount(), stillOpen);
    EXPECT_EQ(board->GetLockedGridCount(), closed + 4);
}

TEST_F(FlowTest, MilestoneAppEventsReachTheSocialSdk) {
    StartGame();
    auto& social = SocialNetworkSdk::Get();
    VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, 4);
    gm->RestartLevel();
    gm->SetStateThrowMode();
    gm->OnLevelCompleted(nullptr);
    // Comparing the whole list also shows that nothing else was sent to the social SDK.
    EXPECT_EQ(social.appEvents(), std::vector<std::string>{"level_completed_5"});
}

}  // namespace
