/*
 * Checks the piggy bank in three steps: the bare rules for ready and fill, the screen with its
 * events and look, and the claim on a real board. The screen tests set the level and the stored
 * count before creating the bank, since it reads them as it starts. Stored values are checked
 * straight after a call, while the look is checked only after waiting for the fly-in and the fill
 * tween.
 */
#include "presentation/screens/piggy_bank_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_play/board/grid_test_support.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screens/hud_test_support.h"

namespace {

// The bank is ready at its target; the mask covers the empty part; a target of 0 or less is
// no target at all (never ready, never a division).
TEST(PiggyBankRulesTest, ReadyAndFillFollowTheTarget) {
    struct Case {
        int count, target;
        bool ready;
        float mask;
    };
    // The rows cover empty, half, one short, exactly full and overfull, then targets that count as
    // none. For 19 of 20 the mask is 1 - 0.95 = 0.05; for 25 of 20 it stops at 0.
    const Case cases[] = {
        {0, 20, false, 1.f}, {10, 20, false, 0.5f}, {19, 20, false, 0.05f}, {20, 20, true, 0.f},
        {25, 20, true, 0.f}, {5, 0, false, 1.f},    {0, 0, false, 1.f},     {3, -4, false, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.target));
        EXPECT_EQ(PiggyBankCanvasController::IsReady(c.count, c.target), c.ready);
        // Compared with a tolerance, as 0.05 has no exact float value.
        EXPECT_NEAR(PiggyBankCanvasController::MaskFill(c.count, c.target), c.mask, 1e-6f);
    }
}

class PiggyBankTest : public hud_test::HudScreenTest {
protected:
    // Level and stored count come first because the bank reads both while starting; the one frame
    // at the end lets Start run before the test looks at anything.
    PiggyBankCanvasController* Make(int level, int stored) {
        SetLevel(level);
        VeskPrefAdapter::SetInt(PiggyBankCanvasController::PiggyBankPref, stored);
        AddFlyIns();
        auto* bank = PiggyBankCanvasController::Create(*world, root->transform());
        world->Step(kFrame);
        return bank;
    }
    int Count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }
    // A hidden screen keeps its object and only has its canvas disabled, so the canvas is what
    // tells.
    static bool Shown(const CanvasController* screen) { return screen->GetComponent<engine::Canvas>()->enabled(); }
};

TEST_F(PiggyBankTest, BelowTheTargetLevelChestsAreNotCountedAndTheBankStaysHidden) {
    // Level 9 is the last one below the default target level of 10.
    auto* bank = Make(9, 0);
    EXPECT_FALSE(Shown(bank));
    bank->AddChest({0.f, 0.f, 5.f}, 1);
    // Long enough for a fly-in to land, so a chest counted late would be caught as well.
    Wait(2.f);
    EXPECT_EQ(PiggyBankCanvasController::GetPref(), 0);
    EXPECT_EQ(bank->collectedCount(), 0);
    // Asking for the screen directly must not get round the level either.
    bank->Show();
    EXPECT_FALSE(Shown(bank));
}

// 19 of 20 and a crate's 2: 21 in the store at once, "piggy_bank_ready" once; the look
// follows when the chest has flown in; later chests send nothing more.
TEST_F(PiggyBankTest, FillingTheBankSendsReadyOnceAndTheLookFollows) {
    auto* bank = Make(10, 19);
    // A little longer than the fill's 0.3 s, so the mask has reached its end value.
    Wait(0.35f);  // the fill's tween
    EXPECT_TRUE(Shown(bank));
    EXPECT_NEAR(bank->fillMask()->fillAmount(), 0.05f, 1e-4f);
    EXPECT_FALSE(bank->readyText()->gameObject().activeSelf());
    EXPECT_FALSE(bank->button()->Button()->interactable()) << "not full: no claim";

    bank->AddChest({0.f, 0.f, 5.f}, 2);
    // Read before any waiting: the store must not depend on the fly-in.
    EXPECT_EQ(PiggyBankCanvasController::GetPref(), 21) << "saved when earned";
    EXPECT_EQ(Count("piggy_bank_ready"), 1);
    // Covers the chest's flight and the fill tween that starts when it lands.
    Wait(2.f);
    EXPECT_NEAR(bank->fillMask()->fillAmount(), 0.f, 1e-6f);
    EXPECT_TRUE(bank->readyText()->gameObject().activeSelf());
    EXPECT_TRUE(bank->adBadge()->gameObject().activeSelf());
    EXPECT_TRUE(bank->button()->Button()->interactable());
    EXPECT_EQ(bank->button()->type(), RewardType::PiggyBank);

    // From 21 to 22 the bank is ready before and after, so no second event may follow.
    bank->AddChest({0.f, 0.f, 5.f}, 1);
    EXPECT_EQ(Count("piggy_bank_ready"), 1);
    EXPECT_EQ(PiggyBankCanvasController::GetPref(), 22);

    const size_t before = events.size();
    bank->SendCollectedAmountEvent(true);
    // Exactly one event more, which also makes sure that the last entry read next is the new one.
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back(), "piggy_bank_filled");
    EXPECT_EQ(bank->collectedCount(), 0);
}

