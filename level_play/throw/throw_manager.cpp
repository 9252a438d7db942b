/*
 * Runs a throw from its start to the win or fail call. ThrowAll builds a column per thrower and
 * launches the hooks; the columns count their tips' reports and call OnFinish, which starts the
 * pulls, and later OnLevelEnd, which schedules Decide once the last column is back. _isThrowing
 * spans the whole throw, _isPulling the time between those two steps, and _finish arms the
 * decision. Update advances the clocks and makes up missing reports after a timeout. The scene is
 * reached through the functions in _services, which may be left unset.
 */
#include "level_play/throw/throw_manager.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/transform.h"
#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "engine/world.h"
#include "foundation/crash_log_helper.h"
#include "foundation/game_constants.h"
#include "foundation/game_session.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"
#include "level_play/level_objective.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/collected_board_objects.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_column_data.h"
#include "level_play/throw/throw_object_handlers.h"
#include "level_play/throw/thrower.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "presentation/camera_manager.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

// The current world's game flow; a missing one is logged.
IGameFlow* GameFlow() {
    GameSession* session = GameSession::Current();
    return session ? session->Flow() : nullptr;
}

}  // namespace

// The functions look up their managers at each call instead of keeping pointers, so they can be
// made before the scene is complete and give an empty result while a manager is absent.
ThrowManager::Services ThrowManager::Services::FromScene() {
    Services s;
    // Copied into the functions below, because this local is gone by the time they run.
    auto controller = [] {
        auto* grid = GridManager::Instance();
        return grid ? grid->gridController() : nullptr;
    };
    s.hooksOnColumn = [controller](int column) {
        auto* c = controller();
        return c ? c->GetHooksOnColumn(column) : std::vector<HookObject*>{};
    };
    s.allTips = [controller] {
        auto* c = controller();
        return c ? c->GetAllDragObjectTipModelControllers(false) : std::vector<DragObjectTipModelController*>{};
    };
    s.collectTips = [controller](std::vector<DragObjectTipModelController*>& out) {
        if (auto* c = controller()) c->CollectDragObjectTipModelControllers(false, out);
    };
    s.levelObjective = []() -> LevelObjective* {
        auto* levels = LevelManager::Instance();
        return levels ? &levels->GetLevelObjective() : nullptr;
    };
    s.levelLength = [] {
        auto* levels = LevelManager::Instance();
        return levels ? levels->GetLevelLength() : 0.f;
    };
    s.hookCount = [] {
        auto* grid = GridManager::Instance();
        return grid ? grid->GetGridObjectCount(GridObjectType::Hook) : 0;
    };
    s.sendGridEvent = [] {
        if (auto* grid = GridManager::Instance()) grid->SendGridEvent();
    };
    s.onLevelCompleted = [] {
        if (IGameFlow* flow = GameFlow()) flow->OnLevelCompleted(std::function<void()>{});
    };
    s.onLevelFailed = [] {
        if (IGameFlow* flow = GameFlow()) flow->OnLevelFailed();
    };
    // On false, x and z are left untouched and PlaceThrowers keeps the thrower where it stands.
    s.columnStart = [controller](int column, float& x, float& z) {
        auto* c = controller();
        Grid* cell = c ? c->GetGridByXZ(column, 0) : nullptr;
        if (!cell) return false;
        const glm::vec3 p = cell->transform().position();
        x = p.x;
        z = p.z;
        return true;
    };
    return s;
}

ThrowManager::ThrowManager() : _services(Services::FromScene()) {}
// A column outlives its throw in the tips that report to it; none may reach a gone manager.
ThrowManager::~ThrowManager() { DetachColumns(); }

void ThrowManager::DetachColumns() {
    for (auto& column : _throwColumbList) column->Detach();
}

void ThrowManager::Awake() {
    RegisterThrowObjectHandlers();
    // Must come before ReserveThrowLists, which sizes the lists by the number of throwers.
    EnsureThrowers();
    ReserveThrowLists();
    // The camera follows the tips this manager throws, for as long as the manager lives.
    if (auto* camera = gameObject().world().FindFirstObjectOfType<CameraManager>()) camera->SetFollowSource(this, this);
}

