/*
 * Turns a cell's lock state and the kind and level of its object into visible flags, materials,
 * label text and label position on the cell's parts. Plate and background switches go through
 * ShowPlate and ShowBackground, which act at once or, under a PlateHold, store a wanted look that
 * the outermost hold's end applies from a list shared by all views. Materials, label text and the
 * lock image are not held back. The last plate call wins, so the order of steps matters: laying
 * out the floor can hide the plate, and ShowSnapped therefore ends with the call that shows it
 * again.
 */
#include "merge_board/grid_model_controller.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_serializable.h"
#include "merge_board/grid_utilities.h"

// Only stores the handles and switches nothing. A null part is allowed because each later use
// tests its handle first.
void GridModelController::SetParts(const Parts& parts) {
    m_harpoonGridPlace = parts.plate;
    m_harpoonGridRenderer = parts.plateRenderer;
    m_gridBgRenderer = parts.floorRenderer;
    m_canvas = parts.labelCanvas;
    m_harpoonLevel = parts.levelText;
    m_backgroundImage = parts.backgroundImage;
    m_lockedImage = parts.lockedImage;
}

// Entry 0 of each list is the position for level 1. A kind with an empty list leaves the label
// where it is.
void GridModelController::SetLabelPositions(std::vector<glm::vec3> hook, std::vector<glm::vec3> chest,
                                            std::vector<glm::vec3> cash) {
    m_hookCanvasPositions = std::move(hook);
    m_chestCanvasPositions = std::move(chest);
    m_cashCanvasPositions = std::move(cash);
}

namespace {
// Whether the renderer draws with this material now, read without copying its handle: a drop
// asks it of every lit twin's plate.
bool Shows(const engine::MeshRenderer& renderer, const std::shared_ptr<engine::Material>& material) {
    // Compares the first material slot by pointer, so two materials with equal contents still
    // count as different. A renderer without slots matches only a null material.
    const auto& shown = renderer.sharedMaterials();
    return shown.empty() ? material == nullptr : shown.front() == material;
}
}  // namespace

void GridModelController::SetGrid(Grid* grid) { _grid = grid; }

// Each part is read through its handle once a call: a handle's read checks the part is alive.

void GridModelController::SetPlateMaterial(const std::shared_ptr<engine::Material>& material) {
    engine::MeshRenderer* plate = m_harpoonGridRenderer.get();
    // A null material is ignored, so the plate keeps the one it has.
    if (plate && material && !Shows(*plate, material)) plate->SetSharedMaterial(material);
}

void GridModelController::AwaitHoldEnd() {
    // Must run before the caller sets its wanted look: the two empty optionals are what tells that
    // this view is not listed yet. Set first, the view would never be listed and its look never
    // applied. A plate and a background switched under one hold give one entry.
    if (!_plateWanted && !_backgroundWanted) _heldPlates.emplace_back(this);
}

[[gnu::hot]] void GridModelController::ShowPlate(bool on) {
    // A look already waits for the hold's end: only the wanted look changes, and the plate is
    // read then (a plate gone by then takes nothing, as it would take nothing now).
    if (_plateHolds > 0 && _plateWanted) {
        _plateWanted = on;
        return;
    }
    engine::GameObject* plate = m_harpoonGridPlace.get();
    if (!plate) return;
    if (_plateHolds == 0) {
        plate->SetActive(on);
        return;
    }
    // A plate that already has the asked look is not queued. Once a look waits, a switch back only
    // rewrites it: a shown plate that is hidden and shown again ends with SetActive(true).
    if (!_plateWanted && plate->activeSelf() == on) return;
    AwaitHoldEnd();
    _plateWanted = on;
}

// Follows the same steps as ShowPlate, but switches the renderer's enabled flag instead of an
// object's active state.
void GridModelController::ShowBackground(bool on) {
    if (_plateHolds > 0 && _backgroundWanted) {
        _backgroundWanted = on;
        return;
    }
    engine::MeshRenderer* background = m_backgroundImage.get();
    if (!background) return;
    if (_plateHolds == 0) {
        background->SetEnabled(on);
        return;
    }
    if (!_backgroundWanted && background->enabled() == on) return;
    AwaitHoldEnd();
    _backgroundWanted = on;
}

