#include "meta_features/daily_reward/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "foundation/event_trace_test_support.h"
#include "meta_features/daily_reward/daily_reward_ui_controller.h"
#include "meta_features/daily_reward/gift_slot.h"
#include "meta_features/daily_reward/inventory_manager.h"
#include "presentation/screens/hud_test_support.h"

namespace {

using namespace std::chrono;

TEST(DailyRewardRuleTest, OnlyModesOneAndTwoOffGiftsAndNeverOnTheTutorialLevel) {
    struct Case {
        int mode, level;
        bool init;
    };
    const Case cases[] = {{0, 5, false}, {1, 5, true}, {2, 5, true}, {3, 5, false},
                          {-1, 5, false}, {1, 1, false}, {2, 1, false}, {1, 2, true}};
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardManager::ShouldInit(c.mode, c.level), c.init) << c.mode << " at level " << c.level;
}

TEST(DailyRewardRuleTest, TheGiftIsDueOnANewDayOrForTheFirstGiftWhileGiftsAreLeft) {
    const CalendarDay today{2026, 12, 29};
    struct Case {
        const char* saved;
        int giftLevel;
        bool testMode;
        bool due;
    };
    const Case cases[] = {
        {"", 0, false, true},                       // never claimed: the first gift
        {"", 3, false, false},                      // empty counts as today
        {"not a date", 0, false, true},             // bad counts as today
        {"not a date", 2, false, false},
        {"12/29/2026 00:00:00", 0, false, true},    // today, nothing claimed yet
        {"12/29/2026 00:00:00", 1, false, false},   // today's gift taken
        {"12/28/2026 00:00:00", 1, false, true},    // yesterday
        {"12/01/2026 00:00:00", 4, false, true},    // weeks away: the next in order
        {"12/30/2026 00:00:00", 1, false, false},   // a saved day in the future
        {"12/30/2026 00:00:00", 0, false, false},
        {"12/29/2026 00:00:00", 1, true, true},     // test mode: every start
        {"12/28/2026 00:00:00", 7, false, false},   // every gift claimed
        {"12/29/2026 00:00:00", 7, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardManager::NeedsGift(c.saved, today, c.giftLevel, 7, c.testMode), c.due)
            << "'" << c.saved << "' level " << c.giftLevel << (c.testMode ? " test mode" : "");
}

TEST(DailyRewardRuleTest, AnUnparsableTableHasNoGifts) {
    EXPECT_TRUE(DailyRewardManager::ParseList("{not json").empty());
    EXPECT_TRUE(DailyRewardManager::ParseList(R"({"dailyRewardList":[{"itemType":"Money"}]})").empty());
    EXPECT_EQ(DailyRewardManager::ParseList(R"({"dailyRewardList":[{"itemType":3,"amount":5}]})").size(), 1u);
}

TEST(DailyRewardRuleTest, MoneyIconsAreAThirtiethOfTheSumHeldToTenToThirty) {
    const std::pair<int, int> cases[] = {{100, 10}, {0, 10}, {-90, 10}, {329, 10}, {330, 11},
                                         {600, 20}, {900, 30}, {5000, 30}};
    for (auto [amount, icons] : cases) EXPECT_EQ(MoneyRewardHandler::IconCount(amount), icons) << amount;
}

TEST(DailyRewardRuleTest, AHookGiftGoesAboveTheBestHookUpToTheTopLevel) {
    struct Case {
        int best, amount, top, level;
    };
    const Case cases[] = {{4, 2, 10, 6}, {9, 2, 10, 10}, {1, -5, 10, 1}, {3, 0, 10, 3}, {5, 2147483647, 20, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(HookRewardHandler::TargetLevel(c.best, c.amount, c.top), c.level) << c.best << "+" << c.amount;
}

// The game scene's part of the feature: the screen, the catalogue, the fly-ins and the
// manager, on an injected clock whose local time runs two hours ahead of UTC.
class DailyRewardTest : public hud_test::HudScreenTest {
protected:
    static constexpr int kLocalAheadHours = 2;

    void SetUp() override {
        HudScreenTest::SetUp();
        DailyRewardManager::ResetInstanceField();
        InventoryManager::ResetInstanceField();
        engine::Clock::SetLocalOffset(hours(kLocalAheadHours));
        flyIns = AddFlyIns();
        world->CreateGameObject("InventoryManager")->AddComponent<InventoryManager>();
        screen = DailyRewardUIController::Create(*world, root->transform());
        SetLevel(3);
        SetVersionedRemote("daily_reward_mode", "1");
        SetGifts(R"([{"itemType":3,"amount":100,"description":"_FT_ coins"},
                     {"itemType":3,"amount":600,"description":""},
                     {"itemType":4,"amount":1,"description":"boost"},
                     {"itemType":3,"amount":5000,"description":"_FT_!"}])");
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            if (e.type == "dl_shown" || e.type == "dl_reward_collected") shownAndCollected.push_back(e);
        });
    }
    static void SetGifts(const std::string& list) {
        SetVersionedRemote("daily_reward_list", R"({"dailyRewardList":)" + list + "}");
    }
    // The device's local time.
    void SetLocal(int y, unsigned m, unsigned d, int h, int min) {
        const auto local = sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min);
        nowMs = duration_cast<milliseconds>((local - hours(kLocalAheadHours)).time_since_epoch()).count();
    }
    // A scene start: a new manager decides on its first frame.
    void StartScene() {
        if (manager) world->Destroy(&manager->gameObject());
        world->Step(kFrame);
        DailyRewardManager::ResetInstanceField();
        manager = world->CreateGameObject("DailyRewardManager")->AddComponent<DailyRewardManager>();
        world->Step(kFrame);
        Wait(0.4f);
    }
    bool ScreenShown() const {
        return screen->GetComponent<engine::Canvas>()->enabled() && screen->GetComponent<engine::CanvasGroup>()->interactable();
    }
    void Claim() {
        Tap(screen->m_claimButton->gameObject());
        Wait(2.f);
    }
    int GiftLevel() const { return VeskPrefAdapter::GetInt(DailyRewardManager::GiftLevelPref, 0); }
    std::string SavedDay() const { return VeskPrefAdapter::GetString(DailyRewardManager::LastEntranceDayPref, ""); }
    int Count(const std::string& type) const {
        int n = 0;
        for (const auto& e : shownAndCollected) n += e.type == type;
        return n;
    }

    ResourcesAnimationController* flyIns = nullptr;
    DailyRewardUIController* screen = nullptr;
    DailyRewardManager* manager = nullptr;
    std::vector<EventData> shownAndCollected;
};

