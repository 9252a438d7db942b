/*
 * Checks the remote switches, the screen-shape test and the publisher keys, mostly through tables
 * of cases. The fixture starts each test with empty remote values, app version 1.0, Android, no
 * stored hook level and no kept play mode. Remote names in the tables therefore end in _v1.0 where
 * a switch is looked up by version. Rows of a table share one fixture, so the loops over remote
 * values clear them before each row.
 */
#include "foundation/game_constants.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "foundation/max_hook_level.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

class GameConstantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfig::GetInstance().Clear();
        engine::Application::SetVersion("1.0");
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        VeskPrefAdapter::DeleteKey(MaxHookLevel::PrefKey);
        // The kept mode lives in a function-level static, so without this the first test to ask
        // would fix the answer for later tests in the same process.
        GameConstants::ForgetShredderMode();
    }
    void TearDown() override {
        RemoteConfig::GetInstance().Clear();
        engine::Application::SetVersion("0.1.0");
        VeskPrefAdapter::DeleteKey(MaxHookLevel::PrefKey);
        GameConstants::ForgetShredderMode();
        // The tablet test leaves the screen at 0 x 0, its last row, and that size would otherwise
        // outlive the fixture.
        engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        engine::LaunchOptions::Reset();
    }
    static void Remote(const std::map<std::string, std::string>& values) {
        RemoteConfig::GetInstance().SetValues(values);
    }
};

TEST_F(GameConstantsTest, ShredderModeIsReadOnceAndKeptForTheRun) {
    Remote({{"shredder_active_v1.0", "false"}});
    EXPECT_FALSE(GameConstants::IsShredderMode());
    Remote({{"shredder_active_v1.0", "true"}});
    EXPECT_FALSE(GameConstants::IsShredderMode()) << "a value arriving later must not switch the mode mid-run";

    // Forgetting the kept value plays the part of a new run: the next call reads the remote true
    // that was ignored just before.
    GameConstants::ForgetShredderMode();
    EXPECT_TRUE(GameConstants::IsShredderMode());
}

TEST_F(GameConstantsTest, ShredderModeDefaultsOnAndIgnoresTheBareName) {
    Remote({{"shredder_active", "false"}});
    EXPECT_TRUE(GameConstants::IsShredderMode());
}

struct ShopCase {
    const char* why;
    std::map<std::string, std::string> remote;
    int maxLevel;  // 0: never stored
    bool enabled;
};

TEST_F(GameConstantsTest, ShopOpensAtTheRemoteLevel) {
    // The shop needs both its switch on and a threshold no higher than the top hook level. The
    // threshold is compared as a float, so 3.5 is reached at level 4 but not at 3. In the last row
    // a threshold named for v0.9 still counts in version 1.0: under the default of 9, level 1
    // would leave the shop closed.
    const ShopCase cases[] = {
        {"level 8 is below the default 9", {}, 8, false},
        {"level 9 reaches it", {}, 9, true},
        {"nothing spawned yet counts as level 1", {}, 0, false},
        {"remote level", {{"shop_enabled_level_v1.0", "4"}}, 4, true},
        {"a fractional remote level", {{"shop_enabled_level_v1.0", "3.5"}}, 4, true},
        {"remote level above the board", {{"shop_enabled_level_v1.0", "12"}}, 11, false},
        {"the bare name is not read", {{"shop_enabled_level", "2"}}, 3, false},
        {"switched off remotely", {{"is_shop_enabled_v1.0", "false"}}, 20, false},
        {"switched on remotely", {{"is_shop_enabled_v1.0", "true"}, {"shop_enabled_level_v0.9", "1"}}, 1, true},
    };
    for (auto& c : cases) {
        RemoteConfig::GetInstance().Clear();
        Remote(c.remote);
        // Storing 0 would still be a stored value; deleting the key is what exercises the
        // never-stored case, which counts as level 1.
        if (c.maxLevel > 0)
            VeskPrefAdapter::SetInt(MaxHookLevel::PrefKey, c.maxLevel);
        else
            VeskPrefAdapter::DeleteKey(MaxHookLevel::PrefKey);
        EXPECT_EQ(GameConstants::IsShopEnabled(), c.enabled) << c.why;
    }
}

struct ScreenCase {
    int width, height;
    bool tablet;
};

