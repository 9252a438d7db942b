#pragma once
// One cell of the merge board (also a shop cell or the trash cell: its behaviour decides).
// It knows its column and row, the object it holds, and three flags: reserved for an
// object on its way (willFull), locked (holds a locked object waiting for its twin) and
// buyable (its row is not bought yet).
//
//   Grid* cell = gridController->GetGridByXZ(4, 0);
//   if (cell && cell->IsGridAvailable()) ...
//
// The cell's object is a board object's utilities (DragObjectUtilities); the cell holds it
// through a weak handle on its owner, so an object destroyed elsewhere reads as none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "merge_board/grid_object_type.h"

class DragObjectUtilities;
class DragNDropObjectController;
class GridUtilities;
class GridModelController;

class Grid : public engine::Component {
public:
    // The name of the cell preference that remembers an unlock for good.
    static constexpr const char* LockPrefName = "Lock";

    Grid();
    ~Grid() override;

    // Raised whenever any cell's object is set or cleared through SetCurrentGridObject.
    inline static engine::Event<> OnGridStatusChanged;
    // Raised by CleanUpDragObject with this cell.
    engine::Event<Grid*> OnGridCleanUp;

    // Scene set-up: the cell's behaviour (TableGrid, ShopGrid, TrashGrid) and its view.
    void SetGridUtilities(std::unique_ptr<GridUtilities> utilities);
    void SetGridModelController(GridModelController* view);
    // Inline: a drop asks it of the cells it lights, hints and snaps into.
    GridModelController* gridModelController() const { return _gridModelController.get(); }

    // InitTransform, then the indexes; the object is named "x,z".
    void InitGrid(int x, int z);
    // Binds the behaviour to this cell and the view to this cell.
    void InitTransform();

    // Stores the object (or none), clears the reservation, raises OnGridStatusChanged.
    void SetCurrentGridObject(DragObjectUtilities* obj);
    // Empties the cell without the status event, then raises OnGridCleanUp.
    void CleanUpDragObject();
    // Destroys the object's scene object (no pool) and empties the cell, without events.
    void DestroyDragObject();

    void SetFull() { _willFull = true; }
    void SetFree() { _willFull = false; }
    // Also stores the unlock for good when value is false.
    void SetLock(bool value);
    void SetBuyable(bool value);
    // Counts every SetBuyable of any cell, the only writer of the sale flag: a list of the
    // cells not for sale made at the same count still holds.
    static uint64_t SaleChanges() { return _saleChanges; }

    // Not buyable, no object, not reserved (a locked cell without an object counts as free).
    bool IsGridAvailable() const;
    bool IsLock() const { return _isLock; }
    bool IsBuyable() const { return _isBuyable; }
    bool IsWillFull() const { return _willFull; }
    // An object destroyed elsewhere (a scene going away, the developer stuck board) reads as
    // none rather than as a dangling pointer. Inline: a drop asks it of every cell.
    DragObjectUtilities* GetCurrentDragObject() const { return _currentObj && _currentOwner ? _currentObj : nullptr; }
    // GetCurrentDragObject() == obj, reading the owner's liveness only when the object is obj:
    // a drop looks for the cell holding the released object among every cell.
    bool HoldsObject(const DragObjectUtilities* obj) const {
        if (_currentObj == obj) return !obj || _currentOwner;
        return !obj && !GetCurrentDragObject();
    }
    // The index of the first of cells[from], cells[from + 1], ... that HoldsObject(obj), or
    // cells.size(): a drop looks for the released object's cell among every cell, and most hold
    // another object.
    static size_t NextHolding(const std::vector<Grid*>& cells, size_t from, const DragObjectUtilities* obj) {
        Grid* const* const first = cells.data();
        Grid* const* const end = first + cells.size();
        Grid* const* at = first + from;
        if (!obj) {
            while (at < end && !(*at)->HoldsObject(nullptr)) ++at;
        } else {
            // For an object, HoldsObject is the object named and its owner alive.
            for (; at < end; ++at)
                if ((*at)->_currentObj == obj && (*at)->_currentOwner) break;
        }
        return static_cast<size_t>(at - first);
    }
    // Inline: the board's save reads every cell's.
    DragNDropObjectController* GetCurrentDragObjectController() const {
        return GetCurrentDragObject() ? _currentOwner.get() : nullptr;
    }
    GridUtilities* GetUtilities() const { return _gridUtilities.get(); }
    bool IsSwitchable() const;
    // Forwards to the behaviour.
    void OnGridSnapped(DragObjectUtilities* obj);
    // The locked-cell hint: a locked object's level label turns green while its twin lies
    // on the unlocked board. Inline up to the cell's flag: a drop no cell took asks it of
    // every cell, and rows not yet bought say nothing.
    void CanUnlock() {
        if (!_isBuyable) ShowUnlockHint();
    }
    void SetDragMaterial(bool active);

