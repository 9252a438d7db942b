/*
 * Plays a looping gesture hint with tweens. A preset stores a base and a target point, a delay
 * routine waits, then ShowHint fades the canvas in and Press and Slide start each other through
 * tween completions until something stops them. _loop ties those completions to the run that began
 * them; StopAndReset bumps it, so late ones do nothing. Create builds the object tree and passes
 * it to SetParts, which must come before a hint starts because it records the scales that resets
 * go back to. Update turns a touch into InputStarted, which ends the hints unless immediate mode
 * is on.
 */
#include "presentation/tutorials/hold_and_drag_tutorial.h"

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/state_dump.h"
#include "engine/ui_image.h"
#include "engine/ui_tweens.h"
#include "engine/world.h"
#include "foundation/sdk/remote_config.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"
#include "presentation/tutorials/infinity_canvas_controller.h"

namespace {

float W() { return static_cast<float>(engine::Screen::width()); }
float H() { return static_cast<float>(engine::Screen::height()); }
// Whole-number divisions of the pixel sizes.
float WOver(int d) { return static_cast<float>(engine::Screen::width() / d); }
// The int division drops the remainder: a height of 1334 over 4 gives 333, not 333.5.
float HOver(int d) { return static_cast<float>(engine::Screen::height() / d); }

// Reads x alone and so takes scales to be uniform; the resets write this one number back to all
// three axes.
float ScaleOf(const engine::RectTransform& r) { return r.transform().localScale().x; }

}  // namespace

// An instance already being destroyed counts as none, so a new one can take its place in Awake
// while the old one is on its way out.
HoldAndDragTutorial* HoldAndDragTutorial::Instance() {
    HoldAndDragTutorial* live = _instance.get();
    return live && !live->IsDestroying() ? live : nullptr;
}

// Builds everything under one object: the moving group with circle and hand, then the rotate and
// infinity canvases as children. That nesting lets Group() find the moving rect as the circle's
// parent, and lets SetColor reach the images of all three hints.
HoldAndDragTutorial* HoldAndDragTutorial::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "HoldAndDragCanvas", 63);
    auto& t = go->transform();
    Parts parts;
    parts.canvas = go->GetComponent<engine::Canvas>();
    parts.group = go->GetComponent<engine::CanvasGroup>();
    // The group lets raycasts through and the images opt out too, so a touch reaches whatever lies
    // under the hint.
    parts.group->SetBlocksRaycasts(false);
    engine::RectTransform* moving = ScreenParts::AddRect(world, t, "HoldAndDragMoving", {0.f, 0.f}, {200.f, 200.f});
    moving->SetAnchorMin({0.f, 0.f});
    moving->SetAnchorMax({0.f, 0.f});
    engine::Image* circle = ScreenParts::AddImage(world, moving->transform(), "HoldAndDragCircle", {0.f, 0.f}, {120.f, 120.f},
                                                  {1.f, 1.f, 1.f, 0.6f}, "circle");
    engine::Image* hand = ScreenParts::AddImage(world, moving->transform(), "HoldAndDragHand", {30.f, -50.f}, {120.f, 120.f},
                                                {1.f, 0.85f, 0.7f, 1.f}, "finger");
    circle->SetRaycastTarget(false);
    hand->SetRaycastTarget(false);
    parts.circle = circle->rectTransform();
    parts.handParent = hand->rectTransform();

    engine::GameObject* rotate = ScreenParts::HiddenScreenObject(world, t, "HoldAndRotateCanvas");
    rotate->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    ScreenParts::AddImage(world, rotate->transform(), "HoldAndRotateImage", {0.f, -300.f}, {300.f, 300.f}, {1.f, 1.f, 1.f, 1.f},
                          "hold_and_rotate")
        ->SetRaycastTarget(false);
    parts.holdAndRotateCanvas = rotate->GetComponent<engine::Canvas>();
    parts.holdAndRotateCanvasGroup = rotate->GetComponent<engine::CanvasGroup>();

    engine::GameObject* infinity = ScreenParts::HiddenScreenObject(world, t, "InfinitySignCanvas");
    infinity->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    auto* sign = infinity->AddComponent<InfinityCanvasController>();
    sign->Canvas = infinity->GetComponent<engine::Canvas>();
    sign->TutorialCanvas = infinity->GetComponent<engine::CanvasGroup>();
    // A figure eight round the screen's middle.
    const glm::vec2 path[] = {{0.f, 0.f}, {150.f, 120.f}, {300.f, 0.f}, {150.f, -120.f},
                              {0.f, 0.f}, {-150.f, 120.f}, {-300.f, 0.f}, {-150.f, -120.f}};
    int i = 0;
    // The centre is listed twice, first and fifth, because the path crosses itself there. Eight
    // legs at WaypointSeconds, 0.1 s each, make a round of 0.8 s.
    for (glm::vec2 p : path)
        sign->Waypoints.push_back(ScreenParts::AddRect(world, infinity->transform(), "InfinityWaypoint" + std::to_string(i++), p, {10.f, 10.f}));
    engine::Image* infinityHand = ScreenParts::AddImage(world, infinity->transform(), "InfinityHand", {0.f, 0.f}, {120.f, 120.f},
                                                        {1.f, 0.85f, 0.7f, 1.f}, "finger");
    infinityHand->SetRaycastTarget(false);
    sign->Hand = infinityHand->rectTransform();
    parts.infinitySign = sign;

    auto* tutorial = go->AddComponent<HoldAndDragTutorial>();
    tutorial->SetParts(parts);
    return tutorial;
}

