#pragma once
// The behaviour of a board cell: it shows the level of the object it takes and tells the
// object's former shop cell that its offer was used.
#include "merge_board/grid_utilities.h"

class TableGrid : public GridUtilities {
public:
    void OnObjectLifted() override;
    void OnObjectDrag(bool active) override;
    void OnGridSnapped(DragObjectUtilities* snappedObject) override;
};
