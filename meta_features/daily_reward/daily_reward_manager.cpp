/*
 * Decides at scene start whether a gift is due, shows it, and settles the claim. Start runs Init,
 * which reads the mode, loads the gift table and weighs the saved day and gift count against
 * today. The gift slot's completion event then leads to GiftClaimed, which pays through the
 * handler for the gift's kind, reports the claim and writes the two preferences that the next
 * scene's decision reads.
 */
#include "meta_features/daily_reward/daily_reward_manager.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/state_dump.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "meta_features/daily_reward/daily_reward_analytics.h"
#include "meta_features/daily_reward/daily_reward_ui_controller.h"
#include "presentation/ui_manager.h"

namespace {
constexpr const char* kDumpKey = "dailyReward";
constexpr const char* kTag = "[DailyReward] ";
const char* Flag(bool on) { return on ? "True" : "False"; }
}  // namespace

DailyRewardManager::DailyRewardManager() {
    rewardHandlers.push_back(std::make_unique<HookRewardHandler>());
    rewardHandlers.push_back(std::make_unique<ChestRewardHandler>());
    rewardHandlers.push_back(std::make_unique<MoneyRewardHandler>());
}

void DailyRewardManager::Awake() { RegisterDump(); }

void DailyRewardManager::OnDestroy() {
    _claimToken.Reset();
    engine::StateDump::Unregister(kDumpKey);
}

bool DailyRewardManager::ShouldInit(int mode, int levelNumber) { return levelNumber != 1 && (mode == 1 || mode == 2); }

bool DailyRewardManager::NeedsGift(const std::string& lastEntranceDay, CalendarDay today, int giftLevel,
                                   int giftCount, bool testMode) {
    // Also covers an empty table, where 0 >= 0 holds, so a list that failed to parse never opens
    // the screen, even in test mode.
    if (giftLevel >= giftCount) return false;
    const CalendarDay last = CalendarDay::Parse(lastEntranceDay).value_or(today);
    // With today 12/29/2026 and one gift claimed, a saved 12/28 is due and a saved 12/29 is not. A
    // saved 12/30 is not due even at level 0, so a clock set back gives nothing early.
    return testMode || (last == today && giftLevel == 0) || last < today;
}

std::vector<RewardItemData> DailyRewardManager::ParseList(const std::string& json) {
    RewardItemDataList list;
    std::string error;
    if (!engine::TryFromJsonText(json, list, &error)) {
        engine::Log::Error(std::string(kTag) + "The gift list does not parse (" + error + "); no gifts");
        return {};
    }
    return list.dailyRewardList;
}

int DailyRewardManager::GetGiftLevel() { return VeskPrefAdapter::GetInt(GiftLevelPref, 0); }

void DailyRewardManager::Init() {
    _mode = RemoteConfigUtility::GetInstance().GetRemoteIntWithKey(RemoteKey::DAILY_REWARD_MODE, 0, true);
    const int level = VeskGameManager::GetLevel();
    IsTestMode = _mode == 2;
    engine::Log::Warning(std::string(kTag) + "Daily Reward Mode: " + std::to_string(_mode) +
                         " isTutorialLevel: " + Flag(level == 1) + " IsTestMode: " + Flag(IsTestMode));
    _active = ShouldInit(_mode, level);
    // Leaving here keeps the table empty and the claim event without a listener.
    if (!_active) return;
    LoadList();
    if (NeedsGift(VeskPrefAdapter::GetString(LastEntranceDayPref, ""), CalendarDay::Today(), GetGiftLevel(),
                  static_cast<int>(_data.DailyRewards.size()), IsTestMode))
        ShowGift();
    // After the screen's own listener, so the screen hides before the gift is given.
    engine::Ref<DailyRewardManager> self(this);
    // The listener is added whether or not a gift was shown. The check on self keeps an event that
    // arrives after the manager is gone from reaching it.
    _claimToken = GiftSlot::OnGiftActionComplete.Subscribe([self] {
        if (self) self->GiftClaimed();
    });
}

void DailyRewardManager::LoadList() {
    std::string json = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::DAILY_REWARD_LIST, "", true);
    // The built-in list stands in only for empty remote text; remote text that does not parse
    // gives no gifts instead.
    if (json.empty()) json = engine::Resources::LoadText(DefaultListResource).value_or("");
    engine::Log::Warning(std::string(kTag) + "remoteJson: " + json);
    _data.DailyRewards = ParseList(json);
}

void DailyRewardManager::ShowGift() {
    auto* screen = UiManager::Get<DailyRewardUIController>();
    // Without a screen nothing is marked shown and no show event is sent.
    if (!screen) return;
    screen->Show(_data, GetGiftLevel());
    _shown = true;
    VeskEvent::SendDailyRewardShowEvent();
}

RewardHandler* DailyRewardManager::GetRewardHandler(ItemType type) const {
    for (const auto& handler : rewardHandlers)
        if (handler->itemType() == type) return handler.get();
    return nullptr;
}

GiftSlot* DailyRewardManager::GetTodaySlot() const {
    auto* screen = UiManager::Get<DailyRewardUIController>();
    return screen ? screen->GetTodaySlot() : nullptr;
}

void DailyRewardManager::GiftClaimed() {
    // Dropped before anything is paid, so a repeated completion event cannot claim a second gift
    // in the same scene.
    _claimToken.Reset();
    const int giftLevel = GetGiftLevel();
    // The count is read afresh from the preferences, and a negative one must be caught before the
    // cast turns it into a huge index.
    if (giftLevel < 0 || static_cast<size_t>(giftLevel) >= _data.DailyRewards.size()) return;
    const RewardItemData gift = _data.DailyRewards[static_cast<size_t>(giftLevel)];
    // A kind without a handler is only logged. The claim is still reported and saved, so the
    // calendar moves on to the next gift instead of offering this one again.
    if (RewardHandler* handler = GetRewardHandler(gift.itemType))
        handler->GiveReward(gift);
    else
        engine::Log::Error(std::string(kTag) + HandlerNotFound);
    // Gift levels count from 0 and days from 1, so the gift at level 0 is reported as day 1.
    _claims.push_back({giftLevel + 1, gift.itemType, gift.amount});
    VeskEvent::SendDailyRewardClaimedEvent(giftLevel + 1, gift, 0);
    // The day holds back further gifts until tomorrow in mode 1, and the count picks the next
    // gift. Claiming the first gift on 12/29/2026 saves "12/29/2026 00:00:00" and 1.
    VeskPrefAdapter::SetString(LastEntranceDayPref, CalendarDay::Today().ToText());
    VeskPrefAdapter::SetInt(GiftLevelPref, giftLevel + 1);
}

void DailyRewardManager::RegisterDump() {
    engine::Ref<DailyRewardManager> self(this);
    engine::StateDump::Register(kDumpKey, [self] {
        nlohmann::ordered_json out;
        // Gives a JSON null if the dump is taken once the manager is gone.
        if (!self) return out;
        out["mode"] = self->_mode;
        out["active"] = self->_active;
        out["gifts"] = self->_data.DailyRewards.size();
        out["giftLevel"] = GetGiftLevel();
        out["lastEntranceDay"] = VeskPrefAdapter::GetString(LastEntranceDayPref);
        out["shown"] = self->_shown;
        nlohmann::ordered_json claims = nlohmann::ordered_json::array();
        for (const Claim& c : self->_claims)
            claims.push_back({{"day", c.day}, {"reward", ToString(c.type)}, {"amount", c.amount}});
        out["claims"] = claims;
        return out;
    });
}
