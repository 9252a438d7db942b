/*
 * Builds the shop row hidden in Awake, then brings it to life in Initialize: the saved offers are
 * loaded, each cell is drawn once, and listeners are attached for later changes. From then on
 * control runs one way: a cell's state changes and saves itself, its event calls OnShopDataUpdate,
 * and that updates the view, the plate and the object standing on the cell. An object leaving its
 * cell marks the state used, which comes back through the same path. Position in _gridList,
 * position in _viewList and the state's index are the same number and must stay so.
 */
#include "merge_board/shop/shop_grid_controller.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/routine.h"
#include "engine/state_dump.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/game_constants.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_model_controller.h"
#include "merge_board/pool_dictionary.h"
#include "merge_board/shop/shop_button.h"
#include "merge_board/shop/shop_grid_view.h"
#include "merge_board/shop/shop_refresh_tracker.h"
#include "merge_board/shop/shop_refresh_view.h"
#include "merge_board/shop_grid.h"
#include "merge_board/spawn_controller.h"
#include "merge_board/vesk_rewarded_button.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveShape;

MeshRenderer* AddShape(GameObject& parent, const std::string& name, PrimitiveShape shape, glm::vec3 size, glm::vec3 at,
                       glm::vec4 color) {
    GameObject* go = parent.world().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->SetSharedMaterial(engine::Material::Create("Shop" + name, color));
    return renderer;
}

// A labelled plate that takes presses.
ShopButton* AddButton(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec4 color) {
    MeshRenderer* plate = AddShape(parent, name, PrimitiveShape::Box, {1.5f, 0.08f, 0.5f}, at, color);
    // The collider keeps the plate's 1.5 by 0.5 footprint but is 0.3 thick against the plate's
    // 0.08, so the press target is taller than what is drawn.
    plate->gameObject().AddComponent<engine::BoxCollider>(glm::vec3(0.f), glm::vec3(1.5f, 0.3f, 0.5f));
    auto* button = plate->gameObject().AddComponent<ShopButton>();
    button->SetLabel(plate);
    button->Hide();
    return button;
}

// A price tag whose presses click a rewarded button.
VeskRewardedButton* AddRewardedButton(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec4 color) {
    ShopButton* tag = AddButton(parent, name, at, color);
    auto* clicks = tag->gameObject().AddComponent<engine::Button>();
    auto* rewarded = tag->gameObject().AddComponent<VeskRewardedButton>();
    // The three components share one object. Here the rewarded button is tied to the Button; the
    // ShopButton gets its link to that Button later, through ShowClicks.
    rewarded->m_button = clicks;
    return rewarded;
}

// The cell's place in an offer's life, as the dump shows it.
const char* StateName(const ShopGridSerializable& s) {
    // The order of the tests decides. An ad offer paid with 2 of 2 ads still has a count of 2, but
    // IsUsable is asked first, so it reads as paid and not as ad_progress.
    if (!s.IsUnlocked()) return "locked";
    if (s.IsUsed()) return "used";
    if (s.IsUsable()) return "paid";
    if (s.GetWatchedAdCount() > 0) return "ad_progress";
    return "offered";
}

// The delay is taken by value because the coroutine runs on after Initialize has returned. It
// touches nothing but the static event, so it needs no pointer to the row.
engine::Routine TutorialAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    ShopGridController::OnShopTutorial.Invoke();
}

}  // namespace

// The dump is registered here and not in Initialize, so a shop that has not started still reports
// itself, as inactive with no cells.
void ShopGridController::Awake() {
    _current = this;
    BuildRow();
    RegisterStateDump();
}

void ShopGridController::OnDestroy() {
    // Cleared only while it still names this row: if another row woke first and took its place,
    // that one stays current.
    if (_current.get() == this) _current = nullptr;
    // The subscriptions capture this row and raw pointers to its cell states, so they must end
    // before the row and its manager member go.
    _tokens.Clear();
    if (_dumpRegistered) engine::StateDump::Unregister("shop");
}

void ShopGridController::OnApplicationQuit() {
    if (_isActive) m_shopGridSerializableManager.OnQuit();
}

