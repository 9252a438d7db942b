#include "presentation/vesk_button_animator.h"

#include "foundation/extensions/random_extensions.h"

void VeskButtonAnimator::PlayBubbleAnimation(int animationCount, bool forcePlay) {
    if (forcePlay) _tween.Kill(true);
    else if (_tween.IsPlaying()) return;
    engine::GameObject* owner = _owner.get();
    if (!owner) return;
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
    if (auto* running = _shineSeq.get()) {
        running->Pause();
        running->Kill(false);
    }
    shine.SetPosition(startPoint);
    engine::Ref<engine::GameObject> ref(&shine.gameObject());
    auto& seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::Move(shine, finishPoint, duration).SetEase(engine::Ease::Linear))
        .SetLoops(animationCount, engine::LoopType::Yoyo);
    seq.OnComplete([ref, startPoint] {
        if (ref) ref->transform().SetPosition(startPoint);
    });
    seq.PrependInterval(RandomExtensions::Range(delayStart, delayEnd));
    seq.SetTarget(&shine.gameObject());
    _shineSeq = seq;
}

void VeskButtonAnimator::KillTween(bool isComplete) {
    _tween.Kill(isComplete);
    _shineSeq.Kill(isComplete);
}
