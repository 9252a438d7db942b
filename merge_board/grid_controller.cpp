#include "merge_board/grid_controller.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "engine/log.h"
#include "engine/structure_changes.h"
#include "engine/world.h"
#include "foundation/crash_log_helper.h"
#include "foundation/data_manager.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/buyable_grids.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_n_drop_object_model_controller.h"
#include "merge_board/grid_buy_canvas.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_utilities.h"
#include "presentation/ui_manager.h"

GridController::GridController()
    : m_buyableCanvas(GridBuyCanvas::TemplateName),
      _buyableGrids(std::make_unique<BuyableGrids>()), _lockedGrids(std::make_unique<LockedGrids>()) {}

GridController::~GridController() = default;

void GridController::SetGridCanvasDebugger(GridDebugCanvasController* overlay) { m_gridCanvasDebugger = overlay; }

void GridController::Awake() { SetConfig(); }

void GridController::Start() {
    if (_rows > 0) SetBuyableGrids();
}

void GridController::SetConfig() {
    *_buyableGrids = DataManager::InitSerializable<BuyableGrids>(RemoteKey::BUYABLE_GRIDS_DATA);
    *_lockedGrids = DataManager::InitSerializable<LockedGrids>(RemoteKey::LOCKED_GRIDS_DATA);
    ClampTables();
}

// Cell indexes far outside the board are brought to just outside it: they still match no
// cell, and the arithmetic on them (mirrored columns, the row before) stays inside int.
void GridController::ClampTables() {
    bool clamped = false;
    auto clamp = [&clamped](int& v, int lo, int hi) {
        const int c = std::clamp(v, lo, hi);
        clamped = clamped || c != v;
        v = c;
    };
    const int columns = GameConstants::GRID_COUNT;
    for (auto& e : _buyableGrids->buyableGridsList) {
        clamp(e.startGridX, -1, columns);
        clamp(e.startGridZ, -1, GridConfig::kMaxHeight);
        clamp(e.length, -1, columns);
    }
    for (auto& e : _lockedGrids->lockedGridsList) {
        clamp(e.gridX, -1, columns);
        clamp(e.gridZ, -1, GridConfig::kMaxHeight);
    }
    if (clamped)
        engine::Log::Warning("GridController: BUYABLE_GRIDS_DATA or LOCKED_GRIDS_DATA names cells far outside the board; "
                             "they are kept just outside it");
}

// ---- Building ----

glm::vec3 GridController::CellLocalPosition(int x, int z) const {
    const float size = static_cast<float>(_gridConfig.CellSize);
    return m_spawnPositionOfStartGrid + glm::vec3(-static_cast<float>(x) * size, 0.f, -static_cast<float>(z) * size);
}

Grid* GridController::BuildCell(int x, int z) {
    engine::GameObject* go = gameObject().world().Instantiate(m_gridTemplate, &transform());
    Grid* cell = go ? go->GetComponent<Grid>() : nullptr;
    if (!cell) {
        engine::Log::Error("GridController: the cell template " + m_gridTemplate + " has no Grid");
        return nullptr;
    }
    go->transform().SetLocalPosition(CellLocalPosition(x, z));
    cell->InitGrid(x, z);
    return cell;
}

void GridController::Init(const GridConfig& config) {
    _gridConfig = config;
    ++_cellsBuilt;
    _grids.assign(static_cast<size_t>(std::max(config.GridWidth, 0)), {});
    _rows = std::max(config.GridHeight, 0);
    for (int x = 0; x < config.GridWidth; ++x)
        for (int z = 0; z < _rows; ++z) _grids[static_cast<size_t>(x)].emplace_back(BuildCell(x, z));
    CheckBuyableGrid(true);
}

void GridController::UpdateGrid() {
    ++_cellsBuilt;
    const int r = _rows;
    for (int x = 0; x < static_cast<int>(_grids.size()); ++x) _grids[static_cast<size_t>(x)].emplace_back(BuildCell(x, r));
    _rows = r + 1;
    // The board manager grows its own record's height; this copy must follow, or the hooks
    // of a row added in play neither throw nor count until the next start.
    _gridConfig.GridHeight = std::max(_gridConfig.GridHeight, _rows);
    CheckBuyableGrid(false);
}

