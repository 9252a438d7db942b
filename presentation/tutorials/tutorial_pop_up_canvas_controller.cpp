/*
 * Builds the tutorial card screen and runs one card at a time from opening to dismissal. Create
 * lays out the parts and hands them to the component; Show copies the card, fills the parts, and
 * starts the glow and the wait that reveals the dismiss button. Dismiss reports and marks the
 * card, then goes through Hide, which stops all that Show started, before the caller's action
 * runs. The _open flag ties these together: Show sets it, Hide clears it, and Dismiss does nothing
 * without it.
 */
#include "presentation/tutorials/tutorial_pop_up_canvas_controller.h"

#include <utility>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/video_player.h"
#include "engine/world.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "presentation/haptic_manager.h"
#include "presentation/screen_parts.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

// A screen that is being destroyed counts as gone, so a new one can take its place in Awake.
TutorialPopUpCanvasController* TutorialPopUpCanvasController::Instance() {
    TutorialPopUpCanvasController* live = _instance.get();
    return live && !live->IsDestroying() ? live : nullptr;
}

TutorialPopUpCanvasController* TutorialPopUpCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "TutorialPopUpCanvas", SortingOrder);
    auto& t = go->transform();
    // The dim catches every tap, so only the card's button can be pressed.
    ScreenParts::AddImage(world, t, "TutorialPopUpDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    Parts parts;
    engine::Image* shine = ScreenParts::AddImage(world, t, "TutorialPopUpShine", {0.f, 120.f}, {1000.f, 1000.f},
                                                 {1.f, 0.95f, 0.6f, 0.5f}, "shine");
    // The glow is decoration and takes no taps; they fall through to the dim behind it.
    shine->SetRaycastTarget(false);
    parts.shine = &shine->transform();
    engine::Image* panel = ScreenParts::AddImage(world, t, "TutorialPopUpPanel", {0.f, 80.f}, {900.f, 1100.f},
                                                 {0.2f, 0.25f, 0.35f, 1.f});  // dark, as every panel, for the white texts
    auto& p = panel->transform();
    parts.title = ScreenParts::AddText(world, p, "TutorialPopUpTitle", {0.f, 450.f}, {800.f, 110.f}, "", 72);
    parts.cornerIcon = ScreenParts::AddImage(world, p, "TutorialPopUpIcon", {360.f, 470.f}, {140.f, 140.f}, {1.f, 1.f, 1.f, 1.f});
    parts.centerImage = ScreenParts::AddImage(world, p, "TutorialPopUpImage", {0.f, 80.f}, {760.f, 560.f}, {1.f, 1.f, 1.f, 1.f});
    // Same place and size as the still picture; ShowContent switches on one of the two.
    parts.centerImageRaw = ScreenParts::AddImage(world, p, "TutorialPopUpVideoImage", {0.f, 80.f}, {760.f, 560.f}, {1.f, 1.f, 1.f, 1.f});
    engine::GameObject* video = world.CreateGameObject("TutorialPopUpVideo", &t);
    parts.video = video->AddComponent<engine::VideoPlayer>();
    // Playback starts only from ShowContent, once a clip has been set.
    parts.video->playOnAwake = false;
    parts.description = ScreenParts::AddText(world, p, "TutorialPopUpDescription", {0.f, -300.f}, {800.f, 200.f}, "", 48);
    parts.dismissButton = ScreenParts::AddButton(world, p, DismissButtonName, {0.f, -460.f}, {420.f, 140.f}, "OK",
                                                 {0.35f, 0.75f, 0.35f, 1.f});
    // Stays hidden until ShowButtonAfter has waited out the delay.
    parts.dismissButton->gameObject().SetActive(false);
    auto* screen = go->AddComponent<TutorialPopUpCanvasController>();
    screen->SetParts(parts);
    return screen;
}

void TutorialPopUpCanvasController::SetParts(const Parts& parts) { _parts = parts; }

void TutorialPopUpCanvasController::Awake() {
    CanvasController::Awake();
    if (!Instance()) _instance = engine::Ref<TutorialPopUpCanvasController>(this);
    m_testCard.Title = "TEST";
    m_testCard.Description = "A test card.";
}

void TutorialPopUpCanvasController::OnDestroy() {
    // The glow loops without end, so it has to be stopped before its target goes away.
    _seq.Kill(false);
    // A spare screen must not clear the reference to the one in use.
    if (_instance.get() == this) _instance.reset();
}

void TutorialPopUpCanvasController::Show(ScreenCallback) { Show(m_testCard, nullptr); }

