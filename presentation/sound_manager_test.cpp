/*
 * Runs a real SoundManager in a world of its own and reads the result from three places: the
 * process-wide recording audio backend, the manager's own lists, and the state dump. Tests build
 * the manager through Make, which puts the remote switch in place before the component wakes, and
 * then set the player's switches and ask for plays. Remote config, the two switches and the
 * backend are static state that outlives a test, so SetUp and TearDown put them back.
 */
#include "presentation/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/resources.h"
#include "engine/state_dump.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "foundation/settings_manager.h"
#include "foundation/sdk/remote_config.h"

namespace {

using Type = SoundManager::AudioType;

// The world is a member, so a manager left alive by a test goes with the fixture. Only tests that
// look at what remains afterwards, or that need several managers in turn, call Drop.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsManager::SoundOn = SettingsManager::MusicOn = true;
        engine::RecordingAudioBackend::Default().Clear();
    }
    void TearDown() override {
        RemoteConfig::GetInstance().Clear();
        SettingsManager::SoundOn = SettingsManager::MusicOn = true;
    }
    // The manager wakes with the remote switch as given.
    SoundManager* Make(bool soundEnable) {
        // One test may call Make several times, so the value of the previous call is cleared
        // first. The key ends in the running application's version, which keeps the tests
        // independent of the version number.
        RemoteConfig::GetInstance().Clear();
        RemoteConfig::GetInstance().SetValues(
            {{"sound_enable_v" + engine::Application::version(), soundEnable ? "true" : "false"}});
        // Must come after SetValues: the manager takes the remote switch when it wakes, so a value
        // set later would come too late for this instance.
        auto* manager = world.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        world.Step(0.02f);
        return manager;
    }
    // The step after Destroy lets the removal take effect, so that the manager's dump sections are
    // gone when a test asks for them. The pointer must not be used afterwards.
    void Drop(SoundManager* manager) {
        world.Destroy(&manager->gameObject());
        world.Step(0.02f);
    }
    // Plays recorded since the last Clear, oldest first. The backend's list is read directly, so
    // an index taken early in a test still means the same play after more sounds.
    static const std::vector<engine::RecordingAudioBackend::Entry>& Plays() {
        return engine::RecordingAudioBackend::Default().plays();
    }

    engine::World world;
};

