#include "merge_board/drag_n_drop_object_controller.h"

#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/game_session.h"
#include "merge_board/board_feedback.h"
#include "merge_board/drag_n_drop_manager.h"
#include "merge_board/drag_n_drop_object_model_controller.h"
#include "merge_board/drag_object_event_so.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_model_controller.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/spawn_controller.h"
#include "presentation/haptic_manager.h"

namespace {

// The session's single drag-state callback, fanned out to every enabled board object.
// Whatever was assigned before (the game flow's own callback) keeps running first.
struct DragStateRelay {
    std::function<void()> previous;
    void operator()() const {
        if (previous) previous();
        // Every board object is released at once: the board is saved once, after them all,
        // and each plate takes its look once.
        GridManager::SaveBatch saves;
        GridModelController::PlateHold plates;
        DragNDropObjectController::OnDragStateRelay.Invoke();
    }
};

// The session of the current world while a game flow runs it; null for the board alone.
GameSession* FlowSession() {
    GameSession* session = GameSession::Current();
    return session && session->FlowOrNull() ? session : nullptr;
}

// The current world's session, peeked, so no session is made that was not.
const GameSession* PeekSession() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->TryGet<GameSession>() : nullptr;
}

}  // namespace

DragNDropObjectController::DragNDropObjectController()
    : m_dragObjectUtilities(std::make_unique<ExampleDragObject>()) {}

DragNDropObjectController::~DragNDropObjectController() = default;

void DragNDropObjectController::SetDragObjectUtilities(std::unique_ptr<DragObjectUtilities> utilities) {
    if (utilities) m_dragObjectUtilities = std::move(utilities);
}

void DragNDropObjectController::SetModelController(DragNDropObjectModelController* model) {
    m_dragNDropObjectModelController = model;
}

DragNDropObjectModelController* DragNDropObjectController::GetModelController() const {
    return m_dragNDropObjectModelController.get();
}

DragNDropManager* DragNDropObjectController::manager() const {
    if (DragNDropManager* m = _manager.get()) return m;
    return DragNDropManager::Instance();
}

engine::Camera* DragNDropObjectController::mainCamera() const {
    if (engine::Camera* c = _camera.get(); c && c->isActiveAndEnabled()) return c;
    return engine::Camera::main();
}

void DragNDropObjectController::OnWake() {
    if (DragNDropManager* m = DragNDropManager::Instance()) {
        _manager = m;
        _planeForStandingAreaWhileDragging = m->GetPlane();
        _initialBounds = m->GetBounds();
    }
    _camera = engine::Camera::main();
    m_dragObjectUtilities->Init(this);
}

void DragNDropObjectController::Init() {
    m_dragObjectUtilities->SetRotationY(0);
    // Drops any narrowing a tutorial made.
    if (DragNDropManager* m = manager()) _initialBounds = m->GetBounds();
}

void DragNDropObjectController::OnEnable() {
    GameSession* session = FlowSession();
    if (!session) return;
    if (!session->OnDragStateChanged.target<DragStateRelay>())
        session->OnDragStateChanged = DragStateRelay{std::move(session->OnDragStateChanged)};
    _dragStateToken = OnDragStateRelay.Subscribe([this] { OnRelease(); });
}

void DragNDropObjectController::OnDisable() {
    _dragStateToken.Reset();
    ClearDropTarget();
}

void DragNDropObjectController::SetSerializable(const GridObjectSerializable& row) {
    _gridObjectSerializable = GridObjectSerializable{row.objectType, row.gridObjectLevel, row.gridObjectHealth,
                                                     row.hitCount};
}

int DragNDropObjectController::GetLevel() const {
    return _gridObjectSerializable ? _gridObjectSerializable->gridObjectLevel : 1;
}

void DragNDropObjectController::SetLockModel(bool locked) {
    DragNDropObjectModelController* model = GetModelController();
    if (!model) return;
    if (locked)
        model->SetModelLock();
    else
        model->SetModelDefault();
}

void DragNDropObjectController::UpdateModel(const std::string& templateName) {
    if (DragNDropObjectModelController* model = GetModelController()) model->UpdateModel(templateName);
}

bool DragNDropObjectController::CheckCell(bool isDown) {
    if (!_currentGridUtilities || !_isDraggable) return false;
    Grid* cell = _currentGridUtilities->GetParentGrid();
    if (cell && cell->IsLock()) {
        if (isDown) BoardFeedback::HoverText(LockedPressText);
        return false;
    }
    return true;
}

bool DragNDropObjectController::CheckIsEnable(bool isDown) { return CheckCell(isDown); }

bool DragNDropObjectController::CheckIsDraggable(bool isDown) {
    if (!CheckCell(isDown)) return false;
    GameSession* session = FlowSession();
    return !session || session->IsDragEnable();
}

void DragNDropObjectController::TryDragWarning() {
    if (!_isDraggable) BoardFeedback::HoverText(NotDraggableText);
}

