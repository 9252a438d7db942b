/*
 * Checks the interstitial rules in two tables and two reads of remote configuration. The tables
 * write settings straight into the controller and so need no configuration, while the read tests
 * go through Init on the SDK fixture. Each case gets a fresh controller, so no case can lean on an
 * earlier one.
 */
#include "monetization/interstitial_display_controller.h"

#include <gtest/gtest.h>

#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

using Settings = LevelInterstitialDisplaySettings;

// Fills the record by position, so the argument order must follow the field order of the settings
// struct. The trailing defaults of -1 leave those rules off, which lets a case name only what it
// tests.
Settings With(int n, int s, int showLevel = -1, int seasonStart = -1, int cooldown = -1, int failFrequency = -1) {
    return Settings{n, s, showLevel, seasonStart, cooldown, failFrequency};
}

TEST(InterstitialDisplayControllerTest, IsActiveWhenAnyRuleIsSet) {
    struct Case {
        const char* name;
        Settings settings;
        bool active;
    };
    // The pairs mark the edges: interShowLevel is on at 5 but off at 0, while failFrequency is
    // already on at 0. A frequency of 3 counts with a start of 0 and not with -1.
    const Case cases[] = {
        {"defaults", Settings{}, false},
        {"only a cool-down", With(0, -1, -1, -1, 30), false},
        {"interShowLevel", With(0, -1, 5), true},
        {"interShowLevel 0", With(0, -1, 0), false},
        {"season start", With(0, -1, -1, 2), true},
        {"frequency with a start", With(3, 0), true},
        {"frequency without a start", With(3, -1), false},
        {"fail frequency 0", With(0, -1, -1, -1, -1, 0), true},
    };
    for (const Case& c : cases) {
        InterstitialDisplayController controller;
        controller.levelInterstitial = c.settings;
        EXPECT_EQ(controller.IsActive(), c.active) << c.name;
    }
}

// The won (W) and lost (F) counters of the run against each rule; the last ad lies 100 s
// back unless a case says otherwise.
TEST(InterstitialDisplayControllerTest, AnswersByWonAndLostLevels) {
    struct Case {
        const char* name;
        Settings settings;
        int level, won, lost;
        bool show;
        // Comes last with a default, so only the cool-down cases have to give it; 100 seconds is
        // longer than the 30 used there.
        double sinceLastAd = 100;
    };
    // The cases with n 0 and s 4 show the zero frequency: only W 4 gives 4 - 4 = 0, the sole
    // multiple of 0, so 5 and 8 wins are refused. In the huge offset case the threshold is 3 +
    // 2147483647, which fits only in 64 bits; in 32 it would overflow.
    const Case cases[] = {
        {"n 3: W 3", With(3, -1), 10, 3, 0, true},
        {"n 3: W 6", With(3, -1), 10, 6, 0, true},
        {"n 3: W 4", With(3, -1), 10, 4, 0, false},
        {"n 3: W 0", With(3, -1), 10, 0, 0, false},
        {"n 3 s 2: W 5", With(3, 2), 10, 5, 0, true},
        {"n 3 s 2: W 8", With(3, 2), 10, 8, 0, true},
        {"n 3 s 2: W 3", With(3, 2), 10, 3, 0, false},
        {"n 3 s 2: W 2", With(3, 2), 10, 2, 0, false},
        {"n 0 s 4: W 4", With(0, 4), 10, 4, 0, true},
        {"n 0 s 4: W 5", With(0, 4), 10, 5, 0, false},
        {"n 0 s 4: W 8", With(0, 4), 10, 8, 0, false},
        {"only interShowLevel: never", With(0, -1, 5), 9, 3, 0, false},
        {"below interShowLevel", With(1, -1, 5), 4, 3, 0, false},
        {"at interShowLevel", With(1, -1, 5), 5, 3, 0, true},
        {"season start not reached", With(1, -1, -1, 4), 10, 3, 0, false},
        {"season start reached", With(1, -1, -1, 4), 10, 4, 0, true},
        {"in the cool-down", With(1, -1, -1, -1, 30), 10, 3, 0, false, 29},
        {"past the cool-down", With(1, -1, -1, -1, 30), 10, 3, 0, true, 31},
        {"cool-down 0, ad just before", With(1, -1, -1, -1, 0), 10, 3, 0, true, 0.01},
        {"fail 2: F 2", With(-1, -1, -1, -1, -1, 2), 10, 0, 2, true},
        {"fail 2: F 3", With(-1, -1, -1, -1, -1, 2), 10, 0, 3, false},
        {"fail 2: F 4", With(-1, -1, -1, -1, -1, 2), 10, 0, 4, true},
        {"fail 1: the first loss", With(-1, -1, -1, -1, -1, 1), 1, 0, 1, true},
        {"fail 1: no loss", With(-1, -1, -1, -1, -1, 1), 1, 0, 0, false},
        {"fail 0: F 2", With(-1, -1, -1, -1, -1, 0), 10, 0, 2, false},
        {"frequency misses, fail matches", With(3, -1, -1, -1, -1, 2), 10, 4, 2, true},
        {"huge start offset", With(3, 2147483647), 10, 5, 0, false},
    };
    for (const Case& c : cases) {
        InterstitialDisplayController controller;
        controller.levelInterstitial = c.settings;
        const double now = 1000;
        // The clock is a plain argument, so the last ad is placed by subtraction: 29 seconds back
        // means 971 against 1000, and 971 + 30 = 1001 is still ahead of now.
        EXPECT_EQ(controller.ShouldDisplayInterstitialDueLevel(now - c.sinceLastAd, now, {c.level, c.won, c.lost}),
                  c.show)
            << c.name;
    }
}

class InterstitialSettingsReadTest : public SdkTest {};

TEST_F(InterstitialSettingsReadTest, ReadsTheRemoteRecordKeepingDefaultsForMissingFields) {
    // The key carries a version suffix, and the two fields given are enough for an active record:
    // failFrequency alone switches the rules on.
    RemoteConfig::GetInstance().SetValues({{"level_inter_display_settings_v1.2.3", R"({"levelFrequency": 2, "failFrequency": 3})"}});
    InterstitialDisplayController controller;
    controller.Init();
    EXPECT_EQ(controller.levelInterstitial.levelFrequency, 2);
    EXPECT_EQ(controller.levelInterstitial.failFrequency, 3);
    EXPECT_EQ(controller.levelInterstitial.levelStartLevelFrequency, -1);
    EXPECT_EQ(controller.levelInterstitial.cooldownTime, -1);
    EXPECT_TRUE(controller.IsActive());
}

TEST_F(InterstitialSettingsReadTest, AnUnreadableRecordLeavesTheRulesOff) {
    // A string where a number belongs makes the record unreadable, and Init must then leave
    // settings that count as inactive.
    RemoteConfig::GetInstance().SetValues({{"level_inter_display_settings_v1.2.3", R"({"levelFrequency": "often"})"}});
    InterstitialDisplayController controller;
    controller.Init();
    EXPECT_FALSE(controller.IsActive());
}

}  // namespace
