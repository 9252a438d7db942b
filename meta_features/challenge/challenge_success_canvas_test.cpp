/*
 * Checks the challenge-won screen through taps, a test ad service and the recorded payments. The
 * shared helper brings a win to the point where both claims are open at a chosen multiplier. From
 * there the tests cover a single payment whichever claim comes first, and a failed ad that leaves
 * the reward open. The last test opens the screen itself, to see the state before the plain
 * claim's delay has passed and the bar's first report.
 */
#include "meta_features/challenge/challenge_success_canvas.h"

#include <gtest/gtest.h>

#include "meta_features/challenge/challenge_test_support.h"

namespace {

using challenge_test::ChallengeTest;
using hud_test::Paid;

class ChallengeSuccessTest : public ChallengeTest {
protected:
    // The screen of a won challenge 1 worth `reward`, the bar held at `multiplier`, past the
    // plain button's delay.
    void ShowWon(int reward, float multiplier) {
        Build(12);
        success->Show(1, reward, [this] { ++actions; });
        // The bar is stopped before the multiplier is set by hand, since a running bar would
        // overwrite it with its next report.
        success->m_levelEndMiniGame->StopMiniGame();
        success->OnMultiplier(multiplier);
        Wait(2.1f);
    }
    // Counts the runs of the continuation passed to Show.
    int actions = 0;
};

TEST_F(ChallengeSuccessTest, TheClaimsPayTheRewardOrItsMultipleOnceWhateverIsPressedAfter) {
    struct Case {
        const char* name;
        bool rewarded;  // the rewarded claim first
        int paid;
        bool adRewarded;
    };
    // Both cases use a reward of 100 at 1.5: the plain claim pays 100 and the rewarded one 100 *
    // 1.5 = 150.
    const Case cases[] = {
        {"plain claim", false, 100, false},
        {"rewarded claim on 1.5", true, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWon(100, 1.5f);
        // Reads 150 in the plain case too, because the text shows what the rewarded claim would
        // pay.
        EXPECT_EQ(success->m_goldText->text(), "150");
        EXPECT_EQ(success->m_multiplierText->text(), "CLAIM X1.5");
        ASSERT_TRUE(Active("ChallengeClaimButton")) << "the plain claim after the delay";
        if (c.rewarded) {
            Tap(Find("ChallengeRewardedButton"));
            ASSERT_EQ(ads->calls, (std::vector<RewardType>{RewardType::ChallengeDynamicBar}));
            EXPECT_FALSE(success->m_levelEndMiniGame->isActive()) << "the ad's start stops the bar";
            ASSERT_TRUE(ads->Finish());
            // Show puts -1 in the bag, so finding 1.5 proves that the claim wrote its multiplier
            // there.
            const double* multiplier = ads->bags.back()->doubleVals.Find("multiplier");
            ASSERT_NE(multiplier, nullptr) << "the ad's event carries the multiplier it paid";
            EXPECT_DOUBLE_EQ(*multiplier, 1.5);
        } else {
            Tap(Find("ChallengeClaimButton"));
        }
        // Every other way of paying, pressed before the screen has faded out.
        Tap(Find("ChallengeClaimButton"));
        Tap(Find("ChallengeClaimButton"));
        // These direct calls go past the buttons, so the refusal has to come from the screen's own
        // flag and not from a button that no longer responds.
        success->RewardedClaim();
        success->Claim();
        Wait(3.f);  // the icons land
        // A second payment would add another entry, so comparing the whole list also checks that
        // there was only one.
        EXPECT_EQ(paid, (std::vector<Paid>{{"coin", c.paid, "Challenge"}}));
        EXPECT_EQ(currency->gold(), c.paid);
        EXPECT_EQ(actions, 1) << "the continuation runs once";
        ASSERT_EQ(manager->payouts().size(), 1u);
        EXPECT_EQ(manager->payouts()[0].gold, c.paid);
        EXPECT_EQ(manager->payouts()[0].rewarded, c.adRewarded);
        EXPECT_FALSE(Shown(success));
        // Both cases share one fixture, so the objects of this round are destroyed and the
        // instance fields reset before the next Build makes new ones.
        for (auto* go : {&topBar->gameObject(), &manager->gameObject(), &levels->gameObject(), &menu->gameObject(),
                         &exitButton->gameObject(), &success->gameObject(), &tutorials->gameObject()})
            world->Destroy(go);
        world->Step(kFrame);
        ChallengeManager::ResetInstanceField();
        LevelManager::ResetInstanceField();
        UiManager::ResetInstanceField();
        registry->Initialize();
        // Spends the gold just won. Left in place, the 100 of the first case would make the second
        // end at 250 and not at the expected 150.
        currency->TryBuy(Cost("gold_" + std::to_string(currency->gold())), "test");
        paid.clear();
        actions = 0;
        ads->calls.clear();
    }
}

// The ad's start has already stopped the bar and its failure does not restart it. Nothing was
// paid, so the claimed flag is still clear and the plain claim pays the bare 80, not 80 * 1.2 =
// 96.
TEST_F(ChallengeSuccessTest, AFailedAdLeavesTheBarStoppedAndBothClaimsOpen) {
    ShowWon(80, 1.2f);
    Tap(Find("ChallengeRewardedButton"));
    ASSERT_TRUE(ads->Fail());
    EXPECT_FALSE(success->m_levelEndMiniGame->isActive());
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(Shown(success));
    EXPECT_TRUE(Find("ChallengeRewardedButton").GetComponent<engine::Button>()->IsInteractable());
    Tap(Find("ChallengeClaimButton"));
    Wait(3.f);
    EXPECT_EQ(paid, (std::vector<Paid>{{"coin", 80, "Challenge"}}));
}

TEST_F(ChallengeSuccessTest, TheOfferIsReportedAndTheBarStartsOnTheChallengeList) {
    Build(12);
    // Set before Show, which starts the bar. All the entries are 3, so the report is 3 wherever
    // the indicator stands, and a reward of 10 shows as 30.
    SetVersionedRemote("challenge_dynamic_bar_multipliers", "3;3;3;3;3");
    // A null continuation is accepted.
    success->Show(2, 10, nullptr);
    EXPECT_FALSE(Active("ChallengeClaimButton")) << "held back for the button delay";
    EXPECT_EQ(success->m_multiplierText->text(), "CLAIM X2") << "the start before the bar reports";
    EXPECT_TRUE(EventSent("rw_offer_shown"));
    // Gives the bar time for its first report, which replaces the starting multiplier of 2.
    Wait(0.2f);
    EXPECT_TRUE(success->m_levelEndMiniGame->isActive());
    EXPECT_FLOAT_EQ(success->currentMultiplier(), 3.f);
    EXPECT_EQ(success->m_goldText->text(), "30");
}

}  // namespace