// Chests and cash that were on their way to the board when the app last stopped go on it
// once the saved board is back.
engine::Routine ThrowManager::PlacePendingWhenBoardIsBack() {
    engine::World* world = &gameObject().world();
    if (!world->FindFirstObjectOfType<GridManager>()) co_return;
    // The wait also ends if the board disappears, as IsInit could then never become true; the
    // check after it skips the placing in that case.
    engine::WaitUntil boardBack{[world] {
        auto* board = world->FindFirstObjectOfType<GridManager>();
        return !board || board->IsInit();
    }};
    co_await boardBack;
    if (world->FindFirstObjectOfType<GridManager>()) CollectedBoardObjects::PlacePending();
}

void ThrowManager::Start() { StartRoutine(PlacePendingWhenBoardIsBack()); }

// The subscriptions last from enable to disable. They hold a Ref instead of the bare pointer, so a
// call that arrives after the manager is gone does nothing.
void ThrowManager::OnEnable() {
    engine::Ref<ThrowManager> self(this);
    _levelInitToken = VeskGameManager::OnLevelInitialize.Subscribe([self] {
        if (self) self->ResetHook();
    });
    _throwOffsetToken = GridManager::OnThrowOffsetChanged.Subscribe([self](float offset) {
        if (self) self->SetThrowOffset(offset);
    });
}

void ThrowManager::OnDisable() {
    _levelInitToken.Reset();
    _throwOffsetToken.Reset();
}

// ThrowAll calls this if nobody has done so before the first throw. A repeated call loads the
// config and the pull table again but keeps the existing handler.
void ThrowManager::Initialize() {
    _lgr = VLogger("ThrowManager", true);
    if (!_throwHandler) _throwHandler = std::make_unique<ThrowHandler>(_runtimeThrowConfig);
    _runtimeThrowConfig = ThrowConfig::Load();
    PullMultiplierController.Init();
    ThrowMultiplierController.Init();
    _finishedColumnIndexList.clear();
    _initialized = true;
}

// Throwers handed over here keep their own positions: with _ownThrowers false, PlaceThrowers
// leaves them alone.
void ThrowManager::SetThrowers(std::vector<Thrower*> throwers) {
    m_throwArray.clear();
    for (auto* t : throwers) m_throwArray.emplace_back(t);
    _ownThrowers = false;
}

// The scene hands over no throwers: one per board column under this object, placed at the
// columns' first cells at every throw (the board can move between throws).
void ThrowManager::EnsureThrowers() {
    // Throwers that are already set are kept, so a second call does not double them.
    if (!m_throwArray.empty()) return;
    auto& world = gameObject().world();
    for (int c = 0; c < DefaultColumnCount; ++c) {
        auto* go = world.CreateGameObject("Thrower_" + std::to_string(c), &transform());
        m_throwArray.emplace_back(go->AddComponent<Thrower>());
    }
    _ownThrowers = true;
}

// A throw's lists take their room while the scene loads, not in the frame of the first throw.
void ThrowManager::ReserveThrowLists() {
    const size_t columns = m_throwArray.size();
    _tempHitMatrix.resize(columns);
    for (auto& row : _tempHitMatrix) row.reserve(LaneRoom);
    _columnDataList.reserve(columns);
    _throwColumbList.reserve(columns);
    _followTips.reserve(TipRoom);
}

