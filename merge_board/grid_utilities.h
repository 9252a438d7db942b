#pragma once
// A cell's behaviour: what happens when a released object is offered to the cell (it lands,
// merges with the cell's object, switches places with it, or is sold) and how the cell's
// look follows objects that are lifted, dragged and snapped. Kinds: TableGrid (board cells),
// ShopGrid (the shop row), TrashGrid (the trash cell).
//
//   cell->SetGridUtilities(std::make_unique<TableGrid>());
//   if (cell->GetUtilities()->CanObjectSnap(released)) ...   // taken: snapped, merged or switched
//
// Owned by its Grid. Main thread only.
#include <cstdint>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "merge_board/bounds_controller.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DragObjectUtilities;
class Grid;

class GridUtilities {
public:
    GridUtilities();
    virtual ~GridUtilities();
    GridUtilities(const GridUtilities&) = delete;
    GridUtilities& operator=(const GridUtilities&) = delete;

    // The hit area (an offset from the cell and a size) and which of its axes are tested.
    // Changed only through these, which count as a layout change: a drop's kept copy of
    // every cell's area is taken again only then.
    const glm::vec3& controlArea() const { return m_controlArea; }
    const BoundsController& bound() const { return m_bound; }
    void SetControlArea(const glm::vec3& axes) {
        m_controlArea = axes;
        ++_layoutChanges;
    }
    void SetBound(const BoundsController& bound) {
        m_bound = bound;
        ++_layoutChanges;
    }
    // For one edit made at once; a reference kept for later is not watched.
    BoundsController& EditBound() {
        ++_layoutChanges;
        return m_bound;
    }

    virtual void Init(engine::Transform* node, Grid* grid);
    virtual void SetView(int view);
    // The object left the cell.
    virtual void OnObjectLifted();
    // The cell's look while its object is held.
    virtual void OnObjectDrag(bool active);
    // Whether the lock and buyable states switch the cell's floor.
    virtual bool IsControlMaterial() const;
    // The cell takes the object; the base saves the board.
    virtual void OnGridSnapped(DragObjectUtilities* snappedObject);
    // When the cell holds this object it lets it go and answers true.
    virtual bool WasObjectInGrid(DragObjectUtilities* liftedObject);
    // True when the cell has taken the object (snap, merge or switch done). The same for
    // every kind: the kinds differ in how they take it.
    bool CanObjectSnap(DragObjectUtilities* snappedObject);
    // CanObjectSnap for an object the caller has just found over this cell's hit area: a
    // drop tests every cell once and does not test the one it offers the object to again.
    bool TakeObjectOver(DragObjectUtilities* snappedObject);
    // An object that came from this cell landed elsewhere (or was sold when isTrash).
    virtual void OnCleanUpDragObject(bool isTrash);
    virtual bool IsSwitchable() const;

    void SetFreeGrid() { OnObjectLifted(); }
    // The hit test: the object, where the camera shows it over the cell's floor, lies in the
    // cell's hit area.
    bool IsObjectOver(const DragObjectUtilities* obj) const;
    // Where one object is seen on a floor, worked out once for the floor height asked last:
    // a drop tests every cell with it.
    class SeenPoint {
    public:
        explicit SeenPoint(const DragObjectUtilities* object) : obj(object) {}
        glm::vec3 At(float floorHeight) {
            if (!kept_ || floor_ != floorHeight) Take(floorHeight);
            return seen_;
        }

        const DragObjectUtilities* obj;

    private:
        void Take(float floorHeight);
        bool kept_ = false;
        float floor_ = 0.f;
        glm::vec3 seen_{0.f};
    };
    bool IsObjectOver(SeenPoint& seen) const;
    bool MergeIfAvailable(DragObjectUtilities* snappedObject);
    bool SwitchPlaces(DragObjectUtilities* snappedObject);
    // Same type and level; hooks only while neither is out on a throw. Failures read as no.
    static bool IsItemsMergable(DragObjectUtilities* a, DragObjectUtilities* b);
    // The catalogue's highest level of the object's type.
    static int FindMaxLevelOfGridObject(DragObjectUtilities* obj);

    // Inline: a drop asks it of every cell for every object released.
    engine::Transform* GetTransform() const {
        engine::GameObject* node = _node.get();
        return node ? &node->transform() : nullptr;
    }
    BoundsController GetBound() const { return m_bound; }
    // Inline: every snap, lift and take asks it.
    Grid* GetParentGrid() const { return _parentGrid.get(); }
    // Counts every behaviour made, dropped, bound to a node, given to a cell, or whose hit area
    // changed: a kept hit area taken with the same count is still the cell's own.
    static uint64_t LayoutChanges() { return _layoutChanges; }
    static void NoteLayoutChange() { ++_layoutChanges; }

protected:
    engine::Ref<engine::GameObject> _node;
    engine::Ref<Grid> _parentGrid;

private:
    // The axes first, so a hit test reads the three it tests from one place.
    glm::vec3 m_controlArea{1.f, 0.f, 1.f};
    BoundsController m_bound{glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(2.f, 2.f, 2.f)};
    inline static uint64_t _layoutChanges = 0;
    // The cell's position, kept while its pose stamp stays: a drop reads every cell's, once
    // for each object released.
    glm::vec3 CellPosition(const engine::Transform& node) const {
        const uint64_t stamp = node.PoseStamp();
        if (_keptNode != &node || _keptStamp != stamp) KeepPosition(node, stamp);
        return _keptPosition;
    }
    void KeepPosition(const engine::Transform& node, uint64_t stamp) const;
    mutable const engine::Transform* _keptNode = nullptr;
    mutable uint64_t _keptStamp = 0;
    mutable glm::vec3 _keptPosition{0.f};
};
