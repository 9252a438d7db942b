#pragma once
// The tutorial card: title, description, corner icon and a picture or a looping video, over
// a slowly turning glow. Its dismiss button "TutorialPopUpDismissButton" shows only after
// TUTORIAL_POPUP_BUTTON_DELAY seconds; pressing it marks the card seen, hides it and runs
// the caller's action. While a card is open the game's tutorial flag is on.
//
//   TutorialPopUpCanvasController::Instance()->Show(card, [] { OpenMenu(); });
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "presentation/canvas_controller.h"
#include "presentation/tutorials/tutorial_pop_up_asset.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
class VideoPlayer;
class World;
}  // namespace engine

class TutorialPopUpCanvasController : public CanvasController {
public:
    static constexpr int SortingOrder = 62;
    static constexpr const char* DismissButtonName = "TutorialPopUpDismissButton";
    static constexpr const char* DismissEvent = "dismiss_tutorial";
    static constexpr float ShineTurnSeconds = 6.f;

    struct Parts {
        engine::Transform* shine = nullptr;
        engine::Text* title = nullptr;
        engine::Text* description = nullptr;
        engine::Image* cornerIcon = nullptr;
        engine::Image* centerImage = nullptr;
        engine::Image* centerImageRaw = nullptr;
        engine::VideoPlayer* video = nullptr;
        engine::Button* dismissButton = nullptr;
    };

    // The first one that woke, while it lives.
    static TutorialPopUpCanvasController* Instance();
    static TutorialPopUpCanvasController* Create(engine::World& world, engine::Transform& root);
    void SetParts(const Parts& parts);
    void SetTestCard(TutorialPopUpAsset card) { m_testCard = std::move(card); }

    // Nothing at all while ENABLE_POPUP_TUTORIAL is off. A second card replaces the open one
    // and starts the button's wait again.
    void Show(const TutorialPopUpAsset& card, ScreenCallback onComplete);
    // The test card, without an action.
    void Show(ScreenCallback onComplete = nullptr) override;
    // Tutorial flag off, the glow stopped, the dismiss button hidden again.
    void Hide() override;
    // The dismiss button's press: "dismiss_tutorial", seen, Hide, the action, a light haptic.
    void Dismiss();

    // The card shown now, or null.
    const TutorialPopUpAsset* openCard() const;
    bool dismissShown() const;
    const Parts& parts() const { return _parts; }
    const engine::TweenRef& shineSequence() const { return _seq; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowButtonAfter(float seconds);
    void SetDismissShown(bool shown);
    void ShowContent(const TutorialPopUpAsset& card);
    void StartShine();

    inline static engine::Ref<TutorialPopUpCanvasController> _instance;
    Parts _parts;
    TutorialPopUpAsset m_testCard;
    TutorialPopUpAsset _card;
    ScreenCallback _onDismissed;
    bool _open = false;
    engine::TweenRef _seq;
    engine::RoutineHandle _buttonDelay;
};
