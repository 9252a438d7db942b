/*
 * Runs the merge board: it builds the parts it lacks, sizes the grid, restores the saved objects,
 * and turns drags, purchases and game-state changes into spawns, upgrades and saves. Awake makes
 * the parts, Initialize loads the tables and creates the cells, and the routine begun in Start
 * fills them at the end of a frame. Saving is refused until that restore has set _init. Cells hold
 * the objects, so saves, counts and tutorial checks read them from the grid controller, and new
 * objects go through SpawnGridObject. The row count kept in m_gridConfig drives both growth and
 * the camera position.
 */
#include "merge_board/grid_manager.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "foundation/data_manager.h"
#include "foundation/game_constants.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/chest_prize_controller.h"
#include "merge_board/drag_n_drop_manager.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_event_so.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_data_store.h"
#include "merge_board/grid_model_controller.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_object_serializable.h"
#include "merge_board/grid_object_setter.h"
#include "merge_board/grid_templates.h"
#include "merge_board/shredder_controller.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/merge_controller.h"
#include "merge_board/shop/shop_grid_controller.h"
#include "merge_board/spawn_controller.h"
#include "presentation/camera_manager.h"
#include "presentation/tutorial_finger.h"
#include "presentation/ui_manager.h"

namespace {

// The types a save may bring back. SaveList leaves out bubble offers, so a saved entry of that
// type is dropped like an unknown number.
bool KnownSavedType(GridObjectType type) {
    return type == GridObjectType::Hook || type == GridObjectType::Chest || type == GridObjectType::Cash;
}

std::string EntryText(const HarpoonSerializable& entry) { return engine::ToJsonText(entry); }

// Scene services the board can do without (tests build the board alone): found quietly.
template <class T>
T* Optional() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirstObjectOfType<T>() : nullptr;
}

// The session while a game flow runs it; null for the board alone.
const GameSession* FlowSession() {
    const GameSession* session = GameSession::Current();
    return session && session->FlowOrNull() ? session : nullptr;
}

}  // namespace

GridManager::GridManager() = default;
GridManager::~GridManager() = default;

// ---- Wake, initialise, first frame ----

void GridManager::Awake() {
    // The parts come first: the bought-row count below is read from the grid controller made here.
    EnsureParts();
    auto& remote = RemoteConfigUtility::GetInstance();
    _spawnGridVersion = remote.GetRemoteWithKey(RemoteKey::GRID_SPAWNING_VERSION, 1.f, true);
    _maxGridLevel =
        remote.GetRemoteIntWithKey(RemoteKey::MAX_GRID_LEVEL, 5, true, GridConfig::kMinHeight, GridConfig::kMaxHeight);
    if (auto* cells = gridController()) {
        cells->SetConfig();
        // Older saves kept bought rows only in their own keys.
        if (GetBuyablePref() == 0 && _spawnGridVersion == 1.f) SetBuyablePref(cells->BoughtGridsCount());
    }
    RegisterStateDump();
}

// Each part is made only while its reference is empty, so a part handed in through a setter
// beforehand is kept and a second call adds no duplicates.
void GridManager::EnsureParts() {
    RegisterBoardTemplates();
    engine::World& world = gameObject().world();
    auto catalogue = GridObjectDataListSo::CreateDefault();
    if (!m_gridObjectSetter) {
        auto* go = world.CreateGameObject("GridObjectSetter", &transform());
        // The setter gets its catalogue while its object is inactive, so the list is in place by
        // the time the object is switched on.
        go->SetActive(false);
        auto* setter = go->AddComponent<GridObjectSetter>();
        setter->SetGridObjectDataList(catalogue);
        go->SetActive(true);
        m_gridObjectSetter = setter;
    }
    if (!m_spawnController) {
        auto* spawner = world.CreateGameObject("SpawnController", &transform())->AddComponent<SpawnController>();
        // GetSerializable reads the catalogue back from the spawner, so the level checks in this
        // class depend on it being set here. The setter passed next must exist already, which is
        // why its block stands above this one.
        spawner->SetGridObjectDataList(catalogue);
        spawner->SetGridObjectSetter(gridObjectSetter());
        m_spawnController = spawner;
    }
    if (!m_gridController) {
        auto* go = world.CreateGameObject("GridController", &transform());
        m_gridController = go->AddComponent<GridController>();
    }
    if (!m_trashGrid) m_trashGrid = CreateTrashCell(world, &transform());
    if (!m_shredderController) m_shredderController = CreateShredder(world, &transform());
    if (!m_mergeController) {
        // A merge controller that already lives in the world is adopted before a new one is made.
        MergeController* merge = world.FindFirstObjectOfType<MergeController>();
        if (!merge) merge = world.CreateGameObject("MergeController", &transform())->AddComponent<MergeController>();
        m_mergeController = merge;
    }
    // Board objects take their drag plane and area from it when they wake.
    if (!world.FindFirstObjectOfType<DragNDropManager>()) CreateDragNDropManager(world, &transform());
    if (!m_startCameraTargetObject) {
        m_startCameraTargetObject = world.CreateGameObject("StartCameraTarget", &transform());
        CreateBoardBase(world, &m_startCameraTargetObject->transform());
    }
}

