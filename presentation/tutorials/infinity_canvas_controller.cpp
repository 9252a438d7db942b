/*
 * Moves a hand through a list of waypoints as one endlessly looping tween sequence. Activate
 * switches the canvas on and fades it in, and the end of that fade calls PlayTutorial; without a
 * canvas group the run starts at once. Both kill the previous sequence first, which keeps it to a
 * single run.
 */
#include "presentation/tutorials/infinity_canvas_controller.h"

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/ui_tweens.h"
#include "presentation/screen_points.h"

namespace {

// The hand's anchored position that puts its pivot on the waypoint's.
glm::vec2 AnchoredAt(engine::RectTransform& hand, const engine::RectTransform& waypoint) {
    // The hand is moved only to read the result and then put back, so its own position stays
    // unchanged.
    const glm::vec2 was = hand.anchoredPosition();
    ScreenPoints::PlacePivotAt(hand, ScreenPoints::PivotOf(waypoint));
    const glm::vec2 at = hand.anchoredPosition();
    hand.SetAnchoredPosition(was);
    return at;
}

}  // namespace

void InfinityCanvasController::Activate() {
    _seq.Kill(false);
    _fade.Kill(false);
    if (Canvas) Canvas->SetEnabled(true);
    if (!TutorialCanvas) {
        PlayTutorial();
        return;
    }
    engine::Ref<InfinityCanvasController> self(this);
    _fade = engine::UiTweens::FadeTo(*TutorialCanvas, 1.f, FadeSeconds).OnComplete([self] {
        if (self) self->PlayTutorial();
    });
}

void InfinityCanvasController::PlayTutorial() {
    _seq.Kill(false);
    if (!Hand || Waypoints.empty()) return;
    // Targets are worked out while the sequence is built, so a waypoint moved later counts from
    // the next PlayTutorial.
    auto& s = engine::Tweens::Sequence();
    for (engine::RectTransform* point : Waypoints)
        if (point) s.Append(engine::UiTweens::AnchorPosTo(*Hand, AnchoredAt(*Hand, *point), WaypointSeconds).SetEase(engine::Ease::Linear));
    s.SetLoops(-1, engine::LoopType::Restart).SetTarget(&Hand->gameObject());
    _seq = s;
}

void InfinityCanvasController::Deactivate() {
    _seq.Kill(false);
    _fade.Kill(false);
    if (Canvas) Canvas->SetEnabled(false);
    if (TutorialCanvas) _fade = engine::UiTweens::FadeTo(*TutorialCanvas, 0.f, FadeSeconds);
}

void InfinityCanvasController::OnDestroy() {
    _seq.Kill(false);
    _fade.Kill(false);
}
