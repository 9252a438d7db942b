/*
 * Drives one finger rectangle and two instruction texts in two modes. The tap Show pulses the
 * finger's size at a point until something stops it; the drag Show slides it between two objects,
 * and each finished round trip reaches OnDragMoveDone, which measures again and starts the next
 * trip or closes. _dragging tells the modes apart and gates CheckMerge and MoveTapBy. CloseMergeUi
 * restores the other screens and raises OnMergeUiClosed, while a plain Hide raises nothing.
 */
#include "presentation/tutorials/tutorial_canvas_controller.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/ui_tweens.h"
#include "engine/world.h"
#include "foundation/game_session.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/ui_manager.h"

TutorialCanvasController* TutorialCanvasController::Instance() {
    TutorialCanvasController* live = _instance.get();
    return live && !live->IsDestroying() ? live : nullptr;
}

TutorialCanvasController* TutorialCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "TutorialCanvas", SortingOrder);
    auto& t = go->transform();
    Parts parts;
    // Above the buy and throw buttons, clear of the spotlight's cut-out.
    parts.tutorialText = ScreenParts::AddText(world, t, "TutorialText", {0.f, -480.f}, {900.f, 120.f}, "", 64);
    parts.mergeTutorialText = ScreenParts::AddText(world, t, "MergeTutorialText", {0.f, 420.f}, {900.f, 120.f}, "", 64);
    engine::Image* finger = ScreenParts::AddImage(world, t, "TutorialFinger", {0.f, 0.f}, {120.f, 120.f}, {1.f, 0.85f, 0.7f, 1.f}, "finger");
    // Otherwise the finger would take the presses meant for the button beneath it.
    finger->SetRaycastTarget(false);
    // The fingertip (the rectangle's upper-left) is the point shown.
    engine::RectTransform* rect = finger->rectTransform();
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({0.f, 0.f});
    // On the 120 x 120 rectangle this is 24 from the left and 102 from the bottom. Resizing about
    // the pivot keeps the fingertip on its point while the size pulses.
    rect->SetPivot({0.2f, 0.85f});
    parts.finger = rect;
    parts.fingerTargetSize = {95.f, 95.f};
    auto* screen = go->AddComponent<TutorialCanvasController>();
    screen->SetParts(parts);
    return screen;
}

void TutorialCanvasController::SetParts(const Parts& parts) {
    _parts = parts;
    if (parts.finger) FingerStartSize = parts.finger->sizeDelta();
}

void TutorialCanvasController::Awake() {
    CanvasController::Awake();
    if (!Instance()) _instance = engine::Ref<TutorialCanvasController>(this);
    if (_parts.finger) FingerStartSize = _parts.finger->sizeDelta();
    TutorialFinger::Attach(gameObject().world(), this, this);
}

void TutorialCanvasController::OnDestroy() {
    StopTweens();
    // A later controller may already hold the slot; its reference must survive this one's end.
    if (_instance.get() == this) _instance.reset();
}

void TutorialCanvasController::Show(engine::Transform* startPos, engine::Transform* endPos, const std::string& text) {
    if (auto* buttons = UiManager::Get<IncrementalCanvasController>()) buttons->Hide();
    _startPos = engine::Ref<engine::GameObject>(startPos ? &startPos->gameObject() : nullptr);
    _endPos = engine::Ref<engine::GameObject>(endPos ? &endPos->gameObject() : nullptr);
    _dragging = true;
    if (_parts.tutorialText) _parts.tutorialText->gameObject().SetActive(false);
    if (_parts.mergeTutorialText) _parts.mergeTutorialText->gameObject().SetActive(true);
    CanvasController::Show();
    // The finger has to stand at the start first, because StartDragMove takes its current position
    // as the start of the slide. A null end leaves the earlier target in use.
    if (_parts.finger && startPos) ScreenPoints::PlacePivotAt(*_parts.finger, ScreenPoints::FromWorld(startPos->position()));
    if (endPos) _endTarget = ScreenPoints::FromWorld(endPos->position());
    StartDragMove();
    if (_parts.mergeTutorialText) _parts.mergeTutorialText->SetText(text);
    PulseText(_parts.mergeTutorialText);
}

// There and back once; at its end the objects are measured again (the camera may have moved).
void TutorialCanvasController::StartDragMove() {
    _animationTween.Kill(false);
    if (!_parts.finger) return;
    engine::Ref<TutorialCanvasController> self(this);
    const glm::vec2 from = _parts.finger->anchoredPosition();
    // PlacePivotAt turns the screen point into an anchored position: the finger is put on the
    // target, read, and put back before the tween starts.
    ScreenPoints::PlacePivotAt(*_parts.finger, _endTarget);
    const glm::vec2 to = _parts.finger->anchoredPosition();
    _parts.finger->SetAnchoredPosition(from);
    // Two loops of 1 s make a 2 s round trip that ends at the start. With auto-kill off, the
    // finished tween stays until StartDragMove or the closing path kills it.
    _animationTween = engine::UiTweens::AnchorPosTo(*_parts.finger, to, DragSeconds)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(2, engine::LoopType::Yoyo)
                          .SetAutoKill(false)
                          .OnComplete([self] {
                              if (self) self->OnDragMoveDone();
                          });
}