// ---- Searches ----

std::vector<Grid*> GridController::AllGrids() const {
    std::vector<Grid*> out;
    size_t count = 0;
    for (const auto& column : _grids) count += column.size();
    out.reserve(count);
    ForEachGrid([&](Grid* cell) { out.push_back(cell); });
    return out;
}

Grid* GridController::GetGridByXZ(int x, int z) const {
    if (x < 0 || z < 0 || x >= static_cast<int>(_grids.size())) return nullptr;
    const auto& column = _grids[static_cast<size_t>(x)];
    if (z >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<size_t>(z)].get();
}

bool GridController::IsAnyGridAvailable() const { return GetAvailableGrid() != nullptr; }

Grid* GridController::GetAvailableGrid() const {
    for (Grid* cell : AllGrids())
        if (cell->IsGridAvailable()) return cell;
    return nullptr;
}

Grid* GridController::GetRandomAvailableGrid() const {
    std::vector<Grid*> free;
    for (Grid* cell : AllGrids())
        if (cell->IsGridAvailable()) free.push_back(cell);
    if (free.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, free.size() - 1);
    return free[pick(gameObject().world().random())];
}

std::vector<Grid*> GridController::GetAllAvailableGrids() const {
    std::vector<Grid*> out;
    for (Grid* cell : AllGrids())
        if (!cell->IsLock() && !cell->IsBuyable()) out.push_back(cell);
    return out;
}

std::vector<Grid*> GridController::GetAllGridsThatHasDragObject(bool getLocked) const {
    std::vector<Grid*> out;
    ForEachGrid([&](Grid* cell) {
        if (cell->GetCurrentDragObject() && (getLocked || !cell->IsLock())) out.push_back(cell);
    });
    return out;
}

namespace {

bool HoldsObjectOfType(const Grid* cell, GridObjectType type, bool getLocked) {
    const DragObjectUtilities* obj = cell->GetCurrentDragObject();
    return obj && (getLocked || !cell->IsLock()) && obj->GetGridObjectType() == type;
}

}  // namespace

std::vector<Grid*> GridController::GetAllGridsThatHasDragObject(GridObjectType type, bool getLocked) const {
    std::vector<Grid*> out;
    ForEachGrid([&](Grid* cell) {
        if (HoldsObjectOfType(cell, type, getLocked)) out.push_back(cell);
    });
    return out;
}

int GridController::CountGridsThatHasDragObject(GridObjectType type, bool getLocked) const {
    int count = 0;
    ForEachGrid([&](const Grid* cell) {
        if (HoldsObjectOfType(cell, type, getLocked)) ++count;
    });
    return count;
}

std::vector<DragObjectUtilities*> GridController::GetAllDragObject() const {
    std::vector<DragObjectUtilities*> out;
    for (Grid* cell : GetAllGridsThatHasDragObject(true)) out.push_back(cell->GetCurrentDragObject());
    return out;
}

GridController::CellCounts GridController::CountCells() const {
    CellCounts counts;
    ForEachGrid([&counts](Grid* cell) { ++(cell->IsLock() || cell->IsBuyable() ? counts.closed : counts.open); });
    return counts;
}

int GridController::GetAllGridsCount(bool isLock) const {
    const CellCounts counts = CountCells();
    return isLock ? counts.closed : counts.open;
}

bool GridController::HasUnlockedHook() const {
    return AnyGrid([](const Grid* cell) {
        const DragObjectUtilities* obj = cell->GetCurrentDragObject();
        return obj && !cell->IsLock() && obj->GetGridObjectType() == GridObjectType::Hook;
    });
}

