#pragma once
// The behaviour of a shop cell: it shows one of three views, keeps its floor as authored,
// holds its offer until another cell takes it and never lets its object switch places.
#include "engine/object.h"
#include "merge_board/grid_utilities.h"

namespace engine {
class GameObject;
}

class ShopGrid : public GridUtilities {
public:
    enum View { Default = 0, Locked = 1, Special = 2 };

    // Scene set-up.
    void SetViews(engine::GameObject* defaultView, engine::GameObject* lockedView, engine::GameObject* specialView);

    // 0 default, 1 locked, 2 the best offer; any other value hides all three.
    void SetView(int view) override;
    void OnObjectLifted() override;
    void OnObjectDrag(bool active) override;
    bool IsControlMaterial() const override { return false; }
    // Takes the object without telling its former cell.
    void OnGridSnapped(DragObjectUtilities* snappedObject) override;
    // The offer left this cell: sold (isTrash) or placed on the board.
    void OnCleanUpDragObject(bool isTrash) override;
    bool IsSwitchable() const override { return false; }

private:
    engine::Ref<engine::GameObject> m_defaultView;
    engine::Ref<engine::GameObject> m_lockedView;
    engine::Ref<engine::GameObject> m_specialView;
};
