#pragma once
// The way out of a running challenge: a button over the game screen, refused while hooks
// fly or the level ends. After a third loss it carries one release action that runs with the
// next press (the spotlight's way back to dragging).
//
// Built in code as "ChallengeExitCanvas" with "ChallengeExitButton".
#include <functional>

#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class ChallengeExitButton : public CanvasController {
public:
    static constexpr const char* WaitText = "Please wait until the game is finished";

    // The button's one click action, a cleared release, then the ordinary show.
    void Show(ScreenCallback onComplete = nullptr) override;
    engine::Button* GetButton() const { return m_exitButton.get(); }

    // The action the next press runs before leaving; a second call replaces the first.
    void SetRelease(std::function<void()> release) { _release = std::move(release); }
    bool hasRelease() const { return static_cast<bool>(_release); }

    static ChallengeExitButton* Create(engine::World& world, engine::Transform& root);

    engine::Ref<engine::Button> m_exitButton;

private:
    void OnPressed();

    std::function<void()> _release;
};