int GridController::GetAllDragObjectCountThatIsLevelGreaterThanZero() const {
    int count = 0;
    ForEachGrid([&](Grid* cell) {
        const DragObjectUtilities* obj = cell->GetCurrentDragObject();
        if (obj && !cell->IsLock() && obj->GetGridObjectType() == GridObjectType::Hook) ++count;
    });
    return count;
}

template <typename F>
void GridController::ForEachHookOnColumn(int columnIndex, F visit) const {
    if (columnIndex < 0 || columnIndex >= _gridConfig.GridWidth) return;
    // GetGridByXZ's answers with the column looked up once: cells past its end are none.
    if (static_cast<size_t>(columnIndex) >= _grids.size()) return;
    const auto& column = _grids[static_cast<size_t>(columnIndex)];
    const int listed = std::min(_gridConfig.GridHeight, static_cast<int>(column.size()));
    for (int z = 0; z < listed; ++z) {
        Grid* cell = column[static_cast<size_t>(z)].get();
        if (!cell || cell->IsLock()) continue;
        DragNDropObjectController* obj = cell->GetCurrentDragObjectController();
        if (!obj) continue;
        if (HookObject* hook = obj->AsHook()) visit(obj, hook);
    }
}

std::vector<DragNDropObjectController*> GridController::HookObjectsOnColumn(int columnIndex) const {
    std::vector<DragNDropObjectController*> out;
    ForEachHookOnColumn(columnIndex, [&](DragNDropObjectController* obj, HookObject*) { out.push_back(obj); });
    return out;
}

// One walk into a list sized for the column: the throw asks for every column.
std::vector<HookObject*> GridController::GetHooksOnColumn(int columnIndex) const {
    std::vector<HookObject*> out;
    out.reserve(static_cast<size_t>(std::max(_gridConfig.GridHeight, 0)));
    ForEachHookOnColumn(columnIndex, [&](DragNDropObjectController*, HookObject* hook) { out.push_back(hook); });
    return out;
}

std::vector<DragObjectTipModelController*> GridController::GetAllDragObjectTipModelControllers(bool addLocks) const {
    std::vector<DragObjectTipModelController*> out;
    CollectDragObjectTipModelControllers(addLocks, out);
    return out;
}

void GridController::CollectDragObjectTipModelControllers(bool addLocks,
                                                          std::vector<DragObjectTipModelController*>& out) const {
    for (const auto& column : _grids)
        for (const auto& ref : column) {
            Grid* cell = ref.get();
            // Read once: nothing on the way changes what the cell holds.
            const DragObjectUtilities* held = cell ? cell->GetCurrentDragObject() : nullptr;
            if (!held || (!addLocks && cell->IsLock())) continue;
            if (held->GetGridObjectType() != GridObjectType::Hook) continue;
            DragNDropObjectController* hook = cell->GetCurrentDragObjectController();
            if (!hook || !hook->AsHook()) continue;
            DragNDropObjectModelController* model = hook->GetModelController();
            DragObjectTipModelController* tip = model ? model->GetDragObjectTipModelController() : nullptr;
            // The helper only for a missing tip: the camera asks for these every frame.
            if (!tip) {
                CrashLogHelper::LogWhenNull(tip, "tip");
                continue;
            }
            out.push_back(tip);
        }
}

// ---- Press and release ----

void GridController::OnItemUp(DragObjectUtilities* obj) {
    for (Grid* cell : AllGrids()) cell->OnItemUp(obj);
}

void GridController::OnResetGridModels(DragObjectUtilities* obj) {
    for (Grid* cell : AllGrids()) cell->OnItemDown(obj);
}

const std::vector<Grid*>& GridController::DropCells() {
    // A cell goes only through a destroy, whose marking and removal both move the count, and
    // comes only with a row built here.
    const DropCellsKey now{engine::StructureChanges::count(), _cellsBuilt};
    if (!_dropCellsKept || _dropCellsKey != now) {
        _dropCells.clear();
        ForEachGrid([&](Grid* cell) { _dropCells.push_back(cell); });
        _dropCellsKey = now;
        _dropCellsKept = true;
    }
    return _dropCells;
}