// The data store has to be ready before SpawnGrid, because under spawn version 0 RowCount asks it
// for the rows and would fall back to 2 without it.
void GridManager::Initialize() {
    _dataStore = std::make_unique<GridDataStore>();
    _dataStore->Init();
    _chestPrizeController = std::make_unique<ChestPrizeController>();
    _chestPrizeController->LoadPrizeTable();
    SpawnGrid();
    if (auto* trash = trashGrid()) trash->InitTransform();
    _initialized = true;
}

void GridManager::SpawnGrid() {
    // The height is stored before the cells are built from it; UpdateGrid later compares against
    // this number to find out how many rows to add.
    m_gridConfig.GridHeight = RowCount();
    if (auto* cells = gridController()) cells->Init(m_gridConfig);
    UpdateStartCameraTarget();
}

void GridManager::Start() {
    StartRoutine(StartUp());
    engine::Ref<GridManager> self(this);
    // State tokens last until OnDestroy, while the input tokens go at OnDisable: a disabled board
    // still hears of state changes but ignores drags and purchases. The handlers hold a Ref and
    // test it, so a call that arrives after the board is gone does nothing.
    _stateTokens += GameSession::OnGameStateChange.Subscribe([self](GameSession::GameStates state) {
        if (self) self->OnGameStateChanged(static_cast<int>(state));
    });
}

void GridManager::OnEnable() {
    engine::Ref<GridManager> self(this);
    auto channel = DragObjectEventSo::Shared();
    // The names cross over here: pressing the mouse picks an object up, so it leads to OnItemUp,
    // and releasing it leads to OnItemDrop.
    _inputTokens += channel->AddListenerMouseDown([self](DragObjectUtilities* obj) {
        if (self) self->OnItemUp(obj);
    });
    _inputTokens += channel->AddListenerMouseUp([self](DragObjectUtilities* obj) {
        if (self) self->OnItemDrop(obj);
    });
    _inputTokens += IncrementalManager::OnUpgrade.Subscribe([self](DataType type) {
        if (self) self->OnUpgrade(type);
    });
}

void GridManager::OnDisable() { _inputTokens.Clear(); }

void GridManager::OnDestroy() {
    _inputTokens.Clear();
    _stateTokens.Clear();
    engine::StateDump::Unregister("board");
}

// Initialize must have made the cells by the time this resumes. Without cells each valid entry
// would count as off the board with no free cell left, and the whole save would be dropped.
engine::Routine GridManager::StartUp() {
    co_await engine::EndOfFrame{};
    PlaceSavedBoard();
}

// Restores the saved objects, or gives a board with nothing valid to restore a single level 1 hook
// in a random free cell. In that second case _init is set before the spawn, so a save asked for
// during it goes through. In the restore it is set only after the loop, so a save asked for
// halfway cannot overwrite the full board with a partial one.
void GridManager::PlaceSavedBoard() {
    const auto saved = DataManager::GetPref<HarpoonSerializableList>(PLAYERS_PREF);
    const std::vector<HarpoonSerializable> entries = ValidSavedData(saved);
    if (entries.empty()) {
        _init = true;
        SpawnGridObject(GridObjectType::Hook, 1, nullptr);
        return;
    }
    for (const auto& entry : entries) {
        // An off-board entry finds no cell, and SpawnGridObject then picks a random free one.
        // ValidSavedData puts such entries last, so the named cells are already filled by then.
        Grid* cell = gridController() ? gridController()->GetGridByXZ(entry.GridX, entry.GridZ) : nullptr;
        RestorePrizes(entry, SpawnGridObject(entry.ObjectType, entry.Level, cell));
    }
    _init = true;
    // What was dropped while checking must not come back at the next start.
    SaveGridPref();
    SendGridEvent();
}

// Carries a chest's remaining prizes over to the freshly spawned object, whose record still holds
// the full count. If that is 5, a saved 3 gives 3, while 9 or -1 leaves 5 and logs a warning. A
// null object, from a spawn that placed nothing, is skipped.
void GridManager::RestorePrizes(const HarpoonSerializable& entry, DragNDropObjectController* placed) const {
    GridObjectSerializable* record = placed ? placed->GetGridObjectSerializable() : nullptr;
    if (!record || entry.ObjectType != GridObjectType::Chest) return;
    // 0 is an older save's, which kept no count: the chest keeps the catalogue's.
    const int full = record->hitCount;
    if (entry.HitCount == 0) return;
    if (entry.HitCount < 0 || entry.HitCount > full) {
        engine::Log::Warning("GridManager: saved board entry " + EntryText(entry) + ": a chest of level " +
                             std::to_string(entry.Level) + " has " + std::to_string(full) +
                             " prizes at most; it keeps " + std::to_string(full));
        return;
    }
    record->hitCount = entry.HitCount;
}