void HoldAndDragTutorial::Awake() {
    // A second tutorial beside a live one destroys itself here and registers nothing. OnDestroy
    // clears _instance only for its owner, so the first one stays reachable.
    if (Instance()) {
        engine::Log::Error("Hold and drag tutorial destroyed");
        gameObject().world().Destroy(this);
        return;
    }
    _instance = engine::Ref<HoldAndDragTutorial>(this);
    engine::Ref<HoldAndDragTutorial> self(this);
    // The callback holds a Ref and tests it, so once the tutorial is gone the dump gets an empty
    // JSON value instead of a read through a dangling pointer.
    engine::StateDump::Register(DumpKey, [self] { return self ? self->ToJson() : nlohmann::ordered_json(); });
    TutorialDelayTime = static_cast<float>(RemoteConfig::GetInstance().GetInt(DelayRemoteName, 2));
    // Kept apart because immediate mode overwrites TutorialDelayTime with 0 and needs this value
    // to go back to.
    _initialTutorialDelayTime = TutorialDelayTime;
}

void HoldAndDragTutorial::SetParts(const Parts& parts) {
    _parts = parts;
    if (engine::RectTransform* group = Group()) {
        _initialScale = ScaleOf(*group);
        // The circle's place at set-up serves as the base point until a preset or SetBaseAndTarget
        // replaces it.
        _basePosition = glm::vec3(ScreenPoints::PivotOf(*_parts.circle), 0.f);
    }
    if (_parts.handParent) _handBaseScale = ScaleOf(*_parts.handParent);
    if (_parts.circle) _circleBaseScale = ScaleOf(*_parts.circle);
    // The public targets start as factors of the base scale and become absolute here: with a
    // circle base of 0.5, 1.4 turns into 0.7. The product is stored in place, so SetParts is meant
    // to run once per tutorial.
    HandTargetScale *= _handBaseScale;
    CircleTargetScale *= _circleBaseScale;
    if (_parts.group) _parts.group->SetAlpha(0.f);
    if (_parts.holdAndRotateCanvasGroup) _parts.holdAndRotateCanvasGroup->SetAlpha(0.f);
    if (_parts.infinitySign && _parts.infinitySign->TutorialCanvas) _parts.infinitySign->TutorialCanvas->SetAlpha(0.f);
}

void HoldAndDragTutorial::OnDestroy() {
    ++_loop;
    for (engine::TweenRef* t : {&_handTween, &_circleTween, &_groupMove, &_groupScale, &_fade, &_rotateFade, &_rotatePulse})
        t->Kill(false);
    if (_instance.get() == this) _instance.reset();
}

// Only a hint that waits or shows has anything for a touch to end.
void HoldAndDragTutorial::Update() {
    if (engine::Input::GetMouseButtonDown(0) && anyHint()) InputStarted();
}

