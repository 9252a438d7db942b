#pragma once
// One floating money text ("$120"): rises from where the money was earned and fades. The
// text effect controller pools them; every tween and delay here runs on real time, so the
// texts finish even while the game is slowed or paused.
#include <functional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/ease.h"
#include "engine/object.h"
#include "engine/ui_text.h"

class MoneyText : public engine::Component {
public:
    using Done = std::function<void(MoneyText*)>;

    // "${amount}" at the screen point; rises by half the offset in half the duration; fades
    // after the delay and calls onComplete when the fade ends.
    void Animate(int amount, glm::vec2 screenPosition, Done onComplete);
    // "${amount}" moving in y from the start's screen point to the target's, which is seen
    // through cam anew every step, so the text follows a moving camera; x stays.
    void WorldAnimate(int amount, glm::vec3 initPosition, glm::vec3 targetPosition, engine::Camera* cam,
                      Done onComplete);
    // After delay seconds: data at the screen point, rising by the full offset over the full
    // duration; onComplete when the rise ends (the fade finishes on its own).
    void Animate(std::string data, glm::vec2 screenPosition, Done onComplete, float delay);

    // Template set-up.
    void SetParts(engine::CanvasGroup* group, engine::Text* text) {
        m_canvasGroup = group;
        m_textField = text;
    }
    engine::Text* textField() const { return m_textField.get(); }
    engine::CanvasGroup* canvasGroup() const { return m_canvasGroup.get(); }

    float m_yOffset = 180.f;
    engine::Ease m_offsetEase = engine::Ease::OutQuad;
    float m_alphaDelay = 0.4f;
    engine::Ease m_alphaEase = engine::Ease::InQuad;
    float m_duration = 1.2f;

private:
    // Back to full alpha at the screen point, with nothing of an earlier use still running.
    void Begin(const std::string& text, glm::vec2 screenPosition);
    void Place(glm::vec2 screenPoint);
    void Fade(Done onComplete);

    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Text> m_textField;
};
