/*
 * Checks when a bubble offer appears on the board, what it holds and how it ends. The tests set a
 * level, a fail count or a best hook, ask the controller for an offer, then read the result from
 * the board's cells, the stored preferences and the logged events. The scripted ad utility lets a
 * test decide when an ad ends and how. Tests that walk a table of cases on a built board tear the
 * fixture down and set it up again after each row, so no bubble carries over.
 */
#include "merge_board/bubble_offer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/collider.h"
#include "foundation/game_session.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/board/board_test_support.h"
#include "merge_board/bubble_offer_controller.h"
#include "merge_board/spawn_controller.h"
#include "monetization/ad_entry/scripted_ad_utility.h"

namespace {

using namespace board_test;

// The controller, the ad pointer and the fail count are members of the fixture object, so they
// outlive a TearDown and SetUp made inside a test. A row that depends on the fail count has to set
// it itself.
class BubbleOfferTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The controller gets no number but two callbacks on this fixture: one reads the count,
        // the other zeroes it. A test can therefore change `fails` at any time and see afterwards
        // whether the controller reset it.
        controller.SetLevelFailCount({[this] { return fails; }, [this] { fails = 0; }});
    }
    void TearDown() override {
        AdUtility::ResetInstanceField();
        BoardTest::TearDown();
    }
    // The board, the rewarded entry and the controller with its table.
    void BuildWith(BubbleOfferData data, const std::vector<Placed>& objects = {}) {
        // The board comes first, then the ad component, and the controller is initialised once
        // both exist. The offer table is handed over last.
        Build(objects);
        ads = world->CreateGameObject("AdUtility")->AddComponent<ScriptedAdUtility>();
        controller.Init();
        controller.SetBubbleOfferData(std::move(data));
    }
    // A merge offer that always comes.
    static BubbleOfferData Always() {
        // Level 0 lets any best hook qualify and probability 1 takes chance out of the roll. The
        // duration of 5 is what the waits of 4 and 5.2 in the timing test are measured against.
        BubbleOfferData d;
        d.mergeOfferLevel = 0;
        d.mergeOfferProbability = 1.f;
        d.duration = 5;
        return d;
    }
    // Bubbles are found through the cells, not through the controller, so a bubble that has left
    // its cell no longer counts. Empty cells and other objects are skipped.
    std::vector<BubbleOffer*> Bubbles() const {
        std::vector<BubbleOffer*> out;
        board->gridController()->ForEachGrid([&](Grid* cell) {
            if (auto* obj = cell->GetCurrentDragObjectController())
                if (auto* bubble = dynamic_cast<BubbleOffer*>(obj)) out.push_back(bubble);
        });
        return out;
    }
    // A wrong count is recorded as a failure but does not stop the test. The caller gets null,
    // also when there are several bubbles, and must check it before use.
    BubbleOffer* OnlyBubble() const {
        auto all = Bubbles();
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all[0] : nullptr;
    }
    // The point is worked out once, so press and release land on the same spot. The frame between
    // them lets the press be handled before the release arrives.
    void Press(BubbleOffer* bubble) {
        const glm::vec2 p = PressPoint(*bubble);
        engine::Input::InjectPointerDown(0, p);
        world->Step(kFrame);
        engine::Input::InjectPointerUp(0, p);
        world->Step(kFrame);
    }
    // Gives null for a null object and for one that sits in no cell.
    Grid* CellOf(DragNDropObjectController* obj) const {
        GridUtilities* home = obj ? obj->GetCurrentGridUtilities() : nullptr;
        return home ? home->GetParentGrid() : nullptr;
    }

    BubbleOfferController controller;
    // Owned by the world, not by the fixture. It is null until BuildWith runs, and each BuildWith
    // replaces it with the component of the current world.
    ScriptedAdUtility* ads = nullptr;
    int fails = 0;
};

