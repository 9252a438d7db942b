/*
 * An entry point resets the text through Begin, starts a value tween that moves it through Place,
 * and starts Fade beside it. The two run side by side, so one carries the completion callback: the
 * fade in the int and world versions, the rise in the string version. Callbacks run in later
 * frames, so they hold a Ref to the text and test it before use.
 */
#include "presentation/money_text.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_tweens.h"
#include "presentation/screen_points.h"

namespace {

std::string MoneyLabel(int amount) { return "$" + std::to_string(amount); }

}  // namespace

// The kills come first: a rise or fade left from an earlier use would go on moving or dimming the
// reused text. Rises and delayed calls are targeted at this component and the fade works on the
// canvas group, hence two kills.
void MoneyText::Begin(const std::string& text, glm::vec2 screenPosition) {
    engine::Tweens::Kill(this);
    if (m_canvasGroup) engine::Tweens::Kill(m_canvasGroup.get());
    if (m_textField) m_textField->SetText(text);
    Place(screenPosition);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(1.f);
}

void MoneyText::Place(glm::vec2 screenPoint) {
    if (auto* rect = GetComponent<engine::RectTransform>()) ScreenPoints::PlacePivotAt(*rect, screenPoint);
}

void MoneyText::Fade(Done onComplete) {
    if (!m_canvasGroup) {
        // Nothing to fade: finish after the same time, so the pool still gets it back.
        engine::Ref<MoneyText> self(this);
        engine::Tweens::DelayedCall(m_duration, [self, onComplete] {
            if (self && onComplete) onComplete(self.get());
        }).SetUpdate(true).SetTarget(this);
        return;
    }
    engine::Ref<MoneyText> self(this);
    // With the defaults the fade waits 0.4 s and lasts 1.2 - 0.4 = 0.8 s, so it ends at 1.2 s. A
    // delay longer than the duration gives a fade of length 0, and the text then ends at the
    // delay.
    engine::UiTweens::FadeTo(*m_canvasGroup, 0.f, std::max(0.f, m_duration - m_alphaDelay))
        .SetDelay(m_alphaDelay)
        .SetEase(m_alphaEase)
        .SetUpdate(true)
        .OnComplete([self, onComplete] {
            if (self && onComplete) onComplete(self.get());
        });
}

void MoneyText::Animate(int amount, glm::vec2 screenPosition, Done onComplete) {
    Begin(MoneyLabel(amount), screenPosition);
    engine::Ref<MoneyText> self(this);
    engine::Tweens::Value(0.f, m_yOffset * 0.5f, m_duration * 0.5f,
                          [self, screenPosition](float rise) {
                              if (self) self->Place(screenPosition + glm::vec2(0.f, rise));
                          })
        .SetEase(m_offsetEase)
        .SetUpdate(true)
        .SetTarget(this);
    Fade(std::move(onComplete));
}

void MoneyText::WorldAnimate(int amount, glm::vec3 initPosition, glm::vec3 targetPosition, engine::Camera* cam,
                             Done onComplete) {
    auto seen = [](engine::Camera* c, glm::vec3 p) {
        // Without a camera the point's own x and y serve as screen coordinates.
        const glm::vec3 s = c ? c->WorldToScreenPoint(p) : p;
        return glm::vec2(s.x, s.y);
    };
    const glm::vec2 start = seen(cam, initPosition);
    Begin(MoneyLabel(amount), start);
    engine::Ref<MoneyText> self(this);
    engine::Ref<engine::Camera> camera(cam);
    engine::Tweens::Value(0.f, 1.f, m_duration * 0.5f,
                          [self, camera, start, targetPosition, seen](float t) {
                              if (!self) return;
                              const glm::vec2 target = seen(camera.get(), targetPosition);
                              // From y 300 to a target at 500, t = 0.25 gives 350. The clamp keeps
                              // an ease that overshoots from carrying the text past the target.
                              const float y = start.y + std::clamp(t, 0.f, 1.f) * (target.y - start.y);
                              self->Place({start.x, y});
                          })
        .SetEase(m_offsetEase)
        .SetUpdate(true)
        .SetTarget(this);
    Fade(std::move(onComplete));
}

void MoneyText::Animate(std::string data, glm::vec2 screenPosition, Done onComplete, float delay) {
    engine::Ref<MoneyText> self(this);
    auto run = [self, data = std::move(data), screenPosition, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->Begin(data, screenPosition);
        engine::Tweens::Value(0.f, self->m_yOffset, self->m_duration,
                              [self, screenPosition](float rise) {
                                  if (self) self->Place(screenPosition + glm::vec2(0.f, rise));
                              })
            .SetEase(self->m_offsetEase)
            .SetUpdate(true)
            .SetTarget(self.get())
            .OnComplete([self, onComplete] {
                if (self && onComplete) onComplete(self.get());
            });
        // No callback here: the rise above already reports the end, and passing it on would report
        // twice.
        self->Fade(nullptr);
    };
    if (delay <= 0.f) {
        run();
        return;
    }
    engine::Tweens::DelayedCall(delay, run).SetUpdate(true).SetTarget(this);
}
