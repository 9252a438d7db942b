/*
 * Checks what the event handler passes on, in two settings. The flow tests run the whole game
 * scene and either call the handler directly or let the level flow drive it and the offer relay,
 * then read counters and the list of requested cards. The success-screen test builds a smaller
 * scene with just a handler, a card manager and that screen, to follow an unlock from the screen's
 * closing to its card. The requested list keeps growing within a test, so the order of cases and
 * the point where it is read matter.
 */
#include "game/game_event_handler.h"

#include <gtest/gtest.h>

#include "game/flow_test_support.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

namespace {

using flow_test::FlowTest;

TEST_F(FlowTest, ObjectiveReachesTheTopBarGoalIcons) {
    StartGame();
    auto* goal = world->FindFirstObjectOfType<LevelGoalComponent>(true);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->goalCount(), 1) << "each level initialise shows its objective";

    // The objective given by hand replaces the one from the first level, so the count becomes 2
    // and not 1 + 2 = 3.
    LevelObjective two;
    two.LevelEndChestCount = 2;
    GameEventHandler::Instance()->OnObjectiveUpdate(two);
    EXPECT_EQ(goal->goalCount(), 2);
}

TEST_F(FlowTest, EveryLevelInitialiseOffersTheBubbleSkipLevelAndCoinOffer) {
    // Build wakes the scene without stepping it, which lets the bubble be checked before the first
    // level is initialised.
    Build();
    auto* bubble = RewardedOfferManager::Instance()->GetBubbleOfferController();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->initialized()) << "made and loaded when the relay wakes";
    world->Step(kFrame);
    auto* skip = Screen_<SkipLevelCanvasController>();
    auto* coin = Screen_<CoinOfferCanvasController>();
    // The first frame initialises one level, so each offer has been made once.
    EXPECT_EQ(bubble->offerChecks(), 1);
    EXPECT_EQ(skip->offers(), 1);
    EXPECT_EQ(coin->offers(), 1);
    gm->SetStateThrowMode();
    // A lost level is initialised again through OnLevelInitialized, which gives the second round
    // of offers.
    gm->OnLevelFailed();
    EXPECT_EQ(bubble->offerChecks(), 2);
    EXPECT_EQ(skip->offers(), 2);
    EXPECT_EQ(coin->offers(), 2);

    // The counts must stay at 2 through the restart that follows.
    RewardedOfferManager::Instance()->SetEnabled(false);
    gm->RestartLevel();
    EXPECT_EQ(bubble->offerChecks(), 2) << "a disabled relay no longer listens";
    EXPECT_EQ(skip->offers(), 2);
    EXPECT_EQ(coin->offers(), 2);
}

using Cards = std::vector<TutorialPopUpType>;

TEST_F(FlowTest, UnlockedKindsBringUpTheirTutorialCards) {
    struct Case {
        int objectType;
        const char* name;
        Cards cards;
    };
    // The numbers repeat the handler's table on purpose, so a changed row fails here. Kinds 42 and
    // 3 have no card. Kinds 12 and 13 are not in the table, so their Shield card can come only
    // from the name, and 13 also proves that case is ignored.
    const Case cases[] = {
        {41, "FireworkHorizontal", {TutorialPopUpType::Rocket}},
        {42, "FireworkVertical", {}},
        {43, "Tnt", {TutorialPopUpType::Tnt}},
        {54, "prfb_unbreakable_wall", {TutorialPopUpType::UnbreakableWall}},
        {55, "IceCube", {TutorialPopUpType::IceCube}},
        {56, "PuzzleWall", {TutorialPopUpType::PuzzleWall}},
        {57, "PuzzleDoor", {TutorialPopUpType::PuzzleWall}},
        {59, "Helicopter", {TutorialPopUpType::Helicopter}},
        {60, "DiscoBall", {TutorialPopUpType::DiscoBall}},
        {62, "Laser", {TutorialPopUpType::Laser}},
        {67, "DowngradeBomb", {TutorialPopUpType::Downgrade}},
        {70, "AcidBarrel", {TutorialPopUpType::AcidBarrel}},
        {71, "SuperSonic", {TutorialPopUpType::SuperSonic}},
        {76, "tip_upgrader", {TutorialPopUpType::TipUpgrader}},
        {77, "GoldenBomb", {TutorialPopUpType::GoldenBomb}},
        {12, "prfb_3x1_Citytruck_Shield", {TutorialPopUpType::Shield}},
        {13, "SHIELDED_VAN", {TutorialPopUpType::Shield}},
        {3, "Car", {}},
    };
    StartGame();
    auto* popUps = TutorialPopUpManager::Instance();
    for (const auto& c : cases) {
        // Requests pile up over the cases; remembering the old size lets the slice below hold just
        // what this case added, including nothing at all.
        const size_t before = popUps->requested().size();
        GameEventHandler::Instance()->OnNewItemUnlocked(c.objectType, c.name);
        const Cards shown(popUps->requested().begin() + static_cast<std::ptrdiff_t>(before), popUps->requested().end());
        EXPECT_EQ(shown, c.cards) << c.name;
    }
}

TEST_F(FlowTest, NoUnlockCardWhenTutorialPopUpsAreSwitchedOff) {
    RemoteConfig::GetInstance().SetValues({{"is_tutorial_popup_enabled_v1.2.3", "false"}});
    StartGame();
    // One unlock that would match by number and one that would match by name, since the switch
    // must stop both.
    GameEventHandler::Instance()->OnNewItemUnlocked(43, "Tnt");
    GameEventHandler::Instance()->OnNewItemUnlocked(12, "prfb_3x1_Citytruck_Shield");
    EXPECT_TRUE(TutorialPopUpManager::Instance()->requested().empty());
}

// The level-won screen with its fly-ins, the relay and the tutorial cards.
class SuccessTest : public hud_test::HudScreenTest {
protected:
    // In the game GameManager::SetStateStartMode calls SetContainer; here the fixture does it
    // itself.
    void SetUp() override {
        HudScreenTest::SetUp();
        SuccessCanvasController::SetContainer(true);
        AddFlyIns();
    }
};

TEST_F(SuccessTest, AnUnlockedKindIsHandedOnOnceWhenTheScreenCloses) {
    // Both cached instances are dropped before the new components are made, so the screen cannot
    // reach ones left by an earlier test.
    GameEventHandler::ResetInstanceField();
    TutorialPopUpManager::ResetInstanceField();
    world->CreateGameObject("GameEventHandler")->AddComponent<GameEventHandler>();
    auto* popUps = world->CreateGameObject("TutorialPopUps")->AddComponent<TutorialPopUpManager>();
    SuccessCanvasController* success = HudScreens::BuildSuccess(*world, root->transform());
    struct Case {
        int level;
        size_t cards;  // tutorial cards asked for once the screen has closed
    };
    // Level 8 has to come first: it adds no card, so the list is still empty when the level 9
    // round checks it while the screen shows.
    const Case cases[] = {{8, 0}, {9, 1}};  // Tnt, first placed at order position 9
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        const LevelEndProgressionData step{ObjectType::Tnt, 4, 9};
        success->Show(&step, [] {});
        Wait(2.1f);
        EXPECT_TRUE(popUps->requested().empty()) << "nothing while the screen shows";
        // The count is read after both the tap and the explicit Hide, so an unlock handed on twice
        // would give 2 at level 9.
        Tap(*world->FindByName("SuccessClaimButton", true));
        success->Hide();
        EXPECT_EQ(popUps->requested().size(), c.cards);
        if (c.cards) {
            EXPECT_EQ(popUps->requested().back(), TutorialPopUpType::Tnt);
        }
    }
}

}  // namespace
