#pragma once
// Sound through SDL audio: every play of a clip with samples becomes a voice that the device's
// callback mixes (resampled to the device rate, at the source's volume and pitch, looping with
// the source); clips without samples play silence. It also records every play and stop, as the
// default recorder does. Without an audio device it only records.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio_source.h"

namespace engine::sdl {

class SdlAudioBackend : public RecordingAudioBackend {
public:
    static constexpr int DeviceRate = 48000;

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
    // Voices the mixer holds now (clips with samples that have not run out).
    int voiceCount() const;

    // What the device callback does: mixes the voices into frames stereo float frames.
    // Public so tests can pull samples without a device.
    void Mix(float* out, int frames);

private:
    struct Voice {
        const AudioSource* source;
        const AudioClip* clip;
        AudioClip::Samples samples;
        double position;  // in clip samples
        double step;      // clip samples per device sample
        float volume;
        bool loop;
    };
    static void Callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    bool audioInit_ = false;
    std::map<std::pair<const AudioSource*, const AudioClip*>, int> sounding_;
    mutable std::mutex voicesMutex_;  // the device callback runs on SDL's audio thread
    std::vector<Voice> voices_;
};

}  // namespace engine::sdl
