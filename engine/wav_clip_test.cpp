#include "engine/wav_clip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The decoder reads what the encoder writes (16-bit rounding aside) and refuses what it
// cannot read.
TEST(WavClipTest, DecodesItsOwnFilesAndRefusesOthers) {
    engine::WavData wav{22050, {0.f, 0.5f, -0.5f, 1.f}};
    auto back = engine::DecodeWav(engine::EncodeWav16(wav));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 22050);
    ASSERT_EQ(back->samples.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(back->samples[i], wav.samples[i], 1e-4f);
    EXPECT_FALSE(engine::DecodeWav(""));
    EXPECT_FALSE(engine::DecodeWav("RIFF\x10\0\0\0WAVEfmt "));
    std::string truncated = engine::EncodeWav16(wav);
    truncated.resize(truncated.size() - 3);
    EXPECT_FALSE(engine::DecodeWav(truncated)) << "a data chunk longer than the file";
}

}  // namespace
