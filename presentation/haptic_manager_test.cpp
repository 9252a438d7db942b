#include "presentation/haptic_manager.h"

#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "foundation/settings_manager.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::PrefsStore::Instance().DeleteAll();
        VeskPrefAdapter::ForgetRegistry();
        SettingsManager::HapticOn = true;
        HapticManager::SetEnabled(true);
    }
};

// The settings set the haptics' switch at start and on every toggle, without an event.
TEST_F(HapticManagerTest, TheSettingsSwitchSilencesAndWakesTheHaptics) {
    SettingsManager::ActivateHaptic(false);
    EXPECT_FALSE(HapticManager::settingsEnabled());
    SettingsManager::ActivateHaptic(true);
    EXPECT_TRUE(HapticManager::settingsEnabled());

    engine::PrefsStore::Instance().SetInt(SettingsManager::Haptic, 0);
    SettingsManager::InitializeValue();
    EXPECT_FALSE(HapticManager::settingsEnabled()) << "the stored switch at start";
}

// SetEnabled moves the haptics' switch alone; the settings' own value stays.
TEST_F(HapticManagerTest, SetEnabledLeavesTheSettingsValue) {
    HapticManager::SetEnabled(false);
    EXPECT_FALSE(HapticManager::settingsEnabled());
    EXPECT_TRUE(SettingsManager::HapticOn);
    HapticManager::SetEnabled(true);
    EXPECT_TRUE(HapticManager::settingsEnabled());
}

}  // namespace