GridModelController::PlateHold::PlateHold() { ++_plateHolds; }

GridModelController::PlateHold::~PlateHold() {
    // Only the drop from 1 to 0 goes on. The count is then already 0, so the ShowPlate and
    // ShowBackground calls below take their direct path instead of queueing again.
    if (--_plateHolds > 0) return;
    // Taken first: a plate's activation may start another hold.
    std::vector<engine::Ref<GridModelController>> held;
    held.swap(_heldPlates);
    for (const auto& ref : held) {
        GridModelController* view = ref.get();
        // A view destroyed during the hold is passed over.
        if (!view) continue;
        // Both wanted looks are emptied before they are applied. A value left behind would make
        // the next hold take the already-waiting branch without listing the view, and that look
        // would never be applied.
        const std::optional<bool> plate = std::exchange(view->_plateWanted, std::nullopt);
        const std::optional<bool> background = std::exchange(view->_backgroundWanted, std::nullopt);
        if (plate) view->ShowPlate(*plate);
        if (background) view->ShowBackground(*background);
    }
    // The list's storage serves the next hold: every release lists its views again.
    held.clear();
    // Handed back only while the shared list is empty, since a swap would otherwise carry off
    // views queued in the meantime.
    if (_heldPlates.empty()) _heldPlates.swap(held);
}

[[gnu::hot]] void GridModelController::SetHighlightGrid(bool highlight, GridObjectType type) {
    // An offer's plate turns grey whatever highlight says, and its visibility stays as it is.
    if (type == GridObjectType::BubbleOffer) {
        SetPlateMaterial(m_greyMaterial);
        return;
    }
    const auto& material = highlight ? m_highlightMaterial : m_defaultMaterial;
    if (CellLocked()) {
        SetPlateMaterial(material);
        ShowPlate(highlight);
    } else {
        ShowPlate(true);
        SetPlateMaterial(material);
    }
}

void GridModelController::SetGridGrey(bool active) { SetGridGrey(active, _grid.get()); }

void GridModelController::SetGridGrey(bool active, const Grid* grid) {
    // A view without a cell counts as unlocked here, so its plate is shown.
    ShowPlate(!(grid && grid->IsLock()));
    SetPlateMaterial(active ? m_greyMaterial : m_defaultMaterial);
}

void GridModelController::SetDropTarget(bool on) {
    if (on) {
        ShowPlate(true);
        SetPlateMaterial(m_highlightMaterial);
        return;
    }
    SetPlateMaterial(m_defaultMaterial);
    const Grid* grid = _grid.get();
    // Unlike SetGridGrey, an empty cell or a view without one ends with the plate hidden.
    ShowPlate(grid && grid->GetCurrentDragObject() && !grid->IsLock());
}

void GridModelController::ClearLevelView() {
    ShowPlate(false);
    if (engine::MeshRenderer* text = m_harpoonLevel.get()) text->label.clear();
    ShowBackground(false);
    if (engine::GameObject* image = m_lockedImage.get()) image->SetActive(false);
}

void GridModelController::SetGridBg() { SetGridBg(_grid.get()); }

void GridModelController::SetGridBg(const Grid* grid) {
    GridUtilities* behaviour = grid ? grid->GetUtilities() : nullptr;
    // Cells that do not control their materials keep both floor and plate untouched.
    if (!behaviour || !behaviour->IsControlMaterial()) return;
    const bool closed = grid->IsLock() || grid->IsBuyable();
    if (engine::MeshRenderer* floor = m_gridBgRenderer.get()) {
        const auto& material = closed ? m_bgLockedMaterial : m_bgDefaultMaterial;
        if (!Shows(*floor, material)) floor->SetSharedMaterial(material);
    }
    // Hidden for open cells too, so a caller that wants the plate must show it after this call.
    ShowPlate(false);
}

