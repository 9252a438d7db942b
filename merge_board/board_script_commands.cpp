/*
 * Turns script lines into injected pointer presses, moves and releases, so a script works the
 * board as a finger would. Each parser checks its arguments and returns a callback; the cell and
 * its object are looked up only when that callback runs, and later frames are scheduled through
 * ctx.Later. Positions are screen points, so the cells involved must be visible.
 * RegisterBoardScriptCommands has to run before a script can use either name.
 */
#include "merge_board/board_script_commands.h"

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/script_commands.h"
#include "engine/world.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

using engine::Input;
using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

constexpr int kPointer = 0;

// Null stands for no board, no controller or no such cell alike. The parsers set no upper limit
// for rows, so a row beyond the board is left to GetGridByXZ.
Grid* CellAt(int col, int row) {
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    return cells ? cells->GetGridByXZ(col, row) : nullptr;
}

// The edges count as on screen: at a width of 100, x = 100 passes and 100.5 does not.
bool OnScreen(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= float(engine::Screen::width()) && p.y <= float(engine::Screen::height());
}

ScriptParse ParseDragCell(const std::vector<std::string>& args) {
    if (args.size() != 4) return ScriptParse::Fail("expects COL ROW COL ROW");
    int v[4];
    for (int i = 0; i < 4; ++i) {
        auto n = ScriptCommands::ParseInt(args[size_t(i)]);
        if (!n) return ScriptParse::Fail("'" + args[size_t(i)] + "' is not a whole number");
        v[i] = *n;
    }
    // Even slots hold columns and odd ones rows, so each pass checks one pair: for 1 2 5 0 the
    // second pass rejects column 5.
    for (int i = 0; i < 4; i += 2) {
        if (v[i] < 0 || v[i] > 4) return ScriptParse::Fail("column " + std::to_string(v[i]) + " is not 0 to 4");
        if (v[i + 1] < 0) return ScriptParse::Fail("row " + std::to_string(v[i + 1]) + " is below 0");
    }
    const int fromCol = v[0], fromRow = v[1], toCol = v[2], toRow = v[3];
    // The callback runs after this function has returned, so it copies the four numbers.
    return ScriptParse::Ok([=](ScriptContext& ctx) {
        const std::string what = "drag-cell " + std::to_string(fromCol) + " " + std::to_string(fromRow) + " " +
                                 std::to_string(toCol) + " " + std::to_string(toRow);
        Grid* from = CellAt(fromCol, fromRow);
        DragNDropObjectController* obj = from ? from->GetCurrentDragObjectController() : nullptr;
        if (!obj) {
            ctx.Fail(what + ": no object in cell " + std::to_string(fromCol) + "," + std::to_string(fromRow));
            return;
        }
        const glm::vec2 start = Input::ScreenCenterOf(obj->gameObject());
        const std::optional<glm::vec2> end = CellDropScreenPoint(toCol, toRow);
        // Both ends are checked before the press, so a failing command injects nothing and leaves
        // no pointer held down.
        if (!OnScreen(start) || !end || !OnScreen(*end)) {
            ctx.Fail(what + ": a cell is not on the screen");
            return;
        }
        Input::InjectPointerDown(kPointer, start);
        // Move i goes i/6 of the way: from x 100 to 400 the moves land on 150, 200 and so on,
        // reaching 400 with the sixth.
        for (int i = 1; i <= DragCellMoveFrames; ++i) {
            const glm::vec2 p = start + (*end - start) * (float(i) / float(DragCellMoveFrames));
            ctx.Later(i, [p](ScriptContext&) { Input::InjectPointerMove(kPointer, p); });
        }
        const glm::vec2 last = *end;
        // The release waits one step more than the last move, so the object is already over the
        // target when the pointer lifts.
        ctx.Later(DragCellMoveFrames + 1, [last](ScriptContext&) { Input::InjectPointerUp(kPointer, last); });
    });
}

// A finger presses the object of a cell and lifts on the same point in the next frame: a tap.
ScriptParse ParseTapCell(const std::vector<std::string>& args) {
    if (args.size() != 2) return ScriptParse::Fail("expects COL ROW");
    const auto col = ScriptCommands::ParseInt(args[0]);
    const auto row = ScriptCommands::ParseInt(args[1]);
    // Names the first argument that did not parse; when both are bad that is args[0].
    if (!col || !row) return ScriptParse::Fail("'" + args[col ? 1 : 0] + "' is not a whole number");
    if (*col < 0 || *col > 4) return ScriptParse::Fail("column " + std::to_string(*col) + " is not 0 to 4");
    if (*row < 0) return ScriptParse::Fail("row " + std::to_string(*row) + " is below 0");
    return ScriptParse::Ok([c = *col, r = *row](ScriptContext& ctx) {
        const std::string what = "tap-cell " + std::to_string(c) + " " + std::to_string(r);
        Grid* cell = CellAt(c, r);
        DragNDropObjectController* obj = cell ? cell->GetCurrentDragObjectController() : nullptr;
        if (!obj) {
            ctx.Fail(what + ": no object in cell " + std::to_string(c) + "," + std::to_string(r));
            return;
        }
        const glm::vec2 p = Input::ScreenCenterOf(obj->gameObject());
        if (!OnScreen(p)) {
            ctx.Fail(what + ": the cell is not on the screen");
            return;
        }
        Input::InjectPointerDown(kPointer, p);
        ctx.Later(1, [p](ScriptContext&) { Input::InjectPointerUp(kPointer, p); });
    });
}

}  // namespace

namespace {

// A drop lands where the player sees it: on the cell's drawn centre.
std::optional<glm::vec2> DrawnCentre(const Grid* cell) {
    engine::Camera* camera = engine::Camera::main();
    if (!cell || !camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(cell->transform().position());
    return glm::vec2(screen.x, screen.y);
}

}  // namespace

// The point is that of the cell itself, not of an object in it, so an empty cell works as a
// target.
std::optional<glm::vec2> CellDropScreenPoint(int col, int row) { return DrawnCentre(CellAt(col, row)); }

std::optional<glm::vec2> TrashDropScreenPoint() {
    auto* board = GridManager::Instance();
    return DrawnCentre(board ? board->trashGrid() : nullptr);
}

void RegisterBoardScriptCommands() {
    ScriptCommands::Register("drag-cell", ParseDragCell);
    ScriptCommands::Register("tap-cell", ParseTapCell);
}
