/*
 * Ties a button to one rewarded offer. Init stores the callbacks and binds the click,
 * DisplayRewarded passes the click to the ad layer, and the answers come back through three
 * lambdas: start turns the button off, while fail and success turn it on again. The screen's own
 * callback runs last in each case.
 */
#include "merge_board/vesk_rewarded_button.h"

#include <utility>

#include "engine/game_object.h"
#include "foundation/game_session.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "monetization/ad_entry/ad_utility.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {
void Float(const char* text) {
    if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(text);
}
}  // namespace

void VeskRewardedButton::Init(RewardType type, Action success, Action fail, const std::string& sprite, Action onStart,
                              bool isSpawn, std::shared_ptr<Params> eventParam) {
    InitComponents();
    SetSprite(sprite);
    SetButtonInteractable(true);
    _type = type;
    _success = std::move(success);
    _fail = std::move(fail);
    _onStart = std::move(onStart);
    _isSpawn = isSpawn;
    _eventParam = std::move(eventParam);
    BindLogger(type);
    if (auto* b = m_button.get()) {
        // Init may run many times on one button; without this, a click after three calls would ask
        // for three ads.
        b->onClick.RemoveAllListeners();
        engine::Ref<VeskRewardedButton> self(this);
        b->onClick.AddListener([self] {
            if (self) self->DisplayRewarded();
        });
    }
}

void VeskRewardedButton::BindLogger(RewardType type) {
    // Every shop redraw binds again with the same type: the logger and its name stay, and
    // only its switch is read again, as a new logger would read it.
    if (_logger && _loggerType == type) {
        _logger->ReadSwitch(true);
        return;
    }
    _logger = std::make_unique<VLogger>("[Rewarded Button " + ToString(type) + "]", true);
    _loggerType = type;
}

void VeskRewardedButton::InitComponents() {
    // Each part is looked up only while it is missing, so repeated calls are cheap and a button
    // assigned beforehand is kept.
    if (!m_button) m_button = GetComponent<engine::Button>();
    if (!_buttonAnimator) _buttonAnimator = std::make_unique<VeskButtonAnimator>(transform());
}

void VeskRewardedButton::SetSprite(const std::string& sprite) {
    if (sprite.empty()) return;
    if (auto* image = m_image.get()) image->SetSprite(sprite);
}

void VeskRewardedButton::DisplayRewarded() {
    if (_isSpawn && !CheckIsAvailable()) return;
    if (_logger) _logger->LogWarning("Button clicked");
    // A bag made here is kept for later clicks until the next Init replaces it, and the ad layer
    // is never handed a null one.
    if (!_eventParam) _eventParam = std::make_shared<Params>();
    auto* ads = AdUtility::Instance();
    if (!ads) return;
    // The ad's answers may come after the button is gone, so each lambda tests this Ref before it
    // touches a member.
    engine::Ref<VeskRewardedButton> self(this);
    ads->DisplayRewarded(
        _type,
        [self] {
            if (!self) return;
            self->SetButtonInteractable(false);
            // Called through a copy, because the callback may call Init on this button and so
            // replace the stored function while it runs. OnFail and OnSuccess do the same.
            if (auto start = self->_onStart) start();
        },
        [self] {
            if (self) self->OnFail();
        },
        [self] {
            if (self) self->OnSuccess();
        },
        _eventParam.get());
}

bool VeskRewardedButton::CheckIsAvailable() {
    // The game state is checked first, so a refusal shows one text even when the board is full as
    // well.
    if (GameSession::Of(gameObject().world()).CurrentGameState() != GameSession::GameStates::Start) {
        Float(GameRunningText);
        return false;
    }
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    // A missing board or grid controller counts as no space.
    if (cells && cells->IsAnyGridAvailable()) return true;
    Float(NoSpaceText);
    return false;
}

void VeskRewardedButton::OnFail() {
    if (_logger) _logger->LogWarning("rewarded failed");
    SetButtonInteractable(true);
    if (auto fail = _fail) fail();
}

void VeskRewardedButton::OnSuccess() {
    if (_logger) _logger->LogWarning("rewarded success");
    // Turned on before the callback, so that a callback which turns the button off or removes its
    // listeners has the last word.
    SetButtonInteractable(true);
    if (auto success = _success) success();
}

void VeskRewardedButton::SetButtonInteractable(bool flag) {
    InitComponents();
    if (auto* b = m_button.get()) b->SetInteractable(flag);
}

void VeskRewardedButton::Open() { gameObject().SetActive(true); }
void VeskRewardedButton::Close() { gameObject().SetActive(false); }

// After this a click does nothing until Init binds the listener again.
void VeskRewardedButton::RemoveListeners() {
    InitComponents();
    if (auto* b = m_button.get()) {
        b->SetInteractable(false);
        b->onClick.RemoveAllListeners();
    }
}
