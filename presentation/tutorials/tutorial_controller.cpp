/*
 * Walks a new player through three steps as a chain of one-shot event handlers and short routines,
 * each setting up the next. The first Start state leads to ThrowStep, the press to a wait for the
 * next Start, that one to the buy step, the purchase to the drag finger, and the finger's closing
 * event to the final record. Handlers drop their own token before the next link, and _stateToken
 * serves two links in turn. LateUpdate meanwhile keeps the spotlight and finger on a moving
 * button. EndWithoutMerge is the way out when no pair can be shown.
 */
#include "presentation/tutorials/tutorial_controller.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/state_dump.h"
#include "engine/transform.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/incremental/incremental_button_setter.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "merge_board/incremental/incremental_manager.h"
#include "presentation/screen_points.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/tutorial_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {

IncrementalCanvasController* Buttons() { return UiManager::Get<IncrementalCanvasController>(); }

// The objects of the cells that hold one, in board order, locked cells left out.
std::vector<DragNDropObjectController*> BoardObjects() {
    std::vector<DragNDropObjectController*> out;
    GridManager* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return out;
    for (Grid* cell : cells->GetAllGridsThatHasDragObject(false))
        if (DragNDropObjectController* obj = cell->GetCurrentDragObjectController()) out.push_back(obj);
    return out;
}

bool MergesWith(const DragNDropObjectController& a, const DragNDropObjectController& b) {
    const GridObjectSerializable* ra = a.GetSerializable();
    const GridObjectSerializable* rb = b.GetSerializable();
    // Two objects of one type at levels 1 and 2 do not match, nor do two types at the same level.
    // Missing data on either side counts as no match.
    return ra && rb && ra->objectType == rb->objectType && a.GetLevel() == b.GetLevel();
}

}  // namespace

bool TutorialController::IsTutorialActive() {
    return RemoteConfigUtility::GetInstance().GetBool(RemoteKey::IS_TUTORIAL_ACTIVE);
}

bool TutorialController::IsTutorialShown() { return VeskPrefAdapter::GetInt(HAS_TUTORIAL_SHOWN, 0) == 1; }

void TutorialController::SetTutorialShownPrefTrue() { VeskPrefAdapter::SetInt(HAS_TUTORIAL_SHOWN, 1); }

bool TutorialController::SetTutorialIfHasNotShownBefore() {
    // The remote switch is tested before anything is written, so an install where it is off keeps
    // its one showing for later.
    if (!IsTutorialActive() || IsTutorialShown()) return false;
    SetTutorialShownPrefTrue();
    return true;
}

void TutorialController::Awake() {
    engine::Ref<TutorialController> self(this);
    // The dump may be asked for after the component is gone; the checked reference then yields a
    // null value.
    engine::StateDump::Register(DumpKey, [self] { return self ? self->ToJson() : nlohmann::ordered_json(); });
}

void TutorialController::OnDestroy() {
    // The handlers capture a bare this, so their tokens go before the component does.
    _stateToken.Reset();
    _upgradeToken.Reset();
    _closedToken.Reset();
    // The dump keeps what this run saw once the tutorial is gone.
    engine::StateDump::Register(DumpKey, [snapshot = ToJson()] { return snapshot; });
}

nlohmann::ordered_json TutorialController::ToJson() const {
    return {{"shownPref", VeskPrefAdapter::GetInt(HAS_TUTORIAL_SHOWN, 0)}, {"due", _due}, {"steps", _steps}};
}

void TutorialController::Record(const std::string& step) {
    _steps.push_back(step);
    engine::Log::Info("[TutorialController] " + step);
}

void TutorialController::Start() {
    _due = SetTutorialIfHasNotShownBefore();
    if (!_due) {
        gameObject().world().Destroy(&gameObject(), DestroyDelay);
        return;
    }
    _stateToken = GameSession::OnGameStateChange.Subscribe([this](GameSession::GameStates s) { OnFirstStart(s); });
}

engine::Routine TutorialController::WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::EndOfFrame{};
}

void TutorialController::OnFirstStart(GameSession::GameStates state) {
    if (state != GameSession::GameStates::Start) return;
    // Later returns to Start must not run the set-up again, and OnThrowPressed needs the token
    // free for its own wait.
    _stateToken.Reset();
    StartRoutine(ThrowSetUpRoutine());
}

