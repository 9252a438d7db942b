#pragma once
// Partial: only what the challenge flow needs so far; the full class comes later.
//
// The challenge-won screen; the challenge feature's continuation runs when it closes.
#include "presentation/canvas_controller.h"

class ChallengeSuccessCanvas : public CanvasController {
public:
    // The claim: hides the screen, which runs the continuation.
    void Claim() { Hide(); }
};
