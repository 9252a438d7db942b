/*
 * Calls the analytics functions and checks what reaches the SDK and the social network adapter.
 * The fixture's subscription collects recorded events in sent; Only takes the single event there,
 * checks and removes its "app_time", and empties the list, while TakeSocial empties the adapter's
 * list. Each check therefore covers just what happened since the previous one. Levels are expected
 * as 7 unless a test says otherwise, because the fixture stores index 6.
 */
#include "foundation/vesk_event.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/vesk_event_test_support.h"

namespace {

TEST_F(VeskEventTest, EventStampsTheAppClockAndTheCurrentLevel) {
    VeskEvent::Event("plain", nullptr);
    Sent s = Only();
    EXPECT_EQ(s.type, "plain");
    EXPECT_EQ(s.level, 7);
    // Only has already taken "app_time" out, so an event without parameters of its own leaves
    // three empty maps.
    EXPECT_TRUE(s.strings.empty() && s.ints.empty() && s.doubles.empty());

    Params bag = Params::New();
    bag.Set("tab", "hooks");
    // An explicit level wins over the stored one, so 3 is expected here and not 7.
    VeskEvent::Event("with_bag", 3, &bag);
    s = Only();
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.strings, (std::map<std::string, std::string>{{"tab", "hooks"}}));
    // Stops the test on a missing stamp, since the next line dereferences the pointer.
    ASSERT_NE(bag.doubleVals.Find("app_time"), nullptr) << "the caller's bag carries the stamp too";
    EXPECT_DOUBLE_EQ(*bag.doubleVals.Find("app_time"), kClock);
}

TEST_F(VeskEventTest, NamedEventsCarryTheirExactParameters) {
    // Each row gives the call, the event name, the level, then text, int and double parameters.
    // The maps are compared exactly, which works for 0.75 because float holds it without rounding;
    // 0.1f would not equal 0.1. A shop row may appear once per key, as a repeat would send
    // nothing.
    const NamedEvent cases[] = {
        {[] { VeskEvent::SendResolutionQualityEvent(1080, 1920, 0.75f); }, "resolution_updated", 7, {},
         {{"original_width", 1080}, {"original_height", 1920}}, {{"quality", 0.75}}},
        {[] { VeskEvent::ThrowButtonClicked(); }, "throw_button_clicked", 7, {{"button_type", "ThrowButton"}}, {}, {}},
        {[] { VeskEvent::NoAdsImpression(); }, "no_ads_impression", 7, {}, {}, {}},
        {[] { VeskEvent::ProductRestored("no_ads"); }, "product_restored", 7, {{"product_id", "no_ads"}}, {}, {}},
        {[] { VeskEvent::SendIapPurchased("gold_pack"); }, "iap_purchased", 7, {{"id", "gold_pack"}}, {}, {}},
        {[] { VeskEvent::SendIapPurchaseFailed("gold_pack", "UserCancelled"); }, "iap_failed", 7,
         {{"id", "gold_pack"}, {"reason", "UserCancelled"}}, {}, {}},
        {[] { VeskEvent::TryShopUnlockedEvent(); }, "shop_unlocked", 7, {}, {}, {}},
        {[] { VeskEvent::TryShopGridUnlockedEvent(2); }, "shop_grid_unlocked", 7, {}, {{"index", 2}, {"is_challenge", 0}},
         {}},
        {[] { VeskEvent::SendDailyRewardShowEvent(); }, "dl_shown", 7, {}, {}, {}},
        {[] { VeskEvent::BossLevelStarted(5000); }, "boss_level_started", 7, {}, {{"power", 5000}}, {}},
        {[] { VeskEvent::BossLevelFailed(1200); }, "boss_level_failed", 7, {}, {{"damage", 1200}}, {}},
        {[] { VeskEvent::BossLevelCompleted(); }, "boss_level_completed", 7, {}, {}, {}},
        {[] { VeskEvent::Push_NotificationAccepted(); }, "push_notification_accepted", 0, {}, {}, {}},
        {[] { VeskEvent::Push_NotificationRejected(); }, "push_notification_rejected", 0, {}, {}, {}},
    };
    ExpectEachSends(cases);
}

TEST_F(VeskEventTest, ChallengeLevelsAreFlagged) {
    // The fixture clears this source in TearDown, so it does not leak into other tests.
    VeskEvent::SetChallengeLevelSource([] { return true; });
    VeskEvent::TryShopGridUnlockedEvent(0);
    EXPECT_EQ(Only().ints["is_challenge"], 1);
}

TEST_F(VeskEventTest, LevelEndSendsTheSortedListAndSortsTheCallers) {
    std::vector<int> chests = {4, -2, 0};
    VeskEvent::OnLevelEnd(chests);
    Sent sorted = Only();
    EXPECT_EQ(sorted.type, "level_end_chest_index_list");
    EXPECT_EQ(sorted.strings["chest_index_list"], "[-2,0,4]");
    // The caller's own vector is reordered, not just the text that was sent.
    EXPECT_EQ(chests, (std::vector<int>{-2, 0, 4}));
    EXPECT_TRUE(Logged("[ON_LEVEL_END] [-2,0,4]"));

    std::vector<int> none;
    VeskEvent::OnLevelEnd(none);
    EXPECT_EQ(Only().strings["chest_index_list"], "[");
}