void ShopGridController::BuildRow() {
    engine::World& world = gameObject().world();
    GameObject* container = world.CreateGameObject("ShopRow", &transform());
    // Stays inactive until Initialize finds the shop enabled; a disabled shop keeps its row built
    // but hidden.
    container->SetActive(false);
    m_container = container;
    for (int i = 0; i < ShopGridSerializableManager::CellCount; ++i) {
        GameObject* go = world.Instantiate(GridController::DefaultGridTemplate, &container->transform());
        go->SetName("ShopCell" + std::to_string(i));
        auto* cell = go->GetComponent<Grid>();
        // The behaviour gets its bounds, control area and plates while this function still owns
        // it. After the move into the cell the local pointer is null, so further setup belongs
        // before SetControlArea's neighbours and not after SetGridUtilities.
        auto behaviour = std::make_unique<ShopGrid>();
        behaviour->SetBound(BoundsController(glm::vec3(0.f, 0.f, 0.5f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(2.f)));
        behaviour->SetControlArea(glm::vec3(1.f, 0.f, 1.f));
        GameObject* defaultView = &AddShape(*go, "DefaultView", PrimitiveShape::Box, {1.9f, 0.02f, 1.9f},
                                           {0.f, 0.01f, 0.f}, {0.3f, 0.35f, 0.45f, 1.f})->gameObject();
        GameObject* lockedView = &AddShape(*go, "LockedView", PrimitiveShape::Box, {1.9f, 0.02f, 1.9f},
                                          {0.f, 0.01f, 0.f}, {0.12f, 0.12f, 0.15f, 1.f})->gameObject();
        GameObject* bestView = &AddShape(*go, "BestOfferView", PrimitiveShape::Box, {1.9f, 0.02f, 1.9f},
                                        {0.f, 0.01f, 0.f}, {0.95f, 0.75f, 0.2f, 1.f})->gameObject();
        behaviour->SetViews(defaultView, lockedView, bestView);
        cell->SetGridUtilities(std::move(behaviour));
        auto* view = go->AddComponent<ShopGridView>();
        // All four tags take this one spot, 1.2 below the cell's centre, and start hidden, so the
        // view is expected to show the one that fits the offer.
        const glm::vec3 tag(0.f, 0.1f, -1.2f);
        // C++ leaves the order in which arguments are evaluated open, so the four tags may be
        // created in any order; nothing should depend on their order as children.
        view->SetParts(AddRewardedButton(*go, "AdButton", tag, {0.55f, 0.3f, 0.85f, 1.f}),
                       AddButton(*go, "CurrencyButton", tag, {0.25f, 0.7f, 0.3f, 1.f}),
                       AddButton(*go, "FreeButton", tag, {0.3f, 0.75f, 0.9f, 1.f}),
                       AddButton(*go, "LockedText", tag, {0.2f, 0.2f, 0.22f, 1.f}));
        _gridList.emplace_back(cell);
        _viewList.emplace_back(view);
    }
    GameObject* refresh = world.CreateGameObject("ShopRefresh", &container->transform());
    m_refreshTracker = refresh->AddComponent<ShopRefreshTracker>();
    auto* refreshView = refresh->AddComponent<ShopRefreshView>();
    MeshRenderer* bar = AddShape(*refresh, "RefreshBar", PrimitiveShape::Box, {2.f, 0.05f, 0.2f}, {0.f, 0.05f, -0.4f},
                                 {0.95f, 0.8f, 0.25f, 1.f});
    refreshView->SetParts(bar,
                          AddRewardedButton(*refresh, "RefreshButton", {0.f, 0.1f, 0.2f}, {0.55f, 0.3f, 0.85f, 1.f}));
    m_refreshView = refreshView;
    m_refreshTracker->SetView(refreshView);
}

// Rows count from 0, so the row index gridHeight is the first one past the board: with a height of
// 5 the board fills rows 0 to 4 and the shop takes row 5. Going through the board's transform
// keeps the row aligned with it. Without a board nothing moves.
void ShopGridController::UpdatePos(int gridHeight) {
    GridManager* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return;
    for (size_t i = 0; i < _gridList.size(); ++i)
        if (Grid* c = _gridList[i].get())
            c->transform().SetPosition(cells->transform().TransformPoint(cells->CellLocalPosition(int(i), gridHeight)));
    // Column 2 is the middle of columns 0 to 4, and the offset of -2.2 lies beyond the tags at
    // -1.2.
    if (ShopRefreshView* view = m_refreshView.get())
        // Centred below the row's price tags.
        view->transform().SetPosition(
            cells->transform().TransformPoint(cells->CellLocalPosition(2, gridHeight) + glm::vec3(0.f, 0.f, -2.2f)));
}

// Repeated calls do nothing once the shop is active, but a call that finds it disabled leaves
// _isActive false, so a later call can still start it. The cells are placed before InitGrid puts
// objects on them, and the states are loaded before InitRefresh, because a refresh walks the
// loaded cells and would renew nothing without them.
void ShopGridController::Initialize() {
    if (_isActive) return;
    const bool enabled = GameConstants::IsShopEnabled();
    if (GameObject* container = m_container.get()) container->SetActive(enabled);
    if (!enabled) return;
    if (GridManager* board = GridManager::Instance()) UpdatePos(board->gridConfig().GridHeight);
    const float delay = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::SHOP_TUTORIAL_DELAY, 2.f, true);
    StartRoutine(TutorialAfter(delay));
    InitGrid();
    InitRefresh();
    _isActive = true;
    VeskEvent::TryShopUnlockedEvent();
}

