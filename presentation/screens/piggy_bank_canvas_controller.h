#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The piggy bank that fills with chests collected in levels.
#include "presentation/canvas_controller.h"

class PiggyBankCanvasController : public CanvasController {
public:
    // "piggy_bank_filled" for the level just ended; the level's count starts again at 0.
    void SendCollectedAmountEvent(bool isWin);

private:
    int _collectedCount = 0;
};
