/*
 * Checks the switches, their events, the mail escaping and the snapshot import against the real
 * preferences store. The state under test is static, so the fixture puts it back to its starting
 * values before and after each test. Tests that need another starting point set it themselves
 * after that.
 */
#include "foundation/settings_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs_store.h"
#include "engine/world.h"
#include "foundation/haptic_switch.h"
#include "foundation/vesk_compression.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

engine::PrefsStore& Store() { return engine::PrefsStore::Instance(); }

class SettingsManagerTest : public ::testing::Test {
protected:
    engine::World world;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Static state outlives a test: without this, a stored switch or a listener capturing a
    // finished test's locals would carry over into the next one.
    static void Reset() {
        Store().DeleteAll();
        VeskPrefAdapter::ForgetRegistry();
        SettingsManager::HapticOn = SettingsManager::SoundOn = SettingsManager::MusicOn = true;
        SettingsManager::OnSound.Clear();
        SettingsManager::OnMusic.Clear();
        HapticSwitch::settingsEnable = true;
    }
};

TEST_F(SettingsManagerTest, AFreshInstallHasEverySwitchOn) {
    // Starts from off, so that the true values below can only come from InitializeValue reading
    // absent keys.
    SettingsManager::HapticOn = SettingsManager::SoundOn = SettingsManager::MusicOn = false;
    HapticSwitch::settingsEnable = false;
    SettingsManager::InitializeValue();
    EXPECT_TRUE(SettingsManager::HapticOn);
    EXPECT_TRUE(SettingsManager::SoundOn);
    EXPECT_TRUE(SettingsManager::MusicOn);
    EXPECT_TRUE(HapticSwitch::settingsEnable);
    EXPECT_FALSE(Store().HasKey("Sound")) << "reading does not write";
}

TEST_F(SettingsManagerTest, OnlyAStoredOneReadsAsOn) {
    struct Case {
        int stored;
        bool on;
    };
    // 2 and -1 are there to catch a reader that takes any nonzero value as on.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        for (const char* key : {"Haptic", "Sound", "Music"}) Store().SetInt(key, c.stored);
        SettingsManager::InitializeValue();
        EXPECT_EQ(SettingsManager::HapticOn, c.on) << c.stored;
        EXPECT_EQ(SettingsManager::SoundOn, c.on) << c.stored;
        EXPECT_EQ(SettingsManager::MusicOn, c.on) << c.stored;
        EXPECT_EQ(HapticSwitch::settingsEnable, c.on) << c.stored;
    }
}

TEST_F(SettingsManagerTest, SwitchesStoreOneOrZero) {
    struct Case {
        const char* key;
        void (*activate)(bool);
        bool* value;
    };
    // One table drives the three switches through the same steps; each row ties a preference key
    // to its method and its field, so a method writing another switch's key or field fails.
    const Case cases[] = {
        {"Haptic", SettingsManager::ActivateHaptic, &SettingsManager::HapticOn},
        {"Sound", SettingsManager::ActivateSound, &SettingsManager::SoundOn},
        {"Music", SettingsManager::ActivateMusic, &SettingsManager::MusicOn},
    };
    for (const auto& c : cases) {
        c.activate(false);
        EXPECT_FALSE(*c.value) << c.key;
        // The default of -1 tells a stored 0 from a key that was not written.
        EXPECT_EQ(Store().GetInt(c.key, -1), 0) << c.key;
        c.activate(true);
        EXPECT_TRUE(*c.value) << c.key;
        EXPECT_EQ(Store().GetInt(c.key, -1), 1) << c.key;
    }
}

TEST_F(SettingsManagerTest, TheHapticSwitchReachesTheHapticsWithoutAnEvent) {
    int events = 0;
    auto s = SettingsManager::OnSound.Subscribe([&](bool) { ++events; });
    auto m = SettingsManager::OnMusic.Subscribe([&](bool) { ++events; });
    SettingsManager::ActivateHaptic(false);
    EXPECT_FALSE(HapticSwitch::settingsEnable);
    // The flag is already false here, so this shows that switching on reaches the haptics too.
    SettingsManager::ActivateHaptic(true);
    EXPECT_TRUE(HapticSwitch::settingsEnable);
    EXPECT_EQ(events, 0);
}