void GridModelController::SetActiveGridBg(bool isActive, DragObjectUtilities* obj) {
    ShowPlate(isActive);
    // Hiding the plate leaves the label text as it was. Only showing rewrites it.
    engine::MeshRenderer* text = isActive ? m_harpoonLevel.get() : nullptr;
    if (!text) return;
    if (!obj) {
        text->label.clear();
        return;
    }
    const GridObjectType type = obj->GetGridObjectType();
    // An offer is not asked for its level. The 0 passed for it never appears, because
    // WriteLevelLabel empties the label for that kind.
    WriteLevelLabel(*text, type, type == GridObjectType::BubbleOffer ? 0 : obj->GetLevelOfGridObject());
}

[[gnu::hot]] void GridModelController::WriteLevelLabel(engine::MeshRenderer& text, GridObjectType type, int level) {
    std::string& label = text.label;
    if (type == GridObjectType::BubbleOffer) {
        label.clear();
        return;
    }
    // Written in place: every snap labels its cell, and the lift before it emptied the label.
    // A level of one or two digits goes in a character at a time, without the general copy.
    if (static_cast<unsigned>(level) < 100u) {
        label.clear();
        if (level >= 10) label.push_back(static_cast<char>('0' + level / 10));
        label.push_back(static_cast<char>('0' + level % 10));
        return;
    }
    // Room for the longest 32-bit value, the 11 characters of -2147483648. to_chars adds no
    // terminator, so the length comes from the end pointer.
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, level).ptr;
    label.assign(digits, static_cast<size_t>(end - digits));
}

[[gnu::hot]] void GridModelController::ShowSnapped(DragObjectUtilities* obj) {
    const GridObjectSerializable* record = obj ? obj->GetRecord() : nullptr;
    // Without a record the public steps run one by one. A null obj then gives an empty label and
    // leaves the label's position alone.
    if (!record) {
        SetActiveGridBg(true, obj);
        UpdateLevelBackground(obj);
        UpdateLevelTextCanvasPosition(obj);
    } else {
        // Nothing on the way changes the record: the parts below only switch looks. The cell
        // is read once too: a handle answers the same until the frame's destroys.
        const GridObjectType type = record->objectType;
        const int level = record->gridObjectLevel;
        auto known = [level] { return level; };
        const Grid* grid = _grid.get();
        ShowPlate(true);
        if (engine::MeshRenderer* text = m_harpoonLevel.get()) WriteLevelLabel(*text, type, level);
        ShowLevelBackground(obj, type, known, grid);
        MoveLevelLabel(type, known);
        // Has to come last: ShowLevelBackground may have hidden the plate through SetGridBg. This
        // shows it again unless the cell is locked.
        SetGridGrey(false, grid);
        return;
    }
    SetGridGrey(false);
}

void GridModelController::UpdateLevelBackground(DragObjectUtilities* obj) {
    // With no object, Hook stands in only to keep clear of the offer branch. The level getter is
    // then never called, because the top-level test checks obj first.
    const GridObjectType type = obj ? obj->GetGridObjectType() : GridObjectType::Hook;
    ShowLevelBackground(obj, type, [obj] { return obj->GetLevelOfGridObject(); }, _grid.get());
}

template <class Level>
void GridModelController::ShowLevelBackground(DragObjectUtilities* obj, GridObjectType type, Level level,
                                              const Grid* grid) {
    if (obj && type == GridObjectType::BubbleOffer) {
        ShowBackground(false);
        if (engine::GameObject* image = m_lockedImage.get()) image->SetActive(false);
        return;
    }
    SetGridBg(grid);
    DragNDropObjectController* owner = obj ? obj->GetDragNDropObjectController() : nullptr;
    // A locked cell stops here, so the stored background size and top-level flag keep their
    // earlier values.
    if (grid && grid->IsLock()) {
        if (owner) owner->SetLockModel(true);
        SetLockedView();
        return;
    }
    if (owner) owner->SetLockModel(false);
    engine::MeshRenderer* background = m_backgroundImage.get();
    std::shared_ptr<engine::Material> look;
    if (background) {
        ShowBackground(true);
        look = background->material();
        look->color = LevelBackgroundColor;
    }
    if (engine::GameObject* image = m_lockedImage.get()) image->SetActive(false);
    auto* board = GridManager::Instance();
    // The level must equal the kind's top level exactly. With a top level of 10, level 10 gets the
    // 0.78 background and level 9 the 0.6 one. Without an object or a board the plain look is
    // used.
    _maxBackground = obj && board && level() == board->GetMaxLevelObjectType(type);
    _backgroundSize = _maxBackground ? MaxBackgroundSize : BackgroundSize;
    if (background) {
        const char* texture = _maxBackground ? "grid_level_bg_max" : "grid_level_bg";
        if (look->texture != texture) look->texture = texture;
        background->size = glm::vec3(_backgroundSize.x, _backgroundSize.y, 0.f);
    }
}

