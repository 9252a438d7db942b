#include "merge_board/grid.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_model_controller.h"
#include "merge_board/grid_object_serializable.h"
#include "merge_board/grid_utilities.h"

namespace {
constexpr glm::vec4 kHintGreen{0.f, 1.f, 0.f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
}  // namespace

Grid::Grid() = default;
Grid::~Grid() = default;

void Grid::SetGridUtilities(std::unique_ptr<GridUtilities> utilities) {
    _gridUtilities = std::move(utilities);
    // A behaviour made before it is given: the kept hit areas must see the cell's new one.
    GridUtilities::NoteLayoutChange();
}

void Grid::SetGridModelController(GridModelController* view) { _gridModelController = view; }

void Grid::InitGrid(int x, int z) {
    InitTransform();
    GridX = x;
    GridZ = z;
    gameObject().SetName(std::to_string(x) + "," + std::to_string(z));
}

void Grid::InitTransform() {
    if (_gridUtilities) _gridUtilities->Init(&transform(), this);
    if (auto* view = gridModelController()) view->SetGrid(this);
}

void Grid::SetCurrentGridObject(DragObjectUtilities* obj) {
    _currentObj = obj;
    _currentOwner = obj ? obj->GetDragNDropObjectController() : nullptr;
    _willFull = false;
    OnGridStatusChanged.Invoke();
}

void Grid::CleanUpDragObject() {
    _currentObj = nullptr;
    _currentOwner.reset();
    OnGridCleanUp.Invoke(this);
}

void Grid::DestroyDragObject() {
    if (auto* owner = GetCurrentDragObjectController()) owner->gameObject().world().Destroy(&owner->gameObject());
    _currentObj = nullptr;
    _currentOwner.reset();
}

void Grid::SetLock(bool value) {
    _isLock = value;
    SavePref(LockPrefName, value);
}

void Grid::SetBuyable(bool value) {
    ++_saleChanges;
    _isBuyable = value;
    if (auto* view = gridModelController()) view->SetGridBg();
}

bool Grid::IsGridAvailable() const { return !_isBuyable && !GetCurrentDragObject() && !_willFull; }

bool Grid::IsSwitchable() const { return _gridUtilities && _gridUtilities->IsSwitchable(); }

void Grid::OnGridSnapped(DragObjectUtilities* obj) {
    if (_gridUtilities) _gridUtilities->OnGridSnapped(obj);
}

void Grid::ShowUnlockHint() {
    auto* view = gridModelController();
    if (!view) return;
    // The object is read only for a locked cell: every other one turns white.
    DragObjectUtilities* obj = _isLock ? GetCurrentDragObject() : nullptr;
    if (!obj) {
        view->SetLevelTextColor(kWhite);
        return;
    }
    auto* board = GridManager::Instance();
    const bool twinOnBoard =
        board && board->GetObjectCount(obj->GetGridObjectType(), obj->GetLevelOfGridObject(), false) > 0;
    view->SetLevelTextColor(twinOnBoard ? kHintGreen : kWhite);
}

void Grid::SetDragMaterial(bool active) {
    if (auto* view = gridModelController()) view->SetGridGrey(active);
}

void Grid::OnItemUp(DragObjectUtilities* pressed) {
    DragObjectUtilities* current = GetCurrentDragObject();
    if (_isBuyable || !current || !pressed || current == pressed) return;
    auto* board = GridManager::Instance();
    const GridObjectType type = pressed->GetGridObjectType();
    const int level = pressed->GetLevelOfGridObject();
    if (board && level >= board->GetMaxLevelObjectType(type)) return;
    if (current->GetLevelOfGridObject() != level || current->GetGridObjectType() != type) return;
    if (auto* view = gridModelController()) view->SetHighlightGrid(true, type);
}

DragObjectUtilities* Grid::OtherObjectThan(DragObjectUtilities* pressed) const {
    DragObjectUtilities* current = GetCurrentDragObject();
    return _isBuyable || !current || !pressed || current == pressed ? nullptr : current;
}

void Grid::OnItemDown(DragObjectUtilities* pressed) {
    DragObjectUtilities* current = OtherObjectThan(pressed);
    if (!current) return;
    // One broken cell must not keep the others lit.
    try {
        if (current->GetLevelOfGridObject() == pressed->GetLevelOfGridObject()) EndHighlight(pressed->GetGridObjectType());
    } catch (const std::exception&) {
    }
}

namespace {
// The twin's level read from the record of the owner the cell keeps: an object is bound only by
// its own owner's wake, so it is the one its level getter would ask. Without a record the getter
// answers and says what is missing.
inline int TwinLevel(const DragNDropObjectController& owner, DragObjectUtilities& obj) {
    const GridObjectSerializable* record = owner.GetSerializable();
    return record ? record->gridObjectLevel : obj.GetLevelOfGridObject();
}
}  // namespace

[[gnu::hot]] void Grid::EndHighlightOfTwin(DragObjectUtilities*, int pressedLevel, GridObjectType pressedType) {
    // The caller has seen the cell not for sale and holding another object than the pressed
    // one: only the object's owner is left to ask.
    DragNDropObjectController* owner = _currentOwner.get();
    if (!owner) return;
    try {
        if (TwinLevel(*owner, *_currentObj) == pressedLevel) EndHighlight(pressedType);
    } catch (const std::exception&) {
    }
}

[[gnu::hot]] void Grid::EndHighlightOfNonOfferTwin(int pressedLevel, GridObjectType pressedType) {
    DragNDropObjectController* owner = _currentOwner.get();
    if (!owner) return;
    try {
        if (TwinLevel(*owner, *_currentObj) != pressedLevel) return;
        if (auto* view = gridModelController()) view->EndHighlightOfNonOffer(pressedType);
    } catch (const std::exception&) {
    }
}

[[gnu::hot, gnu::flatten]] size_t Grid::EndHighlightsOfTwins(const std::vector<Grid*>& cells, const std::vector<uint32_t>& at,
                                              uint64_t sales, DragObjectUtilities* pressed, int pressedLevel,
                                              GridObjectType pressedType) {
    // Flattened: a visit makes no call of its own to the twin's highlight end. The pressed
    // object and its kind are the same for the whole pass, so they are asked once.
    if (pressed && pressedType != GridObjectType::BubbleOffer) {
        return VisitUntilSaleMoves(cells, at, sales, [pressed, pressedLevel, pressedType](Grid* cell) {
            if (cell->_isBuyable || !cell->_currentObj || cell->_currentObj == pressed) return;
            cell->EndHighlightOfNonOfferTwin(pressedLevel, pressedType);
        });
    }
    return VisitUntilSaleMoves(cells, at, sales, [pressed, pressedLevel, pressedType](Grid* cell) {
        cell->OnItemDown(pressed, pressedLevel, pressedType);
    });
}

void Grid::EndHighlight(GridObjectType pressedType) {
    if (auto* view = gridModelController()) view->EndHighlight(pressedType);
}

std::string Grid::PrefKey(const std::string& name) const {
    return std::to_string(GridX) + "_" + std::to_string(GridZ) + "_" + name;
}

int Grid::GetPref(const std::string& name) const { return VeskPrefAdapter::GetInt(PrefKey(name), 0); }

void Grid::SavePref(const std::string& name, bool active) { VeskPrefAdapter::SetInt(PrefKey(name), active ? 0 : 1); }
