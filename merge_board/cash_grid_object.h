#pragma once
// Partial: cash on the board is placed, dragged, merged and saved like any board object;
// its tap (collecting its money) and its own sale price come later.
#include "merge_board/drag_n_drop_object_controller.h"

class CashGridObject : public DragNDropObjectController {};