bool HoldAndDragTutorial::anyHint() const {
    const bool infinity = _infinityDelay || (_parts.infinitySign && _parts.infinitySign->running());
    return IsEnable || _delay || infinity || holdAndRotateShown();
}

// The group is not stored but looked up as the circle's parent; the result is null without a
// circle or without a parent.
engine::RectTransform* HoldAndDragTutorial::Group() const {
    if (!_parts.circle || !_parts.circle->transform().parent()) return nullptr;
    return _parts.circle->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
}

void HoldAndDragTutorial::UpSwipe() { Preset({WOver(2), HOver(5), 0.f}, {WOver(2), HOver(2), 0.f}); }

void HoldAndDragTutorial::DownSwipe() {
    engine::Log::Info("down swipe tutorial begins");
    Preset({WOver(2), HOver(2), 0.f}, {WOver(2), HOver(5), 0.f});
}

// Base and target are the same point, so the slide turns into a pause of WaitingTime with the hand
// held down before the next press.
void HoldAndDragTutorial::HoldTutorial() { Preset({WOver(2), HOver(4), 0.f}, {WOver(2), HOver(4), 0.f}); }

void HoldAndDragTutorial::LeftToRightSwipe() { Preset({200.f, HOver(2), 0.f}, {W() - 200.f, HOver(2), 0.f}); }

// height is a fraction of the screen height, not pixels: 0.25 on a 1080x1920 screen slides from
// (200, 480) to (880, 480).
void HoldAndDragTutorial::LeftToRightSwipe(float height) {
    Preset({200.f, H() * height, 0.f}, {W() - 200.f, H() * height, 0.f});
}

void HoldAndDragTutorial::RightToLeftSwipe() { Preset({W() - 200.f, HOver(2), 0.f}, {200.f, HOver(2), 0.f}); }

// From past the right edge to past the left one: a right-to-left slide, as the name says.
void HoldAndDragTutorial::RightToLeftSwipe(float height) {
    // With height 0.3 on a 1080x1920 screen this runs from (1280, 576) to (-200, 576). That is
    // 1480 pixels in the same WaitingTime the other overload has for 680, so the hand moves more
    // than twice as fast.
    Preset({W() + 200.f, H() * height, 0.f}, {-200.f, H() * height, 0.f});
}

void HoldAndDragTutorial::Preset(glm::vec3 basePoint, glm::vec3 targetPoint) {
    SetBaseAndTarget(basePoint, targetPoint);
    StartDelayedHint();
}

// Goes by whatever base and target are stored at the time.
void HoldAndDragTutorial::ActivateWithoutScreenPoint() { StartDelayedHint(); }

// A loop that is already running picks new points up by itself: the target at its next Slide, the
// base when that slide ends.
void HoldAndDragTutorial::SetBaseAndTarget(glm::vec3 basePoint, glm::vec3 targetPoint) {
    _basePosition = basePoint;
    _targetPosition = targetPoint;
}

// One waiting hint at a time: a new one replaces the old.
void HoldAndDragTutorial::StartDelayedHint() {
    if (_delay) StopRoutine(_delay);
    _delay = {};
    // Without a delay the hint shows inside this call, with no routine in between; immediate mode
    // sets the delay to 0 to get here.
    if (TutorialDelayTime <= 0.f) {
        ShowHint();
        return;
    }
    _delay = StartRoutine(DelayedHint());
}

engine::Routine HoldAndDragTutorial::DelayedHint() {
    co_await engine::WaitForSeconds{TutorialDelayTime};
    // Emptied before ShowHint, whose StopAndReset would otherwise stop the very routine that is
    // running.
    _delay = {};
    ShowHint();
}

void HoldAndDragTutorial::ShowHint() {
    _targetScale = _initialScale;
    // A hint may still be on screen when the next one shows; its loop has to end first, or two
    // loops would drive the same transforms.
    StopAndReset();
    IsEnable = true;
    if (_parts.canvas) _parts.canvas->SetEnabled(true);
    _fade.Kill(false);
    if (_parts.group) _fade = engine::UiTweens::FadeTo(*_parts.group, 1.f, FadeSeconds);
    Press();
}