// Filters the save without spawning anything. The result lists the entries with a usable cell in
// their saved order, followed by the off-board ones that still fit. Each entry dropped is logged
// with its reason.
std::vector<HarpoonSerializable> GridManager::ValidSavedData(const HarpoonSerializableList& saved) const {
    std::vector<HarpoonSerializable> kept;
    std::vector<HarpoonSerializable> offBoard;
    std::set<std::pair<int, int>> claimed;
    const GridController* cells = gridController();
    auto drop = [](const HarpoonSerializable& entry, const std::string& why) {
        engine::Log::Warning("GridManager: saved board entry " + EntryText(entry) + " dropped: " + why);
    };
    for (const auto& entry : saved.HarpoonSerializables) {
        if (!KnownSavedType(entry.ObjectType)) {
            drop(entry, "unknown object type " + std::to_string(static_cast<int>(entry.ObjectType)));
            continue;
        }
        if (entry.Level < 1 || !GetGridObjectLevel(entry.ObjectType, entry.Level)) {
            drop(entry, "the catalogue has no " + ToString(entry.ObjectType) + " of level " + std::to_string(entry.Level));
            continue;
        }
        const std::string where = "cell " + std::to_string(entry.GridX) + "," + std::to_string(entry.GridZ);
        // A negative index fits no board of any size, so the entry is dropped, whereas an index
        // past the edge may come from a larger board and gets another cell.
        if (entry.GridX < 0 || entry.GridZ < 0) {
            drop(entry, where + " has a negative index");
            continue;
        }
        Grid* cell = cells ? cells->GetGridByXZ(entry.GridX, entry.GridZ) : nullptr;
        if (!cell) {
            offBoard.push_back(entry);
            continue;
        }
        if (cell->IsBuyable()) {
            drop(entry, where + " is not bought yet");
            continue;
        }
        // Nothing is placed during the check, so IsGridAvailable cannot see that an earlier entry
        // wants the same cell; the claimed set does. The first entry for a cell wins and later
        // ones are dropped.
        if (!claimed.insert({entry.GridX, entry.GridZ}).second || !cell->IsGridAvailable()) {
            drop(entry, where + " is taken");
            continue;
        }
        kept.push_back(entry);
    }
    // Entries off this board (a save from a larger one) keep their objects in the cells the
    // others leave free: placed after them, so none takes a cell a later entry names.
    size_t freeCells = 0;
    if (cells)
        for (Grid* cell : cells->AllGrids()) freeCells += cell->IsGridAvailable();
    // Each kept entry will fill one of the cells counted as free. With 10 free and 8 kept, 2
    // remain, so of three off-board entries the first two stay and the third is dropped. The min
    // keeps the unsigned count from wrapping below zero.
    freeCells -= std::min(freeCells, kept.size());
    for (const auto& entry : offBoard) {
        const std::string where = "cell " + std::to_string(entry.GridX) + "," + std::to_string(entry.GridZ);
        if (freeCells == 0) {
            drop(entry, where + " is off the board and no cell is free");
            continue;
        }
        --freeCells;
        engine::Log::Warning("GridManager: saved board entry " + EntryText(entry) + ": " + where +
                             " is off the board; it goes to a free cell");
        kept.push_back(entry);
    }
    return kept;
}

// ---- Spawning and saving ----

DragNDropObjectController* GridManager::SpawnGridObject(GridObjectType objectType, int level, Grid* grid) {
    // Null comes back for a level below 1, a missing part, a full board or a level the catalogue
    // lacks; only the last of these logs an error.
    if (level <= 0) return nullptr;
    GridController* cells = gridController();
    SpawnController* spawner = spawnController();
    if (!cells || !spawner) return nullptr;
    // No cell given means any free one. A cell that is given is used as it is, so the caller has
    // to know that it is free.
    if (!grid) {
        if (!cells->IsAnyGridAvailable()) return nullptr;
        grid = cells->GetRandomAvailableGrid();
        if (!grid) return nullptr;
    }
    // An object the catalogue cannot build would leave the cell pointing at nothing.
    if (!GetGridObjectLevel(objectType, level)) {
        engine::Log::Error("GridManager: no " + ToString(objectType) + " of level " + std::to_string(level) +
                           " in the catalogue; nothing spawned");
        return nullptr;
    }
    // The routine runs on the spawner, not on the board. The return value is read from the cell
    // straight after the start, so it is whatever the cell holds at that moment, and callers have
    // to allow for null.
    spawner->StartRoutine(spawner->SpawnGridObject(objectType, level, grid->GetUtilities()));
    OnItemSpawn(level, objectType);
    OnGridObjectSpawned.Invoke(objectType, level);
    return grid->GetCurrentDragObjectController();
}

// False as well when Initialize has not yet created the prize controller.
bool GridManager::GivePrize(int gridObjectLevel, Grid* grid) {
    return _chestPrizeController && _chestPrizeController->GivePrize(gridObjectLevel, grid);
}

// Each spawn can open a locked area, so that check runs whatever the game state. The camera and
// shop refresh is limited to the Start state of a running game flow with the shop enabled.
void GridManager::OnItemSpawn(int /*level*/, GridObjectType /*type*/) {
    if (auto* cells = gridController()) cells->CheckLockedAreasCanOpen();
    const GameSession* session = FlowSession();
    if (GameConstants::IsShopEnabled() && session && session->CurrentGameState() == GameSession::GameStates::Start) {
        UpdateStartCameraTarget();
        if (auto* shop = ShopGridController::Current()) shop->Initialize();
    }
}

