#pragma once
// The board's runner script commands:
//   drag-cell <col> <row> <col> <row>
// presses on the object of the first cell (array columns 0-4, rows from 0), moves over a
// few frames and releases over the second cell, as a finger would.
#include <optional>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

void RegisterBoardScriptCommands();

// Frames the finger takes from one cell to the other.
inline constexpr int DragCellMoveFrames = 6;

// The screen point to release over cell (col, row) so the dragged object lands in it: where
// the cell is drawn. None without a board, a camera or such a cell.
std::optional<glm::vec2> CellDropScreenPoint(int col, int row);
// The same for the trash cell (SELL).
std::optional<glm::vec2> TrashDropScreenPoint();
