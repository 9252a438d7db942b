#pragma once
// A board of its own for the board manager's tests: the SDK core (analytics events), a
// camera on the board and the board manager with every part it makes itself. Remote values
// and preferences set before Build() are what the board wakes with. Its hooks are level
// play's (RegisterHookTemplates).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/throw/hook_templates.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_templates.h"

namespace grid_test {

class GridTest : public SdkTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SdkTest::SetUp();
        RegisterHookTemplates();
        GridManager::ResetInstanceField();
        StartCore();
        Listen();
        // Nothing locked or for sale unless a test says so.
        Remote({{"locked_grids_data", R"({"lockedGridsList":[]})"}, {"buyable_grids_data", R"({"buyableGridsList":[]})"}});
    }
    void TearDown() override {
        tokens.Clear();
        world.reset();
        GridManager::ResetInstanceField();
        engine::StateDump::Clear();
        SdkTest::TearDown();
    }

    // Remote values by base name, stored under this app version's names too.
    void Remote(const std::map<std::string, std::string>& values) {
        for (const auto& [k, v] : values) {
            remote[k] = v;
            remote[k + "_v" + engine::Application::version()] = v;
        }
        RemoteConfig::GetInstance().SetValues(remote);
    }

    // The camera and the board, initialised as the game flow does; not yet stepped.
    GridManager* Build() {
        CreateBoardCamera(*world);
        board = world->CreateGameObject("GridManager")->AddComponent<GridManager>();
        board->Initialize();
        return board;
    }
    // Build, then the first frame: the saved board is placed at its end.
    GridManager* Start() {
        Build();
        world->Step(kFrame);
        return board;
    }
    // The app closes and starts again on the same preferences.
    GridManager* RestartBoard() {
        world->Quit();
        NewWorld();
        return Start();
    }
    // A new app on empty preferences, with the same remote values.
    void FreshWorld() {
        ClearPrefs();
        NewWorld();
    }

    GridController* cells() const { return board->gridController(); }
    Grid* Cell(int x, int z) const { return cells()->GetGridByXZ(x, z); }
    DragObjectUtilities* ObjectAt(int x, int z) const {
        Grid* c = Cell(x, z);
        return c ? c->GetCurrentDragObject() : nullptr;
    }
    // Empties every unlocked cell (the objects go back to their pools).
    void ClearBoard() {
        for (Grid* c : cells()->AllGrids())
            if (auto* owner = c->GetCurrentDragObjectController(); owner && !c->IsLock()) owner->DestroyThis();
    }
    void Place(GridObjectType type, int level, int x, int z) { board->SpawnGridObject(type, level, Cell(x, z)); }

    // "Hook 3" per cell in array order, "-" for an empty cell.
    std::vector<std::string> Layout() const {
        std::vector<std::string> out;
        for (Grid* c : cells()->AllGrids()) {
            auto* o = c->GetCurrentDragObject();
            out.push_back(o ? ToString(o->GetGridObjectType()) + " " + std::to_string(o->GetLevelOfGridObject()) : "-");
        }
        return out;
    }
    int ActiveBoardObjects() const {
        int n = 0;
        for (auto* o : world->FindObjectsOfType<DragNDropObjectController>()) n += o->gameObject().activeInHierarchy();
        return n;
    }
    const EventData* LastEvent(const std::string& type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    int CountEvents(const std::string& type) const {
        int n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    std::vector<std::string> LogsContaining(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& e : logs)
            if (e.message.find(text) != std::string::npos) out.push_back(e.message);
        return out;
    }

    GridManager* board = nullptr;
    std::vector<EventData> events;
    std::map<std::string, std::string> remote;
    engine::EventTokens tokens;

private:
    void Listen() {
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
    }
    void NewWorld() {
        tokens.Clear();
        world.reset();
        GridManager::ResetInstanceField();
        events.clear();
        world = std::make_unique<engine::World>();
        StartCore();
        Listen();
    }
};

}  // namespace grid_test
