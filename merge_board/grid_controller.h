#pragma once
// The board's cell array: five columns, a growing number of rows. It builds the cells from
// the cell template, adds rows, answers every search in array order (column outer, row
// inner: (0,0), (0,1), ..., (1,0), ...), resolves the cell side of a release, sends the
// board snapshot event, and applies the buyable and locked tables.
//
// A cell (x, z) lies at local position start + (-x * CellSize, 0, -z * CellSize). The remote
// tables and the snapshot count columns the other way: remote column c is array column 4 - c.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "merge_board/cell_hit_table.h"
#include "merge_board/grid_config.h"
#include "merge_board/grid_object_type.h"

class DragNDropObjectController;
class DragObjectTipModelController;
class DragObjectUtilities;
class Grid;
class GridDebugCanvasController;
class HookObject;
struct BuyableGrid;
struct BuyableGrids;
struct LockedGrids;

class GridController : public engine::Component {
public:
    // The cell template the shipped board uses.
    static constexpr const char* DefaultGridTemplate = "GridCell";

    GridController();
    ~GridController() override;

    // Scene set-up.
    void SetGridTemplate(std::string name) { m_gridTemplate = std::move(name); }
    void SetBuyableCanvasTemplate(std::string name) { m_buyableCanvas = std::move(name); }
    const std::string& buyableCanvasTemplate() const { return m_buyableCanvas; }
    void SetGridCanvasDebugger(GridDebugCanvasController* overlay);
    void SetSpawnPositionOfStartGrid(const glm::vec3& p) { m_spawnPositionOfStartGrid = p; }
    glm::vec3 spawnPositionOfStartGrid() const { return m_spawnPositionOfStartGrid; }

    // Loads BUYABLE_GRIDS_DATA and LOCKED_GRIDS_DATA.
    void SetConfig();
    // Builds the cells, then the buy canvases and the buyable and locked cells.
    void Init(const GridConfig& config);
    // Adds one row; the height of this controller's record grows with it.
    void UpdateGrid();

    // Local position of cell (x, z) under the array.
    glm::vec3 CellLocalPosition(int x, int z) const;
    // None outside the built array.
    Grid* GetGridByXZ(int x, int z) const;
    bool IsAnyGridAvailable() const;
    Grid* GetAvailableGrid() const;
    // Uniform over the free cells, from the world's random source.
    Grid* GetRandomAvailableGrid() const;
    // Cells neither locked nor buyable, with or without object.
    std::vector<Grid*> GetAllAvailableGrids() const;
    std::vector<Grid*> GetAllGridsThatHasDragObject(bool getLocked) const;
    std::vector<Grid*> GetAllGridsThatHasDragObject(GridObjectType type, bool getLocked) const;
    // How many cells that list would hold, without the list.
    int CountGridsThatHasDragObject(GridObjectType type, bool getLocked) const;
    // Objects of all cells, locked cells included.
    std::vector<DragObjectUtilities*> GetAllDragObject() const;
    // Closed cells (locked or buyable) and open ones (neither), in one walk.
    struct CellCounts {
        int open = 0;
        int closed = 0;
    };
    CellCounts CountCells() const;
    // true: cells locked or buyable; false: cells neither.
    int GetAllGridsCount(bool isLock) const;
    // Hooks in unlocked cells.
    int GetAllDragObjectCountThatIsLevelGreaterThanZero() const;
    // Whether that count is above zero, without counting them all.
    bool HasUnlockedHook() const;
    // Hooks of the unlocked cells of one array column; empty at or beyond the width.
    std::vector<HookObject*> GetHooksOnColumn(int columnIndex) const;
    std::vector<DragObjectTipModelController*> GetAllDragObjectTipModelControllers(bool addLocks) const;
    // The same tips in the same order, appended to out without a list of cells in between
    // (the camera asks every frame while hooks fly).
    void CollectDragObjectTipModelControllers(bool addLocks, std::vector<DragObjectTipModelController*>& out) const;

    void OnItemUp(DragObjectUtilities* obj);
    void OnResetGridModels(DragObjectUtilities* obj);
    // The cell side of a release: true when a cell took the object.
    bool OnItemDrop(DragObjectUtilities* obj);

    // The snapshot "grid_objects_data": remote column order, "type,level;" or "0;" per row,
    // "|" after each column.
    void SendGridEvent();
    std::string GridEventText() const;
    // The same text added to the end of text.
    void AppendGridEventText(std::string& text) const;