// A first launch offers day 1; the same day offers nothing more; a minute after local
// midnight offers day 2, even while the UTC date has not moved on.
TEST_F(DailyRewardTest, OneGiftACalendarDayTheNextDueJustAfterLocalMidnight) {
    SetLocal(2026, 12, 29, 23, 58);
    StartScene();
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(Count("dl_shown"), 1);
    Claim();
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(GiftLevel(), 1);
    EXPECT_EQ(SavedDay(), "12/29/2026 00:00:00");
    EXPECT_EQ(paid, (std::vector<hud_test::Paid>{{"cash", 100, "Daily Reward"}}));

    SetLocal(2026, 12, 29, 23, 59);
    StartScene();
    EXPECT_FALSE(ScreenShown()) << "today's gift is taken";

    SetLocal(2026, 12, 30, 0, 1);
    ASSERT_EQ(CalendarDay::Of(engine::Clock::UtcNow()), (CalendarDay{2026, 12, 29})) << "UTC is still the day before";
    StartScene();
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(screen->activeGift(), 1);
    Claim();
    EXPECT_EQ(GiftLevel(), 2);
    EXPECT_EQ(SavedDay(), "12/30/2026 00:00:00");
}

// With the clock set back below the saved day nothing is offered until that day has passed.
TEST_F(DailyRewardTest, ASavedDayInTheFutureWaitsUntilItHasPassed) {
    VeskPrefAdapter::SetString(DailyRewardManager::LastEntranceDayPref, "01/02/2027 00:00:00");
    VeskPrefAdapter::SetInt(DailyRewardManager::GiftLevelPref, 1);
    const int days[] = {29, 31};
    for (int d : days) {
        SetLocal(2026, 12, static_cast<unsigned>(d), 12, 0);
        StartScene();
        EXPECT_FALSE(ScreenShown()) << d;
    }
    SetLocal(2027, 1, 2, 12, 0);
    StartScene();
    EXPECT_FALSE(ScreenShown()) << "the saved day itself";
    SetLocal(2027, 1, 3, 0, 0);
    StartScene();
    EXPECT_TRUE(ScreenShown());
}