TEST_F(PiggyBankTest, AFullBankAtStartOffersItself) {
    // The bank is full before the screen exists, so the offer event can only come from Start, not
    // from AddChest.
    auto* bank = Make(12, 20);
    EXPECT_EQ(Count("rw_offer_shown"), 1);
    EXPECT_TRUE(Shown(bank));
    EXPECT_TRUE(bank->button()->Button()->interactable());
    EXPECT_TRUE(bank->button()->GetButtonAnimator()->bubble()) << "the bank breathes while it can be claimed";
}

// The claim on a real board: a watched ad puts a level-5 chest on a free cell and empties
// the bank; on a full board the button refuses before any ad.
class PiggyBankClaimTest : public grid_test::GridTest {
protected:
    // The message screen and the ads stand before the bank, ready for the refusal and the claim.
    // Level 14 is past the target level and 20 chests fill the bank, so the first frame leaves it
    // claimable.
    void SetUp() override {
        GridTest::SetUp();
        Start();
        auto* canvas = world->CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        HoveringTextCanvasController::Create(*world);
        ads = world->CreateGameObject("Ads")->AddComponent<ScriptedAdUtility>();
        VeskPrefAdapter::SetInt("level", 14);
        VeskPrefAdapter::SetInt(PiggyBankCanvasController::PiggyBankPref, 20);
        bank = PiggyBankCanvasController::Create(*world, canvas->transform());
        world->Step(kFrame);
    }
    void TearDown() override {
        // The instance is static and would otherwise still point at this test's ads when the next
        // one starts.
        AdUtility::ResetInstanceField();
        GridTest::TearDown();
    }
    int Chests(int level) const {
        int n = 0;
        // Each cell is described by a name such as "Chest 5"; a match adds 1, anything else 0.
        for (const std::string& cell : Layout()) n += cell == "Chest " + std::to_string(level);
        return n;
    }
    ScriptedAdUtility* ads = nullptr;
    PiggyBankCanvasController* bank = nullptr;
};

TEST_F(PiggyBankClaimTest, AWatchedAdPutsALevelFiveChestOnTheBoardAndEmptiesTheBank) {
    bank->button()->DisplayRewarded();
    // The request must have gone out before the ad is finished, or there is nothing to finish.
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::PiggyBank});
    ads->Finish();
    world->Step(kFrame);
    // The same limit that OnSuccess applies, so the test holds for a catalogue that ends below
    // level 5.
    const int best =
        std::min(PiggyBankCanvasController::PrizeChestLevel, board->GetMaxLevelObjectType(GridObjectType::Chest));
    EXPECT_EQ(Chests(best), 1) << "level 5, or the best chest the board's catalogue has";
    EXPECT_EQ(PiggyBankCanvasController::GetPref(), 0);
    EXPECT_FALSE(bank->button()->Button()->interactable());
    EXPECT_FALSE(bank->button()->GetButtonAnimator()->bubble()) << "the loops stop with the claim";
}

TEST_F(PiggyBankClaimTest, AFullBoardRefusesTheClaimBeforeAnyAd) {
    // Fills each cell that is neither taken nor locked, which leaves the prize nowhere to go.
    for (Grid* c : cells()->AllGrids())
        if (!c->GetCurrentDragObject() && !c->IsLock()) board->SpawnGridObject(GridObjectType::Chest, 1, c);
    bank->button()->DisplayRewarded();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_EQ(HoveringTextCanvasController::Instance()->text()->text(), "There is no space on grid");
    // A refused claim costs nothing: the 20 chests are still in the bank.
    EXPECT_EQ(PiggyBankCanvasController::GetPref(), 20);
}

}  // namespace
