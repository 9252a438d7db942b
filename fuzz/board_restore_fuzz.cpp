// The board restore from outside bytes: the input is the saved board ("player_pref") a
// start puts back on the game's own board. What the board keeps is saved, and a second
// start on that save puts back the same board.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/json_record.h"
#include "engine/world.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/vesk_pref_adapter.h"
#include "fuzz/fuzz_support.h"
#include "level_play/throw/hook_templates.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_templates.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// One app start on the stored preferences: the board wakes, its saved board is put back at
// the end of the first frame, then the app quits. The saved board after it.
std::string StartBoard() {
    GridManager::ResetInstanceField();
    auto world = std::make_unique<engine::World>();
    DrovmarkCore::Create(*world);
    world->Step(0.25f);
    CreateBoardCamera(*world);
    auto* board = world->CreateGameObject("GridManager")->AddComponent<GridManager>();
    board->Initialize();
    world->StepFrames(2);
    world->Quit();
    world.reset();
    GridManager::ResetInstanceField();
    return VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::FreshAppState();
    RegisterHookTemplates();
    const std::string input = fuzz::Text(data, size);
    VeskPrefAdapter::SetString(GridManager::PLAYERS_PREF, input);

    const std::string first = StartBoard();
    HarpoonSerializableList kept;
    if (!engine::TryFromJsonText(first, kept)) {
        // Only the input itself may be left unreadable; the board never writes one.
        Check(first == input);
        return 0;
    }
    Check(StartBoard() == first);
    return 0;
}
