#pragma once
// The look of one board cell: the floor, the level plate under the object (highlighted
// while a mergeable twin is held, grey while the cell's own object is dragged) and the
// level label with its background (gold, larger at a kind's top level, replaced by a lock
// image in a locked cell).
//
// The parts are the cell template's children; a missing part is skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "merge_board/grid.h"
#include "merge_board/grid_object_type.h"

class DragObjectUtilities;

class GridModelController : public engine::Component {
public:
    static constexpr glm::vec4 LevelBackgroundColor{1.f, 0.72156864f, 0.f, 1.f};
    static constexpr glm::vec2 BackgroundSize{0.6f, 0.6f};
    static constexpr glm::vec2 MaxBackgroundSize{0.78f, 0.78f};

    // Template set-up.
    struct Parts {
        engine::GameObject* plate = nullptr;            // the level plate
        engine::MeshRenderer* plateRenderer = nullptr;
        engine::MeshRenderer* floorRenderer = nullptr;
        engine::GameObject* labelCanvas = nullptr;      // moved per kind and level
        engine::MeshRenderer* levelText = nullptr;      // label holds the text, colour the text colour
        engine::MeshRenderer* backgroundImage = nullptr;
        engine::GameObject* lockedImage = nullptr;
    };
    void SetParts(const Parts& parts);

    // While one lives, a plate or level background shown or hidden only takes the look it has
    // when the outermost one ends: a drop shows and hides them several times on its way (a
    // lift hides a cell's background, the snap home shows it again), and each switch walks
    // an activation. plateShown() and backgroundShown() answer the look they will take.
    class PlateHold {
    public:
        PlateHold();
        ~PlateHold();
        PlateHold(const PlateHold&) = delete;
        PlateHold& operator=(const PlateHold&) = delete;
    };
    void SetLabelPositions(std::vector<glm::vec3> hook, std::vector<glm::vec3> chest, std::vector<glm::vec3> cash);

    void SetGrid(Grid* grid);

    // A bubble offer's plate goes grey; otherwise highlight or default, and in a locked cell
    // the plate shows only while highlighted.
    void SetHighlightGrid(bool highlight, GridObjectType type);
    // SetHighlightGrid(false, type) in one call, inline: a drop ends the highlight of every
    // twin on the board, and under a hold most plates already wait shown.
    void EndHighlight(GridObjectType type) {
        if (type == GridObjectType::BubbleOffer) {
            SetHighlightGrid(false, type);
            return;
        }
        EndHighlightOfNonOffer(type);
    }
    // EndHighlight for a type the caller has seen is not a bubble offer: a drop's pass asks it
    // once for the whole board.
    void EndHighlightOfNonOffer(GridObjectType type) {
        if (CellLocked()) {
            SetHighlightGrid(false, type);
            return;
        }
        // ShowPlate(true) and SetPlateMaterial(default) with their answers read here: a look
        // already waiting turns shown, a plate already on stays.
        if (_plateHolds <= 0) {
            ShowPlate(true);
        } else if (_plateWanted) {
            _plateWanted = true;
        } else if (engine::GameObject* plate = m_harpoonGridPlace.get(); plate && !plate->activeSelf()) {
            AwaitHoldEnd();
            _plateWanted = true;
        }
        engine::MeshRenderer* renderer = m_harpoonGridRenderer.get();
        if (!renderer || !m_defaultMaterial) return;
        const auto& shown = renderer->sharedMaterials();
        if (shown.empty() || shown.front() != m_defaultMaterial) renderer->SetSharedMaterial(m_defaultMaterial);
    }
    // Plate shown unless the cell is locked; grey while active.
    void SetGridGrey(bool active);
    // The free cell a held object would land in: plate shown and lit while on; off, the
    // cell looks as its object (or its emptiness) says again.
    void SetDropTarget(bool on);
    // An emptied cell: plate, level label and its backgrounds hidden.
    void ClearLevelView();
    // Cells that control their materials: locked floor for a locked or buyable cell, and the
    // plate hidden.
    void SetGridBg();
    // Plate shown or hidden; the label shows the object's level (empty for a bubble offer).
    void SetActiveGridBg(bool isActive, DragObjectUtilities* obj);
    void UpdateLevelBackground(DragObjectUtilities* obj);
    void SetLockedView();
    void UpdateLevelTextCanvasPosition(DragObjectUtilities* obj);
    // A board cell's look once obj snapped into it: SetActiveGridBg(true), UpdateLevelBackground,
    // UpdateLevelTextCanvasPosition, then SetGridGrey(false), with the object's record read
    // once for all of them (each asks, as they do, when it has none).
    void ShowSnapped(DragObjectUtilities* obj);
    // The locked-cell hint colour of the level label.
    void SetLevelTextColor(const glm::vec4& color);