    void Dev_EnableDebugging();
    void Dev_DisableDebugging();
    // One power sum per column, in remote column order.
    std::vector<std::string> DebugColumnValues() const;

    // Buyable rows and locked cells.
    int BoughtGridsCount() const;
    static std::string BuyablePrefKey(const BuyableGrid& entry);
    static int GetBuyablePref(const BuyableGrid& entry);
    static void SetBuyablePref(const BuyableGrid& entry, bool bought);
    void CheckBuyableGrid(bool isStart);
    void SetBuyableGrids();
    void SetLockGrids();
    void CheckLockedAreasCanOpen();
    const BuyableGrids& buyableGrids() const { return *_buyableGrids; }
    const LockedGrids& lockedGrids() const { return *_lockedGrids; }

    // Every cell in array order.
    std::vector<Grid*> AllGrids() const;
    // AllGrids' list as a drop resolves over it: kept from drop to drop while no cell can have
    // come or gone (no row built, nothing attached, parented or destroyed anywhere).
    const std::vector<Grid*>& DropCells();
    // Every cell in AllGrids' order, without a list.
    template <class F>
    void ForEachGrid(F visit) const {
        // One liveness read a cell: a drop lists every cell, once for each object released.
        for (const auto& column : _grids)
            for (const auto& cell : column)
                if (Grid* alive = cell.get()) visit(alive);
    }
    // Whether any cell passes; stops at the first.
    template <class F>
    bool AnyGrid(F pass) const {
        for (const auto& column : _grids)
            for (const auto& cell : column)
                if (Grid* alive = cell.get(); alive && pass(alive)) return true;
        return false;
    }
    int rowsBuilt() const { return _rows; }
    const GridConfig& config() const { return _gridConfig; }
    bool isDebugging() const { return _isDebugging; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ClampTables();
    Grid* BuildCell(int x, int z);
    // GetHooksOnColumn's hooks as the board objects they are.
    std::vector<DragNDropObjectController*> HookObjectsOnColumn(int columnIndex) const;
    // Each hook of the column's unlocked cells, bottom row first, as visit(object, hook).
    template <typename F>
    void ForEachHookOnColumn(int columnIndex, F visit) const;
    // The scene's overlay, else the screen registry's.
    GridDebugCanvasController* Overlay();

    std::string m_gridTemplate = DefaultGridTemplate;
    engine::Ref<GridDebugCanvasController> m_gridCanvasDebugger;
    GridConfig _gridConfig;
    int _rows = 0;
    // [x][z]
    std::vector<std::vector<engine::Ref<Grid>>> _grids;
    // The list a drop resolves over, kept for the next one: good while it is here (not taken
    // by a drop under way) and the counts it was made at hold.
    struct DropCellsKey {
        uint64_t structure = 0;
        uint64_t cellsBuilt = 0;
        bool operator==(const DropCellsKey&) const = default;
    };
    std::vector<Grid*> _dropCells;
    bool _dropCellsKept = false;
    DropCellsKey _dropCellsKey;
    // Moves with every Init and UpdateGrid.
    uint64_t _cellsBuilt = 0;
    // The cells' hit areas a drop tests, kept between drops.
    CellHitTable _hitTable;
    // The drop list's indexes of the cells not for sale, with the list's counts and the sale
    // count they were read at: a drop's highlight end and unlock hints do nothing in a cell
    // for sale, and most of a new board's rows are.
    struct OpenCells {
        std::vector<uint32_t> at;
        uint64_t sales = 0;
    };
    OpenCells _openCells;
    bool _openCellsKept = false;
    bool _openCellsInUse = false;
    DropCellsKey _openCellsKey;
    // The kept list for cells (the list made at madeAt), read again when it does not hold;
    // own when a drop under way holds the kept one.
    const OpenCells& OpenCellsOf(const std::vector<Grid*>& cells, const DropCellsKey& madeAt, OpenCells& own);
    bool ResolveDrop(DragObjectUtilities* obj, const std::vector<Grid*>& cells, const OpenCells& open);
    bool _isDebugging = false;
    // Empty: no buy canvases.
    std::string m_buyableCanvas;
    std::unique_ptr<BuyableGrids> _buyableGrids;
    std::unique_ptr<LockedGrids> _lockedGrids;
    glm::vec3 m_spawnPositionOfStartGrid{4.f, 0.f, 0.f};
};