void GridModelController::SetLockedView() {
    ShowBackground(false);
    if (engine::GameObject* image = m_lockedImage.get()) image->SetActive(true);
    ShowPlate(false);
}

void GridModelController::UpdateLevelTextCanvasPosition(DragObjectUtilities* obj) {
    if (!obj || !m_canvas) return;
    MoveLevelLabel(obj->GetGridObjectType(), [obj] { return obj->GetLevelOfGridObject(); });
}

template <class Level>
void GridModelController::MoveLevelLabel(GridObjectType type, Level level) {
    engine::GameObject* canvas = m_canvas.get();
    if (!canvas) return;
    const std::vector<glm::vec3>* list = nullptr;
    switch (type) {
        case GridObjectType::Hook: list = &m_hookCanvasPositions; break;
        case GridObjectType::Chest: list = &m_chestCanvasPositions; break;
        case GridObjectType::Cash: list = &m_cashCanvasPositions; break;
        // An offer shows no level, so the label stays where it was.
        case GridObjectType::BubbleOffer: return;
    }
    // The clamp below needs at least one entry, as its upper bound would otherwise be -1.
    if (!list || list->empty()) return;
    const int count = static_cast<int>(list->size());
    // With four positions, level 1 takes index 0 and level 6 is held at index 3. Level 0 gives -1
    // and is raised to 0.
    const int index = std::clamp(level() - 1, 0, count - 1);
    canvas->transform().SetLocalPosition((*list)[static_cast<size_t>(index)]);
}

void GridModelController::SetLevelTextColor(const glm::vec4& color) {
    engine::MeshRenderer* text = m_harpoonLevel.get();
    if (!text) return;
    // Every locked cell is coloured again after each drop no cell took; most keep theirs.
    if (const auto& shown = text->sharedMaterials(); !shown.empty() && shown.front() && shown.front()->color == color)
        return;
    text->material()->color = color;
}

bool GridModelController::plateShown() const {
    if (!m_harpoonGridPlace) return false;
    // A waiting look goes before the real state, so callers inside a hold see what the plate will
    // become.
    return _plateWanted ? *_plateWanted : m_harpoonGridPlace->activeSelf();
}

std::shared_ptr<engine::Material> GridModelController::plateMaterial() const {
    return m_harpoonGridRenderer ? m_harpoonGridRenderer->sharedMaterial() : nullptr;
}

std::shared_ptr<engine::Material> GridModelController::floorMaterial() const {
    return m_gridBgRenderer ? m_gridBgRenderer->sharedMaterial() : nullptr;
}

std::string GridModelController::levelText() const { return m_harpoonLevel ? m_harpoonLevel->label : ""; }

glm::vec4 GridModelController::levelTextColor() const {
    // White stands for a missing label or a label without a material.
    return m_harpoonLevel && m_harpoonLevel->sharedMaterial() ? m_harpoonLevel->sharedMaterial()->color : glm::vec4(1.f);
}

bool GridModelController::backgroundShown() const {
    if (!m_backgroundImage) return false;
    return _backgroundWanted ? *_backgroundWanted : m_backgroundImage->enabled();
}

bool GridModelController::lockedImageShown() const { return m_lockedImage && m_lockedImage->activeSelf(); }

glm::vec3 GridModelController::labelPosition() const {
    return m_canvas ? m_canvas->transform().localPosition() : glm::vec3(0.f);
}
