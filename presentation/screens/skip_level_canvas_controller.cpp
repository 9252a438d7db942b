#include "presentation/screens/skip_level_canvas_controller.h"

void SkipLevelCanvasController::Show(ScreenCallback) { ++_offers; }