void ThrowManager::PlaceThrowers() {
    if (!_ownThrowers || !_services.columnStart) return;
    for (size_t c = 0; c < m_throwArray.size(); ++c) {
        Thrower* thrower = m_throwArray[c].get();
        float x = 0.f, z = 0.f;
        if (!thrower || !_services.columnStart(static_cast<int>(c), x, z)) continue;
        // Only x and z come from the cell; the height is the one the tips fly at.
        thrower->transform().SetPosition({x, DragObjectTipModelController::FlightHeight, z});
        // GLM takes w first, so this is the identity rotation.
        thrower->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
}

LevelObjective* ThrowManager::CurrentObjective() const {
    // Every tip thrown asks; the level cannot change while the columns are thrown.
    if (_throwingColumns) return _levelObjective;
    // Outside the launch the objective is looked up afresh, since the cached pointer may belong to
    // an earlier level.
    return _services.levelObjective ? _services.levelObjective() : nullptr;
}

std::vector<DragObjectTipModelController*> ThrowManager::AllTips() const {
    return _services.allTips ? _services.allTips() : std::vector<DragObjectTipModelController*>{};
}

// Appends to out without clearing it. _followTips is scratch space whose room is reused when
// collectTips fills it; allTips is the fallback and returns a new vector.
void ThrowManager::CollectFollowTips(std::vector<CameraFollowTip*>& out) const {
    _followTips.clear();
    if (_services.collectTips) _services.collectTips(_followTips);
    else if (_services.allTips) _followTips = _services.allTips();
    for (DragObjectTipModelController* tip : _followTips) out.push_back(tip);
}

// Without a handler nothing has been thrown, so there is nothing to wait for.
bool ThrowManager::AllHooksThrowCompleted() const { return !_throwHandler || _throwHandler->AllHooksThrowCompleted(); }

void ThrowManager::ThrowAll() {
    if (!_initialized) Initialize();
    if (_isThrowing) {
        // A second press while a throw runs would split the counters between two throws.
        _lgr.LogWarning("ThrowAll while a throw runs: ignored");
        return;
    }
    // Set before any event or hook runs, so a ThrowAll called from inside one of them is refused.
    _isThrowing = true;
    ++_throwsStarted;
    _throwTime = 0.f;
    _decisionCall.Kill();
    // Has to be stored before _throwingColumns is set, because from then on CurrentObjective
    // returns this pointer.
    _levelObjective = CurrentObjective();
    _throwCount = _services.hookCount ? _services.hookCount() : 0;
    const float length = _services.levelLength ? _services.levelLength() : 0.f;
    PullMultiplierController.SetData(length);
    ThrowMultiplierController.SetData(length);
    // The late-throw clock belongs to one throw; the last level's clock must not carry over.
    ThrowMultiplierController.ResetTime();
    PullMultiplierController.ResetTime();
    _finishedColumnIndexList.clear();
    // The last throw's columns report to nobody from here on.
    DetachColumns();
    _throwColumbList.clear();
    _finishcount = 0;
    _levelEndCount = 0;
    _finish = false;
    _isPulling = false;
    // A failing grid event is logged and the throw goes on.
    if (_services.sendGridEvent) engine::LogExceptions(_services.sendGridEvent, "grid event");

    // The lanes are read and the columns built before the first hook flies, so no column's lane
    // reflects what another column has already hit.
    auto& matrix = GetHitMatrix();
    // This list gets an entry for each thrower, even one without hooks, so its index is the lane's
    // index. _throwColumbList holds just the columns that fly, and the report counters are
    // compared with its size: with hooks in lanes 0 and 3 two reports are awaited, and they carry
    // the indices 0 and 3.
    _columnDataList.clear();
    for (size_t c = 0; c < m_throwArray.size(); ++c) {
        std::vector<HookObject*> hooks =
            _services.hooksOnColumn ? _services.hooksOnColumn(static_cast<int>(c)) : std::vector<HookObject*>{};
        _columnDataList.push_back(std::make_shared<ThrowColumnData>(hooks));
    }
    _throwingColumns = true;
    // Clears the flag even if a launch throws an exception; otherwise CurrentObjective would stay
    // on the cached pointer.
    struct EndThrowing {
        bool& on;
        ~EndThrowing() { on = false; }
    } endThrowing{_throwingColumns};
    for (size_t i = 0; i < matrix.size() && i < _columnDataList.size(); ++i) {
        auto column = _columnDataList[i];
        column->LevelObjectList = matrix[i];
        column->CurrentGridObjectIndex = 0;
        if (!column->IsThrowrable()) continue;
        // Linked before the hooks go: without it their reports would reach only the column's event
        // subscribers.
        column->ReportTo(this, static_cast<int>(i));
        _throwColumbList.push_back(column);
        _throwHandler->OnThrow(column);
    }
    // Cleared before the events below, so a subscriber that leads back to CurrentObjective gets a
    // fresh lookup.
    _throwingColumns = false;
    OnThrow.Invoke();
    GameSession::Of(gameObject().world()).OnAllColumnsThrown.Invoke();

    if (_throwColumbList.empty()) {
        // Nothing flies: the throw goes straight to its decision, as if every column were back.
        _lgr.Log("Throw without hooks");
        if (_levelObjective) engine::LogExceptions([this] { _levelObjective->SyncFinalDestroyDecision(); });
        // OnFinish normally sets this, but no column will call it here, and Decide does nothing
        // unless it is set.
        _finish = true;
        ScheduleDecision(DecisionDelay());
    }
}

// Rebuilds one shared matrix and returns a reference to it, so a later call changes what an
// earlier caller still holds. A missing thrower or a null lane leaves an empty row, which keeps
// the other lanes at their own index.
std::vector<std::vector<engine::Ref<LevelObject>>>& ThrowManager::GetHitMatrix() {
    PlaceThrowers();
    // One row per thrower; the rows keep their room from the last throw.
    _tempHitMatrix.resize(m_throwArray.size());
    for (size_t c = 0; c < m_throwArray.size(); ++c) {
        std::vector<engine::Ref<LevelObject>>& row = _tempHitMatrix[c];
        row.clear();
        Thrower* thrower = m_throwArray[c].get();
        if (!thrower) {
            CrashLogHelper::LogWhenNull(nullptr, "thrower");
            _lgr.LogError(MissingThrowerText);
            if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(MissingThrowerText);
        } else if (const auto* lane = thrower->Throw()) {
            row.assign(lane->begin(), lane->end());
        }
    }
    return _tempHitMatrix;
}

// Called by a column when its flights are over. With 3 columns flying, the first two calls only
// count; the third settles the objective and starts the pulls of all three.
void ThrowManager::OnFinish() {
    ++_finishcount;
    if (_finishcount < static_cast<int>(_throwColumbList.size())) return;
    if (auto* objective = CurrentObjective()) {
        _levelObjective = objective;
        engine::LogExceptions([objective] { objective->SyncFinalDestroyDecision(); }, "final destroy decision");
    }
    // Read once, after the sync, so that each column's pull is given the same verdict. Without an
    // objective it is false.
    const bool met = _levelObjective && _levelObjective->IsLevelObjectiveCompleted();
    for (auto& column : _throwColumbList) StartRoutine(_throwHandler->OnPull(column, met));
    // A late flight report could otherwise raise the counter again and start a second pull. The
    // columns stay attached, because their returns are still to be heard.
    for (auto& column : _throwColumbList) column->StopFinishReports();
    _finishcount = 0;
    _isPulling = true;
    _finish = true;
}

// Called by a column when its hooks are back. The index is stored before the count is tested, so
// the last column's index is also in the list that Decide sends out.
void ThrowManager::OnLevelEnd(bool isFinished, int index) {
    if (isFinished) _finishedColumnIndexList.push_back(index);
    ++_levelEndCount;
    if (_levelEndCount < static_cast<int>(_throwColumbList.size())) return;
    ScheduleDecision(DecisionDelay());
    _levelEndCount = 0;
    // With the pull over and _finish still set, Update's timeout stands still until the decision.
    _isPulling = false;
    PullMultiplierController.ResetTime();
}

// Shredder mode waits 1 s whatever the outcome. Otherwise a met objective is decided without
// delay, and an unmet or absent one after 0.5 s.
float ThrowManager::DecisionDelay() const {
    if (GameConstants::IsShredderMode()) return 1.f;
    return _levelObjective && _levelObjective->IsLevelObjectiveCompleted() ? 0.f : 0.5f;
}

void ThrowManager::ScheduleDecision(float delay) {
    engine::Ref<ThrowManager> self(this);
    // A call that is still pending is replaced, so at most one decision is waiting.
    _decisionCall.Kill();
    _decisionCall = engine::Tweens::DelayedCall(delay, [self] {
                        if (self) self->Decide();
                    })
                        .SetUpdate(true)
                        .SetTarget(&gameObject());
}

// Testing and clearing _finish first makes a repeated call, or one after EndThrow, do nothing. The
// throw flags are cleared before the services run, so a new throw started from one of them is not
// refused as a second one.
void ThrowManager::Decide() {
    if (!_finish) return;
    _finish = false;
    _isThrowing = false;
    _isPulling = false;
    LevelObjective* objective = CurrentObjective();
    // A missing objective counts as a failed level.
    if (objective && objective->IsLevelObjectiveCompleted()) {
        _onWin = true;
        VeskEvent::OnLevelEnd(_finishedColumnIndexList);
        if (_services.onLevelCompleted) _services.onLevelCompleted();
    } else {
        _onWin = false;
        if (_services.onLevelFailed) _services.onLevelFailed();
    }
}

// Ends the throw without a verdict: the pending decision is dropped, so neither the completed nor
// the failed service is called.
void ThrowManager::EndThrow() {
    _decisionCall.Kill();
    _finish = false;
    _isThrowing = false;
    _isPulling = false;
}

void ThrowManager::ForceEnd() {
    _lgr.LogError("The throw did not end in " + std::to_string(static_cast<int>(ThrowTimeout)) +
                  " s: ending it by force");
    // The missing reports are made up for, so the counters complete the ordinary way: the
    // flight ends (the pull starts), or the hooks count as back (the decision follows).
    const auto columns = _throwColumbList;
    // Taken once, because the made-up reports change the member. If the first column completes the
    // count, OnFinish sets _isPulling, and a second column whose flights were already over would
    // then have its returns filled in before its pull had run.
    const bool pulling = _isPulling;
    for (auto& column : columns) {
        if (!pulling)
            while (column->finishedHarpoonCount() < column->HookCount()) column->OnFinishHarpoons();
        else
            while (column->endedRope() < column->HookCount()) column->OnLevelEnd(false);
    }
}

// Runs at each level initialise. A board that is not loaded yet is skipped here; the routine begun
// in Start places the pending objects once it is.
void ThrowManager::ResetHook() {
    if (_throwHandler) _throwHandler->ResetThrow();
    // A chest kept for want of a free cell goes on as soon as one is free.
    if (auto* board = gameObject().world().FindFirstObjectOfType<GridManager>(); board && board->IsInit())
        engine::LogExceptions([] { CollectedBoardObjects::PlacePending(); }, "pending board objects");
}

// This is the global tween scale, so it is not confined to the tweens of this manager.
void ThrowManager::SetTimeScale(float scale) { engine::Tweens::SetGlobalTimeScale(scale); }

// Searches the lanes as the last GetHitMatrix call left them. An object found in none gives 0, the
// same answer as for the first lane.
int ThrowManager::GetColumn(LevelObject* object) const {
    for (size_t i = 0; i < _tempHitMatrix.size(); ++i)
        for (const auto& o : _tempHitMatrix[i])
            if (o.get() == object) return static_cast<int>(i);
    return 0;
}

// Null until a throw has built the columns.
std::shared_ptr<ThrowColumnData> ThrowManager::GetThrowColumnData(LevelObject* object) const {
    const int c = GetColumn(object);
    return c < static_cast<int>(_columnDataList.size()) ? _columnDataList[static_cast<size_t>(c)] : nullptr;
}

// Not a plain read: it rebuilds the hit matrix, which also places the manager's own throwers
// again. Sums lose their fraction, so 12.7 is listed as 12.
std::vector<std::string> ThrowManager::GetColumnPowerData() {
    std::vector<std::string> values;
    try {
        for (const auto& row : GetHitMatrix()) {
            float sum = 0.f;
            for (const auto& o : row)
                if (o) sum += o->GetObjectPower();
            values.push_back(std::to_string(static_cast<long long>(sum)));
        }
        // The last lane comes first: sums 5, 0 and 9 are returned as 9, 0, 5.
        std::reverse(values.begin(), values.end());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(e.what()) + "\n" + engine::Log::CaptureStackTrace());
    }
    return values;
}

