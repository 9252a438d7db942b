/*
 * Checks that the completion event carries the type's name and the stored index.
 */
#include "meta_features/achievements/achievement_analytics.h"

#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "foundation/vesk_event_test_support.h"

namespace {

using AchievementAnalyticsTest = VeskEventTest;

TEST_F(AchievementAnalyticsTest, CompletionNamesTheTypeAndTheStoredLevel) {
    // GetOrder reads this preference rather than a field of the record, so writing it is enough to
    // make the reported level 3.
    engine::PrefsStore::Instance().SetInt("NewCar_Event_last", 3);
    AchievementProgressData car;
    car.m_achievementType = AchievementType::NewCar;

    const NamedEvent cases[] = {
        {[&] { VeskEvent::AchievementAccomplished(car); }, "achievement_completed", 7, {{"achievement_type", "NewCar"}},
         {{"achievement_level", 3}}, {}},
    };
    ExpectEachSends(cases);
}

}  // namespace
