#pragma once
// Sound through SDL audio. The game has no sound files yet, so the device plays silence
// while this records what would be playing (and every play and stop, as the default
// recorder does). Without an audio device it only records.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/audio_source.h"

namespace engine::sdl {

class SdlAudioBackend : public RecordingAudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the default output device; false (logged once) when there is none.
    bool Open();
    bool deviceOpen() const { return device_ != 0; }

    void OnPlay(const AudioSource& source, const AudioClip& clip, float volume) override;
    void OnStop(const AudioSource& source, const AudioClip& clip) override;

    // Sounds playing now: (source, clip) pairs started and not yet stopped.
    int soundingCount() const { return static_cast<int>(sounding_.size()); }

private:
    uint32_t device_ = 0;
    bool audioInit_ = false;
    std::map<std::pair<const AudioSource*, const AudioClip*>, int> sounding_;
};

}  // namespace engine::sdl
