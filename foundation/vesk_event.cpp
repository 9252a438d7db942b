/*
 * Turns game moments into analytics events along two paths. Named events fill a parameter bag and
 * pass through Event, which adds the app clock and hands them to the SDK. Milestones skip Event:
 * they compare a level or a stored count with a fixed list and go straight to the social network
 * adapter. Flags and counts live in the preferences and are written before the send, so a repeated
 * call sees the new state.
 */
#include "foundation/vesk_event.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/scratch_text.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

// A function-local static is built on first use, so a source can be set even while other static
// objects are still being constructed. The returned reference serves both the reader and the
// setter.
std::function<bool()>& ChallengeSource() {
    static std::function<bool()> source;
    return source;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Without a time manager the event still goes out, stamped 0.
double AppTime() {
    TimeManager* clock = TimeManager::Instance();
    return clock ? clock->GetTotalSeconds() : 0.0;
}

// A missing core or adapter drops the event for good. The watch counters are already stored by
// then: if count 10 is lost here, the next call has 11, which is not listed.
void LogSocialAppEvent(const std::string& name) {
    DrovmarkCore* core = DrovmarkCore::Instance();
    auto adapter = core ? core->GetAdapter<ISocialNetworkDrovmarkAdapter>() : nullptr;
    if (!adapter) {
        engine::Log::Warning("No social network adapter; app event " + name + " not sent");
        return;
    }
    adapter->LogAppEvent(name, std::nullopt, {});
}

// Every event goes without a level id of its own: one empty text, not one per event.
const std::string kNoLevelId;

}  // namespace

// Levels and counts must match an entry exactly; nothing is sent for the values between, such as
// level 25.
const std::vector<int> VeskEvent::SOCIAL_SDK_LEVEL_LIST = {5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 150};
const std::vector<int> VeskEvent::SOCIAL_SDK_REWARDED_COUNT_LIST = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20};
const std::vector<int> VeskEvent::SOCIAL_SDK_INTER_COUNT_LIST = {1, 2, 3, 5, 7, 8, 10, 15, 20, 25, 30, 40};
// Unlike the lists above, these are waits in sequence, so their order matters: the entry 10 is
// reached 15 minutes after the start, 5 + 10.
const std::vector<int> VeskEvent::TIME_SPENT_MINUTE_LIST = {5, 10, 15, 20, 25, 30, 40, 50};

void VeskEvent::Event(const std::string& eventName, int level, Params* param) {
    // Declared outside the choice below so that it lives until the SDK call returns.
    Params fresh;
    Params* bag = param ? param : &fresh;
    bag->Set("app_time", AppTime());
    Drovmark::Event(eventName, level, bag, kNoLevelId);
}

// A nullptr second argument selects this overload because it cannot convert to int; a literal 0
// would select the one taking a level.
void VeskEvent::Event(const std::string& eventName, Params* param) { Event(eventName, GetGameLevel(), param); }

int VeskEvent::GetGameLevel() { return VeskGameManager::GetLevel(); }

bool VeskEvent::IsChallenge() {
    auto& source = ChallengeSource();
    // Calling an empty std::function throws std::bad_function_call, so it is tested first.
    return source ? source() : false;
}

// The source stays stored until replaced, so whatever it captures must live as long. Passing
// nullptr clears it.
void VeskEvent::SetChallengeLevelSource(std::function<bool()> source) { ChallengeSource() = std::move(source); }

// Not the clock behind "app_time": this adds the stored total to the world's time, and returns the
// total alone when there is no world.
double VeskEvent::GetCurrentTime() {
    engine::World* world = engine::World::CurrentOrNull();
    double sinceStart = world ? world->time().realtimeSinceStartup : 0.0;
    return GetTotalTime() + sinceStart;
}

int VeskEvent::GetSpawnedCharacterCount() { return VeskPrefAdapter::GetInt(SpawnedCharacterPrefKey, 0); }

float VeskEvent::GetTotalTime() { return VeskPrefAdapter::GetFloat(TotalTimePrefKey, 0.f); }

bool VeskEvent::PushSent() { return VeskPrefAdapter::GetInt(PushSentKey, 0) == 1; }

// Only sets the flag that PushSent reads; no event is sent.
void VeskEvent::OnPushSend() { VeskPrefAdapter::SetInt(PushSentKey, 1); }

void VeskEvent::SendResolutionQualityEvent(int originalWidth, int originalHeight, float quality) {
    Params p = Params::New();
    p.Set("original_width", originalWidth).Set("original_height", originalHeight).Set("quality", double(quality));
    Event("resolution_updated", &p);
}

namespace {

// Sent at every throw and every level end: names past the short-text room are made at load,
// not allocated at each send.
const std::string kThrowButtonClicked = "throw_button_clicked", kLevelEndChestIndexList = "level_end_chest_index_list";

}  // namespace

void VeskEvent::ThrowButtonClicked() {
    Params p = Params::New();
    p.Set("button_type", "ThrowButton");
    Event(kThrowButtonClicked, &p);
}

void VeskEvent::OnLevelEnd(std::vector<int>& levelEndXPosList) {
    std::sort(levelEndXPosList.begin(), levelEndXPosList.end());
    // An empty list goes out as "[" alone: the events already recorded have that form.
    ScratchText line;
    std::string& text = line.str();
    text.append("[ON_LEVEL_END] [");
    for (int x : levelEndXPosList) {
        // The longest int, -2147483648, takes 11 characters, so to_chars has room. It writes no
        // terminator, which is why its end pointer bounds the append.
        char digits[16];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, x).ptr).push_back(',');
    }
    // Each number leaves a comma behind, so "[-2,0,4," has its last one turned into the closing
    // bracket.
    if (!levelEndXPosList.empty()) text.back() = ']';
    engine::Log::Info(text);
    Params p = Params::New();
    // One text serves both the log and the event: cutting off the log tag leaves "[-2,0,4]". The
    // tag here must match the one appended above, without the bracket.
    p.Set("chest_index_list", text.substr(std::string_view("[ON_LEVEL_END] ").size()));
    Event(kLevelEndChestIndexList, &p);
}