void ThrowManager::SetGridDebugCanvas(GridDebugCanvasController* overlay) { m_gridDebugCanvas = overlay; }

GridDebugCanvasController* ThrowManager::DebugCanvas() {
    // The overlay is kept once found and looked up again only when the kept one is null.
    if (!m_gridDebugCanvas) m_gridDebugCanvas = gameObject().world().FindFirstObjectOfType<GridDebugCanvasController>(true);
    return m_gridDebugCanvas.get();
}

void ThrowManager::Dev_EnableDebugging() {
    isDebugging = true;
    try {
        const auto values = GetColumnPowerData();
        if (auto* overlay = DebugCanvas()) overlay->Show(values);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}

void ThrowManager::Dev_DisableDebugging() {
    isDebugging = false;
    try {
        if (auto* overlay = DebugCanvas()) overlay->Hide();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void ThrowManager::Update() {
    // The timeout runs while tips fly (_finish not yet set) and while objects are pulled, but not
    // while only the decision is pending. Flight and pull share one time span, as OnFinish does
    // not restart it.
    if (_isThrowing && (_isPulling || !_finish)) {
        _throwTime += engine::Time::deltaTime();
        if (_throwTime > ThrowTimeout) {
            // Restarted so that a pull begun by ForceEnd has the full timeout to itself.
            _throwTime = 0.f;
            ForceEnd();
        }
    }
    // At most one clock advances per frame: the pull clock during the pull, otherwise the
    // late-throw clock, and that one only once the objective is met.
    if (_isPulling) {
        PullMultiplierController.Update();
    } else if (_levelObjective && _levelObjective->IsLevelObjectiveCompleted()) {
        ThrowMultiplierController.Update();
    }
}