TEST_F(GameConstantsTest, TabletIsJudgedByTheLongSideInEitherOrientation) {
    // The long side over the short one must be strictly below 1.6: 2266 / 1488 is about 1.52 and
    // passes, while 2560 / 1600 is exactly 1.6 and does not. The 0 x 0 row is answered before any
    // division.
    const ScreenCase cases[] = {
        {1536, 2048, true},   // 4:3
        {2048, 1536, true},   // 4:3 landscape
        {1640, 2360, true},   // 1.44
        {1488, 2266, true},   // 1.52
        {2000, 3000, true},   // 3:2
        {1000, 1000, true},   // square
        {1600, 2560, false},  // 16:10
        {1080, 1920, false},  // 16:9
        {1920, 1080, false},  // 16:9 landscape
        {1080, 2400, false},  // 20:9
        {0, 0, false},
    };
    for (auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(GameConstants::IsIpad(), c.tablet) << c.width << "x" << c.height;
    }
}

struct SwitchCase {
    const char* what;
    std::function<float()> read;
    std::map<std::string, std::string> remote;
    float expected;
};

TEST_F(GameConstantsTest, RemoteSwitches) {
    // Turns the bool into 1 or 0 so that this switch fits the table's float reader.
    auto noAds = [] { return GameConstants::IsNoAds() ? 1.f : 0.f; };
    // Lookup differs by switch. The button delay answers to its bare name and ignores a versioned
    // one, while the multipliers are found under versioned names. The firework's Android variant,
    // 3, beats the plain 2 because the fixture runs as Android.
    const SwitchCase cases[] = {
        {"button delay default", GameConstants::GetButtonDelay, {}, 2.f},
        {"button delay by its bare name", GameConstants::GetButtonDelay, {{"button_delay", "3.5"}}, 3.5f},
        {"button delay ignores version names", GameConstants::GetButtonDelay, {{"button_delay_v1.0", "5"}}, 2.f},
        {"TNT default", GameConstants::GetTNTPowerMultiplier, {}, 1.f},
        {"TNT versioned", GameConstants::GetTNTPowerMultiplier, {{"tnt_power_multiplier_v1.0", "1.5"}}, 1.5f},
        {"firework default", GameConstants::GetFireworkPowerMultiplier, {}, 1.f},
        {"firework platform variant",
         GameConstants::GetFireworkPowerMultiplier,
         {{"firework_power_multiplier_v1.0", "2"}, {"firework_power_multiplier_v1.0_os_android", "3"}},
         3.f},
        {"no-ads offer default on", noAds, {}, 1.f},
        {"no-ads offer off", noAds, {{"enable_no_ads_v1.0", "false"}}, 0.f},
    };
    for (auto& c : cases) {
        RemoteConfig::GetInstance().Clear();
        Remote(c.remote);
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
}

TEST_F(GameConstantsTest, PublisherKeysComeFromTheSdkSettingsAndAreNeverLogged) {
    // The process id keeps test processes that run at the same time from sharing, and deleting,
    // one directory.
    auto dir = std::filesystem::temp_directory_path() / ("throwline_game_constants_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"game_id":"gid-123","game_secret":"shh-456"})";
    engine::LaunchOptions options;
    options.dataDir = dir.string();
    engine::LaunchOptions::Set(options);
    std::vector<std::string> lines;
    int listener = engine::Log::AddListener([&](const engine::LogEntry& e) { lines.push_back(e.message); });

    // The settings file has to exist until this call returns, because the keys are read from the
    // data directory on request.
    auto keys = GameConstants::GetDrovmarkKeys();
    GameConstants::GetLegacyAdSdkKey();
    GameConstants::GetAttributionAppToken();

    // The listener appends to a local vector by reference, so it must be removed before that
    // vector goes out of scope.
    engine::Log::RemoveListener(listener);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(keys, (std::map<std::string, std::string>{{"gameId", "gid-123"}, {"gameSecret", "shh-456"}}));
    for (auto& line : lines) EXPECT_EQ(line.find("shh-456"), std::string::npos) << line;
}

TEST_F(GameConstantsTest, BuiltInPublisherKeysAreEmpty) {
    auto dir = std::filesystem::temp_directory_path() / ("throwline_game_constants_empty_" + std::to_string(getpid()));
    // The directory gets no settings.json, which makes this the unset case: both map keys must
    // still be present.
    std::filesystem::create_directories(dir);
    engine::LaunchOptions options;
    options.dataDir = dir.string();
    engine::LaunchOptions::Set(options);
    auto keys = GameConstants::GetDrovmarkKeys();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(keys, (std::map<std::string, std::string>{{"gameId", ""}, {"gameSecret", ""}}));
}

}  // namespace
