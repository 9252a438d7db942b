#include "tools/sound_gen/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The clips the game ships are this tool's output: a change to the synthesis without
// writing the files again (or a hand-edited clip) fails here.
TEST(SoundSynthTest, TheShippedClipsAreTheToolsOutput) {
    const char* source = std::getenv("THROWLINE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto folder = std::filesystem::path(source) / "resources" / "Sounds";
    for (const sound_gen::Clip& clip : sound_gen::MakeAllClips()) {
        SCOPED_TRACE(clip.file);
        ASSERT_TRUE(std::filesystem::exists(folder / clip.file));
        EXPECT_EQ(ReadFile(folder / clip.file), engine::EncodeWav16(clip.wav));
    }
}

// Every clip is heard (not silence), never clips, and the loops end near zero so they join.
TEST(SoundSynthTest, ClipsAreAudibleAndInRange) {
    for (const sound_gen::Clip& clip : sound_gen::MakeAllClips()) {
        SCOPED_TRACE(clip.file);
        float peak = 0.f;
        for (float s : clip.wav.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.f);
        EXPECT_LT(std::abs(clip.wav.samples.back()), 0.05f);
    }
}

}  // namespace
