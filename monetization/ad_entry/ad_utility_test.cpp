#include "monetization/ad_entry/ad_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/vesk_event.h"
#include "presentation/text_effect_controller.h"

namespace {

class AdUtilityTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        text = world->CreateGameObject("TextEffects")->AddComponent<TextEffectController>();
        ads = world->CreateGameObject("AdUtility")->AddComponent<AdUtility>();
        recording = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
    }
    void TearDown() override {
        recording.Reset();
        SdkTest::TearDown();
    }

    TextEffectController* text = nullptr;
    AdUtility* ads = nullptr;
    std::vector<EventData> events;
    engine::EventToken recording;
};

TEST_F(AdUtilityTest, WithoutAReadyAdOnlyTheFailureRuns) {
    std::vector<std::string> calls;
    Params bag = Params::New();
    ads->DisplayRewarded(
        RewardType::BuyGrid, [&] { calls.push_back("start"); }, [&] { calls.push_back("failed"); },
        [&] { calls.push_back("success"); }, &bag);

    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(text->currentMessage(), "AD IS NOT READY");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, "ad_is_not_ready");
    EXPECT_EQ(events[0].key_string[0], "reward_type");
    EXPECT_EQ(events[0].value_string[0], "BuyGrid");
}

TEST_F(AdUtilityTest, MissingCallbacksAreSkipped) {
    ads->DisplayRewarded(RewardType::ShopRefresh, nullptr, nullptr, nullptr);
    EXPECT_EQ(text->messageCount(), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value_string[0], "ShopRefresh");
}

}  // namespace
