// The level-end reward in the whole game scene: the claim saves the next level and the reward
// in the same frame; the fly-in only brings the top bar's counters up.
#include <gtest/gtest.h>

#include "game/flow_test_support.h"
#include "foundation/number_converter.h"

namespace {

using flow_test::FlowTest;

std::string Shown(const std::vector<engine::Text*>& texts) {
    return texts.empty() ? "no text" : texts.front()->text();
}

TEST_F(FlowTest, AClaimedRewardIsSavedInTheClaimsFrameAndCountedInOnTheTopBarAsItsIconsLand) {
    StartGame();
    auto* currency = CurrencyManager::Instance();
    auto* topBar = Screen_<TopBarCanvasController>();
    ASSERT_NE(topBar, nullptr);
    gm->SetStateThrowMode();
    gm->OnLevelCompleted(nullptr);
    auto* success = Screen_<SuccessCanvasController>();
    ASSERT_TRUE(flow_test::Shown(success));
    const int money = currency->money(), gold = currency->gold();
    const int rewardMoney = success->GetMoney(), rewardGold = success->GetGold();
    ASSERT_GT(rewardMoney, 0);
    ASSERT_GT(rewardGold, 0);

    success->Claim();
    world->Step(kFrame);  // the claim's frame ends: its commit holds all of it

    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 1);
    EXPECT_EQ(CurrencyManager::GetPrefMoney(), money + rewardMoney);
    EXPECT_EQ(CurrencyManager::GetPrefGold(), gold + rewardGold);
    EXPECT_FALSE(engine::PrefsStore::Instance().hasPendingChanges());
    EXPECT_EQ(Shown(topBar->moneyTexts()), NumberConverter::ConvertToKMB_Format(money)) << "the icons are on their way";
    EXPECT_EQ(Shown(topBar->goldTexts()), NumberConverter::ConvertToKMB_Format(gold));

    Wait(5.f);  // up to 20 icons, one a frame, 1.5 s each in flight
    EXPECT_EQ(Shown(topBar->moneyTexts()), NumberConverter::ConvertToKMB_Format(money + rewardMoney));
    EXPECT_EQ(Shown(topBar->goldTexts()), NumberConverter::ConvertToKMB_Format(gold + rewardGold));
    EXPECT_EQ(currency->money(), money + rewardMoney) << "landing pays nothing more";
    EXPECT_EQ(currency->gold(), gold + rewardGold);
}

}  // namespace