    // What is shown, for the window and tests.
    bool plateShown() const;
    std::shared_ptr<engine::Material> plateMaterial() const;
    std::shared_ptr<engine::Material> floorMaterial() const;
    std::string levelText() const;
    glm::vec4 levelTextColor() const;
    bool backgroundShown() const;
    bool lockedImageShown() const;
    bool maxBackground() const { return _maxBackground; }
    glm::vec2 backgroundSize() const { return _backgroundSize; }
    glm::vec3 labelPosition() const;

    std::shared_ptr<engine::Material> m_highlightMaterial;
    std::shared_ptr<engine::Material> m_greyMaterial;
    std::shared_ptr<engine::Material> m_bgDefaultMaterial;
    std::shared_ptr<engine::Material> m_bgLockedMaterial;

private:
    void SetPlateMaterial(const std::shared_ptr<engine::Material>& material);
    void ShowPlate(bool on);
    void ShowBackground(bool on);
    // Listed once among the views waiting for the end of a PlateHold.
    void AwaitHoldEnd();
    bool CellLocked() const {
        const Grid* grid = _grid.get();
        return grid && grid->IsLock();
    }
    // The label's text for an object of this kind and level.
    void WriteLevelLabel(engine::MeshRenderer& text, GridObjectType type, int level);
    // level() is asked only when the answer needs it, as often as the getters were asked.
    // grid is the cell as read once for the whole look.
    template <class Level>
    void ShowLevelBackground(DragObjectUtilities* obj, GridObjectType type, Level level, const Grid* grid);
    void SetGridBg(const Grid* grid);
    void SetGridGrey(bool active, const Grid* grid);
    template <class Level>
    void MoveLevelLabel(GridObjectType type, Level level);

    // First, in the order a twin's highlight end reads them (the cell, the waiting look, the
    // plate, its renderer and the default material), in one cache line of their own: a drop
    // ends the highlight of every twin on the board.
    alignas(64) engine::Ref<Grid> _grid;
    // The plate's and the background's looks waiting for the end of a PlateHold.
    std::optional<bool> _plateWanted;
    std::optional<bool> _backgroundWanted;
    engine::Ref<engine::GameObject> m_harpoonGridPlace;
    engine::Ref<engine::MeshRenderer> m_harpoonGridRenderer;

public:
    std::shared_ptr<engine::Material> m_defaultMaterial;

private:
    engine::Ref<engine::MeshRenderer> m_gridBgRenderer;
    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::MeshRenderer> m_harpoonLevel;
    engine::Ref<engine::MeshRenderer> m_backgroundImage;
    engine::Ref<engine::GameObject> m_lockedImage;
    std::vector<glm::vec3> m_hookCanvasPositions;
    std::vector<glm::vec3> m_chestCanvasPositions;
    std::vector<glm::vec3> m_cashCanvasPositions;
    // The views whose looks wait for the end of a PlateHold.
    inline static int _plateHolds = 0;
    inline static std::vector<engine::Ref<GridModelController>> _heldPlates;
    bool _maxBackground = false;
    glm::vec2 _backgroundSize = BackgroundSize;
};
