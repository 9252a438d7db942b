#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The level-end success screen. The flow shows it with its continuation, which runs when
// the player claims the reward (the screen hides).
#include "presentation/canvas_controller.h"

class SuccessCanvasController : public CanvasController {
public:
    // Opens (true) or closes the screen's container group.
    static void SetContainer(bool open);
    static bool containerOpen() { return _containerOpen; }

    // The claim: hides the screen, which runs the continuation.
    void Claim() { Hide(); }

private:
    inline static bool _containerOpen = false;
};