// Builds the save from the cells. Empty cells, locked cells and bubble offers are left out, so a
// board holding only those gives an empty list.
HarpoonSerializableList GridManager::SaveList() const {
    HarpoonSerializableList list;
    if (const GridController* cells = gridController()) {
        // Sized from the last written list plus one, so a board that gained a single object since
        // then fills the vector without reallocating.
        list.HarpoonSerializables.reserve(_savedList.HarpoonSerializables.size() + 1);
        cells->ForEachGrid([&](Grid* cell) {
            // The owner the cell keeps is the object's own (see Grid::EndHighlightOfTwin): its
            // record is read without going through the object.
            DragNDropObjectController* owner = cell->GetCurrentDragObjectController();
            if (!owner || cell->IsLock()) return;
            // The record read once for the row: each getter reads it again. Without one the
            // getters answer (and say what is missing) as before.
            if (const GridObjectSerializable* record = owner->GetSerializable()) {
                const GridObjectType type = record->objectType;
                if (type == GridObjectType::BubbleOffer) return;
                const int hits = type == GridObjectType::Chest ? record->hitCount : 0;
                // The values are matched by position: level, column, row, prizes left, type.
                // Reordering the fields of HarpoonSerializable would need the same change here and
                // in the push_back below.
                list.HarpoonSerializables.push_back({record->gridObjectLevel, cell->GridX, cell->GridZ, hits, type});
                return;
            }
            DragObjectUtilities* obj = cell->GetCurrentDragObject();
            if (obj->GetGridObjectType() == GridObjectType::BubbleOffer) return;
            const GridObjectType type = obj->GetGridObjectType();
            // A chest's prizes left; nothing else keeps a count.
            const int hits = type == GridObjectType::Chest ? obj->GetGridObjetHitCount() : 0;
            list.HarpoonSerializables.push_back({obj->GetLevelOfGridObject(), cell->GridX, cell->GridZ, hits, type});
        });
    }
    return list;
}

std::string GridManager::SaveText() const { return engine::ToJsonText(SaveList()); }

// While at least one batch is alive, SaveGridPref only notes the board. Batches may nest: the
// counter goes up with each one, and only the end of the outermost writes. Five saves of one board
// inside a batch thus become one write.
GridManager::SaveBatch::SaveBatch() { ++_saveBatches; }

GridManager::SaveBatch::~SaveBatch() {
    if (--_saveBatches > 0) return;
    // The waiting board is taken out before it is written, so the slot is clear for the next
    // batch. It may be null, either because nothing asked for a save or because the board has
    // gone. False is passed since SaveGridPref already sent the empty-board event.
    GridManager* board = _batchedSave.get();
    _batchedSave = nullptr;
    if (board) board->WriteGridPref(false);
}

[[gnu::hot]] void GridManager::SaveGridPref() {
    // Until the saved board is back, the cells hold only locked objects: saving then would
    // wipe the player's board.
    if (!_init) return;
    if (_saveBatches == 0) {
        WriteGridPref(true);
        return;
    }
    // The empty-board event keeps its count and place; only the writing waits.
    if (!HasSavedObject()) VeskEvent::Event("grid_pref_empty");
    // There is one slot for all boards. If another board is waiting in it, that one is written
    // now, or its save would be lost when this one takes the slot.
    GridManager* waiting = _batchedSave.get();
    if (waiting && waiting != this) waiting->WriteGridPref(false);
    _batchedSave = this;
}

// Answers whether SaveList would be non-empty, without building the list. Both must skip the same
// cells, or the empty-board event would differ between batched and direct saves.
bool GridManager::HasSavedObject() const {
    const GridController* cells = gridController();
    return cells && cells->AnyGrid([](Grid* cell) {
        // The object's type from the record of the owner the cell keeps, as SaveList reads it
        // (a hook without a record).
        const DragNDropObjectController* owner = cell->GetCurrentDragObjectController();
        if (!owner || cell->IsLock()) return false;
        const GridObjectSerializable* record = owner->GetSerializable();
        return (record ? record->objectType : GridObjectType::Hook) != GridObjectType::BubbleOffer;
    });
}

namespace {
// Saved at every drop: the key's text is made at load, not per save.
const std::string kBoardKey = GridManager::PLAYERS_PREF;
}  // namespace

// announceEmpty is true only for a direct save; batched ones have reported an empty board already.
void GridManager::WriteGridPref(bool announceEmpty) {
    if (!_init) return;
    const HarpoonSerializableList list = SaveList();
    // An empty board is saved too: otherwise what was sold or merged away comes back at the
    // next start.
    if (list.HarpoonSerializables.empty() && announceEmpty) VeskEvent::Event("grid_pref_empty");
    // Every hook released at once saves an unchanged board again: its text is kept.
    if (!_savedText || list != _savedList) {
        // Text and list change together, because comparing the lists is what decides whether the
        // text may be reused.
        _savedText = engine::ToJsonText(list);
        _savedList = list;
    }
    // Written on each call, even when the text is unchanged; only the conversion to JSON is
    // skipped.
    VeskPrefAdapter::SetString(kBoardKey, *_savedText);
    VeskPrefAdapter::Save();
}

// ---- Rows ----

