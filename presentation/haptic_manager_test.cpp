/*
 * Checks the haptic manager from the outside, through what the recording device was asked to play,
 * what the error log caught and what the state dump lists. One fixture covers the link between the
 * settings and the haptic switch; the other steps a world by fixed frames so that the gate's clock
 * moves by known amounts. The switch, the gate, the remote values and the device's record are all
 * process-wide, so the fixtures put them back around each test, and loops inside a test reset what
 * they reuse.
 */
#include "presentation/haptic_manager.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/prefs_store.h"
#include "engine/state_dump.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/settings_manager.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

// Runs the same reset before and after each test, since the stored preferences and both switches
// outlive a single test. The settings' value and the haptics' own switch are two separate
// variables, so both are set back to on.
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

    // Written straight to the store, so the switch can only learn of it through InitializeValue.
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

// A world with a haptic manager, stepped in exact 0.05 s frames.
class HapticGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        HapticManager::SetEnabled(true);
        HapticManager::ResetGate();
        RecordingHapticDevice::Default().Clear();
    }
    void TearDown() override {
        // Remote values outlive the test's world, so they are cleared here or the next manager to
        // wake would read them.
        RemoteConfig::GetInstance().Clear();
        HapticManager::ResetGate();
    }
    // Wakes a manager under known remote values: it clears them all first, then sets only the
    // enable key if one is given, so with null the manager runs on its field defaults. The values
    // must be in place before the component is added, because Awake reads them once. A test that
    // needs other remote values can't use this, as the clearing would drop them.
    HapticManager* Make(engine::World& w, const char* remoteEnable = nullptr) {
        RemoteConfig::GetInstance().Clear();
        if (remoteEnable)
            RemoteConfig::GetInstance().SetValues({{"haptic_enable_v" + engine::Application::version(), remoteEnable}});
        auto* m = w.CreateGameObject("HapticManager")->AddComponent<HapticManager>();
        w.Step(kFrame);
        return m;
    }
    void Wait(engine::World& w, float seconds) {
        // The small slack keeps rounding in the float sum from adding a frame: 0.1 s takes two
        // frames and 0.25 s takes five.
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) w.Step(kFrame);
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& e : RecordingHapticDevice::Default().entries()) out.push_back(e.what);
        return out;
    }
    static constexpr float kFrame = 0.05f;
    engine::World world;
};

