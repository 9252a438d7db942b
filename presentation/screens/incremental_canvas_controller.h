#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The upgrade screen with the hook-buying buttons; for now the plain screen.
#include "presentation/canvas_controller.h"

class IncrementalCanvasController : public CanvasController {};