// The three gates: the remote switch and the type gate hold for PlaySound only; the lookup
// gate (the entry's own switch) holds for every variant.
TEST_F(SoundManagerTest, GatesDecideWhatPlays) {
    struct Case {
        const char* name;
        bool remote, soundOn, musicOn;
        Type type;
        int variant;  // 0 PlaySound, 1 with pitch 1.2, 2 with volume 0.3
        bool plays;
    };
    // Rows are meant to be read in pairs. Row two shows the pitch variant playing with the remote
    // switch off; row four differs only in soundOn, so its silence can come from the sound switch
    // alone.
    const Case cases[] = {
        {"remote off silences PlaySound", false, true, true, Type::Button, 0, false},
        {"the pitch variant skips the remote switch", false, true, true, Type::Button, 1, true},
        {"the volume variant skips the remote switch", false, true, true, Type::Button, 2, true},
        {"the pitch variant keeps the lookup gate", false, false, true, Type::Button, 1, false},
        {"sound switch off", true, false, true, Type::Button, 0, false},
        {"music switch off", true, true, false, Type::InGameMusic, 0, false},
        {"music plays with the sound switch off", true, false, true, Type::InGameMusic, 0, true},
        {"all open", true, true, true, Type::WinSound, 0, true},
        {"clap follows the sound switch", true, false, true, Type::Clap, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundManager* manager = Make(c.remote);
        // Set after Make, so the manager wakes with both switches on in every row and must notice
        // the change at the play call itself.
        SettingsManager::SoundOn = c.soundOn;
        SettingsManager::MusicOn = c.musicOn;
        // Drops whatever waking may have recorded; the counts below are then 0 or 1 for this row
        // alone.
        engine::RecordingAudioBackend::Default().Clear();
        if (c.variant == 0) manager->PlaySound(c.type);
        if (c.variant == 1) manager->PlaySound(c.type, 1.2f);
        if (c.variant == 2) manager->PlaySoundWithVolume(c.type, 0.3f);
        // An assertion rather than an expectation, because the pitch and volume checks below index
        // Plays()[0].
        ASSERT_EQ(Plays().size(), c.plays ? 1u : 0u);
        EXPECT_EQ(manager->played().size(), c.plays ? 1u : 0u);
        if (c.plays && c.variant == 1) {
            EXPECT_FLOAT_EQ(Plays()[0].pitch, 1.2f);
        }
        if (c.plays && c.variant == 2) {
            EXPECT_FLOAT_EQ(Plays()[0].volume, 0.3f);
        }
        // The manager goes before the next row makes another, and the switches return to on so
        // that the next one wakes under the same conditions.
        Drop(manager);
        SettingsManager::SoundOn = SettingsManager::MusicOn = true;
    }
}

// A type that plays again takes its own source (restarting it); another type takes a free
// source; when every source plays a new one is made, and the list only grows.
TEST_F(SoundManagerTest, SourcesAreReusedByClipAndGrowWhenAllPlay) {
    SoundManager* manager = Make(true);
    ASSERT_EQ(manager->audioSources().size(), size_t(SoundManager::InitialSources));
    // Play 0 is the music, plays 1 and 2 are the clicks. No step runs between them, so the music
    // and the first click still hold their sources when the second click arrives.
    manager->PlaySound(Type::InGameMusic);
    manager->PlaySound(Type::Button);
    manager->PlaySound(Type::Button);
    ASSERT_EQ(Plays().size(), 3u);
    EXPECT_EQ(Plays()[1].source, Plays()[2].source) << "the second click restarts the first one's source";
    EXPECT_NE(Plays()[0].source, Plays()[1].source);
    EXPECT_EQ(manager->audioSources().size(), 2u);

    manager->PlaySound(Type::WinSound);
    EXPECT_EQ(manager->audioSources().size(), 3u) << "both sources play: a third is made";
    // Sources are numbered from 0 in their names, so the third one ends in 2.
    EXPECT_EQ(Plays().back().source, "AudioSource2");

    // 100 steps of 0.02 s are 2 s, which has to be longer than the button and win clips.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);  // the short sounds end; the loop plays on
    manager->PlaySound(Type::Button);
    EXPECT_EQ(Plays().back().source, Plays()[1].source) << "found again by its clip";
    EXPECT_TRUE(manager->audioSources()[0]->isPlaying()) << "the music loops";
    EXPECT_EQ(manager->audioSources().size(), 3u);
}

// Switching sound or music off stops the current music type's loop and nothing else.
TEST_F(SoundManagerTest, ASwitchTurnedOffStopsTheMusicLoopOnly) {
    SoundManager* manager = Make(true);
    // The current music type starts as MainIntroMusic. Naming InGameMusic first makes
    // PlayIngameMusic, and later the switch, act on the loop this test watches.
    manager->UpdateInGameMusic(Type::InGameMusic);
    manager->PlayIngameMusic();
    manager->PlaySound(Type::WinSound);
    // The music is played first and gets source 0; the win sound finds that one busy and gets
    // source 1. The two indexes depend on this order of calls.
    engine::AudioSource* music = manager->audioSources()[0].get();
    engine::AudioSource* chime = manager->audioSources()[1].get();
    ASSERT_TRUE(music->isPlaying());
    ASSERT_TRUE(chime->isPlaying());
    // Stopping has to happen inside this call, as no step or play follows before the checks. The
    // music stops although it is the sound switch that changes, while the chime, itself a sound,
    // plays to its end.
    SettingsManager::ActivateSound(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(chime->isPlaying());
    SettingsManager::ActivateSound(true);
    EXPECT_FALSE(music->isPlaying()) << "turning it on starts nothing";
}

// Playing and stopping both look the type up in the sound list, so both report the gap, once per
// call.
TEST_F(SoundManagerTest, ATypeWithoutAnEntryLogsAndPlaysNothing) {
    SoundManager* manager = Make(true);
    SoundList list = SoundList::Default();
    // The list is a copy, so erasing from it leaves the default list whole for other tests. The
    // test relies on Button being the first entry.
    list.SoundsList.erase(list.SoundsList.begin());  // no Button
    manager->SetSoundList(list);
    // Capturing starts after Make, so errors logged while the manager wakes would not be counted.
    engine::testing::LogCapture errors(engine::LogType::Error);
    manager->PlaySound(Type::Button);
    manager->StopSound(Type::Button);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"There is no SO for this Type of Audio",
                                                         "There is no SO for this Type of Audio"}));
    EXPECT_TRUE(Plays().empty());
}

