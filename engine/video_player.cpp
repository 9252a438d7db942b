#include "engine/video_player.h"

#include <cmath>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

void VideoPlayer::Prepare() {
    if (prep_ != Prep::None) return;
    prep_ = Prep::Pending;
    prepareRequestedFrame_ = gameObject().world().time().frameCount;
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play a disabled video player on " + gameObject().name());
        return;
    }
    if (!isLooping && time_ >= length) time_ = 0;
    playing_ = true;
    Prepare();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    prep_ = Prep::None;
}

int64_t VideoPlayer::frame() const { return static_cast<int64_t>(std::floor(time_ * frameRate)); }

void VideoPlayer::OnEnable() {
    if (playOnAwake && (!url.empty() || !clip.empty())) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (prep_ == Prep::Pending) {
        if (gameObject().world().time().frameCount <= prepareRequestedFrame_) return;
        prep_ = Prep::Done;
        prepareCompleted();
        return;
    }
    if (!playing_ || prep_ != Prep::Done) return;
    time_ += gameObject().world().time().unscaledDeltaTime;
    if (time_ < length) return;
    // Settle the state first: listeners often Stop, Play or destroy the player.
    if (isLooping) {
        time_ = length > 0 ? std::fmod(time_, length) : 0;
    } else {
        time_ = length;
        playing_ = false;
    }
    loopPointReached();
}

}  // namespace engine
