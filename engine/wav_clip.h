#pragma once
// Clips from WAV files in the resources: 8- or 16-bit integer or 32-bit float PCM, any rate,
// mono or more channels (mixed down to mono). The samples stay with the clip for the window's
// mixer; headless runs only need the length.
//
//   const engine::AudioClip* click = engine::LoadWavClip("Sounds/button.wav");
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_source.h"

namespace engine {

struct WavData {
    int sampleRate = 0;
    std::vector<float> samples;  // mono, -1..1
};

// Nothing for bytes that are not a PCM WAV this reads.
std::optional<WavData> DecodeWav(const std::string& bytes);
// 16-bit mono PCM, the form the sound tool writes.
std::string EncodeWav16(const WavData& wav);

// The clip registered under the resource name, loaded on first use; null (logged) when the
// file is missing or unreadable.
const AudioClip* LoadWavClip(const std::string& resourceName);

}  // namespace engine
