#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The coin offer. Its gates (fail counts, remote switches) come with the full class; until then
// it counts the offers made and never opens.
#include "presentation/canvas_controller.h"

class CoinOfferCanvasController : public CanvasController {
public:
    void Show(ScreenCallback onComplete = nullptr) override;
    int offers() const { return _offers; }

private:
    int _offers = 0;
};