    // Merge highlight while an object is held, and its end on release.
    void OnItemUp(DragObjectUtilities* pressed);
    void OnItemDown(DragObjectUtilities* pressed);
    // The same with the pressed object's level and type read once for the whole board.
    // Inline up to the cell's own fields: a drop tells every cell, and most hold nothing.
    void OnItemDown(DragObjectUtilities* pressed, int pressedLevel, GridObjectType pressedType) {
        if (_isBuyable || !_currentObj || !pressed || _currentObj == pressed) return;
        EndHighlightOfTwin(pressed, pressedLevel, pressedType);
    }
    // That OnItemDown for cells[at[0]], cells[at[1]], ... in turn, in one call for a drop's
    // whole pass; it stops before the next cell once any sale moved from sales. Answers the
    // index after the last cell visited (0 for none).
    static size_t EndHighlightsOfTwins(const std::vector<Grid*>& cells, const std::vector<uint32_t>& at, uint64_t sales,
                                       DragObjectUtilities* pressed, int pressedLevel, GridObjectType pressedType);
    // visit(cells[at[0]]), visit(cells[at[1]]), ... in turn, stopping before the next cell once
    // any sale moved from sales; answers the index after the last cell visited (0 for none).
    template <class F>
    static size_t VisitUntilSaleMoves(const std::vector<Grid*>& cells, const std::vector<uint32_t>& at, uint64_t sales,
                                      F&& visit) {
        size_t next = 0;
        for (uint32_t i : at) {
            if (_saleChanges != sales) break;
            visit(cells[i]);
            next = size_t{i} + 1;
        }
        return next;
    }

    // The int preference "x_z_name" (default 0).
    int GetPref(const std::string& name) const;
    // Writes 1 when active is false, 0 when it is true.
    void SavePref(const std::string& name, bool active);
    std::string PrefKey(const std::string& name) const;

    int GridX = 0;
    int GridZ = 0;

private:
    // The cell's object when it is another than pressed and the cell is not for sale.
    DragObjectUtilities* OtherObjectThan(DragObjectUtilities* pressed) const;
    void EndHighlight(GridObjectType pressedType);
    // Only from OnItemDown's inline checks, which it does not repeat.
    void EndHighlightOfTwin(DragObjectUtilities* pressed, int pressedLevel, GridObjectType pressedType);
    // The same for a pressed type the caller has seen is not a bubble offer.
    void EndHighlightOfNonOfferTwin(int pressedLevel, GridObjectType pressedType);
    void ShowUnlockHint();

    std::unique_ptr<GridUtilities> _gridUtilities;
    // From here in one cache line of their own, what a drop reads of every cell: the object,
    // its owner, the view and the flags.
    alignas(64) DragObjectUtilities* _currentObj = nullptr;
    // The current object's owner: the utilities live as long as it does.
    engine::Ref<DragNDropObjectController> _currentOwner;
    engine::Ref<GridModelController> _gridModelController;
    bool _willFull = false;
    bool _isLock = false;
    bool _isBuyable = false;
    inline static uint64_t _saleChanges = 0;
};