// The clips come from the shipped WAV files, with samples for the window's mixer.
TEST_F(SoundManagerTest, ClipsAreLoadedFromTheResources) {
    SoundManager* manager = Make(true);
    manager->PlaySound(Type::Button);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "Sounds/button.wav");
    const engine::AudioClip* clip = engine::AudioClip::Find("Sounds/button.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->sampleRate(), 0);
    // The length in seconds is the sample count over the rate: 22050 samples at a rate of 44100
    // would be 0.5 s. This ties the length to the samples really loaded.
    EXPECT_NEAR(clip->length(), float(clip->samples()->size()) / float(clip->sampleRate()), 1e-4f);
}

// The second click is stopped by the player's switch, so it must leave no trace in the dump. The
// section itself must disappear with the manager.
TEST_F(SoundManagerTest, TheStateDumpListsWhatPlayed) {
    SoundManager* manager = Make(true);
    manager->PlayButtonSound();
    SettingsManager::SoundOn = false;
    manager->PlayButtonSound();
    const auto dump = engine::StateDump::Collect()[SoundManager::DumpKey];
    ASSERT_EQ(dump.size(), 1u) << "the silenced click is not listed";
    EXPECT_EQ(dump[0]["sound"], "Button");
    EXPECT_EQ(dump[0]["clip"], "Sounds/button.wav");
    Drop(manager);
    EXPECT_FALSE(engine::StateDump::Has(SoundManager::DumpKey));
}

// A long run keeps only the last KeptPlays in "sounds", oldest first, while "soundCounts"
// counts every play of the run.
TEST_F(SoundManagerTest, ALongRunKeepsTheLastPlaysAndCountsThemAll) {
    SoundManager* manager = Make(true);
    // 256 * 3 + 7 = 775 clicks. With the two win sounds that makes 777 plays, of which the oldest
    // 521 drop out of the kept list.
    const int64_t clicks = int64_t(SoundManager::KeptPlays) * 3 + 7;
    for (int64_t i = 0; i < clicks; ++i) {
        // This early win sound is long gone from the kept plays at the end, yet still has to
        // appear in the counts.
        if (i == 5) manager->PlaySound(Type::WinSound);
        manager->PlaySound(Type::Button);
        world.Step(0.02f);
    }
    // Played in a frame of its own after the last click's step. The 256 kept plays are thus this
    // one and 255 clicks, one a frame, which puts the oldest 255 frames back.
    manager->PlaySound(Type::WinSound);
    const auto dump = engine::StateDump::Collect();
    const auto& sounds = dump[SoundManager::DumpKey];
    ASSERT_EQ(sounds.size(), SoundManager::KeptPlays);
    EXPECT_EQ(manager->played().size(), SoundManager::KeptPlays);
    EXPECT_EQ(sounds.back()["sound"], "WinSound");
    EXPECT_EQ(sounds.back()["frame"], world.time().frameCount);
    EXPECT_EQ(sounds.front()["frame"], world.time().frameCount - int64_t(SoundManager::KeptPlays) + 1)
        << "the oldest kept click is the one KeptPlays - 1 frames back";
    // Ordered JSON compares keys in order; Button comes first because the counts are kept in a map
    // sorted by name.
    EXPECT_EQ(dump[SoundManager::CountsDumpKey], nlohmann::ordered_json({{"Button", clicks}, {"WinSound", 2}}));
    Drop(manager);
    EXPECT_FALSE(engine::StateDump::Has(SoundManager::CountsDumpKey));
}

}  // namespace
