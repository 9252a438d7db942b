#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The no-ads button screen.
#include "presentation/canvas_controller.h"

class NoAdsUiController : public CanvasController {
public:
    // Hidden when the no-ads offer is switched off remotely; shown otherwise.
    void ShowAdButton();
    void HideButton() { Hide(); }
};