[[gnu::hot]] const GridController::OpenCells& GridController::OpenCellsOf(const std::vector<Grid*>& cells,
                                                                       const DropCellsKey& madeAt, OpenCells& own) {
    // A drop inside another finds the kept list in use and reads its own.
    OpenCells& open = _openCellsInUse ? own : _openCells;
    if (&open == &own || !_openCellsKept || _openCellsKey != madeAt || open.sales != Grid::SaleChanges()) {
        open.at.clear();
        for (size_t i = 0; i < cells.size(); ++i)
            if (!cells[i]->IsBuyable()) open.at.push_back(static_cast<uint32_t>(i));
        open.sales = Grid::SaleChanges();
    }
    if (&open == &_openCells) {
        _openCellsKey = madeAt;
        _openCellsKept = true;
        _openCellsInUse = true;
    }
    return open;
}

namespace {

// Visits cells in order as a pass over every cell would, passing over the cells for sale: a
// visit does nothing in them. Once any cell's sale changed since open was read (a visit or
// a lift may sell or buy one), the rest of the list is visited whole.
template <class Open, class F>
void ForEachOpenCell(const std::vector<Grid*>& cells, const Open& open, F visit) {
    const size_t next = Grid::VisitUntilSaleMoves(cells, open.at, open.sales, visit);
    if (Grid::SaleChanges() == open.sales) return;
    for (size_t i = next; i < cells.size(); ++i) visit(cells[i]);
}

}  // namespace

[[gnu::hot]] bool GridController::OnItemDrop(DragObjectUtilities* obj) {
    // The cells as they were at the drop (a merge may add a row); a drop inside this one finds
    // the lists taken and makes its own.
    DropCells();
    const DropCellsKey madeAt = _dropCellsKey;
    std::vector<Grid*> cells = std::move(_dropCells);
    _dropCellsKept = false;
    OpenCells own;
    const OpenCells& open = OpenCellsOf(cells, madeAt, own);
    const bool placed = ResolveDrop(obj, cells, open);
    if (&open == &_openCells) _openCellsInUse = false;
    // Kept with the counts they were made at: what this drop changed is seen by the next one.
    _dropCells = std::move(cells);
    _dropCellsKey = madeAt;
    _dropCellsKept = true;
    return placed;
}

[[gnu::hot]] bool GridController::ResolveDrop(DragObjectUtilities* obj, const std::vector<Grid*>& cells,
                                              const OpenCells& open) {
    // The list is every live cell in order while these counts hold (see DropCells).
    const DropCellsKey listed{engine::StructureChanges::count(), _cellsBuilt};
    // Only the cell holding the object can let it go (a cell's behaviour belongs to that cell).
    for (size_t i = Grid::NextHolding(cells, 0, obj); i < cells.size(); i = Grid::NextHolding(cells, i + 1, obj)) {
        GridUtilities* behaviour = cells[i]->GetUtilities();
        if (behaviour && behaviour->WasObjectInGrid(obj)) break;
    }
    // The released object's record read once for every cell; without one each cell asks (and
    // says what is missing) as before.
    if (const GridObjectSerializable* record = obj ? obj->GetRecord() : nullptr) {
        const int level = record->gridObjectLevel;
        const GridObjectType type = record->objectType;
        // ForEachOpenCell's walk, the open cells' part in one call.
        const size_t next = Grid::EndHighlightsOfTwins(cells, open.at, open.sales, obj, level, type);
        if (Grid::SaleChanges() != open.sales)
            for (size_t i = next; i < cells.size(); ++i) cells[i]->OnItemDown(obj, level, type);
    } else {
        ForEachOpenCell(cells, open, [&](Grid* cell) { cell->OnItemDown(obj); });
    }
    if (_isDebugging) {
        engine::Ref<GridController> self(this);
        StartRoutine([](engine::Ref<GridController> me) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime{0.25f};
            if (me) me->Dev_EnableDebugging();
        }(self));
    }
    // Only a cell the object is over can take it; the test shares one sight of the object
    // until a cell's answer may have moved something.
    GridUtilities::SeenPoint seen(obj);
    for (size_t i = _hitTable.NextOver(cells, 0, seen); i < cells.size(); i = _hitTable.NextOver(cells, i + 1, seen)) {
        if (cells[i]->GetUtilities()->TakeObjectOver(obj)) return true;
        seen = GridUtilities::SeenPoint(obj);
    }
    // No cell came or went on the way: the hints are checked over the list without a
    // liveness read a cell.
    if (DropCellsKey{engine::StructureChanges::count(), _cellsBuilt} == listed) {
        ForEachOpenCell(cells, open, [](Grid* cell) { cell->CanUnlock(); });
    } else {
        CheckLockedAreasCanOpen();
    }
    return false;
}

