#include "foundation/vesk_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/remote_config_utility.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/incremental/incremental_manager.h"

namespace {

// One event as the SDK recorded it, its slots read back into maps.
struct Sent {
    std::string type;
    int level = 0;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, double> doubles;
};

Sent Read(const EventData& e) {
    Sent s{e.type, e.level, {}, {}, {}};
    for (int i = 0; i < EventData::SlotCount; ++i) {
        if (!e.key_string[i].empty()) s.strings[e.key_string[i]] = e.value_string[i];
        if (!e.key_int[i].empty()) s.ints[e.key_int[i]] = e.value_int[i];
        if (!e.key_double[i].empty()) s.doubles[e.key_double[i]] = e.value_double[i];
    }
    return s;
}

struct SocialAdapter : ISocialNetworkDrovmarkAdapter {
    std::vector<std::string> events;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AdapterTextMap& parameters) override {
        EXPECT_FALSE(valueToSum.has_value()) << name;
        EXPECT_TRUE(parameters.empty()) << name;
        events.push_back(name);
    }
};

class VeskEventTest : public SdkTest {
protected:
    static constexpr double kClock = 100.25;

    std::vector<Sent> sent;
    engine::EventToken recording;
    std::shared_ptr<SocialAdapter> social = std::make_shared<SocialAdapter>();
    TimeManager* clock = nullptr;

    void SetUp() override {
        SdkTest::SetUp();
        StartCore()->AddAdapters(social);
        engine::PrefsStore::Instance().SetInt(TimeManager::TIME_PREF, 100);
        clock = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        clock->Initialize();
        world->Step(0.25f);
        VeskPrefAdapter::SetInt("level", 6);  // the player sees level 7
        recording = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(Read(e)); });
    }
    void TearDown() override {
        recording.Reset();
        VeskEvent::SetChallengeLevelSource(nullptr);
        SdkTest::TearDown();
    }
    // The one event sent since the last call, with its "app_time" checked and taken out.
    Sent Only() {
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return {};
        Sent s = sent.back();
        sent.clear();
        EXPECT_EQ(s.doubles.count("app_time"), 1u) << s.type;
        EXPECT_DOUBLE_EQ(s.doubles["app_time"], kClock) << s.type;
        s.doubles.erase("app_time");
        return s;
    }
    std::vector<std::string> TakeSocial() { return std::exchange(social->events, {}); }

    // A scene manager holding a price table whose BuyHarpoon entry is not the first one.
    IncrementalManager* AddIncrementalManager() {
        RemoteConfig::GetInstance().SetValues(
            {{RemoteConfigUtility::GetInstance().GetDrovmarkKey(RemoteKey::INCREMENTAL_DATAS, true),
              R"({"incrementalDataList":[)"
              R"({"type":"BuyHammer","data":[{"level":1,"clickCount":1,"cost":1}]},)"
              R"({"type":"BuyHarpoonRewarded","data":[{"level":1,"clickCount":5,"cost":7}]},)"
              R"({"type":"BuyHarpoon","data":[{"level":1,"clickCount":3,"cost":100},)"
              R"({"level":2,"clickCount":2,"cost":350},{"level":3,"clickCount":4,"cost":500}]},)"
              R"({"type":"BuyHarpoon","data":[{"level":1,"clickCount":3,"cost":999}]}]})"}});
        return world->CreateGameObject("IncrementalManager")->AddComponent<IncrementalManager>();
    }
};

TEST_F(VeskEventTest, EventStampsTheAppClockAndTheCurrentLevel) {
    VeskEvent::Event("plain", nullptr);
    Sent s = Only();
    EXPECT_EQ(s.type, "plain");
    EXPECT_EQ(s.level, 7);
    EXPECT_TRUE(s.strings.empty() && s.ints.empty() && s.doubles.empty());

    Params bag = Params::New();
    bag.Set("tab", "hooks");
    VeskEvent::Event("with_bag", 3, &bag);
    s = Only();
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.strings, (std::map<std::string, std::string>{{"tab", "hooks"}}));
    ASSERT_NE(bag.doubleVals.Find("app_time"), nullptr) << "the caller's bag carries the stamp too";
    EXPECT_DOUBLE_EQ(*bag.doubleVals.Find("app_time"), kClock);
}

