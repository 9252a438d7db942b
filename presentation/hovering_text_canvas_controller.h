#pragma once
// The message line: one short text with a shadow that floats up and fades when the player
// tries something refused ("Not Enough Money", "There is no space on grid"). A new message
// restarts the line at once.
//
//   if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation("Not Enough Money");
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_text.h"
#include "engine/world.h"

class HoveringTextCanvasController : public engine::Component {
public:
    static constexpr float Duration = 2.5f;
    static constexpr float TransparencyDuration = 1.5f;
    static constexpr float FadeDelay = 1.f;

    // The first line that woke and still lives; null when there is none.
    static HoveringTextCanvasController* Instance() { return _instance.get(); }

    void Awake() override;
    void PlayAnimation(const std::string& text);
    engine::Routine StartAnimation();

    // Scene set-up; the shadow's alpha now is the alpha each message starts it at.
    void SetParts(engine::Text* text, engine::Text* shadow, engine::Canvas* parentCanvas, glm::vec3 targetPosition);
    // The line's canvas (off between messages) with the line on it.
    static HoveringTextCanvasController* Create(engine::World& world);

    // Where the line is now, from its start (the origin) towards TargetPosition.
    glm::vec3 linePosition() const;
    engine::Text* text() const { return HoveringText.get(); }
    engine::Text* shadow() const { return HoveringTextShadow.get(); }
    engine::Canvas* parentCanvas() const { return ParentCanvas.get(); }
    bool playing() const;

    glm::vec3 TargetPosition{0.f, 240.f, 0.f};

private:
    void SetLinePosition(glm::vec3 p);
    static void SetAlpha(engine::Text* text, float alpha);

    inline static engine::Ref<HoveringTextCanvasController> _instance;
    engine::Ref<engine::Text> HoveringText;
    engine::Ref<engine::Text> HoveringTextShadow;
    engine::Ref<engine::Canvas> ParentCanvas;
    engine::RoutineHandle _animationRoutine;
    float _shadowAlpha = 1.f;
};
