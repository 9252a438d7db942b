#pragma once
// Every remote tunable of the game, by the name the remote service knows it under: the
// member name lower-cased (SOUND_ENABLE -> "sound_enable"), with optional per-version and
// per-platform variants that RemoteConfigUtility resolves. The values 0..123 are fixed:
// tools and stored data refer to keys by number.
#include <span>
#include <string>

enum class RemoteKey {
    DEV_CONSOLE_ENABLED = 0,
    DEV_CONSOLE_ENABLED_IDFA_LIST = 1,
    IS_UI_SYSTEM_ENABLED = 2,
    DISABLED_UI_LIST = 3,
    GRID_OBJECT_DATAS = 4,
    INCREMENTAL_DATAS = 5,
    SOUND_ENABLE = 6,
    HAPTIC_ENABLE = 7,
    HAPTIC_INTENSITY = 8,
    HAPTIC_SHARPNESS = 9,
    HAPTIC_DURATION = 10,
    HAPTIC_DELAY = 11,
    SETTINGS_ENABLED = 12,
    FIRST_TUTORIAL_TIME = 13,
    AFK_TUTORIAL_TIME = 14,
    IS_TUTORIAL_ACTIVE = 15,
    LEVEL_DATA = 16,
    OBJECT_POWER_DATA = 17,
    THROW_CONFIG = 18,
    TREASURE_HOOK_RATIO = 19,
    SELL_INCOME_MULTIPLIER = 20,
    ACHIEVEMENT_ENABLE = 21,
    ACHIEVEMENT_DATA = 22,
    CHEST_REWARD_PROBABILITY = 23,
    REMOTE_ROPE_THROW_CONFIG = 24,
    REMOTE_LOOP_LEVEL_COUNT = 25,
    LEVEL_END_MONEY_DATA = 26,
    LEVEL_ORDER = 27,
    ENABLE_INTERSTITIALS = 28,
    FIRST_INTERSTITIAL_LEVEL = 29,
    FIRST_INTERSTITIAL_SECONDS = 30,
    INTERSTITIAL_FREQUENCY_SECONDS = 31,
    FIRST_BANNER_LEVEL = 32,
    BANNER_IS_ACTIVE = 33,
    BANNER_LOAD_ON_INIT = 34,
    ENABLE_NO_ADS = 35,
    ATTRIBUTION_ENVIRONMENT = 36,
    ATTRIBUTION_LOG_LEVEL = 37,
    RATE_APP_LEVEL_IOS = 38,
    RATE_APP_LEVEL_DRD = 39,
    ENABLE_RATE_APP = 40,
    CAMERA_SETTINGS = 41,
    PULL_MULTIPLIER = 42,
    MERGE_OFFER_LEVEL = 43,
    MERGE_OFFER_REWARDS = 44,
    INTER_ENABLED_CAMERA_LIST = 45,
    LEVEL_END_OBJECT_LIST = 46,
    LEVEL_END_BEFORE_INTER = 47,
    LEVEL_END_AFTER_INTER = 48,
    INTER_LOOP = 49,
    RANDOM_CONNECTION_POINT = 50,
    BUTTON_DELAY = 51,
    IS_REWARDED_COOLDOWN_ENABLED = 52,
    REWARDED_INTER_COOLDOWN = 53,
    SUBMIT_LOGS = 54,
    IGNORED_LOG_STRINGS = 55,
    DYNAMIC_BAR_MULTIPLIERS = 56,
    CHALLENGE_DYNAMIC_BAR_MULTIPLIERS = 57,
    CAR_PARTICLE_ENABLE = 58,
    TREASURE_CLICK_TIME = 59,
    GRID_ROW_LENGHT = 60,
    CASH_GRID_MONEY = 61,
    TNT_POWER_MULTIPLIER = 62,
    FIREWORK_POWER_MULTIPLIER = 63,
    LEVEL_INTER_DISPLAY_SETTINGS = 64,
    IS_TUTORIAL_POPUP_ENABLED = 65,
    IS_PREF_CLEAN_UP_ENABLED = 66,
    PREF_CLEAN_UP_VERSION = 67,
    QUALITY_RESOLUTION_DATA = 68,
    ENABLE_POPUP_TUTORIAL = 69,
    MERGE_TUTORIAL_LEVEL = 70,
    SHOW_TUTORIAL_LEVEL_GENERATE = 71,
    GOAL_POPUP_DURATION = 72,
    RENDER_INTERVAL = 73,
    GOAL_TRIGGER_COUNT = 74,
    PUZZLE_WALL_HIT_COUNT = 75,
    BUBBLE_OFFER_DATA = 76,
    CHEST_USE_NORMALIZED_INPUT = 77,
    USE_NORMALIZED_INPUT = 78,
    LEVEL_RETRY_PREEVENT_COUNT = 79,
    BUYABLE_GRIDS_DATA = 80,
    LOCKED_GRIDS_DATA = 81,
    IAP_RESTORE_KEY = 82,
    IAP_CONFIG = 83,
    AD_BREAK_ENABLED = 84,
    AD_BREAK_COIN_AMOUNT = 85,
    ICE_HIT_CONSTANT = 86,
    ICE_CHEST_DENOMINATOR = 87,
    SKIP_LEVEL_FAIL_COUNT = 88,
    COIN_OFFER_DATA = 89,
    IS_SHOP_ENABLED = 90,
    SHOP_ENABLED_LEVEL = 91,
    TWO_OBJECTIVE_LEVELS = 92,
    SHOP_CAM_OFFSET = 93,
    INCREMENTAL_VERSION = 94,
    INCREMENTAL_REWARDED_DATA = 95,
    TIER_DATA = 96,
    SHOP_REFRESH_DURATION = 97,
    THROW_MULTIPLIER = 98,
    PIGGY_BANK_TARGET_CHEST_COUNT = 99,
    GRID_SPAWNING_VERSION = 100,
    SHOP_TUTORIAL_DELAY = 101,
    MAX_GRID_LEVEL = 102,
    SHREDDER_ACTIVE = 103,
    PIGGY_BANK_TARGET_LEVEL = 104,
    TUTORIAL_POPUP_BUTTON_DELAY = 105,
    ICE_TIP_INFINITE = 106,
    NO_ADS_BUTTON_ENABLE_LEVEL = 107,
    CHALLENGE_DATA = 108,
    IS_EXPORT_PREF = 109,
    IS_CHALLENGE_ENABLED = 110,
    LASER_CONFIG = 111,
    IS_EXPLOSION_ENABLED = 112,
    MANUEL_GARBAGE_COLLECTION = 113,
    ROCKET_PARTICLE_ENABLE = 114,
    DAILY_REWARD_LIST = 115,
    DAILY_REWARD_ACTIVE = 116,
    DAILY_REWARD_MODE = 117,
    BOT_DECISIONS = 118,
    IS_RACE_ENABLED = 119,
    RACE_DATA = 120,
    BOSS_LEVELS = 121,
    ACID_CONFIG = 122,
    TIP_UPGRADE_CONFIG = 123,
};