// Test mode offers the next gift at every start until none is left; mode 0 and the tutorial
// level offer nothing.
TEST_F(DailyRewardTest, TestModeOffersAtEveryStartWhileGiftsAreLeft) {
    SetVersionedRemote("daily_reward_mode", "2");
    SetLocal(2026, 12, 29, 10, 0);
    for (int gift = 0; gift < 4; ++gift) {
        StartScene();
        ASSERT_TRUE(ScreenShown()) << gift;
        EXPECT_EQ(screen->activeGift(), gift);
        Claim();
    }
    StartScene();
    EXPECT_FALSE(ScreenShown()) << "after the last gift the calendar does not start again";

    VeskPrefAdapter::SetInt(DailyRewardManager::GiftLevelPref, 0);
    SetLevel(1);
    StartScene();
    EXPECT_FALSE(ScreenShown()) << "the tutorial level";
    SetLevel(4);
    SetVersionedRemote("daily_reward_mode", "0");
    StartScene();
    EXPECT_FALSE(ScreenShown()) << "mode 0";
}

// The claim hides the screen first, then the gift is given, then "dl_reward_collected"
// goes out, and only then the day and the count are written.
TEST_F(DailyRewardTest, TheClaimHidesThenPaysThenReportsThenSaves) {
    SetLocal(2026, 12, 29, 10, 0);
    StartScene();
    std::vector<std::string> trace;
    tokens += Drovmark::onTransactionRecorded.Subscribe([&](const TransactionData&) {
        trace.push_back(std::string("paid hidden=") + (ScreenShown() ? "no" : "yes") +
                        " count=" + std::to_string(GiftLevel()));
    });
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        if (e.type == "dl_reward_collected")
            trace.push_back("collected day=" + std::to_string(event_trace::IntParam(e, "day")) +
                            " count=" + std::to_string(GiftLevel()) + " saved=" + SavedDay());
    });
    Claim();
    EXPECT_EQ(trace, (std::vector<std::string>{"paid hidden=yes count=0", "collected day=1 count=0 saved="}));
    EXPECT_EQ(GiftLevel(), 1);
    const EventData* collected = event_trace::Last(shownAndCollected, "dl_reward_collected");
    ASSERT_NE(collected, nullptr);
    EXPECT_EQ(event_trace::StringParam(*collected, "reward"), "Money");
    EXPECT_EQ(event_trace::StringParam(*collected, "amount"), "100");
}

// However often the button is pressed before the screen has gone, one gift is paid.
TEST_F(DailyRewardTest, TheClaimButtonPaysOnce) {
    SetLocal(2026, 12, 29, 10, 0);
    StartScene();
    engine::Button* button = screen->m_claimButton.get();
    button->onClick.Invoke();
    button->onClick.Invoke();
    Tap(button->gameObject());
    Wait(2.f);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(GiftLevel(), 1);
    EXPECT_EQ(Count("dl_reward_collected"), 1);
}

