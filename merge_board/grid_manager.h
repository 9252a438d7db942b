#pragma once
// The merge board's owner. It builds the cells when the game manager initialises, puts the
// saved board back at the end of the first frame, saves the board after every change, and
// is the one way any feature puts an object on the board (SpawnGridObject). It applies the
// stuck rule when a hook is bought on a full board, grows the board by rows, relays the
// board's press and release events to the cells and answers counts and look-ups.
//
//   GridManager::Instance()->SpawnGridObject(GridObjectType::Hook, 1, nullptr);
//
// The saved board is one JSON text under "player_pref" (HarpoonSerializableList); a chest's
// HitCount is the prizes it has left, so a restart never refills it. A board
// that comes back from the store (or from a player-state import) is checked first: unknown
// kinds, levels the catalogue lacks, negative cell indexes, cells not bought yet and a
// second object for one cell are dropped with one log line each. An object whose cell is
// off the board goes to a random free cell; only when none is left is it dropped.
//
// Parts the scene does not hand over (cell array, catalogue setter, spawner, trash cell)
// are made under the manager's own object when it wakes. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/scene_singleton.h"
#include "merge_board/grid_config.h"
#include "merge_board/grid_object_type.h"
#include "merge_board/harpoon_serializable.h"
#include "merge_board/incremental/data_type.h"

namespace engine {
class GameObject;
class Transform;
}
class DragObjectUtilities;
class DragNDropObjectController;
class GridController;
class GridDataStore;
class GridObjectDataListSo;
class GridObjectSetter;
class Grid;
class ShredderController;
class MergeController;
class ChestPrizeController;
class SpawnController;
class TutorialFinger;
struct GridObjectData;

class GridManager : public SceneSingleton<GridManager> {
public:
    // Usable cells of a new player's board: the first row; the second waits to be bought.
    static constexpr int StartingCellCount = 5;

    static constexpr const char* PLAYERS_PREF = "player_pref";
    static constexpr const char* ChestMergeTutorial = "ChestMergeTutorial";
    static constexpr const char* HookMergeTutorial = "HookMergeTutorial";
    static constexpr const char* CashMergeTutorial = "CashMergeTutorial";
    static constexpr const char* GridBuyCount = "GridBuyCount";

    // The board's start row z each time the start view is placed: the throw takes it as
    // its hook offset.
    inline static engine::Event<float> OnThrowOffsetChanged;
    // After every object SpawnGridObject placed, with its kind and level: the hook
    // achievement hears of new best levels here.
    inline static engine::Event<GridObjectType, int> OnGridObjectSpawned;

    GridManager();
    ~GridManager() override;

    // Board set-up, once, from the game manager's start-up (after the UI manager and the
    // clock, before the level manager).
    void Initialize();
    // Puts a new object of that kind and level on the board: in grid when given (used as
    // it is), else in a random free cell. Nothing for level <= 0 or when no cell is free.
    // The object placed, or null.
    DragNDropObjectController* SpawnGridObject(GridObjectType objectType, int level, Grid* grid);
    // One prize of a chest of that level into grid (a random free cell when none); false
    // when nothing was given.
    bool GivePrize(int gridObjectLevel, Grid* grid);
    // Writes "player_pref" from the unlocked cells; an empty board is saved as empty.
    void SaveGridPref();
    // While one lives, SaveGridPref only notes the save and the board is saved once, as it
    // then is, when the outermost one ends (in the same frame): releasing every hook at
    // once would save the whole board after each drop.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };
    // Brings the row count up to date (after a won level, after a bought row).
    void UpdateGrid();
    // Replaces an object by one of the next level in the same cell.
    void UpgradeDragObject(DragObjectUtilities* currentObject);
    // No free cell, only hooks on the unlocked board and no two of one level there.
    bool IsGridStuck() const;
    // The lowest hook of an unlocked cell (the first of the lowest level in array order);
    // none when there is none.
    DragObjectUtilities* GetLowestHook() const;
    // The merge tutorials' checks (finger from one twin to the other).
    // Each shows once per install, never during a throw or another tutorial.
    void CheckMergeTutorial(GridObjectType type);
    bool CheckIfHasDuplicates(GridObjectType type) const;
    bool ShouldTutorial(GridObjectType type, int level, bool getLock) const;
    // Money of a cash object: its CASH_GRID_MONEY factor times the current hook price.
    int GetCashMoney(int gridObjectLevel) const;
    // Hides the trash canvas and clears every cell's merge highlight for obj.
    void OnResetGridModels(DragObjectUtilities* obj);

