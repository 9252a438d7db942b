/*
 * Plays sounds through AudioSource in a world stepped by hand and reads back what reached the
 * audio back end. The fixture swaps in a recording back end, so a test sees the plays and stops
 * with their clip, volume, pitch and frame. Time moves only through Step and StepFrames, which
 * makes the frame on which a sound ends exact. The last test needs no world and checks the clip
 * registry alone.
 */
#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace engine {
namespace {

// A quarter second is exact in binary, so times summed over frames carry no rounding.
constexpr float kDt = 0.25f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { previous = AudioBackend::Set(&rec); }
    // The old back end returns before the members are destroyed; rec goes before w, so the world
    // must not still be playing into it.
    void TearDown() override { AudioBackend::Set(previous); }

    AudioSource* MakeSource(const std::string& name) {
        auto* src = w.CreateGameObject(name)->AddComponent<AudioSource>();
        // Recorded plays then come only from a test's own calls.
        src->playOnAwake = false;
        return src;
    }
    World w;
    RecordingAudioBackend rec;
    AudioBackend* previous = nullptr;
};

TEST_F(AudioSourceTest, PlaysForClipLengthOverPitch) {
    struct Case {
        float length, pitch;
        bool loop;
        float timeScale;
        // Steps taken until silence, less one: length 1 at pitch 2 lasts 0.5 s, two steps, so 1.
        // An empty clip never enters the loop, and 0 - 1 gives -1, looping or not.
        int lastPlayingFrame;  // -1: ends at once
    } cases[] = {
        {1.f, 1.f, false, 1.f, 3}, {1.f, 2.f, false, 1.f, 1}, {1.f, 0.5f, false, 1.f, 7},
        {1.f, 1.f, false, 0.f, 3},  // game pause does not hold sounds
        {0.f, 1.f, false, 1.f, -1}, {0.f, 1.f, true, 1.f, -1},
    };
    const AudioClip* clips[] = {AudioClip::Register("test.one_second", 1.f), AudioClip::Register("test.empty", 0.f)};
    for (auto& c : cases) {
        w.time().timeScale = c.timeScale;
        auto* src = MakeSource("src");
        src->clip = c.length > 0 ? clips[0] : clips[1];
        src->pitch = c.pitch;
        src->loop = c.loop;
        src->Play();
        int frame = 0;
        // The cap ends the loop if a sound never stops; the longest case needs 8 steps.
        while (src->isPlaying() && frame < 20) {
            w.Step(kDt);
            ++frame;
        }
        EXPECT_EQ(frame - 1, c.lastPlayingFrame) << "length " << c.length << " pitch " << c.pitch;
        EXPECT_FLOAT_EQ(src->time(), 0.f);
    }
    // The recorder runs on through all the cases, and the empty clips count too: each still gives
    // one play and one stop.
    EXPECT_EQ(rec.plays().size(), std::size(cases));
    EXPECT_EQ(rec.stops().size(), std::size(cases)) << "every play is matched by a stop";
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    auto* src = MakeSource("music");
    src->clip = AudioClip::Register("test.loop", 1.f);
    src->loop = true;
    src->Play();
    // Nine steps are 2.25 s, so the one-second clip wraps twice and stands at 0.25.
    w.StepFrames(9, kDt);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
    EXPECT_TRUE(rec.stops().empty());
}

TEST_F(AudioSourceTest, BackendRecordsClipVolumePitchAndFrame) {
    // Steps taken before the first play make its recorded frame 3 rather than 0.
    w.StepFrames(3, kDt);
    auto* src = MakeSource("hook");
    src->clip = AudioClip::Register("test.throw", 0.5f);
    src->volume = 0.8f;
    src->pitch = 1.5f;
    src->Play();
    // Muting comes after the first play, whose record keeps volume 0.8; only the second shows 0.
    src->mute = true;
    // At pitch 1.5 the clip lasts a third of a second, so after this step it still runs and the
    // restart has something to stop.
    w.Step(kDt);
    src->Play();  // a restart stops the running sound first

    ASSERT_EQ(rec.plays().size(), 2u);
    auto& first = rec.plays()[0];
    EXPECT_EQ(first.clip, "test.throw");
    EXPECT_EQ(first.source, "hook");
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_EQ(first.frame, 3);
    EXPECT_FLOAT_EQ(rec.plays()[1].volume, 0.f) << "muted";
    EXPECT_EQ(rec.plays()[1].frame, 4);
    ASSERT_EQ(rec.stops().size(), 1u);
    EXPECT_EQ(rec.stops()[0].clip, "test.throw");
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
    auto* src = MakeSource("ui");
    const AudioClip* music = AudioClip::Register("test.music", 10.f);
    src->clip = music;
    src->volume = 0.5f;
    const AudioClip* tap = AudioClip::Register("test.tap", 0.5f);
    const AudioClip* coin = AudioClip::Register("test.coin", 1.f);
    // The scale multiplies the source's volume: 0.5 * 0.5 is recorded as 0.25.
    src->PlayOneShot(tap, 0.5f);
    src->PlayOneShot(coin);
    EXPECT_EQ(src->clip, music);
    EXPECT_TRUE(src->isPlaying());
    // One-shots make the source count as playing, but time() stays at 0 because the clip itself
    // was never started.
    EXPECT_FLOAT_EQ(src->time(), 0.f);
    ASSERT_EQ(rec.plays().size(), 2u);
    EXPECT_FLOAT_EQ(rec.plays()[0].volume, 0.25f);

    // Half a second ends the tap, while the one-second coin keeps the source playing for two more
    // steps.
    w.StepFrames(2, kDt);
    ASSERT_EQ(rec.stops().size(), 1u);
    EXPECT_EQ(rec.stops()[0].clip, "test.tap");
    EXPECT_TRUE(src->isPlaying());
    w.StepFrames(2, kDt);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(rec.stops().size(), 2u);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndStopOrDeactivationEndsEverything) {
    auto* src = MakeSource("music");
    src->clip = AudioClip::Register("test.song", 5.f);
    src->Play();
    src->PlayOneShot(AudioClip::Register("test.sting", 5.f));
    w.Step(kDt);
    src->Pause();
    w.StepFrames(4, kDt);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.25f);
    // One stop for the clip and one for the one-shot.
    EXPECT_EQ(rec.stops().size(), 2u) << "the back end silences paused sounds";
    src->UnPause();
    w.Step(kDt);
    EXPECT_FLOAT_EQ(src->time(), 0.5f);
    // UnPause starts both sounds again at the back end, so two plays become four.
    EXPECT_EQ(rec.plays().size(), 4u);

    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(rec.stops().size(), 4u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObject) {
    auto* go = w.CreateGameObject("ambience");
    // Inactive first, so the clip can be set before activation starts it; playOnAwake is left at
    // its default here.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->clip = AudioClip::Register("test.wind", 3.f);
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(rec.plays().size(), 1u);
    EXPECT_EQ(rec.plays()[0].clip, "test.wind");
}

TEST(AudioClipTest, RegistryFindsByNameAndUpdatesInPlace) {
    const AudioClip* c = AudioClip::Register("test.registry", 1.f);
    EXPECT_EQ(AudioClip::Find("test.registry"), c);
    // Registering a known name returns the same pointer, so a holder of the old one sees the new
    // length.
    EXPECT_EQ(AudioClip::Register("test.registry", 2.f), c);
    EXPECT_FLOAT_EQ(c->length(), 2.f);
    EXPECT_EQ(AudioClip::Find("test.unknown"), nullptr);
}

}  // namespace
}  // namespace engine