// First half of a cycle: the hand shrinks while the circle grows. Both take ScaleTime, so the
// circle's completion alone is enough to lead on to Slide.
void HoldAndDragTutorial::Press() {
    if (!IsEnable || !_parts.handParent || !_parts.circle) return;
    // Captured now and compared on completion: a stop in between changes _loop, and the stale
    // callback drops out. The Ref covers the case that the tutorial itself is gone by then.
    const int loop = _loop;
    engine::Ref<HoldAndDragTutorial> self(this);
    _handTween = engine::Tweens::Scale(_parts.handParent->transform(), HandTargetScale, ScaleTime);
    _circleTween = engine::Tweens::Scale(_parts.circle->transform(), CircleTargetScale, ScaleTime).OnComplete([self, loop] {
        if (self && self->_loop == loop) self->Slide(loop);
    });
}

void HoldAndDragTutorial::Slide(int loop) {
    engine::RectTransform* group = Group();
    if (!IsEnable || !group) return;
    engine::Ref<HoldAndDragTutorial> self(this);
    _groupScale = engine::Tweens::Scale(group->transform(), _targetScale, WaitingTime);
    _groupMove = engine::UiTweens::AnchorPosTo(*group, GroupAnchoredAt(_targetPosition), WaitingTime).OnComplete([self, loop] {
        if (!self || self->_loop != loop) return;
        // Hand, circle and group snap back to their base state without a tween, then Press begins
        // the next cycle. With the default times one cycle takes 0.3 + 2 = 2.3 s.
        self->_parts.handParent->transform().SetLocalScale(glm::vec3(self->_handBaseScale));
        self->_parts.circle->transform().SetLocalScale(glm::vec3(self->_circleBaseScale));
        if (engine::RectTransform* g = self->Group()) g->transform().SetLocalScale(glm::vec3(self->_initialScale));
        self->PlaceGroup(self->_basePosition);
        self->Press();
    });
}

// The tween needs an anchored position, not a screen point. The group is put on the point for a
// moment, its position read and the old one restored, so the tween still starts where the group
// stood. The group must exist; Slide checks that before calling.
glm::vec2 HoldAndDragTutorial::GroupAnchoredAt(glm::vec3 screenPoint) {
    engine::RectTransform* group = Group();
    const glm::vec2 was = group->anchoredPosition();
    ScreenPoints::PlacePivotAt(*group, glm::vec2(screenPoint));
    const glm::vec2 at = group->anchoredPosition();
    group->SetAnchoredPosition(was);
    return at;
}

void HoldAndDragTutorial::PlaceGroup(glm::vec3 screenPoint) {
    if (engine::RectTransform* group = Group()) ScreenPoints::PlacePivotAt(*group, glm::vec2(screenPoint));
}

void HoldAndDragTutorial::StopAndReset() {
    // Completing the tweens must not start the next step of a loop that is being stopped.
    ++_loop;
    for (engine::TweenRef* t : {&_handTween, &_circleTween, &_groupMove, &_groupScale}) t->Kill(true);
    if (_delay) StopRoutine(_delay);
    _delay = {};
    // Tweens killed with completion leave the hand pressed and the group at its target, so scales
    // and position are written back after the kills, not before.
    if (_parts.handParent) _parts.handParent->transform().SetLocalScale(glm::vec3(_handBaseScale));
    if (_parts.circle) _parts.circle->transform().SetLocalScale(glm::vec3(_circleBaseScale));
    PlaceGroup(_basePosition);
    if (engine::RectTransform* group = Group()) group->transform().SetLocalScale(glm::vec3(_initialScale));
}

void HoldAndDragTutorial::Deactivate() {
    engine::Log::Info("deactivating tutorial...");
    if (_parts.canvas) _parts.canvas->SetEnabled(false);
    IsEnable = false;
    StopAndReset();
    _fade.Kill(false);
    // Runs on with the canvas already off and takes the alpha down to 0, so that the next ShowHint
    // has a fade-in to play.
    if (_parts.group) _fade = engine::UiTweens::FadeTo(*_parts.group, 0.f, FadeSeconds);
    if (_parts.holdAndRotateCanvas) _parts.holdAndRotateCanvas->SetEnabled(false);
}

