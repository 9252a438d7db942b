/*
 * Offers the way out of a running challenge and refuses it unless the game state is Start. Show
 * wires the button and drops any old release; an accepted press runs the release, then the
 * manager's exit, then hides the button.
 */
#include "meta_features/challenge/challenge_exit_button.h"

#include <utility>

#include "engine/game_object.h"
#include "foundation/game_session.h"
#include "meta_features/challenge/challenge_manager.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screen_parts.h"

ChallengeExitButton* ChallengeExitButton::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "ChallengeExitCanvas", 5);
    engine::Button* button = ScreenParts::AddButton(world, go->transform(), "ChallengeExitButton", {-420.f, 470.f},
                                                    {180.f, 100.f}, "EXIT", glm::vec4(0.85f, 0.25f, 0.25f, 1.f));
    auto* screen = go->AddComponent<ChallengeExitButton>();
    screen->m_exitButton = button;
    return screen;
}

void ChallengeExitButton::Show(ScreenCallback onComplete) {
    _release = nullptr;
    if (auto* button = m_exitButton.get()) {
        engine::Ref<ChallengeExitButton> self(this);
        // Show runs again for each challenge entered; without this, listeners would pile up and
        // one press would leave several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self) self->OnPressed();
        });
    }
    CanvasController::Show(std::move(onComplete));
}

void ChallengeExitButton::OnPressed() {
    if (GameSession::Of(gameObject().world()).CurrentGameState() != GameSession::GameStates::Start) {
        if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(WaitText);
        return;
    }
    // The release must precede OnExitChallenge: it turns dragging on, and the menu opened there
    // turns it off again.
    if (auto release = std::exchange(_release, nullptr)) release();
    if (auto* manager = ChallengeManager::Instance()) manager->OnExitChallenge();
    Hide();
}