int GridManager::RowCount() const {
    // Bought rows are added to the minimum height and capped by the remote limit. If the minimum
    // were 2, three bought rows under a limit of 4 would give min(5, 4) = 4. Version 0 ignores
    // purchases and goes by the player's level.
    if (_spawnGridVersion != 0.f) return std::min(GetBuyablePref() + GridConfig::kMinHeight, _maxGridLevel);
    return _dataStore ? _dataStore->GetRowLengthByLevel(VeskGameManager::GetLevel()) : 2;
}

void GridManager::UpdateGrid() {
    // Counts calls, including those that add no row.
    ++_updates;
    GridController* cells = gridController();
    if (!cells) return;
    const int count = RowCount();
    const int old = m_gridConfig.GridHeight;
    // Rows are never removed.
    if (count <= old) return;
    // The new height is stored before the camera update, which reads it to place the anchor. With
    // bought rows, going from 3 to 5 runs the cells' update twice, once per row.
    m_gridConfig.GridHeight = count;
    const int added = _spawnGridVersion != 0.f ? count - old : 1;
    for (int i = 0; i < added; ++i) cells->UpdateGrid();
    UpdateStartCameraTarget();
    if (Optional<UiManager>())
        if (auto* buttons = UiManager::Get<IncrementalCanvasController>()) buttons->SetButton(DataType::BuyHarpoon);
}

// Each row moves the anchor 2 units back along z: 2 rows give 0 and 5 rows give -6. With the shop
// enabled its offset is subtracted as well, so at the default 2.6 five rows end at -8.6. Only z
// changes.
void GridManager::UpdateStartCameraTarget() {
    const int h = m_gridConfig.GridHeight;
    const float base = 4.f - 2.f * static_cast<float>(h);
    float offset = 0.f;
    if (GameConstants::IsShopEnabled())
        offset = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::SHOP_CAM_OFFSET, 2.6f, true);
    if (auto* anchor = startCameraTarget()) {
        glm::vec3 p = anchor->transform().position();
        p.z = base - offset;
        anchor->transform().SetPosition(p);
    }
    if (auto* shop = ShopGridController::Current()) shop->UpdatePos(h);
    // Listeners get the position without the shop offset, which applies to the camera anchor
    // alone.
    OnThrowOffsetChanged.Invoke(base);
    // The camera receives its targets before it is switched to the Start view, so the switch works
    // with the current anchors. A board without a camera manager skips all of this.
    if (auto* camera = Optional<CameraManager>()) {
        if (auto* anchor = startCameraTarget()) camera->SetGridTransform(&anchor->transform());
        if (auto* shredder = m_shredderController.get())
            if (auto* anchor = shredder->transform().Find("ShredderCameraTarget")) camera->SetShredderTransform(anchor);
        camera->SetCamera(VeskCameraType::Start, 1.f);
    }
}

// ---- Buying, the stuck rule, upgrades ----

void GridManager::OnUpgrade(DataType type) {
    if (type != DataType::BuyHarpoon) return;
    if (!IsGridStuck()) {
        // With no incremental manager in the world the bought hook is level 1.
        auto* incremental = Optional<IncrementalManager>();
        const int level = incremental ? incremental->GetNextHarpoonLevelFromBarIncremental(DataType::BuyHarpoon) : 1;
        SpawnGridObject(GridObjectType::Hook, level, nullptr);
        return;
    }
    // On a stuck board there is no room for another hook, so the purchase raises the lowest one by
    // a level instead.
    DragObjectUtilities* lowest = GetLowestHook();
    if (!lowest) {
        engine::Log::Exception("Lowest hook is null");
        return;
    }
    // Read before the upgrade, which hands this object back to the pool. The event therefore
    // reports the level the hook had, not the one it reached.
    const int before = lowest->GetLevelOfGridObject();
    UpgradeDragObject(lowest);
    Params bag;
    bag.Set("upgraded_level", before);
    VeskEvent::Event("stuck_merge", &bag);
}

// Collected into a vector first, so callers go through a fixed list instead of the live cells.
std::vector<DragObjectUtilities*> GridManager::UnlockedObjects() const {
    std::vector<DragObjectUtilities*> out;
    if (const GridController* cells = gridController())
        for (Grid* cell : cells->GetAllGridsThatHasDragObject(false)) out.push_back(cell->GetCurrentDragObject());
    return out;
}

// Stuck means no free cell and only hooks of different levels in the unlocked cells. A full board
// with hooks 1, 2, 3 is stuck; 1, 2, 2 is not, as two of them can merge, and neither is a board
// with a chest or cash. Locked objects are not looked at, so a full board without any unlocked
// object also counts as stuck, which is why OnUpgrade still tests the lowest hook for null.
bool GridManager::IsGridStuck() const {
    const GridController* cells = gridController();
    if (!cells || cells->IsAnyGridAvailable()) return false;
    std::set<int> levels;
    for (DragObjectUtilities* obj : UnlockedObjects()) {
        if (obj->GetGridObjectType() != GridObjectType::Hook) return false;
        if (!levels.insert(obj->GetLevelOfGridObject()).second) return false;
    }
    return true;
}

