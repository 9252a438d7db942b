#include "presentation/screens/success_canvas_controller.h"

void SuccessCanvasController::SetContainer(bool open) { _containerOpen = open; }