engine::Routine TutorialController::ThrowSetUpRoutine() {
    co_await WaitFrames(3);
    VeskEvent::Event(StartEvent, 1);
    if (auto* buttons = Buttons()) {
        // Both buttons are blocked until their step comes; ThrowStep unlocks the throw and
        // OnBoardAfterThrow the purchase.
        buttons->SetActiveButton(DataType::BuyHarpoon, false);
        if (engine::Button* thrower = buttons->GetThrowButton()) thrower->SetInteractable(false);
    }
    co_await WaitFrames(3);
    ThrowStep();
}

void TutorialController::ThrowStep() {
    IncrementalCanvasController* buttons = Buttons();
    engine::Button* thrower = buttons ? buttons->GetThrowButton() : nullptr;
    if (!thrower) {
        engine::Log::Error("[TutorialController] no throw button; the tutorial stops");
        return;
    }
    Record("throw");
    thrower->SetInteractable(true);
    // One throw runs the step; a later one is an ordinary throw.
    auto pressed = std::make_shared<int>(0);
    engine::Ref<TutorialController> self(this);
    engine::Ref<engine::Button> button(thrower);
    *pressed = thrower->onClick.AddListener([self, button, pressed] {
        // AddListener returns the id only after the lambda is built, so the lambda shares an int
        // that is filled in afterwards and read at the press.
        if (button) button->onClick.RemoveListener(*pressed);
        if (self) self->OnThrowPressed();
    });
    const glm::vec2 at = ScreenPoints::PivotOf(*thrower->gameObject().GetComponent<engine::RectTransform>());
    // With the button's pivot at (540, 200) the finger points at (690, 200), beside the pivot
    // rather than on it.
    if (auto* finger = TutorialCanvasController::Instance()) finger->Show(at.x + FingerOffsetX, at.y, ThrowText);
    std::vector<DragNDropObjectController*> objects = BoardObjects();
    if (!objects.empty()) {
        // The first object in board order is half of the later merge pair. With an empty board it
        // stays unset, and OnHookBought then ends the tutorial.
        _firstDragObjectUtilities = engine::Ref<DragNDropObjectController>(objects.front());
        NarrowBounds(objects.front());
    }
    SpotlightOn(thrower);
    auto hideOnce = std::make_shared<int>(0);
    *hideOnce = thrower->onClick.AddListener([button, hideOnce] {
        if (button) button->onClick.RemoveListener(*hideOnce);
        if (auto* mask = UiManager::Get<CutOutMaskController>()) mask->Hide();
    });
}