TEST_F(VeskEventTest, ShopUnlockEventsGoOutOncePerKey) {
    VeskEvent::TryShopUnlockedEvent();
    VeskEvent::TryShopUnlockedEvent();
    VeskEvent::TryShopGridUnlockedEvent(2);
    VeskEvent::TryShopGridUnlockedEvent(2);
    VeskEvent::TryShopGridUnlockedEvent(3);
    // Five calls give three events: the repeats of the shop and of slot 2 are swallowed, while
    // slot 3 has its own key. The assert guards the indexing below.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].type, "shop_unlocked");
    EXPECT_EQ(sent[1].ints["index"], 2);
    EXPECT_EQ(sent[2].ints["index"], 3);

    Restart();  // remembered across runs
    StartCore();
    VeskEvent::TryShopUnlockedEvent();
    VeskEvent::TryShopGridUnlockedEvent(3);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(VeskEventTest, TimeoutIsSentOncePerFlagWithTheUpdatedStartCount) {
    // The start count goes 1, 2, 3 over the three calls. The first has no flag and sends nothing,
    // the second finds the flag and reports 2, and the third shows that the flag was cleared,
    // though it still counts.
    VeskEvent::SendCachedEvent();
    EXPECT_TRUE(sent.empty());
    VeskEvent::SaveTimeCheckEvent();
    VeskEvent::SendCachedEvent();
    Sent s = Only();
    EXPECT_EQ(s.type, "drovmark_timeout");
    EXPECT_EQ(s.ints, (std::map<std::string, int>{{"session_count", 2}}));
    VeskEvent::SendCachedEvent();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(VeskPrefAdapter::GetInt(VeskEvent::SESSION_COUNT_PREF), 3);
}

TEST_F(VeskEventTest, SocialLevelMilestones) {
    struct Case {
        int level;
        const char* event;  // null: none
    };
    // 25 lies between the listed 20 and 30, and 151 is just past the last entry, so neither may
    // send.
    for (Case c : {Case{5, "level_completed_5"}, Case{25, nullptr}, Case{30, "level_completed_30"},
                   Case{150, "level_completed_150"}, Case{151, nullptr}}) {
        // The store holds a zero-based index: level 5 is written as 4.
        VeskPrefAdapter::SetInt("level", c.level - 1);
        VeskEvent::SendSocialSdkLevelCompleted();
        EXPECT_EQ(TakeSocial(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.level;
    }
}

TEST_F(VeskEventTest, AdMilestonesCountRewardedAndInterstitialsApart) {
    // The 21 calls give 11 events: 1 to 8, then 10, 15 and 20. Calls 9 and 21 pass unlisted counts
    // and stay silent.
    for (int i = 0; i < 21; ++i) VeskEvent::SendSocialSdkRewardedWatchedEvent();
    EXPECT_EQ(TakeSocial(), (std::vector<std::string>{"rw_watched_1", "rw_watched_2", "rw_watched_3", "rw_watched_4",
                                                      "rw_watched_5", "rw_watched_6", "rw_watched_7", "rw_watched_8",
                                                      "rw_watched_10", "rw_watched_15", "rw_watched_20"}));
    // The names start at 1 again after 21 rewarded ads, which proves a separate counter. The
    // fourth call is silent because the list goes from 3 to 5.
    for (int i = 0; i < 4; ++i) VeskEvent::SendSocialSdkInterWatchedEvent();
    EXPECT_EQ(TakeSocial(), (std::vector<std::string>{"inter_watched_1", "inter_watched_2", "inter_watched_3"}));
    EXPECT_EQ(VeskPrefAdapter::GetInt(VeskEvent::WATCHED_REWARDED_COUNT_PREF_KEY), 21);
    EXPECT_TRUE(sent.empty()) << "milestones go to the social network only";
}

TEST_F(VeskEventTest, TimeSpentEventsFollowTheSummedWaits) {
    // Lets a single step count as a full minute, so the loop below can work in minutes.
    world->time().maximumDeltaTime = 60.f;
    auto* host = world->CreateGameObject("GameManager")->AddComponent<engine::Component>();
    host->StartRoutine(VeskEvent::SendSocialSdkTimeSpentInApp());
    std::vector<std::string> seen;
    // The waits add up to 195 minutes, so 200 steps reach the last event and leave five more in
    // which nothing further may come.
    for (int minute = 1; minute <= 200; ++minute) {
        world->Step(60.f);
        // The elapsed minute is put before the name, so the comparison covers when each event came
        // as well as its order.
        for (auto& e : TakeSocial()) seen.push_back(std::to_string(minute) + ":" + e);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5:time_spent_in_app_5", "15:time_spent_in_app_10",
                                              "30:time_spent_in_app_15", "50:time_spent_in_app_20",
                                              "75:time_spent_in_app_25", "105:time_spent_in_app_30",
                                              "145:time_spent_in_app_40", "195:time_spent_in_app_50"}));
}

TEST_F(VeskEventTest, TheTimeSpentRoutineEndsWithItsHost) {
    world->time().maximumDeltaTime = 60.f;
    auto* hostObject = world->CreateGameObject("GameManager");
    hostObject->AddComponent<engine::Component>()->StartRoutine(VeskEvent::SendSocialSdkTimeSpentInApp());
    for (int i = 0; i < 5; ++i) world->Step(60.f);
    // The first wait is over after five steps. Taking the event here also empties the list for the
    // final check.
    EXPECT_EQ(TakeSocial().size(), 1u);
    world->Destroy(hostObject);
    // Long enough for the remaining waits, 190 minutes in all, so an empty list means the routine
    // stopped with its host and was not merely still waiting.
    for (int i = 0; i < 200; ++i) world->Step(60.f);
    EXPECT_TRUE(TakeSocial().empty());
}

}  // namespace
