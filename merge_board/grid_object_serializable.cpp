#include "merge_board/grid_object_serializable.h"
