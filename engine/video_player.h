#pragma once
// Video playback as recorded state: nothing decodes, so `length` and `frameRate` are
// stand-ins set by whoever creates the player. Preparing takes one frame. Video runs on
// real (unscaled) time, like audio.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class VideoPlayer : public Component {
public:
    // What to show: a url or a clip name.
    std::string url;
    std::string clip;
    bool isLooping = false;
    // Plays whenever the object becomes active, if it has a url or clip.
    bool playOnAwake = true;
    double length = 0;       // seconds; a clip of length 0 ends at once
    float frameRate = 30.f;

    Event<> prepareCompleted;
    // Each time playback reaches the end, looping or not.
    Event<> loopPointReached;

    // Prepared on the next frame; prepareCompleted fires then.
    void Prepare();
    // Prepares first if needed; the clock runs from the frame after preparation. At the end
    // of a clip that does not loop, starts again from 0.
    void Play();
    void Pause();
    // Back to 0 and unprepared.
    void Stop();

    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return prep_ == Prep::Done; }
    double time() const { return time_; }
    int64_t frame() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Prep { None, Pending, Done };
    Prep prep_ = Prep::None;
    int64_t prepareRequestedFrame_ = 0;
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
