#pragma once
// The shop row below the board: five shop cells, each offering one board object for money,
// gold or rewarded ads (some free), then dragged out like any board object. It starts
// (once) when the board spawns an object in the Start state while the shop is enabled,
// shows each cell's offer, view and look (locked, default, best offer), marks an offer used
// when its object leaves the cell, and renews the offers whenever the refresh timer runs
// out. The objects in its cells are not part of the board's save: they are spawned anew
// from the saved offers each time the shop starts.
//
//   if (auto* shop = ShopGridController::Current()) shop->Initialize();
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "merge_board/grid_object_type.h"
#include "merge_board/grid.h"
#include "merge_board/shop/shop_grid_serializable_manager.h"
#include "merge_board/shop/shop_grid_view.h"
#include "merge_board/shop/shop_refresh_tracker.h"
#include "merge_board/shop/shop_refresh_view.h"

namespace engine {
class GameObject;
}
class DragNDropObjectController;

class ShopGridController : public engine::Component {
public:
    // Asks for the shop's tutorial card, SHOP_TUTORIAL_DELAY seconds after the start.
    inline static engine::Event<> OnShopTutorial;

    // The row of the current scene, or null.
    static ShopGridController* Current() { return _current.get(); }

    void Initialize();
    void InitGrid();
    void InitRefresh();
    void OnShopDataUpdate(ShopGridSerializable& state, Grid* cell);
    // The timer ran out (or the refresh ad was watched).
    void OnRefresh();
    DragNDropObjectController* SpawnObject(GridObjectType type, int level, Grid* cell, bool isUsable);
    ShopGridSerializableManager& GetShopGridSerializableManager() { return m_shopGridSerializableManager; }
    // The row one cell beyond the board's last row, in line with its columns.
    void UpdatePos(int gridHeight);
    void RefreshTime();

    bool isActive() const { return _isActive; }
    Grid* cell(int index) const;
    ShopGridView* view(int index) const;
    ShopRefreshTracker* refreshTracker() const { return m_refreshTracker.get(); }
    ShopRefreshView* refreshView() const { return m_refreshView.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void BuildRow();
    void PrepareLevelStartCopies();
    void RegisterStateDump();

    engine::Ref<engine::GameObject> m_container;
    engine::Ref<ShopRefreshTracker> m_refreshTracker;
    engine::Ref<ShopRefreshView> m_refreshView;
    ShopGridSerializableManager m_shopGridSerializableManager;
    bool _isActive = false;
    std::vector<engine::Ref<Grid>> _gridList;
    std::vector<engine::Ref<ShopGridView>> _viewList;
    engine::EventTokens _tokens;
    bool _dumpRegistered = false;
    inline static engine::Ref<ShopGridController> _current;
};