void VeskEvent::NoAdsImpression() { Event("no_ads_impression", nullptr); }

void VeskEvent::ProductRestored(const std::string& id) {
    Params p = Params::New();
    p.Set("product_id", id);
    Event("product_restored", &p);
}

void VeskEvent::SendIapPurchased(const std::string& productID) {
    Params p = Params::New();
    p.Set("id", productID);
    Event("iap_purchased", &p);
}

void VeskEvent::SendIapPurchaseFailed(const std::string& id, const std::string& reason) {
    Params p = Params::New();
    p.Set("id", id).Set("reason", reason);
    Event("iap_failed", &p);
}

void VeskEvent::TryShopUnlockedEvent() {
    const char* key = "is_shop_unlocked_before";
    if (VeskPrefAdapter::GetInt(key, 0) == 1) return;
    // Set before the send, so the event is not tried again if it gets lost.
    VeskPrefAdapter::SetInt(key, 1);
    Event("shop_unlocked", nullptr);
}

namespace {

// Asked for every shop slot on every throw: each slot's key is made once.
const std::string& ShopGridUnlockedKey(int index) {
    static std::unordered_map<int, std::string> keys;
    // try_emplace adds an empty text only for a new index, and added tells whether it must be
    // filled. The reference returned stays valid when the map grows, since unordered_map does not
    // move its elements.
    auto [at, added] = keys.try_emplace(index);
    if (added) at->second = "is_shop_grid_unlocked_before_" + std::to_string(index);
    return at->second;
}

}  // namespace

void VeskEvent::TryShopGridUnlockedEvent(int index) {
    const std::string& key = ShopGridUnlockedKey(index);
    if (VeskPrefAdapter::GetInt(key, 0) == 1) return;
    VeskPrefAdapter::SetInt(key, 1);
    Params p = Params::New();
    p.Set("index", index).Set("is_challenge", IsChallenge() ? 1 : 0);
    Event("shop_grid_unlocked", &p);
}

void VeskEvent::SendDailyRewardShowEvent() { Event("dl_shown", nullptr); }

void VeskEvent::BossLevelStarted(int power) {
    Params p = Params::New();
    p.Set("power", power);
    Event("boss_level_started", &p);
}

void VeskEvent::BossLevelFailed(int damage) {
    Params p = Params::New();
    p.Set("damage", damage);
    Event("boss_level_failed", &p);
}

void VeskEvent::BossLevelCompleted() { Event("boss_level_completed", nullptr); }

// Level 0 is passed explicitly, so the player's current level does not appear in the two
// permission events.
void VeskEvent::Push_NotificationAccepted() { Event("push_notification_accepted", 0, nullptr); }

void VeskEvent::Push_NotificationRejected() { Event("push_notification_rejected", 0, nullptr); }

void VeskEvent::SendCachedEvent() {
    // Each call counts a start, whether or not a timeout is pending.
    int sessions = MathExtensions::AddClamped(VeskPrefAdapter::GetInt(SESSION_COUNT_PREF, 0), 1);
    VeskPrefAdapter::SetInt(SESSION_COUNT_PREF, sessions);
    if (VeskPrefAdapter::GetInt(DROVMARK_TIME_CHECK_EVENT_PREF, 0) != 1) return;
    VeskPrefAdapter::SetInt(DROVMARK_TIME_CHECK_EVENT_PREF, 0);
    Params p = Params::New();
    p.Set("session_count", sessions);
    Event("drovmark_timeout", &p);
}

// A flag, not a counter: several timeouts before the next SendCachedEvent give one event.
void VeskEvent::SaveTimeCheckEvent() { VeskPrefAdapter::SetInt(DROVMARK_TIME_CHECK_EVENT_PREF, 1); }

// Keeps no record of what was sent, so a second call at the same listed level sends again.
void VeskEvent::SendSocialSdkLevelCompleted() {
    int level = GetGameLevel();
    if (Contains(SOCIAL_SDK_LEVEL_LIST, level)) LogSocialAppEvent("level_completed_" + std::to_string(level));
}

void VeskEvent::SendSocialSdkRewardedWatchedEvent() {
    int count = MathExtensions::AddClamped(VeskPrefAdapter::GetInt(WATCHED_REWARDED_COUNT_PREF_KEY, 0), 1);
    VeskPrefAdapter::SetInt(WATCHED_REWARDED_COUNT_PREF_KEY, count);
    if (Contains(SOCIAL_SDK_REWARDED_COUNT_LIST, count)) LogSocialAppEvent("rw_watched_" + std::to_string(count));
}

void VeskEvent::SendSocialSdkInterWatchedEvent() {
    int count = MathExtensions::AddClamped(VeskPrefAdapter::GetInt(WATCHED_INTER_COUNT_PREF_KEY, 0), 1);
    VeskPrefAdapter::SetInt(WATCHED_INTER_COUNT_PREF_KEY, count);
    if (Contains(SOCIAL_SDK_INTER_COUNT_LIST, count)) LogSocialAppEvent("inter_watched_" + std::to_string(count));
}

// Progress lives only in the suspended routine; starting it anew begins again with the first wait.
engine::Routine VeskEvent::SendSocialSdkTimeSpentInApp() {
    for (int minutes : TIME_SPENT_MINUTE_LIST) {
        co_await engine::WaitForSeconds{minutes * 60.f};
        LogSocialAppEvent("time_spent_in_app_" + std::to_string(minutes));
    }
}