    // Counts and look-ups.
    int GetGridObjectCount(GridObjectType type) const;
    // Cells neither locked nor buyable.
    int GetGridCount() const;
    // Cells locked or buyable.
    int GetLockedGridCount() const;
    int GetObjectCount(GridObjectType type, int level, bool getLock) const;
    int GetMaxLevelObjectType(GridObjectType type) const;
    GridObjectDataListSo* GetSerializable() const;
    const GridObjectData* GetGridObjectLevel(GridObjectType type, int level) const;
    void SendGridEvent();
    bool IsInit() const { return _init; }

    // Bought row parts ("GridBuyCount").
    static int GetBuyablePref();
    static void SetBuyablePref(int value);
    static void IncresaseBuyablePref();

    // Developer console: fills the usable cells with hooks of levels 1, 2, 3 ...
    void SetStuckState();

    // Press and release of a board object (the shared channel's listeners).
    void OnItemUp(DragObjectUtilities* obj);
    void OnItemDrop(DragObjectUtilities* obj);
    // A bought upgrade: for BuyHarpoon a hook, or on a stuck board an upgrade in place.
    void OnUpgrade(DataType type);

    // The row count the current rule gives.
    int RowCount() const;
    // The entries of a saved board that can be placed on this board: those naming a cell of
    // it first, in saved order, then those whose cell is off the board (they go to random
    // free cells), as many as there are cells left free. Every dropped entry is logged
    // with its reason.
    std::vector<HarpoonSerializable> ValidSavedData(const HarpoonSerializableList& saved) const;
    // The board's save as SaveGridPref writes it.
    HarpoonSerializableList SaveList() const;
    std::string SaveText() const;

    // Kept for the game flow's checks.
    bool initialized() const { return _initialized; }
    int updates() const { return _updates; }

    // Scene set-up and parts.
    void SetGridController(GridController* controller);
    void SetGridObjectSetter(GridObjectSetter* setter);
    void SetSpawnController(SpawnController* spawner);
    void SetTrashGrid(Grid* trash);
    void SetMergeController(MergeController* merge);
    void SetStartCameraTarget(engine::GameObject* target);
    GridController* gridController() const;
    GridObjectSetter* gridObjectSetter() const;
    SpawnController* spawnController() const;
    MergeController* mergeController() const;
    Grid* trashGrid() const;
    ShredderController* shredderController() const { return m_shredderController.get(); }
    GridConfig& gridConfig() { return m_gridConfig; }
    const GridConfig& gridConfig() const { return m_gridConfig; }
    GridDataStore* dataStore() const { return _dataStore.get(); }
    // Null before Initialize.
    ChestPrizeController* chestPrizeController() const { return _chestPrizeController.get(); }
    engine::GameObject* startCameraTarget() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckHookMergeTutorial(GridController& cells, TutorialFinger& finger);
    void StartMergeFinger(TutorialFinger& finger, engine::Transform& from, engine::Transform& to, const std::string& text);
    void EnsureParts();
    void SpawnGrid();
    void UpdateStartCameraTarget();
    void OnItemSpawn(int level, GridObjectType type);
    void OnGameStateChanged(int state);
    engine::Routine StartUp();
    engine::Routine StuckStateRoutine();
    void PlaceSavedBoard();
    // A restored chest keeps the prizes it had left.
    void RestorePrizes(const HarpoonSerializable& entry, DragNDropObjectController* placed) const;
    void RegisterStateDump();
    bool NullChecker(DragObjectUtilities* obj) const;
    std::vector<DragObjectUtilities*> UnlockedObjects() const;

    engine::Ref<GridController> m_gridController;
    engine::Ref<MergeController> m_mergeController;
    engine::Ref<GridObjectSetter> m_gridObjectSetter;
    engine::Ref<SpawnController> m_spawnController;
    GridConfig m_gridConfig;
    engine::Ref<Grid> m_trashGrid;
    engine::Ref<ShredderController> m_shredderController;
    engine::Ref<engine::GameObject> m_startCameraTargetObject;
    std::unique_ptr<GridDataStore> _dataStore;
    std::unique_ptr<ChestPrizeController> _chestPrizeController;
    float _spawnGridVersion = 1.f;
    bool _init = false;
    int _maxGridLevel = 5;

    bool _initialized = false;
    int _updates = 0;
    // The board last saved and its text.
    HarpoonSerializableList _savedList;
    std::optional<std::string> _savedText;
    // Open SaveBatch scopes, and the board whose save waits for the last one's end.
    inline static int _saveBatches = 0;
    inline static engine::Ref<GridManager> _batchedSave;
    // announceEmpty: sends "grid_pref_empty" for an empty board (a batch sent it already).
    void WriteGridPref(bool announceEmpty);
    bool HasSavedObject() const;
    engine::EventTokens _inputTokens;
    engine::EventTokens _stateTokens;
};
