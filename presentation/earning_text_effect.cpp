/*
 * Pops up an amount on an object: Show resets the label, then plays one sequence that takes it to
 * local height 1 in 1 s and fades it out over the next 0.3 s.
 */
#include "presentation/earning_text_effect.h"

#include "engine/game_object.h"
#include "engine/ui_tweens.h"

void EarningTextEffect::Start() {
    if (!_textLabel) return;
    // Alpha 0 keeps the label unseen until the first Show, where Reset makes it opaque white.
    _textLabel->SetColor({0.f, 0.f, 0.f, 0.f});
    _textLabel->transform().SetLocalPosition(glm::vec3(0.f));
}

void EarningTextEffect::Reset() {
    if (!_textLabel) return;
    _textLabel->SetColor({1.f, 1.f, 1.f, 1.f});
    _textLabel->transform().SetLocalPosition(glm::vec3(0.f));
}

void EarningTextEffect::Show(int cost) {
    if (!_textLabel) return;
    // A sequence still running would go on moving and fading the label that Reset has just put
    // back.
    _tween.Kill();
    Reset();
    // Upright in the world whatever the object it rides on does.
    transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    _textLabel->SetText("+" + std::to_string(cost));
    engine::Ref<engine::Text> label = _textLabel;
    auto& seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::LocalMoveY(_textLabel->transform(), 1.f, 1.f).SetEase(engine::Ease::Linear))
        .Append(engine::UiTweens::FadeTo(*_textLabel, 0.f, 0.3f));
    seq.SetTarget(&gameObject());
    _tween = seq;
}
