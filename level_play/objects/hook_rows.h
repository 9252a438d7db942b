#pragma once
// The board catalogue's hook row of a level, for lane objects that take a hook's power (the
// ice block and its tip prize).
#include "merge_board/grid_object_serializable.h"

namespace hook_rows {

// The scene board's row of that hook level, or null (no board, no such row).
const GridObjectSerializable* Find(int level);

}  // namespace hook_rows
