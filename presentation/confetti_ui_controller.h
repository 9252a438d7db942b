#pragma once
// The confetti screen: its bursts restart on every Play (a purchase, a big reward) and stop
// when the screen starts.
#include <vector>

#include "engine/object.h"
#include "engine/particle_system.h"
#include "presentation/canvas_controller.h"

class ConfettiUiController : public CanvasController {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> Confetti;

    // Play, then the ordinary show.
    void Show(ScreenCallback onComplete = nullptr) override;
    // Every burst from its start, also one that is running.
    void Play();
    void Stop();

protected:
    void Start() override;
};