void TutorialController::SpotlightOn(const engine::Component* button) {
    // A missing part costs only the spotlight: the exception is logged here, and the step goes on
    // with the finger alone.
    try {
        auto* mask = UiManager::Get<CutOutMaskController>();
        if (!mask || !button) throw std::runtime_error("the spotlight or its button is missing");
        const auto& children = button->transform().children();
        if (children.empty()) throw std::runtime_error(button->gameObject().name() + " has no child to spotlight");
        auto* child = children.front()->gameObject().GetComponent<engine::RectTransform>();
        if (!child) throw std::runtime_error(button->gameObject().name() + "'s first child has no rectangle");
        mask->Show();
        mask->SetMask(ScreenPoints::PivotOf(*child), std::nullopt, child->rect().size(), child->pivot(), false, false);
        _spotTarget = engine::Ref<engine::RectTransform>(child);
        // Remembered as the base for LateUpdate, which moves things by the difference from here.
        _spotAt = ScreenPoints::PivotOf(*child);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void TutorialController::LateUpdate() {
    engine::RectTransform* target = _spotTarget.get();
    if (!target) return;
    auto* mask = UiManager::Get<CutOutMaskController>();
    if (!mask || !mask->shown()) {
        // Once the mask is hidden there is nothing to follow until SpotlightOn sets a new target.
        _spotTarget = {};
        return;
    }
    const glm::vec2 now = ScreenPoints::PivotOf(*target);
    // If the button rises from y 200 to 260, the mask and finger both move by 60, which keeps the
    // finger's 150 sideways offset.
    const glm::vec2 moved = now - _spotAt;
    if (moved == glm::vec2(0.f)) return;
    _spotAt = now;
    mask->SetMaskPosition(mask->maskPosition() + moved);
    if (auto* finger = TutorialCanvasController::Instance()) finger->MoveTapBy(moved);
}

void TutorialController::NarrowBounds(DragNDropObjectController* obj) {
    if (obj && m_tutorialBounds) obj->SetBounds(*m_tutorialBounds);
}

void TutorialController::OnThrowPressed() {
    if (auto* finger = TutorialCanvasController::Instance()) finger->Hide();
    _stateToken = GameSession::OnGameStateChange.Subscribe([this](GameSession::GameStates s) { OnBoardAfterThrow(s); });
}

void TutorialController::OnBoardAfterThrow(GameSession::GameStates state) {
    if (state != GameSession::GameStates::Start) return;
    Record("buy");
    IncrementalCanvasController* buttons = Buttons();
    if (buttons) {
        buttons->SetActiveButton(DataType::BuyHarpoon, true);
        // The throw button stays away until the tutorial closes, through CloseMergeUi after the
        // drag finger or through EndWithoutMerge.
        buttons->SetActiveThrowButton(false);
        const glm::vec2 at = buttons->GetButtonPos(DataType::BuyHarpoon);
        if (auto* finger = TutorialCanvasController::Instance()) finger->Show(at.x + FingerOffsetX, at.y, BuyText);
    }
    _stateToken.Reset();
    // The upgrade's type is ignored: whichever upgrade comes first moves the tutorial on.
    _upgradeToken = IncrementalManager::OnUpgrade.Subscribe([this](DataType) { OnHookBought(); });
    StartRoutine(BuySpotlightRoutine());
}

engine::Routine TutorialController::BuySpotlightRoutine() {
    co_await WaitFrames(3);
    IncrementalCanvasController* buttons = Buttons();
    SpotlightOn(buttons ? buttons->GetButton(DataType::BuyHarpoon) : nullptr);
}

void TutorialController::OnHookBought() {
    _upgradeToken.Reset();
    if (auto* finger = TutorialCanvasController::Instance()) finger->HideInstant();
    DragNDropObjectController* first = _firstDragObjectUtilities.get();
    // The finger must point at a pair that merges: a level-end chest may lie on the board
    // by now, so the first object of the same kind and level is taken, not merely the next.
    DragNDropObjectController* second = nullptr;
    // With a hook, a chest and an equal hook in board order, the chest is skipped and the third
    // object is taken.
    for (DragNDropObjectController* obj : BoardObjects())
        if (first && obj != first && MergesWith(*obj, *first)) {
            second = obj;
            break;
        }
    // A pooled object still has a live reference, so being active is checked as well.
    if (!first || !second || !first->gameObject().activeInHierarchy()) {
        EndWithoutMerge();
        return;
    }
    _secondDragObjectUtilities = engine::Ref<DragNDropObjectController>(second);
    NarrowBounds(second);
    StartRoutine(DragFingerRoutine());
}

engine::Routine TutorialController::DragFingerRoutine() {
    // Real time, so a paused or slowed game clock does not hold the finger back. The references
    // are read after the wait because either object may be gone by then.
    co_await engine::WaitForSecondsRealtime{DragFingerDelay};
    if (auto* mask = UiManager::Get<CutOutMaskController>()) mask->Hide();
    DragNDropObjectController* first = _firstDragObjectUtilities.get();
    DragNDropObjectController* second = _secondDragObjectUtilities.get();
    auto* finger = TutorialCanvasController::Instance();
    if (!first || !second || !finger) {
        EndWithoutMerge();
        co_return;
    }
    Record("merge");
    // Subscribed before Show so that no close is missed. The event also fires when an object left
    // the board, so "done" does not prove a merge.
    _closedToken = TutorialCanvasController::OnMergeUiClosed.Subscribe([this] {
        _closedToken.Reset();
        Record("done");
    });
    finger->Show(&first->transform(), &second->transform(), MergeText);
    _isDragAnimWorking = true;
}

void TutorialController::EndWithoutMerge() {
    Record("ended");
    if (auto* mask = UiManager::Get<CutOutMaskController>()) mask->Hide();
    if (auto* finger = TutorialCanvasController::Instance()) finger->HideInstant();
    // This path does not go through CloseMergeUi, so the tutorial flag and the buttons are
    // restored here.
    if (GameSession* session = GameSession::Current()) session->SetTutorial(false);
    if (IncrementalCanvasController* buttons = Buttons()) {
        buttons->SetActiveButton(DataType::BuyHarpoon, true);
        buttons->SetActiveThrowButton(true);
        buttons->Show();
    }
    // Either may be null, as the second is set only once a matching pair is found.
    for (DragNDropObjectController* obj : {_firstDragObjectUtilities.get(), _secondDragObjectUtilities.get()})
        if (obj) obj->ResetBounds();
}

void TutorialController::StopDragAnimAndTutorial(DragNDropObjectController* first, DragNDropObjectController* second) {
    for (DragNDropObjectController* obj : {first, second})
        if (obj) obj->ResetBounds();
    if (IncrementalCanvasController* buttons = Buttons()) buttons->SetActiveThrowButton(true);
    gameObject().world().Destroy(&gameObject(), DestroyDelay);
}
