/*
 * Turns plays and stops into voices and mixes those into the stereo float buffer that SDL's audio
 * thread asks for. Open starts the device with Callback, which hands each buffer to Mix, while
 * OnPlay and OnStop add and remove voices. The voice list is shared between the threads, so it is
 * touched only under voicesMutex_; sounding_ has no lock and must stay on the thread that plays
 * and stops.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"

namespace engine::sdl {

SdlAudioBackend::SdlAudioBackend() = default;

SdlAudioBackend::~SdlAudioBackend() {
    // Closed first: once this returns the callback no longer runs, so it cannot reach members
    // being destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    if (device_) return true;
    if (!audioInit_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("window: no audio (") + SDL_GetError() + "); sounds are only recorded");
            return false;
        }
        // Stays set if the device then fails to open, so a later Open takes no second reference
        // and the destructor gives back exactly one.
        audioInit_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = DeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so Mix always writes 48 kHz stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("window: no audio device (") + SDL_GetError() + "); sounds are only recorded");
        return false;
    }
    // SDL opens devices paused; the callback starts here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int len) {
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

void SdlAudioBackend::OnPlay(const AudioSource& source, const AudioClip& clip, float volume) {
    RecordingAudioBackend::OnPlay(source, clip, volume);
    ++sounding_[{&source, &clip}];
    if (!clip.samples() || clip.sampleRate() <= 0) return;
    // A 24 kHz clip at pitch 1 steps 0.5 samples a frame. Negative pitch becomes 0, which Mix
    // skips.
    const double step = double(clip.sampleRate()) / DeviceRate * std::max(source.pitch, 0.f);
    // A resumed sound goes on from the source's clock.
    const double start = source.clip == &clip ? double(source.time()) * clip.sampleRate() : 0.0;
    std::lock_guard lock(voicesMutex_);
    // Volume, step and loop are fixed here, so later changes to the source do not reach this
    // voice.
    voices_.push_back({&source, &clip, clip.samples(), start, step, volume, source.loop && source.clip == &clip});
}

void SdlAudioBackend::OnStop(const AudioSource& source, const AudioClip& clip) {
    RecordingAudioBackend::OnStop(source, clip);
    auto it = sounding_.find({&source, &clip});
    if (it != sounding_.end() && --it->second <= 0) sounding_.erase(it);
    std::lock_guard lock(voicesMutex_);
    // The oldest voice of the pair: plays and stops come in matching order.
    auto v = std::find_if(voices_.begin(), voices_.end(),
                          [&](const Voice& x) { return x.source == &source && x.clip == &clip; });
    if (v != voices_.end()) voices_.erase(v);
}

int SdlAudioBackend::voiceCount() const {
    std::lock_guard lock(voicesMutex_);
    return static_cast<int>(voices_.size());
}

void SdlAudioBackend::Mix(float* out, int frames) {
    // Voices are added onto the buffer, so it must start at zero.
    std::memset(out, 0, size_t(frames) * 2 * sizeof(float));
    const float master = AudioListener::volume();
    std::lock_guard lock(voicesMutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const double size = double(s.size());
        for (int i = 0; i < frames && v.step > 0; ++i) {
            if (v.position >= size) {
                if (!v.loop) break;
                // Keeps the fraction past the end: 10.5 in a 10-sample clip goes on at 0.5.
                v.position = std::fmod(v.position, size);
            }
            const float sample = s[size_t(v.position)] * v.volume * master;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
    // A voice that ran out stays until the engine's stop arrives; it mixes nothing meanwhile.
}

}  // namespace engine::sdl