bool TutorialCanvasController::Gone(const engine::Ref<engine::GameObject>& go) {
    // A merged object goes back to its pool: off the board, though not destroyed.
    return !go || go->IsDestroying() || !go->activeInHierarchy();
}

void TutorialCanvasController::OnDragMoveDone() {
    // Checked only between round trips: an object that goes 0.5 s into one is noticed 1.5 s later.
    if (Gone(_startPos) || Gone(_endPos)) {
        // CloseMergeUi raises an event whose listeners may call Show and replace _animationTween;
        // the copy makes sure only the finished tween is killed afterwards.
        engine::TweenRef done = _animationTween;
        CloseMergeUi();
        done.Kill(false);
        return;
    }
    ReCalculate(startPos(), endPos());
    StartDragMove();
}

void TutorialCanvasController::ReCalculate(engine::Transform* startPos, engine::Transform* endPos) {
    if (_parts.finger && startPos) ScreenPoints::PlacePivotAt(*_parts.finger, ScreenPoints::FromWorld(startPos->position()));
    if (endPos) _endTarget = ScreenPoints::FromWorld(endPos->position());
}

void TutorialCanvasController::Show(float x, float y, const std::string& text) {
    _dragging = false;
    if (_parts.mergeTutorialText) _parts.mergeTutorialText->gameObject().SetActive(false);
    if (_parts.tutorialText) _parts.tutorialText->gameObject().SetActive(true);
    _animationTween.Kill(false);
    if (_parts.finger) {
        ScreenPoints::PlacePivotAt(*_parts.finger, {x, y});
        // A pulse killed midway leaves the finger at, say, 105; without the reset the new one
        // would swing between 105 and 95 instead of 120 and 95.
        _parts.finger->SetSizeDelta(FingerStartSize);
        _animationTween = engine::UiTweens::SizeTo(*_parts.finger, _parts.fingerTargetSize, TapPulseSeconds)
                              .SetEase(engine::Ease::InOutSine)
                              .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (_parts.tutorialText) _parts.tutorialText->SetText(text);
    PulseText(_parts.tutorialText);
    CanvasController::Show();
}

void TutorialCanvasController::MoveTapBy(glm::vec2 delta) {
    // A drag needs no shift, since it measures both objects again after each trip.
    if (_dragging || !_parts.finger) return;
    ScreenPoints::PlacePivotAt(*_parts.finger, ScreenPoints::PivotOf(*_parts.finger) + delta);
}

void TutorialCanvasController::PulseText(engine::Text* text) {
    _seq.Kill(false);
    if (!text) return;
    engine::Transform& t = text->transform();
    // A killed pulse can leave the text enlarged. Starting from 1, the scale goes to 1.1 and back
    // in 1 s, so the restart shows no jump.
    t.SetLocalScale(glm::vec3(1.f));
    auto& s = engine::Tweens::Sequence();
    s.Append(engine::Tweens::Scale(t, TextPulseScale, TextPulseSeconds));
    s.Append(engine::Tweens::Scale(t, 1.f, TextPulseSeconds));
    s.SetLoops(-1, engine::LoopType::Restart).SetTarget(text);
    _seq = s;
}

void TutorialCanvasController::CheckMerge(engine::Transform* transform1) {
    if (!transform1 || !_dragging) return;
    if (transform1 == startPos() || transform1 == endPos()) CloseMergeUi();
}

void TutorialCanvasController::SetLevelEndContainer(bool open) { SuccessCanvasController::SetContainer(open); }

void TutorialCanvasController::CloseMergeUi() {
    // Once closed, a later merge of the same objects closes nothing more.
    _dragging = false;
    _startPos.reset();
    _endPos.reset();
    auto* buttons = UiManager::Get<IncrementalCanvasController>();
    if (buttons) buttons->SetActiveThrowButton(true);
    if (GameSession* session = GameSession::Current()) session->SetTutorial(false);
    auto* success = UiManager::Get<SuccessCanvasController>();
    if (buttons && !(success && success->IsEnabled())) buttons->Show();
    SuccessCanvasController::SetContainer(true);
    Hide();
    // Raised last, when the state is cleared and the screen hidden, so a listener can open a new
    // tutorial without this call undoing it.
    OnMergeUiClosed.Invoke();
}

void TutorialCanvasController::StopTweens() {
    _seq.Kill(false);
    _animationTween.Kill(false);
}

// Leaves _startPos and _endPos set; with _dragging off, CheckMerge ignores them.
void TutorialCanvasController::Hide() {
    _dragging = false;
    StopTweens();
    if (GameSession* session = GameSession::Current()) session->SetTutorial(false);
    SuccessCanvasController::SetContainer(true);
    CanvasController::Hide();
}
