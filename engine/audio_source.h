#pragma once
// Sound as recorded state. Clips are names with a length; sources keep a playback clock
// and tell the process-wide AudioBackend when a sound starts or stops. The default back
// end only records; the window installs one that really plays.
//
// Audio runs on real (unscaled) time, as sounds keep playing while the game is paused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioClip {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // Mono samples at sampleRate() for a back end that really plays; none for a clip that
    // is only a name and a length (sampleRate 0).
    const Samples& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }

    // Registering a name again updates its length (and samples); the returned pointer stays
    // valid for the whole process.
    static const AudioClip* Register(const std::string& name, float lengthSeconds);
    static const AudioClip* Register(const std::string& name, float lengthSeconds, Samples samples, int sampleRate);
    static const AudioClip* Find(const std::string& name);

private:
    std::string name_;
    float length_;
    Samples samples_;
    int sampleRate_ = 0;
};

class AudioSource;

// Every OnPlay is matched by one OnStop: on Stop/Pause, when the sound ends by itself,
// or when the source goes inactive or is destroyed. A resumed sound calls OnPlay again;
// the back end reads source.time() to continue from there.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // volume already includes mute and the one-shot scale; pitch is source.pitch.
    virtual void OnPlay(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void OnStop(const AudioSource& source, const AudioClip& clip) = 0;

    static AudioBackend& Current();
    // Installs b (not owned) and returns the previous one; null restores the default recorder.
    static AudioBackend* Set(AudioBackend* b);
};

class RecordingAudioBackend : public AudioBackend {
public:
    struct Entry {
        std::string clip;
        std::string source;  // object name
        float volume = 1.f;
        float pitch = 1.f;
        int64_t frame = 0;
    };

    void OnPlay(const AudioSource& source, const AudioClip& clip, float volume) override;
    void OnStop(const AudioSource& source, const AudioClip& clip) override;

    const std::vector<Entry>& plays() const { return plays_; }
    const std::vector<Entry>& stops() const { return stops_; }
    void Clear() { plays_.clear(); stops_.clear(); }

    // The one installed at start.
    static RecordingAudioBackend& Default();

private:
    std::vector<Entry> plays_;
    std::vector<Entry> stops_;
};

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.f;
    // Playback rate; it shortens or stretches the clip. At 0 or below the clock stands still.
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
    // Plays the clip whenever the object becomes active.
    bool playOnAwake = true;

    // Restarts the clip from the beginning.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // An overlapping play of another clip; leaves `clip` and time() alone.
    void PlayOneShot(const AudioClip* shot, float volumeScale = 1.f);

    // The clip or any one-shot is still sounding (not paused).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Voice {
        const AudioClip* clip;
        double time;
        float volumeScale;
    };
    float EffectiveVolume(float scale) const { return mute ? 0.f : volume * scale; }
    void StopAll();

    const AudioClip* current_ = nullptr;  // the main clip as started; `clip` may change meanwhile
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::vector<Voice> shots_;
};

// Marks the object that hears; the window applies the volume to everything.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float v);
};

}  // namespace engine
