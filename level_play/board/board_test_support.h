#pragma once
// A board scene for the board's input tests: the board manager with its cells, catalogue,
// spawner, trash cell and drag manager, the balances, the hook-buying manager and a camera
// over the board. Objects are pressed, dragged and released through the engine's input,
// as a finger would. The board's tests live in level play because its hooks are level
// play's (RegisterHookTemplates).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/state_dump.h"
#include "foundation/currency_manager.h"
#include "foundation/event_trace_test_support.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/throw/hook_templates.h"
#include "merge_board/board_script_commands.h"
#include "merge_board/drag_object_event_so.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_templates.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/incremental/incremental_manager.h"

namespace board_test {

inline constexpr GridObjectType Hook = GridObjectType::Hook;
inline constexpr GridObjectType Chest = GridObjectType::Chest;
inline constexpr GridObjectType Cash = GridObjectType::Cash;

// The game level the player sees (the stored index is one less).
inline void SetLevel(int level) { VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, level - 1); }

struct Placed {
    GridObjectType type;
    int level;
    int x;
    int z;
};

class BoardTest : public SdkTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr int kMoveFrames = 6;

    void SetUp() override {
        SdkTest::SetUp();
        RegisterHookTemplates();
        events.clear();
        StartCore();
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
        // Nothing locked or for sale unless a test says so.
        SetTable(RemoteKey::BUYABLE_GRIDS_DATA, R"({"buyableGridsList":[]})");
        SetTable(RemoteKey::LOCKED_GRIDS_DATA, R"({"lockedGridsList":[]})");
    }
    void TearDown() override {
        tokens.Clear();
        world.reset();
        engine::StateDump::Clear();
        SdkTest::TearDown();
    }

    static void SetTable(RemoteKey key, const std::string& json) {
        RemoteConfig::GetInstance().SetValues({{RemoteConfigUtility::GetInstance().GetDrovmarkKey(key, true), json}});
    }

    // The board the start-up places, as its saved text.
    static void SaveBoard(const std::vector<Placed>& objects) {
        std::string json = R"({"HarpoonSerializables":[)";
        for (size_t i = 0; i < objects.size(); ++i) {
            const Placed& p = objects[i];
            json += (i ? "," : "") + std::string(R"({"Level":)") + std::to_string(p.level) + R"(,"GridX":)" +
                    std::to_string(p.x) + R"(,"GridZ":)" + std::to_string(p.z) + R"(,"HitCount":0,"ObjectType":)" +
                    std::to_string(static_cast<int>(p.type)) + "}";
        }
        VeskPrefAdapter::SetString(GridManager::PLAYERS_PREF, json + "]}");
    }

    // The scene, built and through its first frame (the saved board is placed).
    void Build(const std::vector<Placed>& objects) {
        SaveBoard(objects);
        BuildScene();
    }
    // The same with whatever board is saved.
    void BuildScene() {
        CreateBoardCamera(*world);
        currency = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        board = world->CreateGameObject("GridManager")->AddComponent<GridManager>();
        incremental = world->CreateGameObject("IncrementalManager")->AddComponent<IncrementalManager>();
        board->Initialize();
        world->Step(kFrame);
        world->Step(kFrame);
    }

    Grid* Cell(int x, int z) const { return board->gridController()->GetGridByXZ(x, z); }
    DragNDropObjectController* At(int x, int z) const {
        Grid* cell = Cell(x, z);
        return cell ? cell->GetCurrentDragObjectController() : nullptr;
    }
    // "Hook 2" for a level-2 hook, "-" for an empty cell.
    std::string Describe(int x, int z) const {
        DragNDropObjectController* obj = At(x, z);
        if (!obj) return "-";
        return ToString(obj->GetSerializable()->objectType) + " " + std::to_string(obj->GetLevel());
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    void Wait(float seconds) {
        for (float t = 0.f; t < seconds - 1e-6f; t += 0.05f) world->Step(0.05f);
    }

    // A point of the screen where a finger presses this object and not one in front of it.
    static glm::vec2 PressPoint(const DragNDropObjectController& obj) {
        const glm::vec2 centre = engine::Input::ScreenCenterOf(obj.gameObject());
        engine::Camera* camera = engine::Camera::main();
        for (float dy : {0.f, 20.f, 40.f, 60.f, 80.f, -20.f}) {
            const glm::vec2 p = centre + glm::vec2(0.f, dy);
            engine::RaycastHit hit;
            if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(p), hit) &&
                hit.transform()->IsChildOf(&obj.transform()))
                return p;
        }
        ADD_FAILURE() << "no point of the screen presses " << obj.gameObject().name();
        return centre;
    }

    // A finger presses the object, moves to the screen point and lifts there.
    void DragTo(DragNDropObjectController* obj, glm::vec2 end) {
        ASSERT_NE(obj, nullptr);
        const glm::vec2 start = PressPoint(*obj);
        engine::Input::InjectPointerDown(0, start);
        world->Step(kFrame);
        for (int i = 1; i <= kMoveFrames; ++i) {
            engine::Input::InjectPointerMove(0, start + (end - start) * (float(i) / float(kMoveFrames)));
            world->Step(kFrame);
        }
        engine::Input::InjectPointerUp(0, end);
        world->Step(kFrame);
    }
    // A cell outside the board (-1, -1) means the first object that is not on the board.
    void DragCell(int fromX, int fromZ, int toX, int toZ) {
        auto end = CellDropScreenPoint(toX, toZ);
        ASSERT_TRUE(end.has_value());
        DragNDropObjectController* obj = Cell(fromX, fromZ) ? At(fromX, fromZ) : OffBoard();
        DragTo(obj, *end);
    }
    DragNDropObjectController* OffBoard() const {
        for (auto* obj : world->FindObjectsOfType<DragNDropObjectController>()) {
            GridUtilities* home = obj->GetCurrentGridUtilities();
            Grid* cell = home ? home->GetParentGrid() : nullptr;
            if (cell && cell->GetCurrentDragObjectController() == obj && !cell->transform().IsChildOf(&board->transform()))
                return obj;
        }
        return nullptr;
    }
    // The screen point that brings a dragged object over the trash cell.
    glm::vec2 TrashPoint() const {
        auto p = TrashDropScreenPoint();
        EXPECT_TRUE(p.has_value());
        return p.value_or(glm::vec2(-1.f));
    }

    int Count(const std::string& type) const {
        int n = 0;
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    const EventData* Last(const std::string& type) const { return event_trace::Last(events, type); }

    static int IntParam(const EventData& e, const std::string& key) { return event_trace::IntParam(e, key); }
    static std::string StringParam(const EventData& e, const std::string& key) {
        return event_trace::StringParam(e, key);
    }

    CurrencyManager* currency = nullptr;
    GridManager* board = nullptr;
    IncrementalManager* incremental = nullptr;
    std::vector<EventData> events;
    engine::EventTokens tokens;
};

}  // namespace board_test
