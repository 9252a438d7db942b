#pragma once
// Partial: a chest on the board is placed, dragged, merged and saved like any board object;
// its tap (prizes) comes later.
#include "merge_board/drag_n_drop_object_controller.h"

class ChestGridObject : public DragNDropObjectController {};
