#pragma once
// Lane objects that end up on the board: the free cell they take, and the session record that
// keeps a collected object out of the lane when the level is laid out again.
class Grid;
class LevelObject;

namespace board_delivery {

// A free board cell, already marked full; null when there is no board or no room on it.
Grid* ClaimFreeCell();
void RecordCollected(LevelObject& object);

}  // namespace board_delivery