TEST_F(VeskEventTest, NamedEventsCarryTheirExactParameters) {
    using S = std::map<std::string, std::string>;
    using I = std::map<std::string, int>;
    using D = std::map<std::string, double>;
    struct Case {
        std::function<void()> send;
        const char* type;
        int level;
        S strings;
        I ints;
        D doubles;
    };
    engine::PrefsStore::Instance().SetInt("NewCar_Event_last", 3);
    RewardItemData money;
    money.itemType = ItemType::Money;
    money.amount = 250.9f;
    RewardItemData hook;
    hook.itemType = ItemType::Hook;
    hook.amount = 2.f;
    AchievementProgressData car;
    car.m_achievementType = AchievementType::NewCar;
    AddIncrementalManager();
    VeskPrefAdapter::SetString("BuyHarpoon_pref_inc", R"({"level":2,"currentClickCount":1})");
    GridObjectSerializable sold{GridObjectType::Chest, 3, 9000000000ull, 2};
    ShopGridSerializable cell;
    cell.UpdateObject(TierType::Tier2, {GridObjectType::Cash, 5});

    const Case cases[] = {
        {[] { VeskEvent::SendResolutionQualityEvent(1080, 1920, 0.75f); }, "resolution_updated", 7, {},
         {{"original_width", 1080}, {"original_height", 1920}}, {{"quality", 0.75}}},
        {[] { VeskEvent::IncrementalButtonClicked(DataType::BuyHarpoon); }, "incremental_button_clicked", 7,
         {{"button_type", "BuyHarpoon"}}, {{"level", 2}, {"current_click_count", 1}, {"button_price", 350}}, {}},
        {[] { VeskEvent::ThrowButtonClicked(); }, "throw_button_clicked", 7, {{"button_type", "ThrowButton"}}, {}, {}},
        {[&] { VeskEvent::AchievementAccomplished(car); }, "achievement_completed", 7, {{"achievement_type", "NewCar"}},
         {{"achievement_level", 3}}, {}},
        {[] { VeskEvent::AdIsNotReady(RewardType::SkipLevel); }, "ad_is_not_ready", 7, {{"reward_type", "SkipLevel"}},
         {{"is_challenge", 0}}, {}},
        {[] { VeskEvent::NoAdsImpression(); }, "no_ads_impression", 7, {}, {}, {}},
        {[] { VeskEvent::ProductRestored("no_ads"); }, "product_restored", 7, {{"product_id", "no_ads"}}, {}, {}},
        {[] { VeskEvent::SendIapPurchased("gold_pack"); }, "iap_purchased", 7, {{"id", "gold_pack"}}, {}, {}},
        {[] { VeskEvent::SendIapPurchaseFailed("gold_pack", "UserCancelled"); }, "iap_failed", 7,
         {{"id", "gold_pack"}, {"reason", "UserCancelled"}}, {}, {}},
        {[] { VeskEvent::SendRewardedOfferShownEvent(RewardType::PiggyBank); }, "rw_offer_shown", 7,
         {{"rewarded_type", "PiggyBank"}}, {{"is_challenge", 0}}, {}},
        {[] { VeskEvent::SendRewardedOfferShownEvent(RewardType::BuyHook, 12); }, "rw_offer_shown", 7,
         {{"rewarded_type", "BuyHook"}}, {{"level", 12}, {"is_challenge", 0}}, {}},
        {[] { VeskEvent::TryShopUnlockedEvent(); }, "shop_unlocked", 7, {}, {}, {}},
        {[] { VeskEvent::TryShopGridUnlockedEvent(2); }, "shop_grid_unlocked", 7, {}, {{"index", 2}, {"is_challenge", 0}},
         {}},
        {[&] { VeskEvent::SendShopItemSoldEvent(sold); }, "shop_item_sold", 7, {{"type", "Chest"}},
         {{"level", 3}, {"is_challenge", 0}}, {}},
        {[&] { VeskEvent::SendShopItemCollectedEvent(cell); }, "shop_item_collected", 7,
         {{"type", "Cash"}, {"offerType", "Cash"}, {"tier", "Tier2"}}, {{"level", 5}, {"is_challenge", 0}}, {}},
        {[] { VeskEvent::SendDailyRewardShowEvent(); }, "dl_shown", 7, {}, {}, {}},
        {[&] { VeskEvent::SendDailyRewardClaimedEvent(4, money, 9); }, "dl_reward_collected", 7,
         {{"reward", "Money"}, {"amount", "250"}}, {{"day", 4}}, {}},
        {[&] { VeskEvent::SendDailyRewardClaimedEvent(2, hook, 1); }, "dl_reward_collected", 7,
         {{"reward", "Hook"}, {"level", "2"}}, {{"day", 2}}, {}},
        {[] { VeskEvent::BossLevelStarted(5000); }, "boss_level_started", 7, {}, {{"power", 5000}}, {}},
        {[] { VeskEvent::BossLevelFailed(1200); }, "boss_level_failed", 7, {}, {{"damage", 1200}}, {}},
        {[] { VeskEvent::BossLevelCompleted(); }, "boss_level_completed", 7, {}, {}, {}},
        {[] { VeskEvent::Push_NotificationAccepted(); }, "push_notification_accepted", 0, {}, {}, {}},
        {[] { VeskEvent::Push_NotificationRejected(); }, "push_notification_rejected", 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        c.send();
        Sent s = Only();
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.level, c.level) << c.type;
        EXPECT_EQ(s.strings, c.strings) << c.type;
        EXPECT_EQ(s.ints, c.ints) << c.type;
        EXPECT_EQ(s.doubles, c.doubles) << c.type;
    }
}

