#include "merge_board/grid_manager.h"