void TutorialPopUpCanvasController::Show(const TutorialPopUpAsset& card, ScreenCallback onComplete) {
    // Leaves before anything changes: onComplete is dropped without being run, and the card is not
    // marked seen.
    if (!RemoteConfigUtility::GetInstance().GetBool(RemoteKey::ENABLE_POPUP_TUTORIAL)) return;
    // The base gets no callback, because the caller's action belongs to the dismissal and is kept
    // in _onDismissed.
    CanvasController::Show(nullptr);
    // A screen the remote list refuses stays hidden: no card is open then.
    if (!_canvas || !_canvas->enabled()) return;
    SetDismissShown(false);
    // A replaced card's wait would otherwise reveal the button too early for the new one.
    if (_buttonDelay) StopRoutine(_buttonDelay);
    _buttonDelay = StartRoutine(ShowButtonAfter(RemoteConfigUtility::GetInstance().GetFloat(RemoteKey::TUTORIAL_POPUP_BUTTON_DELAY)));
    if (GameSession* session = GameSession::Current()) session->SetTutorial(true);
    // Kept as a copy, so openCard() and Dismiss do not depend on the caller's card staying alive.
    _card = card;
    _open = true;
    ShowContent(card);
    _onDismissed = std::move(onComplete);
    if (_parts.dismissButton) {
        // The same button serves every card, so without this each Show would add one more
        // listener.
        _parts.dismissButton->onClick.RemoveAllListeners();
        // The listener holds a Ref and tests it, so a press after the screen is gone does nothing.
        engine::Ref<TutorialPopUpCanvasController> self(this);
        _parts.dismissButton->onClick.AddListener([self] {
            if (self) self->Dismiss();
        });
    }
    StartShine();
}

void TutorialPopUpCanvasController::ShowContent(const TutorialPopUpAsset& card) {
    if (_parts.title) _parts.title->SetText(card.Title);
    if (_parts.description) _parts.description->SetText(card.Description);
    if (_parts.cornerIcon) _parts.cornerIcon->SetSprite(card.Icon);
    if (_parts.centerImage) {
        _parts.centerImage->gameObject().SetActive(!card.IsVideo);
        if (!card.IsVideo) _parts.centerImage->SetSprite(card.Image);
    }
    if (_parts.centerImageRaw) _parts.centerImageRaw->gameObject().SetActive(card.IsVideo);
    if (!_parts.video) return;
    // Stopped before the check below, so a picture card that replaces a clip does not leave the
    // clip playing.
    _parts.video->Stop();
    if (!card.IsVideo) return;
    _parts.video->clip = card.Clip;
    _parts.video->isLooping = true;
    _parts.video->Play();
}

void TutorialPopUpCanvasController::StartShine() {
    // A second card would otherwise start another turn on top of the running one.
    _seq.Kill(false);
    if (!_parts.shine) return;
    // One full turn takes 6 seconds, 60 degrees a second. FastBeyond360 is needed because -360
    // ends at the same angle it began, and linear easing keeps the speed even where the loop
    // restarts.
    auto& turn = engine::Tweens::LocalRotate(*_parts.shine, {0.f, 0.f, -360.f}, ShineTurnSeconds,
                                             engine::RotateMode::FastBeyond360)
                     .SetEase(engine::Ease::Linear);
    auto& s = engine::Tweens::Sequence();
    s.Append(turn);
    s.SetLoops(-1, engine::LoopType::Restart).SetTarget(&_parts.shine->gameObject());
    _seq = s;
}

engine::Routine TutorialPopUpCanvasController::ShowButtonAfter(float seconds) {
    // Real time, so the button also appears while the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime{seconds};
    // The routine is about to end; clearing the handle keeps a later Show or Hide from stopping a
    // finished one.
    _buttonDelay = {};
    SetDismissShown(true);
}

void TutorialPopUpCanvasController::SetDismissShown(bool shown) {
    if (_parts.dismissButton) _parts.dismissButton->gameObject().SetActive(shown);
}

const TutorialPopUpAsset* TutorialPopUpCanvasController::openCard() const {
    // Hidden some other way (HideInstant) is closed too.
    return _open && _canvas && _canvas->enabled() ? &_card : nullptr;
}

bool TutorialPopUpCanvasController::dismissShown() const {
    // Asks openCard() first, so a button left active on a hidden screen does not count as shown.
    return openCard() && _parts.dismissButton && _parts.dismissButton->gameObject().activeSelf();
}

void TutorialPopUpCanvasController::Dismiss() {
    // A second press before the fade is over finds no card: one event, one action.
    if (!_open) return;
    VeskEvent::Event(DismissEvent, VeskGameManager::GetLevel());
    // Comes before the action, so an action that asks for tutorials already finds this one seen.
    TutorialPopUpManager::MarkTutorialSeen(_card.Type);
    // Taken out before Hide and run after it, so the action may open another card: its callback
    // and state are then not wiped by this dismissal. The member is set to null because a
    // moved-from callback need not be empty.
    ScreenCallback action = std::move(_onDismissed);
    _onDismissed = nullptr;
    Hide();
    if (action) action();
    HapticManager::Light();
}

void TutorialPopUpCanvasController::Hide() {
    // Cleared at once, while the canvas may still be fading, so openCard() is null from here on.
    _open = false;
    if (GameSession* session = GameSession::Current()) session->SetTutorial(false);
    if (_buttonDelay) StopRoutine(_buttonDelay);
    _buttonDelay = {};
    SetDismissShown(false);
    if (_parts.video) _parts.video->Stop();
    _seq.Kill(false);
    _seq.reset();
    if (_parts.shine) engine::Tweens::Kill(&_parts.shine->gameObject());
    CanvasController::Hide();
}
