/*
 * Runs the lifetime value through updates and a Reload that stands for a restart, then checks that
 * amounts, buyer flag and conversion value come back unchanged.
 */
#include "monetization/ad_kit/ltv_manager.h"

#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

class LtvManagerTest : public SdkTest {
protected:
    // The singleton outlives each test and would still hold the previous test's amounts, so it is
    // read again once the base set-up is done.
    void SetUp() override {
        SdkTest::SetUp();
        ltv().Reload();
    }
    static LtvManager& ltv() { return LtvManager::GetInstance(); }
};

}  // namespace

TEST_F(LtvManagerTest, AmountsReadBackAfterARestartExactlyAsTheySummed) {
    double sum = 0;
    for (int i = 0; i < 10; ++i) {
        ltv().UpdateRevenue(0.1);
        // Summed in the same steps as the manager does, so both carry the same rounding error and
        // can be compared exactly.
        sum += 0.1;
    }
    ltv().UpdateIAPRevenue(4.99);
    ltv().UpdateIAPRevenue(0.01);
    ltv().Reload();
    // 0.9999999999999999, which a float entry would have turned into 1.
    EXPECT_EQ(ltv().LifeTimeRevenue(), sum);
    // Proves that the chosen sum does tell a double from a float.
    EXPECT_NE(static_cast<double>(static_cast<float>(sum)), sum);
    EXPECT_EQ(ltv().IapLifetimeRevenue(), 4.99 + 0.01);
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(LtvManager::LtvKey), "0.9999999999999999");
}

TEST_F(LtvManagerTest, APlayerIsABuyerFromTheFirstPurchaseOnWhateverItsAmount) {
    EXPECT_FALSE(ltv().IsBuyer());
    ltv().UpdateIAPRevenue(0);  // a free or unpriced product
    EXPECT_TRUE(ltv().IsBuyer());
    ltv().Reload();
    EXPECT_TRUE(ltv().IsBuyer());
    EXPECT_EQ(ltv().IapLifetimeRevenue(), 0);
}

TEST_F(LtvManagerTest, TheConversionValueIsMinusOneUntilSetAndThenKept) {
    EXPECT_EQ(ltv().ConversionValue(), -1);
    ltv().UpdateConversionValue(5);
    ltv().Reload();
    EXPECT_EQ(ltv().ConversionValue(), 5);
}

TEST_F(LtvManagerTest, AmountsAnOlderBuildStoredAsFloatsAreRead) {
    engine::PrefsStore::Instance().SetFloat(LtvManager::LtvKey, 2.5f);
    engine::PrefsStore::Instance().SetFloat(LtvManager::IapLtvKey, 1.5f);
    ltv().Reload();
    EXPECT_EQ(ltv().LifeTimeRevenue(), 2.5);
    // No buyer flag was stored here; the answer follows from the 1.5 alone.
    EXPECT_TRUE(ltv().IsBuyer());
    ltv().UpdateRevenue(0.25);
    ltv().Reload();
    // 2.5 and 0.25 are exact in binary, so the comparison can be exact.
    EXPECT_EQ(ltv().LifeTimeRevenue(), 2.75);
}
