#include "presentation/screens/incremental_canvas_controller.h"