// With start level 5 and frequency 3 the schedule gives levels 8, 11 and 14, but not 5 itself.
// With a fail count of 2, fails of 2 and 4 bring an offer while 1 and 3 do not.
TEST_F(BubbleOfferTest, LevelOffersComeOnTheirScheduleOncePerLevelAndFailOffersEveryFailCount) {
    struct Case {
        const char* why;
        int startLevel, showFrequency, failCount;
        int level, fails;
        bool offered, levelOffer;
    };
    const Case cases[] = {
        {"below the start level", 5, 3, 2, 4, 2, false, false},
        {"the start level itself is no level offer", 5, 3, 2, 5, 0, false, false},
        {"startLevel + showFrequency", 5, 3, 2, 8, 0, true, true},
        {"between two offer levels", 5, 3, 2, 9, 0, false, false},
        {"the next one", 5, 3, 2, 11, 0, true, true},
        {"and the next", 5, 3, 2, 14, 0, true, true},
        {"a fail offer comes before the schedule", 5, 3, 2, 6, 2, true, false},
        {"one fail of two is not enough", 5, 3, 2, 6, 1, false, false},
        {"every second fail", 5, 3, 2, 6, 4, true, false},
        {"three of two is not a multiple", 5, 3, 2, 6, 3, false, false},
        {"failCount -1: every fail", 5, 3, -1, 6, 1, true, false},
        {"failCount 0: never", 5, 3, 0, 6, 3, false, false},
        {"showFrequency 0: the start level only", 5, 0, 2, 5, 0, true, true},
        {"showFrequency 0: not after it", 5, 0, 2, 7, 0, false, false},
        {"showFrequency -1: every level after the start", 5, -1, 2, 6, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BubbleOfferData d;
        d.startLevel = c.startLevel;
        d.showFrequency = c.showFrequency;
        d.failCount = c.failCount;
        controller.SetBubbleOfferData(d);
        SetLevel(c.level);
        fails = c.fails;
        const std::string pref = "BubbleOffer" + std::to_string(c.level);
        // A key left from an earlier run would make the level count as already offered.
        VeskPrefAdapter::DeleteKey(pref);
        // This is more than a query: when it grants a level offer it also stores the level's key,
        // which is read back below. Ask it once per expected offer.
        EXPECT_EQ(controller.ShouldShowBubbleOffer(), c.offered);
        if (c.offered) {
            EXPECT_EQ(controller.IsLevelOffer(), c.levelOffer);
        }
        EXPECT_EQ(VeskPrefAdapter::GetInt(pref, 0), c.levelOffer ? 1 : 0) << "only a level offer is remembered";
        if (c.levelOffer) {
            // With no fails a fail offer cannot answer the second call, so the result depends on
            // the remembered level alone.
            fails = 0;
            EXPECT_FALSE(controller.ShouldShowBubbleOffer()) << "a level offer comes once per level";
        }
    }
}

// Level 8 is on the default schedule, and two fails are enough for a fail offer. The fail offer
// wins the first call without using up the level's own offer, which the second call then gets.
TEST_F(BubbleOfferTest, AFailOfferLeavesTheLevelOfferOfThatLevelForLater) {
    BubbleOfferData d;
    controller.SetBubbleOfferData(d);
    SetLevel(8);
    fails = 2;
    ASSERT_TRUE(controller.ShouldShowBubbleOffer());
    EXPECT_FALSE(controller.IsLevelOffer());
    fails = 0;
    ASSERT_TRUE(controller.ShouldShowBubbleOffer());
    EXPECT_TRUE(controller.IsLevelOffer());
}

TEST_F(BubbleOfferTest, ALevelStartPlacesABubbleOnlyInStartWithAFreeCellAndResetsTheFailCount) {
    struct Case {
        const char* why;
        GameSession::GameStates state;
        bool fullBoard;
        bool placed;
    };
    const Case cases[] = {
        {"Start with a free cell", GameSession::GameStates::Start, false, true},
        {"a throw runs", GameSession::GameStates::Throw, false, false},
        {"the board is full", GameSession::GameStates::Start, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BubbleOfferData d;
        BuildWith(d);
        // Fills whatever is still free with chests, so that the missing cell is the only reason
        // for no bubble.
        if (c.fullBoard)
            for (Grid* cell : board->gridController()->AllGrids())
                if (cell->IsGridAvailable()) board->SpawnGridObject(Chest, 1, cell);
        GameSession::Of(*world).SetCurrentGameState(c.state);
        // Level 6 is off the default schedule, so the two fails are what asks for this offer.
        SetLevel(6);
        fails = 2;
        controller.ShowBubbleOffer();
        EXPECT_EQ(Bubbles().size(), c.placed ? 1u : 0u);
        EXPECT_EQ(fails, c.placed ? 0 : 2) << "the count restarts only when a bubble is placed";
        EXPECT_EQ(Count("rw_offer_shown"), c.placed ? 1 : 0);
        // SetUp has to follow, because the test framework runs TearDown once more after the last
        // row.
        TearDown();
        SetUp();
    }
}

// The offered level is the best hook less a roll from min to max, both included, and never under
// 1. For 3 less 1..2 that gives 2 or 1; for 3 less 5 it would be -2, so 1 is offered.
TEST_F(BubbleOfferTest, AnOfferedHookLiesTheRolledDifferenceBelowTheBestHookAndAtLeastLevelOne) {
    struct Case {
        int maxHook, min, max;
        std::set<int> allowed;
    };
    const Case cases[] = {{3, 1, 2, {1, 2}}, {3, 5, 5, {1}}, {9, 2, 2, {7}}, {6, 0, 0, {6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxHook) + " less " + std::to_string(c.min) + ".." + std::to_string(c.max));
        BubbleOfferData d = Always();
        d.offerLevelDifferenceMin = c.min;
        d.offerLevelDifferenceMax = c.max;
        VeskPrefAdapter::SetInt(SpawnController::MaxLevelPrefKey, c.maxHook);
        BuildWith(d);
        std::set<int> seen;
        // Several rolls are needed for the row with two allowed levels. The seen set must equal
        // the allowed one, so a missing level fails as well as a wrong one.
        for (int i = 0; i < 12; ++i) {
            controller.ShowMergeBubbleOffer(c.maxHook);
            BubbleOffer* bubble = OnlyBubble();
            ASSERT_NE(bubble, nullptr);
            EXPECT_EQ(bubble->offerType(), Hook) << "a merge offer is always a hook";
            seen.insert(bubble->offerLevel());
            // Clears the bubble before the next round, since OnlyBubble accepts exactly one.
            bubble->DestroyThis();
        }
        EXPECT_EQ(seen, c.allowed);
        TearDown();
        SetUp();
    }
}

// By falling weight the rows are 50, 20, 20 and 10, with running sums 50, 70, 90 and 100. The
// first sum not below r wins: 50 still takes the first row, 51 the second. Rows of equal weight
// keep their table order.
TEST_F(BubbleOfferTest, TheRandomRowIsPickedByWeightHighestFirstWithTheLightestRowPastTheSum) {
    BubbleOfferData d;
    d.BubbleRandomDatas = {{1, Chest, 10.f}, {3, Cash, 50.f}, {2, Chest, 20.f}, {4, Cash, 20.f}};
    struct Case {
        int r;
        int pickedIndex;  // in the table as written
    };
    const Case cases[] = {{0, 1}, {50, 1}, {51, 2}, {70, 2}, {71, 3}, {90, 3}, {91, 0}, {100, 0}, {99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r));
        const BubbleRandomData* row = d.PickRandom(c.r);
        ASSERT_NE(row, nullptr);
        // Compares addresses: the pick must point into the table itself, and the table must still
        // be in its written order.
        EXPECT_EQ(row, &d.BubbleRandomDatas[size_t(c.pickedIndex)]);
    }
    EXPECT_EQ(BubbleOfferData{}.PickRandom(0), nullptr);
}

TEST_F(BubbleOfferTest, ALevelOfferShowsItsRandomObjectAtMostTheCataloguesTopLevelAtItsModelScale) {
    struct Case {
        GridObjectType type;
        int level, shown;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {Cash, 9, BoardCatalogue::MaxCashLevel, glm::vec3(0.75f, 0.75f, -0.75f)},
        {Chest, 2, 2, glm::vec3(0.75f, 0.75f, -0.75f)},
        {Hook, 30, BoardCatalogue::MaxHookLevel, glm::vec3(1.f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        BubbleOfferData d;
        d.hookProbability = -1.f;  // every roll asks for the random table
        d.BubbleRandomDatas = {{c.level, c.type, 100.f}};
        BuildWith(d);
        // Level 8 is a level offer under the default schedule.
        SetLevel(8);
        controller.ShowBubbleOffer();
        BubbleOffer* bubble = OnlyBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->offerType(), c.type);
        EXPECT_EQ(bubble->offerLevel(), c.shown);
        DragNDropObjectController* model = bubble->spawnedObject();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->gameObject().name(), BoardCatalogue::TemplateName(c.type, c.shown));
        const glm::vec3 scale = model->transform().localScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(scale.z, c.scale.z, 1e-5f);
        for (engine::Collider* collider : model->GetComponentsInChildren<engine::Collider>(true))
            EXPECT_FALSE(collider->enabled()) << "the bubble takes the presses";
        // The event carries the level after the cap, not the one written in the table.
        EXPECT_EQ(IntParam(*Last("rw_offer_shown"), "level"), c.shown);
        TearDown();
        SetUp();
    }
}

TEST_F(BubbleOfferTest, AnEmptyRandomTableGivesNoOffer) {
    BubbleOfferData d;
    d.hookProbability = -1.f;
    BuildWith(d);
    SetLevel(8);
    // Drops the lines logged while building, so the count below covers the offer alone.
    logs.clear();
    controller.ShowBubbleOffer();
    world->Step(kFrame);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_TRUE(board->gridController()->IsAnyGridAvailable());
    EXPECT_EQ(Count("rw_offer_shown"), 0);
    int lines = 0;
    for (const auto& e : logs) lines += e.message.find("BubbleOffer") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(BubbleOfferTest, ABubbleGoesWhenItsTimeIsUpOrEveryColumnIsThrownAndStopsItsTimeDuringTheAd) {
    struct Case {
        const char* why;
        bool adRunning;
        bool thrown;
        float waited;
        bool stays;
    };
    const Case cases[] = {
        {"time left", false, false, 4.f, true},
        {"time up", false, false, 5.2f, false},
        {"an ad playing stops the time", true, false, 8.f, true},
        {"every column thrown", false, true, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BuildWith(Always(), {{Hook, 1, 0, 0}});
        const int hooks = board->GetGridObjectCount(Hook);
        controller.ShowMergeBubbleOffer(1);
        BubbleOffer* bubble = OnlyBubble();
        ASSERT_NE(bubble, nullptr);
        // Fetched now because the bubble may be gone after the wait. The model can still be read
        // then, as it is switched off and not destroyed.
        DragNDropObjectController* model = bubble->spawnedObject();
        // The ad is neither finished nor failed here, so it is still running through the whole
        // wait of 8, well past the duration of 5.
        if (c.adRunning) Press(bubble);
        if (c.thrown) GameSession::Of(*world).OnAllColumnsThrown.Invoke();
        Wait(c.waited);
        EXPECT_EQ(Bubbles().size(), c.stays ? 1u : 0u);
        if (!c.stays) {
            EXPECT_FALSE(model->gameObject().activeSelf()) << "the shown model went back to its pool";
            EXPECT_EQ(board->GetGridObjectCount(Hook), hooks) << "nothing is given";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BubbleOfferTest, AWatchedAdTurnsTheBubbleIntoItsObjectInItsOwnCellAndAFailedOneLeavesItRunning) {
    VeskPrefAdapter::SetInt(SpawnController::MaxLevelPrefKey, 4);
    BuildWith(Always());
    const int hooks = board->GetGridObjectCount(Hook);
    controller.ShowMergeBubbleOffer(4);
    BubbleOffer* bubble = OnlyBubble();
    ASSERT_NE(bubble, nullptr);
    // Cell and level are noted before the ad, because the bubble is no longer there to ask once
    // the reward is given.
    Grid* home = CellOf(bubble);
    const int level = bubble->offerLevel();

    Press(bubble);
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::BubbleOffer});
    EXPECT_TRUE(bubble->timerStopped());
    ASSERT_TRUE(ads->Fail());
    EXPECT_FALSE(bubble->timerStopped()) << "a failed ad lets the time run on";
    EXPECT_EQ(OnlyBubble(), bubble);

    Press(bubble);
    // No frame is stepped after this, so the swap from bubble to hook has to happen within the
    // ad's own callback.
    ASSERT_TRUE(ads->Finish());
    EXPECT_TRUE(Bubbles().empty());
    ASSERT_NE(home->GetCurrentDragObjectController(), nullptr);
    EXPECT_EQ(ToString(home->GetCurrentDragObjectController()->GetSerializable()->objectType), "Hook");
    EXPECT_EQ(home->GetCurrentDragObjectController()->GetLevel(), level) << "the object keeps the bubble's cell";
    EXPECT_EQ(board->GetGridObjectCount(Hook), hooks + 1);
    const EventData* accepted = Last("bubble_offer_accepted");
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(IntParam(*accepted, "offer_level"), level);
    EXPECT_EQ(StringParam(*accepted, "offer_type"), "Hook");
    EXPECT_EQ(IntParam(*accepted, "is_challenge"), 0);
}

// The merge level is inclusive: with 8, a best hook of 7 gets nothing and 8 gets a bubble. The
// full board is tried with 9, so only the lack of a cell can stop that one.
TEST_F(BubbleOfferTest, AMergeBubbleNeedsTheMergeLevelAndAFreeCell) {
    struct Case {
        const char* why;
        int mergeOfferLevel, maxHook;
        bool full;
        bool placed;
    };
    const Case cases[] = {
        {"below the merge level", 8, 7, false, false},
        {"at the merge level", 8, 8, false, true},
        {"no free cell", 8, 9, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BubbleOfferData d = Always();
        d.mergeOfferLevel = c.mergeOfferLevel;
        BuildWith(d);
        if (c.full)
            for (Grid* cell : board->gridController()->AllGrids())
                if (cell->IsGridAvailable()) board->SpawnGridObject(Chest, 1, cell);
        controller.ShowMergeBubbleOffer(c.maxHook);
        EXPECT_EQ(Bubbles().size(), c.placed ? 1u : 0u);
        TearDown();
        SetUp();
    }
}

}  // namespace
