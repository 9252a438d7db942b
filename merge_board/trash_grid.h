#pragma once
// The behaviour of the trash cell: whatever it takes is sold; it never holds an object.
#include "merge_board/grid_utilities.h"

class TrashGrid : public GridUtilities {
public:
    void OnGridSnapped(DragObjectUtilities* snappedObject) override;
};