// ---- Snapshot and overlay ----

namespace {

// A small count in one or two digits without the general writer; others through it.
// Out of line: the board's types and levels are almost always below 100.
[[gnu::noinline]] char* WriteWideGridInt(char* at, int value) {
    constexpr int kIntDigits = 11;  // "-2147483648"
    return std::to_chars(at, at + kIntDigits, value).ptr;
}

inline char* WriteGridInt(char* at, int value) {
    if (static_cast<unsigned>(value) < 10u) {
        *at++ = static_cast<char>('0' + value);
        return at;
    }
    if (static_cast<unsigned>(value) < 100u) {
        *at++ = static_cast<char>('0' + value / 10);
        *at++ = static_cast<char>('0' + value % 10);
        return at;
    }
    return WriteWideGridInt(at, value);
}

// The most a snapshot of columns this tall can take: a cell's "type,level;" at its widest.
size_t GridEventRoom(int height) {
    constexpr size_t kCellRoom = 2 * 11 + 2;
    return 5 * (static_cast<size_t>(std::max(height, 0)) * kCellRoom + 1);
}

}  // namespace

void GridController::AppendGridEventText(std::string& text) const {
    // Written in place: the throw sends it with every cell of the board. Columns 4..0, each
    // cell "type,level;" or "0;", each column closed by '|'.
    if (_gridConfig.GridWidth <= 4) return;
    const int height = _gridConfig.GridHeight;
    const size_t start = text.size();
    text.resize(start + GridEventRoom(height));
    char* const first = text.data() + start;
    char* at = first;
    for (int x = 4; x >= 0; --x) {
        // GetGridByXZ's answers, the column looked up once.
        const auto* column = static_cast<size_t>(x) < _grids.size() ? &_grids[static_cast<size_t>(x)] : nullptr;
        const int listed = column ? static_cast<int>(column->size()) : 0;
        for (int z = 0; z < height; ++z) {
            Grid* cell = z < listed ? (*column)[static_cast<size_t>(z)].get() : nullptr;
            DragObjectUtilities* obj = cell ? cell->GetCurrentDragObject() : nullptr;
            if (!obj) {
                *at++ = '0';
                *at++ = ';';
                continue;
            }
            // From the record read once (without one the getters answer, and say what is missing).
            const GridObjectSerializable* record = obj->GetRecord();
            const GridObjectType type = record ? record->objectType : obj->GetGridObjectType();
            const int level = record ? record->gridObjectLevel : obj->GetLevelOfGridObject();
            at = WriteGridInt(at, static_cast<int>(type));
            *at++ = ',';
            at = WriteGridInt(at, level);
            *at++ = ';';
        }
        *at++ = '|';
    }
    text.resize(start + static_cast<size_t>(at - first));
}

std::string GridController::GridEventText() const {
    std::string text;
    AppendGridEventText(text);
    return text;
}