TEST_F(VeskEventTest, ChallengeLevelsAreFlagged) {
    VeskEvent::SetChallengeLevelSource([] { return true; });
    VeskEvent::AdIsNotReady(RewardType::ChallengeDynamicBar);
    EXPECT_EQ(Only().ints["is_challenge"], 1);
    VeskEvent::SendRewardedOfferShownEvent(RewardType::ShopItem);
    EXPECT_EQ(Only().ints["is_challenge"], 1);
    VeskEvent::TryShopGridUnlockedEvent(0);
    EXPECT_EQ(Only().ints["is_challenge"], 1);
    VeskEvent::SendShopItemSoldEvent(GridObjectSerializable{});
    EXPECT_EQ(Only().ints["is_challenge"], 1);
    VeskEvent::SendShopItemCollectedEvent(ShopGridSerializable{});
    EXPECT_EQ(Only().ints["is_challenge"], 1);
}

TEST_F(VeskEventTest, ShopEventsNameEveryKindAndTier) {
    struct Case {
        GridObjectType type;
        TierType tier;
        const char* typeName;
        const char* tierName;
    };
    const Case cases[] = {
        {GridObjectType::Hook, TierType::None, "Hook", "None"},
        {GridObjectType::Chest, TierType::Tier1, "Chest", "Tier1"},
        {GridObjectType::Cash, TierType::Tier3, "Cash", "Tier3"},
        {GridObjectType::BubbleOffer, TierType::Tier4, "BubbleOffer", "Tier4"},
        {GridObjectType::Hook, TierType::Tier5, "Hook", "Tier5"},
    };
    for (const auto& c : cases) {
        GridObjectSerializable item;
        item.objectType = c.type;
        item.gridObjectLevel = 4;
        VeskEvent::SendShopItemSoldEvent(item);
        EXPECT_EQ(Only().strings, (std::map<std::string, std::string>{{"type", c.typeName}})) << c.typeName;

        ShopGridSerializable cell;
        cell.UpdateObject(c.tier, {c.type, 4});
        VeskEvent::SendShopItemCollectedEvent(cell);
        EXPECT_EQ(Only().strings, (std::map<std::string, std::string>{
                                      {"type", c.typeName}, {"offerType", c.typeName}, {"tier", c.tierName}}))
            << c.typeName << " " << c.tierName;
    }
}