DragObjectUtilities* GridManager::GetLowestHook() const {
    // Only hooks of unlocked cells: a locked object waits for its twin, and a chest is no hook.
    DragObjectUtilities* lowest = nullptr;
    for (DragObjectUtilities* obj : UnlockedObjects()) {
        if (obj->GetGridObjectType() != GridObjectType::Hook) continue;
        // The strict comparison keeps the first of several hooks that share the lowest level.
        if (!lowest || obj->GetLevelOfGridObject() < lowest->GetLevelOfGridObject()) lowest = obj;
    }
    return lowest;
}

bool GridManager::NullChecker(DragObjectUtilities* obj) const {
    if (!obj) {
        engine::Log::Exception("Current Object is null");
        return false;
    }
    if (!obj->GetDragNDropObjectController()) {
        engine::Log::Exception("Current Object Controller is null");
        return false;
    }
    return true;
}

// Replaces the object with one a level higher in the same cell. The next level is looked up before
// anything is removed, so an object at the top level stays where it is.
void GridManager::UpgradeDragObject(DragObjectUtilities* currentObject) {
    if (!NullChecker(currentObject)) return;
    DragNDropObjectController* controller = currentObject->GetDragNDropObjectController();
    const GridObjectType type = currentObject->GetGridObjectType();
    const int level = currentObject->GetLevelOfGridObject();
    if (!GetGridObjectLevel(type, level + 1)) {
        engine::Log::Error("GridManager: " + ToString(type) + " " + std::to_string(level) + " has no next level");
        return;
    }
    // The cell is found while the object still belongs to it, and the old object goes back to the
    // pool before the new one is spawned there. If no cell is found, the null makes
    // SpawnGridObject choose a random free one.
    GridUtilities* behaviour = controller->GetCurrentGridUtilities();
    Grid* cell = behaviour ? behaviour->GetParentGrid() : nullptr;
    if (auto* spawner = spawnController()) spawner->ReturnPool(controller, "");
    SpawnGridObject(type, level + 1, cell);
}

void GridManager::SetStuckState() { StartRoutine(StuckStateRoutine()); }

// Forces the stuck state: it clears the unlocked cells and fills the free ones with hooks of
// rising level. Three free cells get levels 1, 2 and 3, so no two can merge. Levels beyond the
// catalogue spawn nothing.
engine::Routine GridManager::StuckStateRoutine() {
    if (auto* cells = gridController())
        for (Grid* cell : cells->GetAllGridsThatHasDragObject(false)) cell->DestroyDragObject();
    // The free cells are listed only after the frame ends, when the destroyed objects should have
    // left them. The grid controller is fetched again because it may have gone during the wait.
    co_await engine::EndOfFrame{};
    GridController* cells = gridController();
    if (!cells) co_return;
    int level = 1;
    for (Grid* cell : cells->GetAllAvailableGrids()) SpawnGridObject(GridObjectType::Hook, level++, cell);
}

// ---- Merge tutorials ----

void GridManager::CheckMergeTutorial(GridObjectType type) {
    const GameSession* session = FlowSession();
    // No tutorial starts without a running game flow, during a throw or on top of another
    // tutorial.
    if (!session || session->CurrentGameState() == GameSession::GameStates::Throw || session->IsTutorialState()) return;
    GridController* cells = gridController();
    TutorialFinger* finger = TutorialFinger::Of(gameObject().world());
    if (!cells || !finger) return;
    if (type == GridObjectType::Hook) {
        CheckHookMergeTutorial(*cells, *finger);
        return;
    }
    if (type != GridObjectType::Cash && type != GridObjectType::Chest) return;
    if (VeskGameManager::GetLevel() < (_dataStore ? _dataStore->TutorialShowLevel : 5)) return;
    // Cash and chests have separate flags, so each tutorial is shown once on its own.
    const char* pref = type == GridObjectType::Cash ? CashMergeTutorial : ChestMergeTutorial;
    if (VeskPrefAdapter::GetInt(pref, 0) != 0) return;
    std::vector<DragObjectUtilities*> twins;
    // Only level 1 objects in unlocked cells count, and the finger runs from the first found to
    // the second.
    for (Grid* cell : cells->GetAllGridsThatHasDragObject(type, false))
        if (DragObjectUtilities* obj = cell->GetCurrentDragObject(); obj && obj->GetLevelOfGridObject() == 1) twins.push_back(obj);
    if (twins.size() < 2 || !CheckIfHasDuplicates(type)) return;
    DragNDropObjectController* from = twins[0]->GetDragNDropObjectController();
    DragNDropObjectController* to = twins[1]->GetDragNDropObjectController();
    if (!from || !to) return;
    // The tutorial state and the flag are set only here, after all the checks, so a board with no
    // suitable pair yet leaves the tutorial to be tried again later.
    GameSession::Of(gameObject().world()).SetTutorial(true);
    VeskPrefAdapter::SetInt(pref, 1);
    StartMergeFinger(*finger, from->transform(), to->transform(), type == GridObjectType::Cash ? "Merge Cash" : "Merge Chests");
}