// The sound manager compares the new value with the old one while it handles the event.
TEST_F(SettingsManagerTest, ListenersSeeTheOldValueWhileTheEventRuns) {
    // What a listener finds at the moment of the event: its argument, the static field and the
    // stored preference, with -1 for no preference yet.
    struct Seen {
        bool arg;
        bool current;
        int stored;
    };
    std::vector<Seen> sound, music;
    auto s = SettingsManager::OnSound.Subscribe(
        [&](bool v) { sound.push_back({v, SettingsManager::SoundOn, Store().GetInt("Sound", -1)}); });
    auto m = SettingsManager::OnMusic.Subscribe(
        [&](bool v) { music.push_back({v, SettingsManager::MusicOn, Store().GetInt("Music", -1)}); });

    SettingsManager::ActivateSound(false);
    SettingsManager::ActivateSound(true);
    SettingsManager::ActivateMusic(false);

    ASSERT_EQ(sound.size(), 2u);
    EXPECT_FALSE(sound[0].arg);
    EXPECT_TRUE(sound[0].current);
    // The first change has stored nothing yet when its event runs.
    EXPECT_EQ(sound[0].stored, -1);
    EXPECT_TRUE(sound[1].arg);
    EXPECT_FALSE(sound[1].current);
    // The 0 of the first call is stored by now, the 1 of this call is not.
    EXPECT_EQ(sound[1].stored, 0);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_FALSE(music[0].arg);
    EXPECT_TRUE(music[0].current);
    EXPECT_EQ(music[0].stored, -1);
}

TEST_F(SettingsManagerTest, SubjectIsEscapedWithSpacesAsPercent20) {
    EXPECT_EQ(SettingsManager::Subject(), "Trevolk%20Feedback");
    // The plus must be escaped as well, or it could be read as a space; "é" is two bytes and gives
    // two escapes.
    EXPECT_EQ(SettingsManager::MyEscapeURL("a+b c&d/é"), "a%2Bb%20c%26d%2F%C3%A9");
}

TEST_F(SettingsManagerTest, SetUserDataImportsTheSnapshotAfterTheSeparator) {
    world.RegisterScene(0, [](engine::World&) {});
    // The values are written as text with a type beside them; the integer reads below show that
    // the import converts them.
    std::string doc = engine::ToJsonText(PrefKeyData{{{"level", "int", "21"}, {"Sound", "int", "0"}}});
    std::string packed = VeskCompression::Compress(doc);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"bare snapshot", packed},
        {"after the separator", "support note_seperator_" + packed},
        {"between two separators", "note_seperator_" + packed + "_seperator_trailer"},
    };
    for (const auto& c : cases) {
        // Empties the store for each case, so a level of 21 cannot be left over from the case
        // before.
        Reset();
        EXPECT_TRUE(SettingsManager::SetUserData(c.text)) << c.what;
        EXPECT_EQ(Store().GetInt("level"), 21) << c.what;
        // The default is the opposite of the expected value, so a switch that was not imported
        // fails here.
        EXPECT_EQ(Store().GetInt("Sound", 1), 0) << c.what;
    }
}

TEST_F(SettingsManagerTest, AnUnreadableSnapshotChangesNothing) {
    world.RegisterScene(0, [](engine::World&) {});
    Store().SetInt("level", 3);
    // Unpacks without trouble, so this text gets past the decompression and has to be refused by
    // the import as no preferences document.
    std::string notADocument = VeskCompression::Compress(std::string("hello"));
    for (const std::string& text : {std::string("not base64!"), "x_seperator_" + notADocument}) {
        std::string error;
        EXPECT_FALSE(SettingsManager::SetUserData(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(Store().GetInt("level"), 3) << text;
    }
    // Runs a frame first, so that a scene load put off until the next step would be counted too.
    world.Step(0.1f);
    EXPECT_EQ(world.sceneLoadCount(), 0);
}

}  // namespace
