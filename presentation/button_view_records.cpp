/*
 * Carries out the small operations on a screen's button records. The parts are references that may
 * be empty, and each method skips a missing part, so a screen can fill in only what it has. The
 * shine is the one record that keeps state between calls: its start point and its running tween.
 */
#include "presentation/button_view_records.h"

#include "presentation/haptic_manager.h"
#include "presentation/vesk_button_animator.h"

void ButtonSerializable::AddListenerAndActiveButton(std::function<void()> act) {
    engine::Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    // The action is moved into the listener, which owns it from then on; an empty action still
    // leaves the haptic.
    b->onClick.AddListener([act = std::move(act)] {
        HapticManager::Light();
        if (act) act();
    });
    b->SetInteractable(true);
}

void ButtonSerializable::SetInteractable(bool on) {
    if (auto* b = button.get()) b->SetInteractable(on);
}

void ButtonSerializable::RemoveListener() {
    if (auto* b = button.get()) b->onClick.RemoveAllListeners();
}

void ButtonSerializable::SetText(const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}

void ButtonSerializable::SetImage(const std::string& sprite) {
    if (auto* i = image.get()) i->SetSprite(sprite);
}

void ButtonSerializable::SetColor(const glm::vec4& colour) {
    if (auto* i = image.get()) i->SetColor(colour);
}

void ButtonViewsSerializable::ResetView() {
    for (auto* view : {activeView.get(), lockedView.get(), passiveView.get(), finishedView.get()})
        if (view) view->SetActive(false);
}

void ButtonViewsSerializable::SetView(bool isActive, bool isLocked, bool isFinished) {
    // Everything goes dark first, so a missing look leaves the button with none showing instead of
    // the previous one.
    ResetView();
    engine::GameObject* shown = isFinished  ? finishedView.get()
                                : !isActive ? passiveView.get()
                                : isLocked  ? lockedView.get()
                                            : activeView.get();
    if (shown) shown->SetActive(true);
}

void CurrencyTextSerializable::SetText(const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}

void CurrencyTextSerializable::SetImage(const std::string& sprite) {
    if (auto* i = image.get()) i->SetSprite(sprite);
}

void SlidingShineSerializable::PlayShineEffect(int animationCount, float duration, float delayStart, float delayEnd) {
    engine::Image* shine = shineImage.get();
    if (!shine || !shineTarget) return;
    // A start point at zero length means not taken yet. Once taken it stays, so a replay in
    // mid-slide does not start from wherever a moving shineEffect has got to.
    if (glm::dot(_startPoint, _startPoint) < 1e-10f && shineEffect)
        _startPoint = VeskButtonAnimator::PlaceOf(shineEffect->transform());
    // The old slide has to end before a new one begins, or two tweens would move the same image.
    _shineSeq.Pause();
    _shineSeq.Kill(false);
    // The same slide as the button animator's, kept on this record.
    VeskButtonAnimator slide(shine->transform());
    slide.PlayShineEffect(shine->transform(), _startPoint, VeskButtonAnimator::PlaceOf(shineTarget->transform()),
                          animationCount, duration, delayStart, delayEnd);
    // The animator is a local that ends with this call, so the tween handle is kept here for the
    // next call to stop.
    _shineSeq = slide.shine();
}

void SwappingImagesSerializable::SetImage(bool isActive) {
    if (auto* i = image.get()) i->SetSprite(isActive ? activeImage : passiveImage);
}