// A hook locked in a cell whose twin lies on the open board: the finger shows how to open it.
void GridManager::CheckHookMergeTutorial(GridController& cells, TutorialFinger& finger) {
    for (Grid* locked : cells.GetAllGridsThatHasDragObject(true)) {
        // Once the tutorial has been shown, this skips each locked cell and the loop ends without
        // effect.
        if (!locked->IsLock() || VeskPrefAdapter::GetInt(HookMergeTutorial, 0) != 0) continue;
        DragObjectUtilities* lockedObject = locked->GetCurrentDragObject();
        if (!lockedObject || lockedObject->GetGridObjectType() != GridObjectType::Hook) continue;
        const int level = lockedObject->GetLevelOfGridObject();
        // Needs a locked and an open hook of the same level. With a level 3 hook locked and
        // another level 3 on the open board, the finger goes from the open one to the locked cell.
        if (!ShouldTutorial(GridObjectType::Hook, level, true) || !CheckIfHasDuplicates(GridObjectType::Hook)) continue;
        DragNDropObjectController* from = nullptr;
        for (Grid* cell : cells.GetAllGridsThatHasDragObject(GridObjectType::Hook, false))
            if (DragObjectUtilities* obj = cell->GetCurrentDragObject(); obj && obj->GetLevelOfGridObject() == level) {
                from = obj->GetDragNDropObjectController();
                break;
            }
        // A hook without a controller cannot anchor the finger, so the next locked cell is tried.
        if (!from) continue;
        GameSession::Of(gameObject().world()).SetTutorial(true);
        StartMergeFinger(finger, from->transform(), locked->transform(), "Merge to Unlock Grid!");
        VeskPrefAdapter::SetInt(HookMergeTutorial, 1);
        VeskPrefAdapter::Save();
        return;
    }
}

void GridManager::StartMergeFinger(TutorialFinger& finger, engine::Transform& from, engine::Transform& to, const std::string& text) {
    finger.SetLevelEndContainer(false);
    finger.Show(&from, &to, text);
}

// Looks for two objects of the type with the same level, counting locked and unlocked cells
// together. Levels 1, 3, 3 give true even if one of the 3s is locked.
bool GridManager::CheckIfHasDuplicates(GridObjectType type) const {
    std::map<int, int> counts;
    bool result = false;
    if (const GridController* cells = gridController()) {
        for (Grid* cell : cells->GetAllGridsThatHasDragObject(type, true))
            if (++counts[cell->GetCurrentDragObject()->GetLevelOfGridObject()] >= 2) result = true;
    }
    engine::Log::Info("Checking duplicates of " + ToString(type) + ": " + (result ? "True" : "False"));
    return result;
}

// With getLock one object on each side is enough, since the open one is dragged onto the locked
// one. Without it both must lie in open cells.
bool GridManager::ShouldTutorial(GridObjectType type, int level, bool getLock) const {
    const int unlocked = GetObjectCount(type, level, false);
    if (getLock) return GetObjectCount(type, level, true) >= 1 && unlocked >= 1;
    return unlocked >= 2;
}

// ---- Input relays ----

void GridManager::OnItemUp(DragObjectUtilities* obj) {
    if (auto* cells = gridController()) cells->OnItemUp(obj);
}

// Offers the object to the cells first, then to the trash, and sends it back to its own cell if
// neither takes it. The first to accept ends the drop.
[[gnu::hot]] void GridManager::OnItemDrop(DragObjectUtilities* obj) {
    if (!obj) return;
    // The cells' plates go on and off on the way; they show the drop's outcome once.
    GridModelController::PlateHold plates;
    GridController* cells = gridController();
    if (cells && cells->OnItemDrop(obj)) return;
    const GameSession* session = FlowSession();
    const bool tutorial = session && session->IsTutorialState();
    Grid* trash = trashGrid();
    // The trash is asked last in the chain, so it can take an object only outside a tutorial and
    // while the board has an unlocked hook.
    if (cells && cells->HasUnlockedHook() && !tutorial && trash && trash->GetUtilities() &&
        trash->GetUtilities()->CanObjectSnap(obj))
        return;
    if (GridUtilities* home = obj->GetCurrentGridUtilities()) home->OnGridSnapped(obj);
}

void GridManager::OnResetGridModels(DragObjectUtilities* obj) {
    if (!obj) return;
    if (auto* shredder = m_shredderController.get()) shredder->SetCanvasActive(false);
    if (auto* cells = gridController()) cells->OnResetGridModels(obj);
}

void GridManager::OnGameStateChanged(int state) {
    if (state != static_cast<int>(GameSession::GameStates::Start)) return;
    // Hooks go first. CheckMergeTutorial turns a type away while a tutorial is running, so one
    // started here is meant to hold back the types after it until a later Start.
    for (GridObjectType type : {GridObjectType::Hook, GridObjectType::Chest, GridObjectType::Cash})
        CheckMergeTutorial(type);
}

// ---- Counts and look-ups ----

int GridManager::GetCashMoney(int gridObjectLevel) const {
    // The table's factor times the current hook price: factor 3 at a price of 50 gives 150. It is
    // 0 when the level has no row, before Initialize, or without an incremental manager.
    const int times = _dataStore ? _dataStore->GetCashMoneyByLevel(gridObjectLevel) : 0;
    auto* incremental = Optional<IncrementalManager>();
    return times * (incremental ? incremental->GetCurrentCost(DataType::BuyHarpoon) : 0);
}

