/*
 * Keeps the fixed description of every remote key in one compile-time table and answers lookups
 * from it. A key's enum value is its row number, which a static_assert enforces, so
 * GetRemoteKeyInfo can index without searching. The names build on that lookup: ToString takes the
 * row's name, and RemoteBaseName lower-cases it into the root of the key's remote names. A value
 * outside the table gets a nameless stand-by row, so no lookup fails. Nothing here changes at run
 * time, and the references and the span handed out stay valid for the whole run.
 */
#include "foundation/remote_key.h"

#include <array>

namespace {

using K = RemoteKeyKind;

// For rows whose default lives elsewhere: JSON rows, whose reader passes a whole record, rows
// marked as the reader's setting, and LEVEL_ORDER. K::Unread rows use it too. GetBool, GetFloat
// and GetString log an error for such a key and give false, 0 or "", so its reader has to call a
// GetRemote...WithKey function with its own default.
constexpr RemoteDefault None() { return {}; }
// The type says which of the value fields counts; the others are only filled in. It is also what
// the typed getters check, so a row given Bool(...) can be read by GetBool but not by GetFloat,
// whatever its kind column says.
constexpr RemoteDefault Bool(bool v) { return {RemoteDefault::Type::Bool, v, 0.f, ""}; }
// Counts and levels are floats too, such as Float(10.0f) for REMOTE_LOOP_LEVEL_COUNT, as there is
// no integer default. A reader that needs an int can use GetRemoteIntWithKey, which truncates and
// clamps, and then it passes the default itself.
constexpr RemoteDefault Float(float v) { return {RemoteDefault::Type::Float, false, v, ""}; }
// The table is constexpr, so v should be a string literal, which lives as long as the program.
// List defaults such as "2;2;3;3;4" are kept as one text, and splitting them is left to the
// reader. Text("") is still a default: GetString gives "" for it without an error, unlike a None()
// row.
constexpr RemoteDefault Text(const char* v) { return {RemoteDefault::Type::Text, false, 0.f, v}; }

// Value, name, kind, versioned, default. JSON rows name the record they are read into.
// clang-format off
constexpr std::array<RemoteKeyInfo, kRemoteKeyCount> kTable = {{
    {RemoteKey::DEV_CONSOLE_ENABLED, "DEV_CONSOLE_ENABLED", K::Bool, true, Bool(false)},
    {RemoteKey::DEV_CONSOLE_ENABLED_IDFA_LIST, "DEV_CONSOLE_ENABLED_IDFA_LIST", K::String, true, Text("")},
    {RemoteKey::IS_UI_SYSTEM_ENABLED, "IS_UI_SYSTEM_ENABLED", K::Bool, true, Bool(true)},
    {RemoteKey::DISABLED_UI_LIST, "DISABLED_UI_LIST", K::String, true, Text("")},
    {RemoteKey::GRID_OBJECT_DATAS, "GRID_OBJECT_DATAS", K::DataManagerJson, true, None()},  // GridObjectSetter.SerialList
    {RemoteKey::INCREMENTAL_DATAS, "INCREMENTAL_DATAS", K::DataManagerJson, true, None()},  // IncrementalDataList
    {RemoteKey::SOUND_ENABLE, "SOUND_ENABLE", K::Bool, true, Bool(false)},
    {RemoteKey::HAPTIC_ENABLE, "HAPTIC_ENABLE", K::Bool, true, Bool(true)},
    {RemoteKey::HAPTIC_INTENSITY, "HAPTIC_INTENSITY", K::Float, true, None()},  // reader's setting
    {RemoteKey::HAPTIC_SHARPNESS, "HAPTIC_SHARPNESS", K::Float, true, None()},  // reader's setting
    {RemoteKey::HAPTIC_DURATION, "HAPTIC_DURATION", K::Float, true, None()},  // reader's setting
    {RemoteKey::HAPTIC_DELAY, "HAPTIC_DELAY", K::Float, true, None()},  // reader's setting
    {RemoteKey::SETTINGS_ENABLED, "SETTINGS_ENABLED", K::Unread, false, None()},
    {RemoteKey::FIRST_TUTORIAL_TIME, "FIRST_TUTORIAL_TIME", K::Float, true, None()},  // reader's setting
    {RemoteKey::AFK_TUTORIAL_TIME, "AFK_TUTORIAL_TIME", K::Float, true, None()},  // reader's setting
    {RemoteKey::IS_TUTORIAL_ACTIVE, "IS_TUTORIAL_ACTIVE", K::Bool, true, Bool(true)},
    {RemoteKey::LEVEL_DATA, "LEVEL_DATA", K::String, true, Text("")},  // compressed level JSON; empty: the resource "DefaultLevel"
    {RemoteKey::OBJECT_POWER_DATA, "OBJECT_POWER_DATA", K::Json, true, None()},  // ObjectPowerData
    {RemoteKey::THROW_CONFIG, "THROW_CONFIG", K::DataManagerJson, true, None()},  // ThrowConfig
    {RemoteKey::TREASURE_HOOK_RATIO, "TREASURE_HOOK_RATIO", K::Unread, false, None()},
    {RemoteKey::SELL_INCOME_MULTIPLIER, "SELL_INCOME_MULTIPLIER", K::Float, true, Float(0.2f)},
    {RemoteKey::ACHIEVEMENT_ENABLE, "ACHIEVEMENT_ENABLE", K::Bool, true, Bool(true)},
    {RemoteKey::ACHIEVEMENT_DATA, "ACHIEVEMENT_DATA", K::DataManagerJson, true, None()},  // AchievementRemoteList
    {RemoteKey::CHEST_REWARD_PROBABILITY, "CHEST_REWARD_PROBABILITY", K::DataManagerJson, true, None()},  // ChestPrizeDataList
    {RemoteKey::REMOTE_ROPE_THROW_CONFIG, "REMOTE_ROPE_THROW_CONFIG", K::Unread, false, None()},
    {RemoteKey::REMOTE_LOOP_LEVEL_COUNT, "REMOTE_LOOP_LEVEL_COUNT", K::Float, true, Float(10.0f)},
    {RemoteKey::LEVEL_END_MONEY_DATA, "LEVEL_END_MONEY_DATA", K::DataManagerJson, true, None()},  // LevelEndMoney
    {RemoteKey::LEVEL_ORDER, "LEVEL_ORDER", K::String, true, None()},  // the level manager's configured order text DEFAULT_LEVEL_ORDER
    {RemoteKey::ENABLE_INTERSTITIALS, "ENABLE_INTERSTITIALS", K::Bool, false, Bool(true)},
    {RemoteKey::FIRST_INTERSTITIAL_LEVEL, "FIRST_INTERSTITIAL_LEVEL", K::Float, false, Float(0.0f)},
    {RemoteKey::FIRST_INTERSTITIAL_SECONDS, "FIRST_INTERSTITIAL_SECONDS", K::Float, false, Float(300.0f)},
    {RemoteKey::INTERSTITIAL_FREQUENCY_SECONDS, "INTERSTITIAL_FREQUENCY_SECONDS", K::Float, false, Float(90.0f)},
    {RemoteKey::FIRST_BANNER_LEVEL, "FIRST_BANNER_LEVEL", K::Float, false, Float(0.0f)},
    {RemoteKey::BANNER_IS_ACTIVE, "BANNER_IS_ACTIVE", K::Bool, false, Bool(true)},
    {RemoteKey::BANNER_LOAD_ON_INIT, "BANNER_LOAD_ON_INIT", K::Bool, true, Bool(true)},
    {RemoteKey::ENABLE_NO_ADS, "ENABLE_NO_ADS", K::Bool, true, Bool(true)},
    {RemoteKey::ATTRIBUTION_ENVIRONMENT, "ATTRIBUTION_ENVIRONMENT", K::Unread, false, None()},
    {RemoteKey::ATTRIBUTION_LOG_LEVEL, "ATTRIBUTION_LOG_LEVEL", K::Unread, false, None()},
    {RemoteKey::RATE_APP_LEVEL_IOS, "RATE_APP_LEVEL_IOS", K::Unread, false, None()},
    {RemoteKey::RATE_APP_LEVEL_DRD, "RATE_APP_LEVEL_DRD", K::Float, false, Float(5.0f)},
    {RemoteKey::ENABLE_RATE_APP, "ENABLE_RATE_APP", K::Bool, true, Bool(true)},
    {RemoteKey::CAMERA_SETTINGS, "CAMERA_SETTINGS", K::DataManagerJson, true, None()},  // CameraSettings
    {RemoteKey::PULL_MULTIPLIER, "PULL_MULTIPLIER", K::DataManagerJson, true, None()},  // MultiplierDataList
    {RemoteKey::MERGE_OFFER_LEVEL, "MERGE_OFFER_LEVEL", K::Float, true, None()},  // reader's setting
    {RemoteKey::MERGE_OFFER_REWARDS, "MERGE_OFFER_REWARDS", K::DataManagerJson, true, None()},  // MergeOfferRewardList
    {RemoteKey::INTER_ENABLED_CAMERA_LIST, "INTER_ENABLED_CAMERA_LIST", K::Unread, false, None()},
    {RemoteKey::LEVEL_END_OBJECT_LIST, "LEVEL_END_OBJECT_LIST", K::String, true, Text("9;10;11;55;13;41;43;15;1;2;17;3;16;54;40;17;39;35;33;38;36;32;57")},
    {RemoteKey::LEVEL_END_BEFORE_INTER, "LEVEL_END_BEFORE_INTER", K::Bool, false, Bool(true)},
    {RemoteKey::LEVEL_END_AFTER_INTER, "LEVEL_END_AFTER_INTER", K::Bool, false, Bool(true)},
    {RemoteKey::INTER_LOOP, "INTER_LOOP", K::Unread, false, None()},
    {RemoteKey::RANDOM_CONNECTION_POINT, "RANDOM_CONNECTION_POINT", K::Unread, false, None()},
    {RemoteKey::BUTTON_DELAY, "BUTTON_DELAY", K::Float, false, Float(2.0f)},
    {RemoteKey::IS_REWARDED_COOLDOWN_ENABLED, "IS_REWARDED_COOLDOWN_ENABLED", K::Bool, false, Bool(true)},
    {RemoteKey::REWARDED_INTER_COOLDOWN, "REWARDED_INTER_COOLDOWN", K::Float, true, Float(60.0f)},
    {RemoteKey::SUBMIT_LOGS, "SUBMIT_LOGS", K::Bool, true, Bool(true)},
    {RemoteKey::IGNORED_LOG_STRINGS, "IGNORED_LOG_STRINGS", K::String, true, Text("")},
    {RemoteKey::DYNAMIC_BAR_MULTIPLIERS, "DYNAMIC_BAR_MULTIPLIERS", K::String, true, Text("2;2;3;3;4")},
    {RemoteKey::CHALLENGE_DYNAMIC_BAR_MULTIPLIERS, "CHALLENGE_DYNAMIC_BAR_MULTIPLIERS", K::String, true, Text("1.2;1.2;1.5;1.5;2")},
    {RemoteKey::CAR_PARTICLE_ENABLE, "CAR_PARTICLE_ENABLE", K::Bool, true, Bool(false)},
    {RemoteKey::TREASURE_CLICK_TIME, "TREASURE_CLICK_TIME", K::Float, true, Float(0.005f)},
    {RemoteKey::GRID_ROW_LENGHT, "GRID_ROW_LENGHT", K::DataManagerJson, true, None()},  // RemoteGridData
    {RemoteKey::CASH_GRID_MONEY, "CASH_GRID_MONEY", K::DataManagerJson, true, None()},  // CashGridMoneyList
    {RemoteKey::TNT_POWER_MULTIPLIER, "TNT_POWER_MULTIPLIER", K::Float, true, Float(1.0f)},
    {RemoteKey::FIREWORK_POWER_MULTIPLIER, "FIREWORK_POWER_MULTIPLIER", K::Float, true, Float(1.0f)},
    {RemoteKey::LEVEL_INTER_DISPLAY_SETTINGS, "LEVEL_INTER_DISPLAY_SETTINGS", K::DataManagerJson, true, None()},  // LevelInterstitialDisplaySettings
    {RemoteKey::IS_TUTORIAL_POPUP_ENABLED, "IS_TUTORIAL_POPUP_ENABLED", K::Bool, true, Bool(true)},
    {RemoteKey::IS_PREF_CLEAN_UP_ENABLED, "IS_PREF_CLEAN_UP_ENABLED", K::Bool, true, Bool(false)},
    {RemoteKey::PREF_CLEAN_UP_VERSION, "PREF_CLEAN_UP_VERSION", K::String, true, Text("1.4")},
    {RemoteKey::QUALITY_RESOLUTION_DATA, "QUALITY_RESOLUTION_DATA", K::Json, true, None()},  // QualityResolutionData
    {RemoteKey::ENABLE_POPUP_TUTORIAL, "ENABLE_POPUP_TUTORIAL", K::Bool, true, Bool(true)},
    {RemoteKey::MERGE_TUTORIAL_LEVEL, "MERGE_TUTORIAL_LEVEL", K::Float, true, None()},  // reader's setting
    {RemoteKey::SHOW_TUTORIAL_LEVEL_GENERATE, "SHOW_TUTORIAL_LEVEL_GENERATE", K::Bool, true, Bool(true)},
    {RemoteKey::GOAL_POPUP_DURATION, "GOAL_POPUP_DURATION", K::Unread, false, None()},
    {RemoteKey::RENDER_INTERVAL, "RENDER_INTERVAL", K::Float, true, Float(2.0f)},
    {RemoteKey::GOAL_TRIGGER_COUNT, "GOAL_TRIGGER_COUNT", K::Float, true, Float(2.0f)},
    {RemoteKey::PUZZLE_WALL_HIT_COUNT, "PUZZLE_WALL_HIT_COUNT", K::Float, true, None()},  // reader's setting
    {RemoteKey::BUBBLE_OFFER_DATA, "BUBBLE_OFFER_DATA", K::DataManagerJson, true, None()},  // BubbleOfferData
    {RemoteKey::CHEST_USE_NORMALIZED_INPUT, "CHEST_USE_NORMALIZED_INPUT", K::Unread, false, None()},
    {RemoteKey::USE_NORMALIZED_INPUT, "USE_NORMALIZED_INPUT", K::Bool, true, Bool(true)},
    {RemoteKey::LEVEL_RETRY_PREEVENT_COUNT, "LEVEL_RETRY_PREEVENT_COUNT", K::Float, true, Float(2.0f)},
    {RemoteKey::BUYABLE_GRIDS_DATA, "BUYABLE_GRIDS_DATA", K::DataManagerJson, true, None()},  // BuyableGrids
    {RemoteKey::LOCKED_GRIDS_DATA, "LOCKED_GRIDS_DATA", K::DataManagerJson, true, None()},  // LockedGrids
    {RemoteKey::IAP_RESTORE_KEY, "IAP_RESTORE_KEY", K::String, true, Text("")},
    {RemoteKey::IAP_CONFIG, "IAP_CONFIG", K::DataManagerJson, true, None()},  // IAPProductList
    {RemoteKey::AD_BREAK_ENABLED, "AD_BREAK_ENABLED", K::Bool, true, Bool(false)},
    {RemoteKey::AD_BREAK_COIN_AMOUNT, "AD_BREAK_COIN_AMOUNT", K::Float, true, Float(1.0f)},
    {RemoteKey::ICE_HIT_CONSTANT, "ICE_HIT_CONSTANT", K::Float, true, Float(4.0f)},
    {RemoteKey::ICE_CHEST_DENOMINATOR, "ICE_CHEST_DENOMINATOR", K::Float, true, Float(4.0f)},
    {RemoteKey::SKIP_LEVEL_FAIL_COUNT, "SKIP_LEVEL_FAIL_COUNT", K::Float, true, Float(3.0f)},
    {RemoteKey::COIN_OFFER_DATA, "COIN_OFFER_DATA", K::DataManagerJson, true, None()},  // CoinOfferCanvasController.CoinOfferData
    {RemoteKey::IS_SHOP_ENABLED, "IS_SHOP_ENABLED", K::Bool, true, Bool(true)},
    {RemoteKey::SHOP_ENABLED_LEVEL, "SHOP_ENABLED_LEVEL", K::Float, true, Float(9.0f)},
    {RemoteKey::TWO_OBJECTIVE_LEVELS, "TWO_OBJECTIVE_LEVELS", K::String, true, Text("-101;-100;-99;-98;-97;-96;-95;-94;-93;-92;-91;-90")},
    {RemoteKey::SHOP_CAM_OFFSET, "SHOP_CAM_OFFSET", K::Float, true, Float(2.6f)},
    {RemoteKey::INCREMENTAL_VERSION, "INCREMENTAL_VERSION", K::Float, true, Float(0.0f)},
    {RemoteKey::INCREMENTAL_REWARDED_DATA, "INCREMENTAL_REWARDED_DATA", K::DataManagerJson, true, None()},  // IncrementalRewardedData
    {RemoteKey::TIER_DATA, "TIER_DATA", K::DataManagerJson, true, None()},  // TierDataList
    {RemoteKey::SHOP_REFRESH_DURATION, "SHOP_REFRESH_DURATION", K::Float, true, Float(59.0f)},
    {RemoteKey::THROW_MULTIPLIER, "THROW_MULTIPLIER", K::DataManagerJson, true, None()},  // MultiplierDataList
    {RemoteKey::PIGGY_BANK_TARGET_CHEST_COUNT, "PIGGY_BANK_TARGET_CHEST_COUNT", K::Float, true, Float(20.0f)},
    {RemoteKey::GRID_SPAWNING_VERSION, "GRID_SPAWNING_VERSION", K::Float, true, Float(1.0f)},
    {RemoteKey::SHOP_TUTORIAL_DELAY, "SHOP_TUTORIAL_DELAY", K::Float, true, Float(2.0f)},
    {RemoteKey::MAX_GRID_LEVEL, "MAX_GRID_LEVEL", K::Float, true, Float(5.0f)},
    {RemoteKey::SHREDDER_ACTIVE, "SHREDDER_ACTIVE", K::Bool, true, Bool(true)},
    {RemoteKey::PIGGY_BANK_TARGET_LEVEL, "PIGGY_BANK_TARGET_LEVEL", K::Float, true, Float(10.0f)},
    {RemoteKey::TUTORIAL_POPUP_BUTTON_DELAY, "TUTORIAL_POPUP_BUTTON_DELAY", K::Float, true, Float(2.0f)},
    {RemoteKey::ICE_TIP_INFINITE, "ICE_TIP_INFINITE", K::Bool, true, Bool(true)},
    {RemoteKey::NO_ADS_BUTTON_ENABLE_LEVEL, "NO_ADS_BUTTON_ENABLE_LEVEL", K::Float, true, Float(2.0f)},
    {RemoteKey::CHALLENGE_DATA, "CHALLENGE_DATA", K::DataManagerJson, true, None()},  // ChallengeLevelSerializableList
    {RemoteKey::IS_EXPORT_PREF, "IS_EXPORT_PREF", K::Bool, true, Bool(false)},
    {RemoteKey::IS_CHALLENGE_ENABLED, "IS_CHALLENGE_ENABLED", K::Bool, true, Bool(true)},
    {RemoteKey::LASER_CONFIG, "LASER_CONFIG", K::Json, true, None()},  // LaserBoosterConfig
    {RemoteKey::IS_EXPLOSION_ENABLED, "IS_EXPLOSION_ENABLED", K::Bool, true, Bool(true)},
    {RemoteKey::MANUEL_GARBAGE_COLLECTION, "MANUEL_GARBAGE_COLLECTION", K::Unread, false, None()},
    {RemoteKey::ROCKET_PARTICLE_ENABLE, "ROCKET_PARTICLE_ENABLE", K::Bool, true, Bool(true)},
    {RemoteKey::DAILY_REWARD_LIST, "DAILY_REWARD_LIST", K::String, true, Text("")},
    {RemoteKey::DAILY_REWARD_ACTIVE, "DAILY_REWARD_ACTIVE", K::Unread, false, None()},
    {RemoteKey::DAILY_REWARD_MODE, "DAILY_REWARD_MODE", K::Float, true, Float(0.0f)},
    {RemoteKey::BOT_DECISIONS, "BOT_DECISIONS", K::DataManagerJson, true, None()},  // BotDecisionSerializableArray
    {RemoteKey::IS_RACE_ENABLED, "IS_RACE_ENABLED", K::Bool, true, Bool(true)},
    {RemoteKey::RACE_DATA, "RACE_DATA", K::DataManagerJson, true, None()},  // RaceData
    {RemoteKey::BOSS_LEVELS, "BOSS_LEVELS", K::DataManagerJson, true, None()},  // BossLevels
    {RemoteKey::ACID_CONFIG, "ACID_CONFIG", K::Json, true, None()},  // AcidBarrelConfig
    {RemoteKey::TIP_UPGRADE_CONFIG, "TIP_UPGRADE_CONFIG", K::Json, true, None()},  // TipUpgradeConfig
}};
// clang-format on

constexpr bool RowsAreInValueOrder() {
    // Compares each row's position with its key's value. A row left out of the middle moves every
    // later row up by one, so row i would hold key i + 1 and the check fails there.
    for (int i = 0; i < kRemoteKeyCount; ++i)
        if (static_cast<int>(kTable[i].key) != i) return false;
    return true;
}
// Stops the build when a key is added, moved or removed in the enum without the same change in the
// table. Without it a lookup could quietly return a neighbour's row, with the wrong name, flag and
// default. Only the key column is compared, so the name text beside it has to be kept equal to the
// member name by hand.
static_assert(RowsAreInValueOrder(), "row i must hold the key of value i");

}  // namespace

