#include "engine/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/world.h"

namespace {

// The mixer without a device: what the audio thread would pull.
class SdlAudioMixTest : public ::testing::Test {
protected:
    void SetUp() override { previous = engine::AudioBackend::Set(&backend); }
    void TearDown() override { engine::AudioBackend::Set(previous == &backend ? nullptr : previous); }

    // A clip of `count` samples of value v at 24 kHz (half the device rate).
    static const engine::AudioClip* Clip(const char* name, int count, float v) {
        auto samples = std::make_shared<const std::vector<float>>(size_t(count), v);
        return engine::AudioClip::Register(name, float(count) / 24000.f, samples, 24000);
    }
    std::vector<float> Pull(int frames) {
        std::vector<float> out(size_t(frames) * 2, 9.f);
        backend.Mix(out.data(), frames);
        return out;
    }

    engine::sdl::SdlAudioBackend backend;
    engine::AudioBackend* previous = nullptr;
    engine::World world;
};

// A played clip is heard at the source's volume on both channels, resampled to the device
// rate, and silence follows its end; a stop takes its voice away.
TEST_F(SdlAudioMixTest, APlayedClipIsMixedAtItsVolumeAndRate) {
    auto* source = world.CreateGameObject("sfx")->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = Clip("mix_half", 100, 0.5f);
    source->volume = 0.5f;
    source->Play();
    ASSERT_EQ(backend.voiceCount(), 1);
    const std::vector<float> out = Pull(400);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 199], 0.25f) << "100 samples at half rate last 200 frames";
    EXPECT_FLOAT_EQ(out[2 * 200], 0.f);
    source->Stop();
    EXPECT_EQ(backend.voiceCount(), 0);
    EXPECT_EQ(backend.plays().size(), 1u) << "still recorded";
}

// A looping source keeps sounding past the clip's end; two sources add up, clipped to 1.
TEST_F(SdlAudioMixTest, LoopsWrapAndVoicesAddUp) {
    auto* loop = world.CreateGameObject("music")->AddComponent<engine::AudioSource>();
    loop->playOnAwake = false;
    loop->clip = Clip("mix_loop", 10, 0.6f);
    loop->loop = true;
    loop->Play();
    auto* shot = world.CreateGameObject("sfx")->AddComponent<engine::AudioSource>();
    shot->playOnAwake = false;
    shot->clip = Clip("mix_loud", 10, 0.7f);
    shot->Play();
    const std::vector<float> out = Pull(100);
    EXPECT_FLOAT_EQ(out[0], 1.f) << "0.6 + 0.7 clipped";
    EXPECT_FLOAT_EQ(out[2 * 90], 0.6f) << "the loop goes on after the shot ended";
}

}  // namespace