void ShopGridController::InitGrid() {
    // Loading may already renew offers and raise their events, but no listener is attached yet.
    // That is why each cell is drawn by a direct call below before it subscribes.
    m_shopGridSerializableManager.Initialize();
    const auto& states = m_shopGridSerializableManager.GetShopGrid();
    for (size_t i = 0; i < states.size() && i < _gridList.size(); ++i) {
        ShopGridSerializable* state = states[i].get();
        Grid* c = _gridList[i].get();
        if (!c) continue;
        c->InitTransform();
        OnShopDataUpdate(*state, c);
        // The raw pointer holds because the manager, a member of this row, owns each state through
        // a unique_ptr, and OnDestroy drops the tokens first.
        _tokens += c->OnGridCleanUp.Subscribe([state](Grid*) { state->Use(); });
        // The scene owns the cell, so the listener keeps a Ref and looks it up at each call; a
        // destroyed cell is skipped.
        engine::Ref<Grid> cellRef(c);
        _tokens += state->AddListener([this, cellRef](ShopGridSerializable& s) {
            if (Grid* g = cellRef.get()) OnShopDataUpdate(s, g);
        });
    }
    PrepareLevelStartCopies();
}

// Counts the copies by kind and level, so two cells offering the same hook of level 3 become one
// Prepare call with a count of 2.
void ShopGridController::PrepareLevelStartCopies() {
    GridManager* board = GridManager::Instance();
    SpawnController* spawner = board ? board->spawnController() : nullptr;
    if (!spawner) return;
    // A level start gives back every object the row holds and takes a new copy of it:
    // built now, while the scene loads, that frame only wakes them.
    std::map<std::pair<GridObjectType, int>, int> copies;
    const auto& states = m_shopGridSerializableManager.GetShopGrid();
    for (size_t i = 0; i < states.size() && i < _gridList.size(); ++i) {
        Grid* c = _gridList[i].get();
        // Paid and partly watched offers keep their object through a level start, and used or
        // locked cells hold none to replace, so neither needs a copy.
        if (c && c->GetCurrentDragObject() && states[i]->IsRefreshable())
            ++copies[{states[i]->GetGridObjectType(), states[i]->GetObjectLevel()}];
    }
    for (const auto& [key, count] : copies) spawner->pools().Prepare(key.first, key.second, count);
}

void ShopGridController::InitRefresh() {
    ShopRefreshTracker* tracker = m_refreshTracker.get();
    if (!tracker) return;
    // Subscribed before the tracker starts, so a refresh raised during its Initialize is heard
    // too.
    _tokens += tracker->AddListener([this] { OnRefresh(); });
    tracker->Initialize();
}

// Touches no cell itself: the manager renews the offers, and each renewed state calls
// OnShopDataUpdate, which swaps the object.
void ShopGridController::OnRefresh() {
    engine::Log::Info("Refreshed");
    m_shopGridSerializableManager.RefreshGridSpawnAll();
}

void ShopGridController::RefreshTime() {
    if (ShopRefreshTracker* tracker = m_refreshTracker.get()) tracker->Refresh();
}