void DragNDropObjectController::OnPress() {
    if (!CheckIsDraggable(true) || !_gridObjectSerializable) return;
    _currentGridUtilities->OnObjectDrag(true);
    if (m_dragObjectUtilities->EventSo) m_dragObjectUtilities->EventSo->InvokeMouseDown(m_dragObjectUtilities.get());
    HapticManager::Light();
}

void DragNDropObjectController::OnDrag() { DragObject(); }

void DragNDropObjectController::DragObject() {
    if (!CheckIsDraggable(false)) return;
    engine::Camera* camera = mainCamera();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    float enter = 0.f;
    if (!_planeForStandingAreaWhileDragging.Raycast(ray, enter)) return;
    _distance = enter;
    // The offset comes after the clamp: the object rides below and beyond the pointer.
    transform().SetPosition(_initialBounds.ClampPositionInsideBounds(ray.GetPoint(enter)) + m_dragOffset);
    ShowDropTarget();
}

void DragNDropObjectController::ShowDropTarget() {
    // The first free cell in the release's order that the object is over: where a release
    // lands it when no merge or switch comes first.
    Grid* target = nullptr;
    // Found quietly: a held object may be in a scene without a board.
    GridManager* board = gameObject().world().FindFirstObjectOfType<GridManager>();
    if (GridController* cells = board ? board->gridController() : nullptr) {
        for (Grid* cell : cells->AllGrids()) {
            GridUtilities* behaviour = cell->GetUtilities();
            if (cell->IsGridAvailable() && behaviour && behaviour->IsObjectOver(m_dragObjectUtilities.get())) {
                target = cell;
                break;
            }
        }
    }
    if (target == _dropTarget.get()) return;
    ClearDropTarget();
    _dropTarget = target;
    if (GridModelController* view = target ? target->gridModelController() : nullptr) view->SetDropTarget(true);
}

void DragNDropObjectController::ClearDropTarget() {
    Grid* target = _dropTarget.get();
    _dropTarget = nullptr;
    if (GridModelController* view = target ? target->gridModelController() : nullptr) view->SetDropTarget(false);
}

[[gnu::hot]] void DragNDropObjectController::OnRelease() {
    // Before the resolution, which may put the object in that very cell.
    ClearDropTarget();
    // The cell check says nothing when not pressed: the flow's answer may come first. A flow
    // that holds drags off refuses whatever the cell says: asked first, a relay of every board
    // object spares each its cell. With a session there, the drag check past the cell is
    // answered already.
    const GameSession* session = PeekSession();
    if (session && session->FlowOrNull() && !session->IsDragEnable()) return;
    if (session ? !CheckCell(false) : !CheckIsDraggable(false)) return;
    if (m_dragObjectUtilities->EventSo) m_dragObjectUtilities->EventSo->InvokeMouseUp(m_dragObjectUtilities.get());
    // The resolution may have moved the object to another cell.
    if (_currentGridUtilities) _currentGridUtilities->OnObjectDrag(false);
}

void DragNDropObjectController::Sell() {
    std::vector<engine::Ref<engine::Collider>> switchedOff;
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
        if (!c->enabled()) continue;
        c->SetEnabled(false);
        switchedOff.emplace_back(c);
    }
    // Paid in the drop's frame, which saves the board without the object: a quit or kill
    // during the fall must not lose both. The fall only shows the sale.
    int cost = 0;
    if (auto* incremental = IncrementalManager::Instance()) cost = incremental->GetCurrentCost(DataType::BuyHarpoon);
    const int money = MathExtensions::ClampToInt(_sellIncomeMultiplier * static_cast<float>(cost));
    auto* currency = CurrencyManager::Instance();
    if (currency) currency->AddMoneyShownLater(money, "Sell");
    engine::Ref<CurrencyManager> shown(currency);
    engine::Ref<DragNDropObjectController> self(this);
    engine::Tweens::MoveY(transform(), 0.f, SellFallDuration)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(&gameObject())
        .OnComplete([self, switchedOff, money] {
            DragNDropObjectController* me = self.get();
            if (!me) return;
            BoardFeedback::ShowAmount(money, me->transform().position());
            // Back on for the copy's next life; the pool deactivates it first.
            for (const auto& c : switchedOff)
                if (c) c->SetEnabled(true);
            me->DestroyThis();
        })
        // Last and once, even for a fall cut short: the counter catches up.
        .OnKill([shown, money] {
            if (shown) shown->RevealMoney(money);
        });
}

void DragNDropObjectController::DestroyThis() {
    _isDraggable = true;
    // The cell may have taken a new object while this one fell into the trash: leave that one.
    Grid* cell = _currentGridUtilities ? _currentGridUtilities->GetParentGrid() : nullptr;
    DragObjectUtilities* held = cell ? cell->GetCurrentDragObject() : nullptr;
    if (_currentGridUtilities && (!held || held == m_dragObjectUtilities.get())) _currentGridUtilities->OnObjectLifted();
    GridManager* board = GridManager::Instance();
    SpawnController* spawner = board ? board->spawnController() : nullptr;
    if (!spawner) {
        engine::Log::Error("DragNDropObjectController: no spawn controller to take " + gameObject().name() + " back");
        return;
    }
    spawner->ReturnPool(this, "");
}