TEST_F(VeskEventTest, IncrementalClickReadsTheSavedProgressAndPriceOfItsKind) {
    struct Case {
        const char* why;
        DataType type;
        const char* saved;  // null: nothing saved
        int level;
        int clicks;
        int price;
        const char* logged;  // null: no line
    };
    const Case cases[] = {
        {"a new player", DataType::BuyHarpoon, nullptr, 1, 0, 100, nullptr},
        {"mid-way through level 3", DataType::BuyHarpoon, R"({"level":3,"currentClickCount":2})", 3, 2, 500,
         nullptr},
        {"a missing count", DataType::BuyHarpoon, R"({"level":2})", 2, 0, 350, nullptr},
        {"unreadable progress", DataType::BuyHarpoon, R"({"level":)", 1, 0, 100,
         "does not parse"},
        {"a level the table lacks", DataType::BuyHarpoon, R"({"level":9,"currentClickCount":1})", 9, 1, 200,
         "Button Level Data Cant be found 9"},
        {"the other kind has its own key and entry", DataType::BuyHarpoonRewarded, R"({"level":1,"currentClickCount":4})",
         1, 4, 7, nullptr},
    };
    AddIncrementalManager();
    for (const auto& c : cases) {
        const std::string key = ToString(c.type) + "_pref_inc";
        VeskPrefAdapter::DeleteKey(key);
        logs.clear();
        if (c.saved) VeskPrefAdapter::SetString(key, c.saved);
        VeskEvent::IncrementalButtonClicked(c.type);
        Sent s = Only();
        EXPECT_EQ(s.type, "incremental_button_clicked") << c.why;
        EXPECT_EQ(s.level, 7) << c.why;
        EXPECT_EQ(s.strings, (std::map<std::string, std::string>{{"button_type", ToString(c.type)}})) << c.why;
        EXPECT_EQ(s.ints, (std::map<std::string, int>{
                              {"level", c.level}, {"current_click_count", c.clicks}, {"button_price", c.price}}))
            << c.why;
        if (c.logged)
            EXPECT_TRUE(AnyLogContains(c.logged)) << c.why;
        else
            EXPECT_FALSE(AnyLogContains("Button Level Data") || AnyLogContains("does not parse")) << c.why;
        EXPECT_EQ(VeskPrefAdapter::GetString(key), c.saved ? c.saved : "") << "reading never writes: " << c.why;
    }
}

TEST_F(VeskEventTest, IncrementalClickWithoutAManagerSendsNothing) {
    VeskEvent::IncrementalButtonClicked(DataType::BuyHarpoon);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(AnyLogContains("IncrementalManager"));
}

TEST_F(VeskEventTest, LevelEndSendsTheSortedListAndSortsTheCallers) {
    std::vector<int> chests = {4, -2, 0};
    VeskEvent::OnLevelEnd(chests);
    EXPECT_EQ(Only().strings["chest_index_list"], "[-2,0,4]");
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
    for (Case c : {Case{5, "level_completed_5"}, Case{25, nullptr}, Case{30, "level_completed_30"},
                   Case{150, "level_completed_150"}, Case{151, nullptr}}) {
        VeskPrefAdapter::SetInt("level", c.level - 1);
        VeskEvent::SendSocialSdkLevelCompleted();
        EXPECT_EQ(TakeSocial(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.level;
    }
}

TEST_F(VeskEventTest, AdMilestonesCountRewardedAndInterstitialsApart) {
    for (int i = 0; i < 21; ++i) VeskEvent::SendSocialSdkRewardedWatchedEvent();
    EXPECT_EQ(TakeSocial(), (std::vector<std::string>{"rw_watched_1", "rw_watched_2", "rw_watched_3", "rw_watched_4",
                                                      "rw_watched_5", "rw_watched_6", "rw_watched_7", "rw_watched_8",
                                                      "rw_watched_10", "rw_watched_15", "rw_watched_20"}));
    for (int i = 0; i < 4; ++i) VeskEvent::SendSocialSdkInterWatchedEvent();
    EXPECT_EQ(TakeSocial(), (std::vector<std::string>{"inter_watched_1", "inter_watched_2", "inter_watched_3"}));
    EXPECT_EQ(VeskPrefAdapter::GetInt(VeskEvent::WATCHED_REWARDED_COUNT_PREF_KEY), 21);
    EXPECT_TRUE(sent.empty()) << "milestones go to the social network only";
}

TEST_F(VeskEventTest, TimeSpentEventsFollowTheSummedWaits) {
    world->time().maximumDeltaTime = 60.f;
    auto* host = world->CreateGameObject("GameManager")->AddComponent<engine::Component>();
    host->StartRoutine(VeskEvent::SendSocialSdkTimeSpentInApp());
    std::vector<std::string> seen;
    for (int minute = 1; minute <= 200; ++minute) {
        world->Step(60.f);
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
    EXPECT_EQ(TakeSocial().size(), 1u);
    world->Destroy(hostObject);
    for (int i = 0; i < 200; ++i) world->Step(60.f);
    EXPECT_TRUE(TakeSocial().empty());
}

}  // namespace