void HoldAndDragTutorial::ActivateHoldAndRotate() {
    if (_parts.holdAndRotateCanvas) _parts.holdAndRotateCanvas->SetEnabled(true);
    _rotateFade.Kill(false);
    if (_parts.holdAndRotateCanvasGroup) _rotateFade = engine::UiTweens::FadeTo(*_parts.holdAndRotateCanvasGroup, 1.f, FadeSeconds);
    _rotatePulse.Kill(false);
    engine::Transform* graphic = _parts.holdAndRotateCanvas ? &_parts.holdAndRotateCanvas->transform() : nullptr;
    if (!graphic || graphic->childCount() == 0) return;
    engine::Transform& child = *graphic->GetChild(0);
    // Back to 1 first: a restart in mid-pulse would otherwise swing between the scale it stopped
    // at and PulseScale.
    child.SetLocalScale(glm::vec3(1.f));
    _rotatePulse = engine::Tweens::Scale(child, PulseScale, FadeSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void HoldAndDragTutorial::DeactivateHoldAndRotate() {
    if (_parts.holdAndRotateCanvas) _parts.holdAndRotateCanvas->SetEnabled(false);
    _rotateFade.Kill(false);
    if (_parts.holdAndRotateCanvasGroup) _rotateFade = engine::UiTweens::FadeTo(*_parts.holdAndRotateCanvasGroup, 0.f, FadeSeconds);
    _rotatePulse.Kill(false);
}

// Deactivate switches this canvas off but leaves the pulse tween alone, so the tween by itself
// does not tell whether the graphic shows.
bool HoldAndDragTutorial::holdAndRotateShown() const {
    return _parts.holdAndRotateCanvas && _parts.holdAndRotateCanvas->enabled() && _rotatePulse.IsActive();
}

void HoldAndDragTutorial::InfinityTutorialActivate() {
    // A second call restarts the wait instead of queuing another run.
    if (_infinityDelay) StopRoutine(_infinityDelay);
    _infinityDelay = StartRoutine(InfinityAfterDelay());
}

engine::Routine HoldAndDragTutorial::InfinityAfterDelay() {
    co_await engine::WaitForSeconds{TutorialDelayTime};
    _infinityDelay = {};
    if (_parts.infinitySign) _parts.infinitySign->Activate();
}

void HoldAndDragTutorial::InfinityTutorialDeactivate() {
    if (_infinityDelay) StopRoutine(_infinityDelay);
    _infinityDelay = {};
    if (_parts.infinitySign) _parts.infinitySign->Deactivate();
}

void HoldAndDragTutorial::ActivateImmediateTutorial() {
    TutorialDelayTime = 0.f;
    _immediateTutorial = true;
}

void HoldAndDragTutorial::DeactivateImmediateTutorial() {
    // A hint already on screen stays there; with the flag cleared, the next touch ends it.
    TutorialDelayTime = _initialTutorialDelayTime;
    _immediateTutorial = false;
}

void HoldAndDragTutorial::InputStarted() {
    if (_immediateTutorial) return;
    Deactivate();
    DeactivateHoldAndRotate();
    InfinityTutorialDeactivate();
    if (_delay) StopRoutine(_delay);
    _delay = {};
}

void HoldAndDragTutorial::SetColor(glm::vec4 newColor) {
    // Alpha is overwritten as well, so the circle keeps its 0.6 only if newColor brings it.
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) image->SetColor(newColor);
}

nlohmann::ordered_json HoldAndDragTutorial::ToJson() const {
    // z is left out because placing the group uses only x and y.
    auto point = [](glm::vec3 p) { return nlohmann::ordered_json::array({p.x, p.y}); };
    return {{"shown", IsEnable},
            {"waiting", waiting()},
            {"base", point(_basePosition)},
            {"target", point(_targetPosition)},
            {"immediate", _immediateTutorial},
            {"infinity", _parts.infinitySign && _parts.infinitySign->running()},
            {"holdAndRotate", holdAndRotateShown()}};
}
