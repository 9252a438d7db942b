#pragma once
// Attention loops for a button: a breathing scale ("bubble") and a shine that slides across
// it. One animator per button, so loops it started can later be stopped through it.
//
//   VeskButtonAnimator animator(button->transform());
//   animator.PlayBubbleAnimation(-1, false);   // endless, unless one is already running
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween.h"

class VeskButtonAnimator {
public:
    static constexpr float BubbleScale = 1.05f;
    static constexpr float BubbleDuration = 0.7f;

    explicit VeskButtonAnimator(engine::Transform& transform) : _owner(&transform.gameObject()) {}

    // animationCount yoyo half-cycles (-1 endless); the scale goes back to 1 when it ends.
    // With forcePlay a running bubble is completed and a new one starts; without it a
    // running bubble keeps going.
    void PlayBubbleAnimation(int animationCount, bool forcePlay);
    // Moves shine from startPoint to finishPoint (world) in duration, animationCount yoyo
    // loops, after a pause drawn once in [delayStart, delayEnd]; back at startPoint at the end.
    void PlayShineEffect(engine::Transform& shine, glm::vec3 startPoint, glm::vec3 finishPoint, int animationCount,
                         float duration, float delayStart, float delayEnd);
    void KillTween(bool isComplete);

    // Where a shine is, and putting it there: a UI object's place is its pivot's screen point
    // (UI is laid out by anchored position, not by the transform), anything else's its world
    // position.
    static glm::vec3 PlaceOf(const engine::Transform& t);
    static void PutAt(engine::Transform& t, glm::vec3 place);

    engine::TweenRef bubble() const { return _tween; }
    engine::TweenRef shine() const { return _shineSeq; }

private:
    engine::Ref<engine::GameObject> _owner;  // the animated transform's object
    engine::TweenRef _tween;
    engine::TweenRef _shineSeq;
};