// Takes any value, also one cast from an arbitrary int, and always returns a usable row.
// SOUND_ENABLE, for example, has the value 6 and gets kTable[6], the seventh row. A caller can
// tell an unknown key by its empty name.
const RemoteKeyInfo& GetRemoteKeyInfo(RemoteKey key) {
    // Static, because the function returns a reference to it. The row is Unread and has no
    // default, so the typed getters treat an unknown key like a row without a default. Its key
    // field is -1 and not the value that was asked for.
    static constexpr RemoteKeyInfo kUnknown{static_cast<RemoteKey>(-1), "", K::Unread, false, None()};
    // Converted to a signed int so that the test below can catch negative values as well as those
    // past the end; indexing the array does no range check itself.
    int i = static_cast<int>(key);
    return i >= 0 && i < kRemoteKeyCount ? kTable[i] : kUnknown;
}

// The rows come in enum order and include the K::Unread ones and those without a default, so a
// caller that walks them has to look at kind or fallback.type before reading a value. The span
// refers to the table itself and copies nothing.
std::span<const RemoteKeyInfo> AllRemoteKeys() { return kTable; }

// Gives the member name as the table spells it, in upper case, which suits log lines. The remote
// service's names start from RemoteBaseName instead.
std::string ToString(RemoteKey key) {
    const RemoteKeyInfo& info = GetRemoteKeyInfo(key);
    // An empty name means the key is not in the table, and its number is given instead. The number
    // comes from the argument, since the stand-by row holds -1 for every unknown key. The result
    // is therefore never empty: static_cast<RemoteKey>(-1) gives "-1".
    return *info.name ? info.name : std::to_string(static_cast<int>(key));
}

// The platform and version variants are formed by adding to this text: BUTTON_DELAY gives
// "button_delay", and its Android name is "button_delay_os_android". The table's spelling is thus
// part of what the remote service must send. LEVEL_RETRY_PREEVENT_COUNT is looked up as
// "level_retry_preevent_count", and respelling the row would leave values stored under the present
// name unread.
std::string RemoteBaseName(RemoteKey key) {
    // A copy, so the loop can change it in place without touching the table's text. For an unknown
    // key it holds digits and perhaps a minus sign, which the loop leaves alone.
    std::string name = ToString(key);
    // Member names are ASCII, so the invariant lower case is the ASCII one.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Only 'A' to 'Z' were moved, by the distance between the two cases: 'B' is 66, and 66 - 65 +
    // 97 is 98, which is 'b'. Underscores and digits are as before. The arithmetic does not depend
    // on the C locale, as std::tolower would, so a key has the same remote name on every device.
    return name;
}
