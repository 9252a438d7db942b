/*
 * Runs a button's two loops, a breathing scale and a sliding shine, each held in its own tween
 * reference so that a new request can find the running one. A bubble request leaves a running
 * bubble alone unless forced, while a shine request replaces the running shine.
 */
#include "presentation/vesk_button_animator.h"

#include <functional>

#include "engine/rect_transform.h"
#include "foundation/extensions/random_extensions.h"
#include "presentation/screen_points.h"

glm::vec3 VeskButtonAnimator::PlaceOf(const engine::Transform& t) {
    if (auto* rect = t.gameObject().GetComponent<engine::RectTransform>())
        return glm::vec3(ScreenPoints::PivotOf(*rect), 0.f);
    return t.position();
}

void VeskButtonAnimator::PutAt(engine::Transform& t, glm::vec3 place) {
    if (auto* rect = t.gameObject().GetComponent<engine::RectTransform>())
        ScreenPoints::PlacePivotAt(*rect, glm::vec2(place));
    else
        t.SetPosition(place);
}

void VeskButtonAnimator::PlayBubbleAnimation(int animationCount, bool forcePlay) {
    if (forcePlay)
        _tween.Kill(true);
    else if (_tween.IsPlaying())
        return;
    engine::GameObject* owner = _owner.get();
    if (!owner) return;
    // The completion callback holds a checked reference, as the object may be gone by then. It is
    // needed for odd counts: 3 half-cycles go 1 to 1.05 to 1 to 1.05.
    engine::Ref<engine::GameObject> ref(owner);
    _tween = engine::Tweens::Scale(owner->transform(), BubbleScale, BubbleDuration)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(animationCount, engine::LoopType::Yoyo)
                 .SetTarget(owner)
                 .OnComplete([ref] {
                     if (ref) ref->transform().SetLocalScale(glm::vec3(1.f));
                 });
}

void VeskButtonAnimator::PlayShineEffect(engine::Transform& shine, glm::vec3 startPoint, glm::vec3 finishPoint,
                                         int animationCount, float duration, float delayStart, float delayEnd) {
    // Killed without completion, so the old run does not go back to its own start.
    if (auto* running = _shineSeq.get()) {
        running->Pause();
        running->Kill(false);
    }
    engine::Ref<engine::GameObject> ref(&shine.gameObject());
    std::function<void(glm::vec3)> put = [ref](glm::vec3 p) {
        if (ref) PutAt(ref->transform(), p);
    };
    glm::vec3 from = startPoint, to = finishPoint;
    // A UI shine runs between anchored positions, so it stays on its button when the layout
    // under it moves (the banner's room arriving) while it runs or after.
    if (auto* rect = shine.gameObject().GetComponent<engine::RectTransform>()) {
        // Places the shine at each end in turn and reads back the anchored position found there.
        // Finish goes first, so the shine is left at the start.
        PutAt(shine, finishPoint);
        to = glm::vec3(rect->anchoredPosition(), 0.f);
        PutAt(shine, startPoint);
        from = glm::vec3(rect->anchoredPosition(), 0.f);
        put = [ref](glm::vec3 p) {
            if (auto* r = ref ? ref->GetComponent<engine::RectTransform>() : nullptr) r->SetAnchoredPosition(glm::vec2(p));
        };
    }
    // Placed at once, so the shine already waits at the start during the pause.
    put(from);
    auto& seq = engine::Tweens::Sequence();
    // The loops are set on the sequence, not on the slide inside it.
    seq.Append(engine::Tweens::Value(from, to, duration, put).SetEase(engine::Ease::Linear))
        .SetLoops(animationCount, engine::LoopType::Yoyo);
    seq.OnComplete([put, from] { put(from); });
    // A fixed pause takes no draw: a button's shine must not shift what the game draws next.
    seq.PrependInterval(delayStart == delayEnd ? delayStart : RandomExtensions::Range(delayStart, delayEnd));
    seq.SetTarget(&shine.gameObject());
    _shineSeq = seq;
}

void VeskButtonAnimator::KillTween(bool isComplete) {
    _tween.Kill(isComplete);
    _shineSeq.Kill(isComplete);
}