void GridController::SendGridEvent() {
    // Remote column order needs all five columns.
    if (_gridConfig.GridWidth < 5) return;
    // The log line is written with the text in it, and the bag takes the text from there.
    static constexpr std::string_view kHead = "grid_objects_data: ";
    std::string line;
    line.reserve(kHead.size() + GridEventRoom(_gridConfig.GridHeight));
    line.append(kHead);
    AppendGridEventText(line);
    Params bag;
    bag.Set("gridData", line.substr(kHead.size()));
    static const std::string kEventName = "grid_objects_data";
    VeskEvent::Event(kEventName, &bag);
    engine::Log::Info(line);
}

std::vector<std::string> GridController::DebugColumnValues() const {
    std::vector<std::string> values;
    for (int x = 0; x < _gridConfig.GridWidth; ++x) {
        uint64_t sum = 0;
        for (DragNDropObjectController* hook : HookObjectsOnColumn(x)) {
            const GridObjectSerializable* record = hook->GetSerializable();
            if (record) sum += static_cast<uint64_t>(record->hitCount) * record->gridObjectHealth;
        }
        values.push_back(std::to_string(sum));
    }
    std::reverse(values.begin(), values.end());
    return values;
}

GridDebugCanvasController* GridController::Overlay() {
    if (!m_gridCanvasDebugger) {
        engine::World* world = engine::World::CurrentOrNull();
        if (world && world->FindFirstObjectOfType<UiManager>()) m_gridCanvasDebugger = UiManager::Get<GridDebugCanvasController>();
    }
    return m_gridCanvasDebugger.get();
}

void GridController::Dev_EnableDebugging() {
    _isDebugging = true;
    if (auto* overlay = Overlay()) overlay->Show(DebugColumnValues());
}

void GridController::Dev_DisableDebugging() {
    _isDebugging = false;
    if (auto* overlay = Overlay()) overlay->Hide();
}

// ---- Buyable rows and locked cells ----

std::string GridController::BuyablePrefKey(const BuyableGrid& entry) {
    return std::to_string(entry.startGridX) + "_" + std::to_string(entry.startGridZ - 1) + "_Buyable";
}

int GridController::GetBuyablePref(const BuyableGrid& entry) { return VeskPrefAdapter::GetInt(BuyablePrefKey(entry), 0); }

void GridController::SetBuyablePref(const BuyableGrid& entry, bool bought) {
    VeskPrefAdapter::SetInt(BuyablePrefKey(entry), bought ? 1 : 0);
}

int GridController::BoughtGridsCount() const {
    int count = 0;
    for (const auto& entry : _buyableGrids->buyableGridsList)
        if (GetBuyablePref(entry) == 1) ++count;
    return count;
}

void GridController::CheckBuyableGrid(bool isStart) {
    if (!m_buyableCanvas.empty()) GridBuyCanvas::CreateCanvases(*this, isStart, m_buyableCanvas);
    SetBuyableGrids();
}

void GridController::SetBuyableGrids() {
    const int bought = BoughtGridsCount();
    for (Grid* cell : AllGrids()) {
        const BuyableGrid* entry = nullptr;
        for (const auto& e : _buyableGrids->buyableGridsList) {
            if (e.Covers(cell->GridX, cell->GridZ)) {
                entry = &e;
                break;
            }
        }
        const bool buyable = entry && GetBuyablePref(*entry) == 0 && cell->gameObject().activeSelf() &&
                             bought < entry->startGridZ;
        cell->SetBuyable(buyable);
    }
    SetLockGrids();
}

void GridController::SetLockGrids() {
    auto* board = GridManager::Instance();
    for (Grid* cell : AllGrids()) {
        if (cell->GetPref(Grid::LockPrefName) == 1) continue;
        for (const auto& entry : _lockedGrids->lockedGridsList) {
            if (!entry.Matches(cell->GridX, cell->GridZ)) continue;
            cell->SetLock(true);
            if (board && !cell->IsBuyable() && cell->IsGridAvailable())
                board->SpawnGridObject(static_cast<GridObjectType>(entry.objectType), entry.objectLevel, cell);
            break;
        }
    }
}

void GridController::CheckLockedAreasCanOpen() {
    ForEachGrid([](Grid* cell) { cell->CanUnlock(); });
}
