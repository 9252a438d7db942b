/*
 * Restarts its particle bursts before the ordinary screen show and stops them when the screen
 * starts; empty entries in the list are skipped.
 */
#include "presentation/confetti_ui_controller.h"

#include <utility>

void ConfettiUiController::Start() { Stop(); }

void ConfettiUiController::Show(ScreenCallback onComplete) {
    Play();
    CanvasController::Show(std::move(onComplete));
}

void ConfettiUiController::Play() {
    for (auto& c : Confetti) {
        if (!c) continue;
        c->Stop(true, true);  // back to time 0
        c->Play();
    }
}

void ConfettiUiController::Stop() {
    for (auto& c : Confetti)
        if (c) c->Stop();
}
