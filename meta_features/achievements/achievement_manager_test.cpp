#include "meta_features/achievements/achievement_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/event_trace_test_support.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/notification_canvas_controller.h"

namespace {

class AchievementManagerTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        AchievementManager::ResetInstanceField();
        banner = NotificationCanvasController::Create(*world, root->transform());
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            if (e.type == "achievement_completed") completed.push_back(event_trace::IntParam(e, "achievement_level"));
        });
    }
    // A manager woken with the remote switch, and an asset of its own thresholds.
    void Start(bool enabled, std::vector<float> thresholds) {
        SetVersionedRemote("achievement_enable", enabled ? "true" : "false");
        SetVersionedRemote("achievement_data", R"({"RemoteSerializableList":[]})");
        manager = world->CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();
        asset = std::make_shared<AchievementEventSO>();
        asset->ProgressData.m_achievementType = AchievementType::Distance;
        asset->ProgressData.SuccessValues = std::move(thresholds);
        asset->UIItem = {"pic", "Far away!"};
        manager->Register(asset);
        world->Step(kFrame);
    }
    int Order() const { return asset->ProgressData.GetOrder(); }

    NotificationCanvasController* banner = nullptr;
    AchievementManager* manager = nullptr;
    std::shared_ptr<AchievementEventSO> asset;
    std::vector<int> completed;
};

// One report passes at most one threshold; the stored index says which comes next.
TEST_F(AchievementManagerTest, EachReportAnnouncesAtMostTheNextThresholdReached) {
    Start(true, {5.f, 10.f, 15.f});
    struct Report {
        float value;
        std::optional<int> announced;  // the level announced
        int order;                     // the stored index after it
    };
    const Report reports[] = {
        {3.f, std::nullopt, 0}, {5.f, 1, 1}, {12.f, 2, 2}, {16.f, 3, 3}, {20.f, std::nullopt, 3},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.value);
        const size_t before = completed.size();
        asset->InvokeAction(r.value);
        EXPECT_EQ(asset->ProgressData.GetPref(), r.value);
        EXPECT_EQ(Order(), r.order);
        if (r.announced) {
            ASSERT_EQ(completed.size(), before + 1);
            EXPECT_EQ(completed.back(), *r.announced);
        } else {
            EXPECT_EQ(completed.size(), before);
        }
    }
    ASSERT_EQ(manager->announcements().size(), 3u);
    EXPECT_EQ(banner->text(), "Far away!");
    EXPECT_EQ(banner->queued(), 2u) << "the later banners wait their turn";
}

// A jump over several thresholds announces the next one at each later report; -1 counts one
// up from the stored progress.
TEST_F(AchievementManagerTest, AJumpOverThresholdsIsAnnouncedOneReportAtATime) {
    Start(true, {1.f, 2.f, 3.f});
    asset->InvokeAction(3.f);
    asset->InvokeAction(-1.f);
    EXPECT_EQ(asset->ProgressData.GetPref(), 4.f);
    asset->InvokeAction(-1.f);
    asset->InvokeAction(-1.f);
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(asset->ProgressData.GetPref(), 6.f);
}

// Disabled: the progress still follows, nothing is announced; enabled again, the thresholds
// reached meanwhile come from the stored index on.
TEST_F(AchievementManagerTest, DisabledItOnlyStoresAndLaterAnnouncesFromTheStoredIndex) {
    Start(false, {5.f, 10.f});
    asset->InvokeAction(12.f);
    EXPECT_EQ(asset->ProgressData.GetPref(), 12.f);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Order(), 0);
    EXPECT_TRUE(banner->IsEnable());

    world->Destroy(&manager->gameObject());
    world->Step(kFrame);
    AchievementManager::ResetInstanceField();
    Start(true, {5.f, 10.f});
    asset->InvokeAction(-1.f);
    EXPECT_EQ(completed, std::vector<int>{1});
    asset->InvokeAction(-1.f);
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
}

// The remote table's entry of the asset's type replaces its banner text and thresholds; an
// asset of another type keeps its own.
TEST_F(AchievementManagerTest, TheRemoteEntryOfTheTypeReplacesTextAndThresholds) {
    SetVersionedRemote("achievement_data",
                       R"({"RemoteSerializableList":[{"Type":2,"PromoteText":"New car!","SuccessValues":[1,4]}]})");
    manager = world->CreateGameObject("AchievementManager")->AddComponent<AchievementManager>();
    auto car = std::make_shared<AchievementEventSO>();
    car->ProgressData.m_achievementType = AchievementType::NewCar;
    car->ProgressData.SuccessValues = {100.f};
    car->UIItem.Text = "editor text";
    auto hook = std::make_shared<AchievementEventSO>();
    hook->ProgressData.SuccessValues = {7.f};
    hook->UIItem.Text = "hook text";
    manager->Register(car);
    manager->Register(hook);
    EXPECT_EQ(car->UIItem.Text, "New car!");
    EXPECT_EQ(car->ProgressData.SuccessValues, (std::vector<float>{1.f, 4.f}));
    EXPECT_EQ(hook->UIItem.Text, "hook text");
    EXPECT_EQ(hook->ProgressData.SuccessValues, std::vector<float>{7.f});
    car->InvokeAction(1.f);
    EXPECT_EQ(banner->text(), "New car!");
}

}  // namespace