// Brings one cell in line with its state: view first, then plate, then object. It stops early for
// a locked cell, for a used one, and for one whose paid or partly watched object must stay;
// otherwise the held object is given back and a new one is spawned, even if the offer is the same.
void ShopGridController::OnShopDataUpdate(ShopGridSerializable& state, Grid* c) {
    const size_t index = static_cast<size_t>(state.GetIndex());
    // The view asks first (its unlock event goes out there); nothing between changes the answer.
    std::optional<bool> unlocked;
    // If the view is missing or throws, unlocked stays empty and the test below asks the state
    // instead, so the plate and object are still updated.
    if (ShopGridView* v = index < _viewList.size() ? _viewList[index].get() : nullptr)
        engine::LogExceptions([&] { unlocked = v->OnRefresh(state); }, "shop cell view");
    GridUtilities* behaviour = c->GetUtilities();
    if (!(unlocked ? *unlocked : state.IsUnlocked())) {
        if (behaviour) behaviour->SetView(ShopGrid::Locked);
        return;
    }
    if (behaviour) behaviour->SetView(state.IsBestOffer() ? ShopGrid::Special : ShopGrid::Default);
    // A used offer stays empty until the manager gives the cell a new one.
    if (state.IsUsed()) return;
    // The lift hides the cell's plate and the new object's snap shows it again: it takes its
    // look once, as in a drop.
    GridModelController::PlateHold plates;
    if (DragObjectUtilities* held = c->GetCurrentDragObject()) {
        DragNDropObjectController* owner = held->GetDragNDropObjectController();
        if (!owner) {
            engine::Log::Exception("DragObjectController is NULL");
            return;
        }
        // Set before the early return, since a paid offer keeps its object. With an offer of 2
        // ads, the first leaves the object in place and fixed; after the second IsUsable is true
        // and the same object can be dragged.
        owner->SetDraggable(state.IsUsable());
        if (!state.IsRefreshable()) return;
        // SpawnObject turns hooks by 30, so the turn is undone before the object is given back.
        held->SetRotationY(0);
        owner->DestroyThis();
    }
    // A free offer needs no payment: its object can be dragged although IsUsable is still false.
    const bool usable = state.GetCostType() == CostType::Free || state.IsUsable();
    SpawnObject(state.GetGridObjectType(), state.GetObjectLevel(), c, usable);
}

// Returns null without a board, spawner or cell, or when the spawner yields nothing; the cell then
// shows its offer with no object on it.
DragNDropObjectController* ShopGridController::SpawnObject(GridObjectType type, int level, Grid* c, bool isUsable) {
    GridManager* board = GridManager::Instance();
    SpawnController* spawner = board ? board->spawnController() : nullptr;
    if (!spawner || !c) return nullptr;
    DragNDropObjectController* obj = spawner->SpawnGridObjectExternal(type, level, c->GetUtilities());
    if (!obj) return nullptr;
    obj->SetDraggable(isUsable);
    if (DragObjectUtilities* u = obj->GetDragObjectUtilities()) u->SetRotationY(type == GridObjectType::Hook ? 30 : 0);
    return obj;
}

// Null for an index outside the row as well as for a cell that has been destroyed.
Grid* ShopGridController::cell(int index) const {
    return index >= 0 && index < static_cast<int>(_gridList.size()) ? _gridList[size_t(index)].get() : nullptr;
}

ShopGridView* ShopGridController::view(int index) const {
    return index >= 0 && index < static_cast<int>(_viewList.size()) ? _viewList[size_t(index)].get() : nullptr;
}

void ShopGridController::RegisterStateDump() {
    _dumpRegistered = true;
    // The callback holds a Ref and tests it on each dump, so it does not rely on the row outliving
    // its registration.
    engine::Ref<ShopGridController> self(this);
    engine::StateDump::Register("shop", [self]() {
        nlohmann::ordered_json out;
        out["active"] = self && self->_isActive;
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        if (self && self->_isActive) {
            for (const auto& state : self->m_shopGridSerializableManager.GetShopGrid()) {
                const ShopGridPref& p = state->pref();
                // Starts from the same JSON record that is saved, so the dump shows the saved
                // fields first and the derived ones after them.
                nlohmann::ordered_json c = nlohmann::ordered_json::parse(engine::ToJsonText(p));
                c["State"] = StateName(*state);
                c["UnlockLevel"] = state->GetUnlockLevel();
                c["CostType"] = static_cast<int>(state->GetCostType());
                c["CostAmount"] = state->GetCostAmount();
                Grid* g = self->cell(p.Index);
                DragObjectUtilities* held = g ? g->GetCurrentDragObject() : nullptr;
                if (held)
                    c["holds"] = {{"type", ToString(held->GetGridObjectType())}, {"level", held->GetLevelOfGridObject()}};
                else
                    c["holds"] = nullptr;
                cells.push_back(std::move(c));
            }
        }
        out["cells"] = std::move(cells);
        ShopRefreshTracker* tracker = self ? self->m_refreshTracker.get() : nullptr;
        // Null means that no refresh is scheduled, which differs from a timer standing at 0. Both
        // branches are wrapped so that the conditional has one type.
        out["refreshSecondsLeft"] = tracker && tracker->scheduled() ? nlohmann::ordered_json(tracker->remainingTime())
                                                                    : nlohmann::ordered_json(nullptr);
        return out;
    });
}