// Money is paid when claimed and shown arriving: at most 20 icons fly, and the top bar's
// balance catches up when the last one lands.
TEST_F(DailyRewardTest, AMoneyGiftIsPaidAtOnceAndShownArrivingWithItsIcons) {
    VeskPrefAdapter::SetInt(DailyRewardManager::GiftLevelPref, 3);
    VeskPrefAdapter::SetString(DailyRewardManager::LastEntranceDayPref, "12/28/2026 00:00:00");
    SetLocal(2026, 12, 29, 10, 0);
    StartScene();
    ASSERT_TRUE(ScreenShown());
    Tap(screen->m_claimButton->gameObject());
    EXPECT_EQ(currency->money(), 5000);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 0);
    EXPECT_EQ(paid, (std::vector<hud_test::Paid>{{"cash", 5000, "Daily Reward"}}));
    int most = 0;
    for (int i = 0; i < 180; ++i) {
        world->Step(kFrame);
        most = std::max(most, flyIns->iconsInFlight());
    }
    EXPECT_EQ(most, ResourcesAnimationController::Max) << "30 icons asked for, the fly-in's most";
    EXPECT_EQ(flyIns->iconsInFlight(), 0);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 5000);
}

// A kind without a handler is logged; the day still counts as claimed.
TEST_F(DailyRewardTest, AGiftWithoutAHandlerStillCountsAsClaimed) {
    VeskPrefAdapter::SetInt(DailyRewardManager::GiftLevelPref, 2);
    VeskPrefAdapter::SetString(DailyRewardManager::LastEntranceDayPref, "12/28/2026 00:00:00");
    SetLocal(2026, 12, 29, 10, 0);
    StartScene();
    Claim();
    EXPECT_EQ(GiftLevel(), 3);
    EXPECT_TRUE(paid.empty());
    bool logged = false;
    for (const auto& line : logs) logged |= line.message.find(DailyRewardManager::HandlerNotFound) != std::string::npos;
    EXPECT_TRUE(logged);
}

// Claimed days show the tick and "Claimed!", today its marker; the captions are the gifts'
// texts, the grand prize's after "-"; gifts beyond the slots are left out.
TEST_F(DailyRewardTest, TheSlotsShowClaimedDaysTodayAndTheCaptions) {
    std::string gifts = R"([{"itemType":3,"amount":250,"description":"_FT_ coins"},{"itemType":1,"amount":2,"description":"+_FT_"})";
    for (int i = 2; i < DailyRewardUIController::DaySlots; ++i) gifts += R"(,{"itemType":3,"amount":10,"description":""})";
    gifts += R"(,{"itemType":1,"amount":3,"description":"Hook _FT_"},{"itemType":3,"amount":9,"description":"beyond"}])";
    SetGifts(gifts);
    VeskPrefAdapter::SetInt(DailyRewardManager::GiftLevelPref, 1);
    VeskPrefAdapter::SetString(DailyRewardManager::LastEntranceDayPref, "12/28/2026 00:00:00");
    SetLocal(2026, 12, 29, 10, 0);
    StartScene();
    ASSERT_TRUE(ScreenShown());
    const auto& slots = screen->m_rewardSlots;
    ASSERT_EQ(slots.size(), static_cast<size_t>(DailyRewardUIController::DaySlots + 1));
    GiftSlot* claimed = slots[0].get();
    EXPECT_EQ(claimed->m_dayText->text(), GiftSlot::ClaimedText);
    EXPECT_EQ(claimed->m_dayText->color(), GiftSlot::ClaimedTextColor);
    EXPECT_EQ(claimed->m_descriptionText->text(), "");
    EXPECT_EQ(claimed->m_rewardHolder->sprite(), claimed->m_tickSprite);
    EXPECT_FALSE(claimed->markerShown());
    GiftSlot* today = slots[1].get();
    EXPECT_TRUE(today->markerShown());
    EXPECT_EQ(today->m_descriptionText->text(), "+2");
    EXPECT_EQ(today->m_rewardHolder->sprite(), "grid_hook_1") << "the catalogue's hook picture";
    EXPECT_EQ(slots[2]->m_descriptionText->text(), "10");
    EXPECT_FALSE(slots[2]->markerShown());
    EXPECT_EQ(slots.back()->m_descriptionText->text(), "-Hook 3");
    for (const auto& slot : slots) EXPECT_NE(slot->m_descriptionText->text(), "beyond");
    EXPECT_EQ(manager->GetTodaySlot(), today);
}

}  // namespace
