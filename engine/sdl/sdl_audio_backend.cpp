#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include <cstring>

#include "engine/log.h"

namespace engine::sdl {

namespace {
void Silence(void*, Uint8* stream, int len) { std::memset(stream, 0, static_cast<size_t>(len)); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() = default;

SdlAudioBackend::~SdlAudioBackend() {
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
        audioInit_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Silence;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("window: no audio device (") + SDL_GetError() + "); sounds are only recorded");
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::OnPlay(const AudioSource& source, const AudioClip& clip, float volume) {
    RecordingAudioBackend::OnPlay(source, clip, volume);
    ++sounding_[{&source, &clip}];
}

void SdlAudioBackend::OnStop(const AudioSource& source, const AudioClip& clip) {
    RecordingAudioBackend::OnStop(source, clip);
    auto it = sounding_.find({&source, &clip});
    if (it != sounding_.end() && --it->second <= 0) sounding_.erase(it);
}

}  // namespace engine::sdl
