#include "monetization/ad_kit/quorvik_drovmark_manager.h"

#include <gtest/gtest.h>

#include "foundation/sdk/sdk_test_fixture.h"
#include "monetization/ad_kit/ltv_manager.h"

namespace {

class QuorvikDrovmarkManagerTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        LtvManager::GetInstance().Reload();
    }
};

}  // namespace

TEST_F(QuorvikDrovmarkManagerTest, TheSdksLifetimeValueCallsReachTheStoreThroughTheOneRegisteredAdapter) {
    DrovmarkCore* core = StartCore();
    QuorvikDrovmarkManager::FirstSceneLoading();
    QuorvikDrovmarkManager::FirstSceneLoading();  // a later scene load adds no second one
    int ads = 0;
    for (auto& a : core->adapters()) ads += std::dynamic_pointer_cast<IAdsDrovmarkAdapter>(a) != nullptr;
    EXPECT_EQ(ads, 1);
    auto adapter = core->GetAdapter<IAdsDrovmarkAdapter>();
    ASSERT_TRUE(adapter);
    adapter->LogLtv(0.75, true);
    adapter->LogIapLtv(2.99);
    EXPECT_EQ(LtvManager::GetInstance().LifeTimeRevenue(), 0.75);
    EXPECT_EQ(LtvManager::GetInstance().IapLifetimeRevenue(), 2.99);
    EXPECT_TRUE(LtvManager::GetInstance().IsBuyer());
}

TEST_F(QuorvikDrovmarkManagerTest, WithoutACoreItWarnsOfTheSceneOrder) {
    QuorvikDrovmarkManager::FirstSceneLoading();
    EXPECT_TRUE(Logged(QuorvikDrovmarkManager::NoCoreWarning));
}
