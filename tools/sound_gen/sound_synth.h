#pragma once
// The game's sound clips, made from simple synthesis (sines with envelopes, a little noise),
// so every clip in resources/Sounds is our own and can be made again byte for byte.
#include <string>
#include <vector>

#include "engine/wav_clip.h"

namespace sound_gen {

inline constexpr int SampleRate = 22050;

struct Clip {
    std::string file;  // under resources/Sounds
    engine::WavData wav;
};

std::vector<Clip> MakeAllClips();

}  // namespace sound_gen