inline constexpr int kRemoteKeyCount = 124;

// How a key's value is read.
enum class RemoteKeyKind {
    Bool,
    Float,  // counts and levels too; their readers truncate
    String,
    Json,             // a JSON record the reader parses itself, with its own default
    DataManagerJson,  // a JSON table through DataManager; the default is the resource named as the member
    Unread,           // declared, never read
};

// The value a reader falls back to when the remote name is absent or unusable.
struct RemoteDefault {
    enum class Type { None, Bool, Float, Text };
    Type type = Type::None;  // None: the reader's own setting, a resource, or no reader
    bool boolValue = false;
    float floatValue = 0.f;
    const char* textValue = "";
};

struct RemoteKeyInfo {
    RemoteKey key;
    const char* name;  // the member name, upper case as declared
    RemoteKeyKind kind;
    bool versioned;  // read through the "_v" + version names only
    RemoteDefault fallback;
};

// The member name ("BOSS_LEVELS"), also the name of a JSON table's fallback resource; a
// value outside the enum gives its number.
std::string ToString(RemoteKey key);
// The remote base name: the member name in lower case ("boss_levels").
std::string RemoteBaseName(RemoteKey key);
// The key's row of the table; a value outside 0..123 gets an unnamed, unread row.
const RemoteKeyInfo& GetRemoteKeyInfo(RemoteKey key);
// All rows, in value order.
std::span<const RemoteKeyInfo> AllRemoteKeys();