int GridManager::GetGridObjectCount(GridObjectType type) const {
    const GridController* cells = gridController();
    return cells ? cells->CountGridsThatHasDragObject(type, false) : 0;
}

int GridManager::GetGridCount() const {
    const GridController* cells = gridController();
    return cells ? cells->GetAllGridsCount(false) : 0;
}

int GridManager::GetLockedGridCount() const {
    const GridController* cells = gridController();
    return cells ? cells->GetAllGridsCount(true) : 0;
}

int GridManager::GetObjectCount(GridObjectType type, int level, bool getLock) const {
    const GridController* cells = gridController();
    if (!cells) return 0;
    int count = 0;
    // Passing true lists locked and unlocked cells alike; the test below then keeps the side asked
    // for.
    for (Grid* cell : cells->GetAllGridsThatHasDragObject(type, true)) {
        if (cell->IsLock() != getLock) continue;
        if (cell->GetCurrentDragObject()->GetLevelOfGridObject() == level) ++count;
    }
    return count;
}

// Gives 0 when there is no spawner or catalogue, so callers cannot take the result for an existing
// level without checking.
[[gnu::hot]] int GridManager::GetMaxLevelObjectType(GridObjectType type) const {
    const GridObjectDataListSo* list = GetSerializable();
    return list ? list->GetMaxLevelObject(type) : 0;
}

GridObjectDataListSo* GridManager::GetSerializable() const {
    const SpawnController* spawner = spawnController();
    return spawner ? spawner->GetGridObjectDataListSo() : nullptr;
}

const GridObjectData* GridManager::GetGridObjectLevel(GridObjectType type, int level) const {
    const GridObjectDataListSo* list = GetSerializable();
    return list ? list->GetGridObjectLevel(type, level) : nullptr;
}

void GridManager::SendGridEvent() {
    if (auto* cells = gridController()) cells->SendGridEvent();
}

// More bought rows than the board can have is a damaged count.
int GridManager::GetBuyablePref() {
    // An unset count reads as 0. The upper bound keeps the sum with kMinHeight in RowCount from
    // exceeding kMaxHeight.
    return std::clamp(VeskPrefAdapter::GetInt(GridBuyCount, 0), 0, GridConfig::kMaxHeight - GridConfig::kMinHeight);
}
void GridManager::SetBuyablePref(int value) { VeskPrefAdapter::SetInt(GridBuyCount, value); }
// The read is clamped before one is added, so at the limit the stored number goes at most one past
// it, and the next read brings it back.
void GridManager::IncresaseBuyablePref() { SetBuyablePref(GetBuyablePref() + 1); }

// ---- State dump ----

void GridManager::RegisterStateDump() {
    // The dump runs on request, possibly after the board has gone, so it holds a Ref and returns
    // an empty array in that case.
    engine::Ref<GridManager> self(this);
    engine::StateDump::Register("board", [self]() {
        nlohmann::ordered_json cellsJson = nlohmann::ordered_json::array();
        if (!self || !self->gridController()) return cellsJson;
        // Covers each cell, with locked, unbought and empty ones included, and shows bubble offers
        // too, so it can hold objects that the save leaves out.
        for (Grid* cell : self->gridController()->AllGrids()) {
            nlohmann::ordered_json c;
            c["col"] = cell->GridX;
            c["row"] = cell->GridZ;
            c["locked"] = cell->IsLock();
            c["buyable"] = cell->IsBuyable();
            if (DragObjectUtilities* obj = cell->GetCurrentDragObject()) {
                c["object"] = {{"type", ToString(obj->GetGridObjectType())}, {"level", obj->GetLevelOfGridObject()}};
                if (obj->GetGridObjectType() == GridObjectType::Chest) c["object"]["prizesLeft"] = obj->GetGridObjetHitCount();
            } else {
                c["object"] = nullptr;
            }
            cellsJson.push_back(std::move(c));
        }
        return cellsJson;
    });
}

// ---- Parts ----

void GridManager::SetGridController(GridController* controller) { m_gridController = controller; }
// The setters for the parts only store the reference. Called before Awake, they stop EnsureParts
// from making a part of its own.
void GridManager::SetGridObjectSetter(GridObjectSetter* setter) { m_gridObjectSetter = setter; }
void GridManager::SetSpawnController(SpawnController* spawner) { m_spawnController = spawner; }
void GridManager::SetTrashGrid(Grid* trash) { m_trashGrid = trash; }
void GridManager::SetMergeController(MergeController* merge) { m_mergeController = merge; }
void GridManager::SetStartCameraTarget(engine::GameObject* target) { m_startCameraTargetObject = target; }
// The getters give null for a part that was not set or no longer exists, so users of this class
// have to test the result.
GridController* GridManager::gridController() const { return m_gridController.get(); }
GridObjectSetter* GridManager::gridObjectSetter() const { return m_gridObjectSetter.get(); }
SpawnController* GridManager::spawnController() const { return m_spawnController.get(); }
MergeController* GridManager::mergeController() const { return m_mergeController.get(); }
Grid* GridManager::trashGrid() const { return m_trashGrid.get(); }
engine::GameObject* GridManager::startCameraTarget() const { return m_startCameraTargetObject.get(); }