// One gate for every haptic: a preset within HapticDelay (0.2 s) of the last one is dropped;
// ContinuousMedium cuts in whatever the gate.
TEST_F(HapticGateTest, TheRateLimitDropsPresetsInsideTheDelay) {
    using Call = void (HapticManager::*)();
    // One row is a second haptic sent a given time after a light one, with everything the device
    // should have been asked to play by then.
    struct Case {
        const char* name;
        Call second;
        float after;
        std::vector<std::string> played;
    };
    // The light shuts the gate for 0.2 s, so calls at 0.1 and 0.15 s meet it shut and the one at
    // 0.25 s finds it open. The medium rumble gets its Stop entry because a fresh manager counts
    // the previous haptic as light.
    const Case cases[] = {
        {"a light 0.1 s later is dropped", &HapticManager::HapticLight, 0.1f, {"LightImpact"}},
        {"a medium 0.25 s later plays", &HapticManager::HapticMedium, 0.25f, {"LightImpact", "MediumImpact"}},
        {"a failure 0.15 s later is dropped", &HapticManager::HapticFailure, 0.15f, {"LightImpact"}},
        {"continuous medium cuts in (stopping the light)", &HapticManager::ContinuousMedium, 0.1f,
         {"LightImpact", "Stop", "Constant"}},
        {"continuous light waits for the gate", &HapticManager::ContinuousLight, 0.1f, {"LightImpact"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        // Each row has a new world and clock, so the gate times and the record of the row before
        // must go first.
        HapticManager::ResetGate();
        RecordingHapticDevice::Default().Clear();
        HapticManager* m = Make(w);
        engine::testing::LogCapture errors(engine::LogType::Error);
        m->HapticLight();
        Wait(w, c.after);
        (m->*c.second)();
        EXPECT_EQ(Played(), c.played);
        EXPECT_TRUE(errors.messages.empty()) << "the overuse log is off by default";
    }
}

TEST_F(HapticGateTest, ADroppedHapticIsLoggedOnlyWhenTheLogIsOn) {
    HapticManager* m = Make(world);
    m->DisableLog = false;
    engine::testing::LogCapture errors(engine::LogType::Error);
    m->HapticLight();
    // Sent in the same frame as the first, so it surely falls inside the delay and gives exactly
    // one message.
    m->HapticLight();
    EXPECT_EQ(errors.messages, std::vector<std::string>{HapticManager::OveruseLog});
}

TEST_F(HapticGateTest, TheRemoteOrPlayerSwitchOffSilencesEverything) {
    for (bool remoteOff : {true, false}) {
        SCOPED_TRACE(remoteOff ? "remote off" : "player's switch off");
        engine::World w;
        RecordingHapticDevice::Default().Clear();
        HapticManager* m = Make(w, remoteOff ? "false" : "true");
        // Exactly one switch is off per pass: with the remote off the player's is on, and the
        // other way round.
        HapticManager::SetEnabled(remoteOff);
        engine::testing::LogCapture errors(engine::LogType::Error);
        // With the log on, a light that slipped through would shut the gate and make the medium in
        // the same frame log an overuse, so the empty log is a second check on the silence.
        m->DisableLog = false;
        m->HapticLight();
        m->HapticMedium();
        m->ContinuousMedium();
        EXPECT_TRUE(Played().empty());
        EXPECT_TRUE(errors.messages.empty());
        // The switch is static, so the second pass must turn it back on for whatever runs next.
        HapticManager::SetEnabled(true);
    }
}

// The gate that a haptic shut opens on its own clock: destroying the manager that shut it
// (a scene reload) no longer leaves every later haptic dropped.
TEST_F(HapticGateTest, TheGateReopensAfterTheManagerThatShutItIsGone) {
    HapticManager* first = Make(world);
    first->HapticLight();
    EXPECT_FALSE(HapticManager::GateOpen());
    // Takes the manager away while its gate is still shut; the 0.25 s that follow outlast the 0.2
    // s delay with no manager to end it.
    world.Destroy(&first->gameObject());
    Wait(world, 0.25f);
    EXPECT_TRUE(HapticManager::GateOpen());
    HapticManager* second = Make(world);
    second->HapticMedium();
    EXPECT_EQ(Played(), (std::vector<std::string>{"LightImpact", "MediumImpact"}));
}

// A gate shut in one world does not hold in the next, whose clock starts again at zero.
TEST_F(HapticGateTest, ANewWorldsClockFindsTheGateOpen) {
    {
        engine::World old;
        // Puts the closing at about 5 s and the opening 0.2 s later. The next world's clock reads
        // close to zero, far below the opening time, so only the comparison with the closing time
        // lets its first light through.
        Wait(old, 5.f);
        HapticManager* m = Make(old);
        m->HapticLight();
        EXPECT_FALSE(HapticManager::GateOpen());
    }
    HapticManager* m = Make(world);
    m->HapticLight();
    EXPECT_EQ(Played(), (std::vector<std::string>{"LightImpact", "LightImpact"}));
}

TEST_F(HapticGateTest, RemoteTuningIsReadWhenWaking) {
    RemoteConfig::GetInstance().SetValues({{"haptic_delay_v" + engine::Application::version(), "0.5"},
                                           {"haptic_intensity_v" + engine::Application::version(), "0.8"}});
    // Built by hand, as Make would clear the remote values just set.
    auto* m = world.CreateGameObject("HapticManager")->AddComponent<HapticManager>();
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(m->gateDelay(), 0.5f);
    m->ContinuousLight();
    ASSERT_EQ(RecordingHapticDevice::Default().entries().size(), 1u);
    EXPECT_FLOAT_EQ(RecordingHapticDevice::Default().entries()[0].intensity, 0.8f);
    EXPECT_FLOAT_EQ(RecordingHapticDevice::Default().entries()[0].duration, 0.5f) << "the field's default";
    // 0.3 s is past the default 0.2 s delay but inside the remote 0.5 s, so the refused light
    // shows that the remote delay is the one in force.
    Wait(world, 0.3f);
    m->HapticLight();
    EXPECT_EQ(RecordingHapticDevice::Default().entries().size(), 1u) << "still inside the 0.5 s delay";
}

TEST_F(HapticGateTest, TheStateDumpListsWhatFired) {
    HapticManager* m = Make(world);
    m->HapticLight();
    // Dropped in the same frame as the first, which is why the dump holds two entries and not
    // three.
    m->HapticLight();
    Wait(world, 0.25f);
    m->HapticMedium();
    const auto dump = engine::StateDump::Collect()[HapticManager::DumpKey];
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[0]["haptic"], "HapticLight");
    EXPECT_EQ(dump[1]["haptic"], "HapticMedium");
    EXPECT_GT(dump[1]["frame"].get<int64_t>(), dump[0]["frame"].get<int64_t>());
}

// A long run keeps only the last KeptFired in "haptics", oldest first, while "hapticCounts"
// counts every haptic of the run; dropped ones count nowhere.
TEST_F(HapticGateTest, ALongRunKeepsTheLastHapticsAndCountsThemAll) {
    HapticManager* m = Make(world);
    m->HapticLight();
    // Comes to 775, enough to overflow the kept list about three times. With the light before and
    // the medium after, 777 haptics fire, and the last 256 are 255 rumbles and the closing medium.
    const int64_t rumbles = int64_t(HapticManager::KeptFired) * 3 + 7;
    for (int64_t i = 0; i < rumbles; ++i) {
        m->ContinuousMedium();  // cuts in whatever the gate
        // The rumble just before either found the gate shut and left it so, or found it open and
        // shut it, so this light is refused in every round.
        m->HapticLight();       // dropped: inside the delay
        world.Step(kFrame);
    }
    Wait(world, 0.25f);
    m->HapticMedium();
    const auto dump = engine::StateDump::Collect();
    const auto& haptics = dump[HapticManager::DumpKey];
    ASSERT_EQ(haptics.size(), HapticManager::KeptFired);
    EXPECT_EQ(m->fired().size(), HapticManager::KeptFired);
    EXPECT_EQ(haptics.back()["haptic"], "HapticMedium");
    EXPECT_EQ(haptics.front()["haptic"], "ContinuousMedium");
    EXPECT_EQ(dump[HapticManager::CountsDumpKey],
              nlohmann::ordered_json({{"ContinuousMedium", rumbles}, {"HapticLight", 1}, {"HapticMedium", 1}}));
    world.Destroy(&m->gameObject());
    // A frame runs after the destroy before the dump key is expected to be gone.
    world.Step(kFrame);
    EXPECT_FALSE(engine::StateDump::Has(HapticManager::CountsDumpKey));
}

}  // namespace
