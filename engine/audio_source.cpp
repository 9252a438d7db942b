/*
 * Keeps the clip registry, the current back end and the playback clock of each source. A source
 * tracks one main clip plus a list of overlapping one-shots, and Update moves them all by unscaled
 * time times pitch. Each change goes to the back end as OnPlay or OnStop, and the methods keep the
 * two paired: what is paused has already been stopped there and must be played again before it can
 * be stopped again.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
// Clips are held by pointer, so updating an entry keeps the address that sources and callers hold.
std::map<std::string, std::unique_ptr<AudioClip>>& Clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>> clips;
    return clips;
}
AudioBackend* g_backend = nullptr;
// The rate is nonzero only when there are samples to play, so a back end can test the rate alone.
int RateOf(const AudioClip::Samples& s, int rate) { return s && !s->empty() && rate > 0 ? rate : 0; }
float g_listenerVolume = 1.f;
}  // namespace

const AudioClip* AudioClip::Register(const std::string& name, float lengthSeconds) {
    auto& slot = Clips()[name];
    if (slot) slot->length_ = lengthSeconds;
    else slot = std::make_unique<AudioClip>(name, lengthSeconds);
    return slot.get();
}

const AudioClip* AudioClip::Register(const std::string& name, float lengthSeconds, Samples samples, int sampleRate) {
    // The cast is allowed because the registry creates its clips as non-const objects. The shorter
    // overload finds or makes the entry and sets the length.
    auto* clip = const_cast<AudioClip*>(Register(name, lengthSeconds));
    clip->samples_ = std::move(samples);
    clip->sampleRate_ = RateOf(clip->samples_, sampleRate);
    return clip;
}

const AudioClip* AudioClip::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second.get();
}

AudioBackend& AudioBackend::Current() { return g_backend ? *g_backend : RecordingAudioBackend::Default(); }

AudioBackend* AudioBackend::Set(AudioBackend* b) {
    // Taken through Current(), so the result is never null: with nothing installed it is the
    // default recorder, and passing that back to Set works.
    AudioBackend* prev = &Current();
    g_backend = b;
    return prev;
}

RecordingAudioBackend& RecordingAudioBackend::Default() {
    static RecordingAudioBackend rec;
    return rec;
}

void RecordingAudioBackend::OnPlay(const AudioSource& source, const AudioClip& clip, float volume) {
    plays_.push_back({clip.name(), source.gameObject().name(), volume, source.pitch,
                      source.gameObject().world().time().frameCount});
}

void RecordingAudioBackend::OnStop(const AudioSource& source, const AudioClip& clip) {
    stops_.push_back({clip.name(), source.gameObject().name(), 0.f, source.pitch,
                      source.gameObject().world().time().frameCount});
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source on " + gameObject().name());
        return;
    }
    AudioBackend& be = AudioBackend::Current();
    // Resuming first sends OnPlay for the held sounds, so the OnStop below has a partner and
    // paused one-shots go on.
    if (paused_) UnPause();
    if (playing_) be.OnStop(*this, *current_);
    playing_ = false;
    // Reset before OnPlay, as the back end reads time() to know where to start.
    time_ = 0;
    if (!clip) return;
    current_ = clip;
    be.OnPlay(*this, *clip, EffectiveVolume(1.f));
    // A clip without length starts and stops at once and never sets playing_, so the wrap in
    // Update does not divide by zero for it.
    if (clip->length() <= 0.f) be.OnStop(*this, *clip);
    else playing_ = true;
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
    if (!shot) {
        Log::Warning("PlayOneShot without a clip on " + gameObject().name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play a disabled audio source on " + gameObject().name());
        return;
    }
    // A source has one pause flag for all its sounds, so a new one-shot also resumes whatever was
    // held.
    if (paused_) UnPause();
    AudioBackend& be = AudioBackend::Current();
    be.OnPlay(*this, *shot, EffectiveVolume(volumeScale));
    if (shot->length() <= 0.f) be.OnStop(*this, *shot);
    else shots_.push_back({shot, 0, volumeScale});
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    AudioBackend& be = AudioBackend::Current();
    // The back end is told to stop, but playing_, time_ and shots_ stay as they are for UnPause.
    if (playing_) be.OnStop(*this, *current_);
    for (auto& v : shots_) be.OnStop(*this, *v.clip);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& be = AudioBackend::Current();
    if (playing_) be.OnPlay(*this, *current_, EffectiveVolume(1.f));
    for (auto& v : shots_) be.OnPlay(*this, *v.clip, EffectiveVolume(v.volumeScale));
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::StopAll() {
    // While paused, the sounds have already had their OnStop; a second one would break the
    // pairing.
    if (!paused_) {
        AudioBackend& be = AudioBackend::Current();
        if (playing_) be.OnStop(*this, *current_);
        for (auto& v : shots_) be.OnStop(*this, *v.clip);
    }
    playing_ = false;
    paused_ = false;
    time_ = 0;
    shots_.clear();
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !shots_.empty()); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopAll(); }

// If OnDisable ran before, nothing is left to stop and this sends no second OnStop.
void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::Update() {
    if (paused_ || !isPlaying()) return;
    // At pitch 2 a 0.1 s frame moves the clock by 0.2 s. A negative pitch counts as 0, and the
    // clock stands still.
    double dt = double(gameObject().world().time().unscaledDeltaTime) * std::max(pitch, 0.f);
    if (dt <= 0) return;
    AudioBackend& be = AudioBackend::Current();
    if (playing_) {
        time_ += dt;
        double len = current_->length();
        if (time_ >= len) {
            if (loop) {
                // Keeps the overshoot so that loops don't drift: a 1 s clip at 0.9 moved by 0.25
                // goes on at 0.15. The back end gets no call for the wrap.
                time_ = std::fmod(time_, len);
            } else {
                playing_ = false;
                time_ = 0;
                be.OnStop(*this, *current_);
            }
        }
    }
    // Ended shots are gathered first and reported after the erase, so the back end is not called
    // while shots_ is being rearranged.
    std::vector<const AudioClip*> ended;
    std::erase_if(shots_, [&](Voice& v) {
        v.time += dt;
        if (v.time < v.clip->length()) return false;
        ended.push_back(v.clip);
        return true;
    });
    for (auto* c : ended) be.OnStop(*this, *c);
}

float AudioListener::volume() { return g_listenerVolume; }
void AudioListener::SetVolume(float v) { g_listenerVolume = std::clamp(v, 0.f, 1.f); }

}  // namespace engine
