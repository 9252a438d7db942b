#pragma once
// A tappable button. It reacts only while interactable (its own flag, its component enabled
// and every CanvasGroup above it interactable); when it is not, a tap on it is still
// swallowed, as a finger on a greyed-out button does nothing else either. A click is a
// press and a release on this same button by the same pointer.
#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui_event.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Tints of the target graphic per state.
    struct Transition {
        glm::vec4 normal{1.f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    bool interactable() const { return interactable_; }
    // Turning it off drops a press in progress (no up, no click).
    void SetInteractable(bool on);
    bool IsInteractable() const;
    bool isPressed() const { return pressedBy_ >= 0; }

    const Transition& transition() const { return transition_; }
    void SetTransition(const Transition& t);
    // The graphic tinted by the transition: the one set (while it lives), else the Graphic on
    // this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // The transition colour for the current state.
    glm::vec4 currentColor() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    // Groups above can change without telling us; keep the tint in step once a frame.
    void LateUpdate() override;

private:
    void ApplyTint();

    // The tint last applied and what it was worked out from: LateUpdate applies it again
    // only when the graphic is another one, what the groups allow changed or someone else
    // tinted the graphic since (its own state applies the tint when it changes).
    struct Tinted {
        Graphic* graphic = nullptr;
        // The structure, tint and group change counts when the tint was last found to hold:
        // while all three stay, nothing it was worked out from can have moved.
        uint64_t activity = 0, tints = ~uint64_t(0), groups = ~uint64_t(0);
        // The graphic count then: while it stays, the graphic is alive and still the target
        // unless it is being destroyed.
        uint64_t graphics = 0;
        glm::vec4 tint{1.f};
        bool groupsInteractable = true;
    };
    bool TintHolds();

    // What the late pass reads of every button, side by side.
    Tinted tinted_;
    mutable CanvasGroup::Kept groups_;
    Transition transition_;
    Ref<Graphic> target_;
    bool interactable_ = true;
    int pressedBy_ = -1;
    int releasedBy_ = -1;  // the pointer whose release may still click
};

}  // namespace engine
