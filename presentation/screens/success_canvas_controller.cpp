/*
 * Runs the screen after a won level: it fixes the reward, lets a moving bar vary the multiplier,
 * and pays through one of two claims. Show resets the per-show state, wires the rewarded button,
 * the bar and the delayed plain button, and fills in the unlock progress. Bar reports go through
 * OnMultiplier, which keeps the value a rewarded claim later pays. Both claims pass TakeClaim
 * first, then pay, run the stored action and call Hide. Hide undoes what Show started and raises a
 * pending unlock last. The container state is static, so it can be set before a screen exists.
 */
#include "presentation/screens/success_canvas_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_tweens.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/data_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/game_constants.h"
#include "foundation/game_session.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_end_tracker.h"
#include "level_play/level_flow_events.h"
#include "level_play/level_manager.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/ui_manager.h"

namespace {

// What fmt's "{}" writes for the value, without the formatting library for a plain number
// (every multiplier step writes three texts): exponent forms still go through fmt.
template <class T>
std::string Formatted(std::string_view head, T value) {
    std::string out(head);
    char digits[32];
    if constexpr (std::is_integral_v<T>) {
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    } else if (value >= 1.f && value < 10000.f && value == std::trunc(value)) {
        // A whole multiplier of up to four digits reads as its integer in every form, so the
        // integer writer the amounts use writes it.
        out.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<int>(value)).ptr);
    } else {
        // to_chars picks the shorter of the plain and exponent forms, so 100000 comes out as 1e+05
        // and 0.0001 as 1e-04, while fmt writes both plainly. The range test and the search for an
        // 'e' send such values to fmt.
        const auto res = std::to_chars(digits, digits + sizeof digits, value);
        const float size = std::fabs(value);
        if ((value == 0.f || (size >= 1e-4f && size < 1e15f)) &&
            !std::memchr(digits, 'e', static_cast<size_t>(res.ptr - digits)))
            out.append(digits, res.ptr);
        else
            fmt::format_to(std::back_inserter(out), "{}", value);
    }
    return out;
}

// A reward times its multiplier, as the whole amount it is paid as.
int Times(int amount, float multiplier) { return MathExtensions::ClampToInt(static_cast<float>(amount) * multiplier); }

// Equal within a millionth of the larger value (or a few of the smallest floats near 0).
bool Approximately(float a, float b) {
    // Two zeros give a scale of 0, and the strict comparison would call them different without the
    // floor of eight smallest floats.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.f);
}

glm::vec3 PressPoint(const engine::Component* button) {
    if (!button) return glm::vec3(0.f);
    const glm::vec2 p = engine::Input::ScreenCenterOf(button->gameObject());
    return {p.x, p.y, 0.f};
}

}  // namespace

void SuccessCanvasController::Awake() {
    _levelEndMoneyData = DataManager::InitSerializable<LevelEndMoney>(RemoteKey::LEVEL_END_MONEY_DATA);
    // From here on SetContainer reaches this screen; a state set before it woke is picked up by
    // ApplyContainer below.
    _live = this;
    CanvasController::Awake();
    ApplyContainer();
}

void SuccessCanvasController::SetParts(const Parts& parts) {
    m_levelEndMiniGame = parts.miniGame;
    m_rewardedButton = parts.rewardedButton;
    m_multiplierText = parts.multiplierText;
    m_loseItButton = parts.loseItButton;
    m_vehicleProgressText = parts.vehicleProgressText;
    m_vehicleShadowImage = parts.vehicleShadowImage;
    m_vehicleImage = parts.vehicleImage;
    m_moneyText = parts.moneyText;
    m_goldText = parts.goldText;
    m_unlockObjectParent = parts.unlockObjectParent;
    m_container = parts.container;
    // The group may arrive after Awake, which then had nothing to apply the state to.
    ApplyContainer();
}

void SuccessCanvasController::Show(ScreenCallback onAction) {
    // The level manager keeps its tracker: no search of the world in the level's last frame.
    auto* levels = gameObject().world().FindFirstObjectOfType<LevelManager>();
    LevelEndTracker* tracker = levels ? levels->GetLevelEndTracker() : nullptr;
    // Searched for only when the level manager is missing or has no tracker. If this finds nothing
    // either, the reward is still offered and only the unlock group hides.
    if (!tracker) tracker = gameObject().world().FindFirstObjectOfType<LevelEndTracker>(true);
    Show(tracker ? tracker->GetCurrentProgression() : nullptr, std::move(onAction));
}

void SuccessCanvasController::Show(const LevelEndProgressionData* levelEndProgressionData, ScreenCallback onAction) {
    if (auto* upgrades = UiManager::Get<IncrementalCanvasController>()) upgrades->Hide();

    _levelEndProgressionData.reset();
    // A copy, because Hide reads the step long after the caller's object may be gone.
    if (levelEndProgressionData) _levelEndProgressionData = *levelEndProgressionData;
    _isNewItemUnlocked = false;
    FadeAnimationDuration = 0.f;

    VeskEvent::SendRewardedOfferShownEvent(RewardType::DynamicBar);

    // Fixed here for the whole show: the claims pay these two values, even if the level number
    // moves on before the press.
    _money = GetMoney();
    _gold = GetGold();
    _onAction = std::move(onAction);
    _claimed = false;

    if (auto* plain = m_loseItButton.get()) plain->gameObject().SetActive(false);
    // A wait left from an earlier Show would bring the button up too soon for this one.
    if (_plainButtonDelay) StopRoutine(_plainButtonDelay);
    _plainButtonDelay = StartRoutine(ActivatePlainButton(GameConstants::GetButtonDelay()));

    _currentMultiplier = 2.f;
    // Built in its shared block, not copied there from a bag made first.
    auto params = std::make_shared<Params>();
    // Stays -1 unless a rewarded claim writes the multiplier it pays.
    params->Set("multiplier", -1);
    _params = std::move(params);

    // Starting the ad freezes the bar, and with it the multiplier the ad pays.
    if (auto* rewarded = m_rewardedButton.get()) {
        engine::Ref<SuccessCanvasController> self(this);
        // The button gets no failure handler: after a failed ad the bar stays stopped, and the
        // next ad pays the same multiplier.
        rewarded->Init(
            RewardType::DynamicBar,
            [self] {
                if (self) self->RewardedClaim();
            },
            nullptr, "",
            [self] {
                if (self) self->StopMiniGame();
            },
            false, _params);
    }

    if (auto* bar = m_levelEndMiniGame.get()) {
        engine::Ref<SuccessCanvasController> self(this);
        bar->StartMiniGame(WinUiMultiplierManager::MultiplierType::LevelEnd, [self](float m) {
            if (self) self->OnMultiplier(m);
        });
    }
    // The texts before the bar's first report, so the screen never shows stale amounts.
    OnMultiplier(_currentMultiplier);

    ShowUnlockProgress();

    // The board stays still under the screen, unless a tutorial is leading the player.
    GameSession& session = GameSession::Of(gameObject().world());
    if (session.FlowOrNull() && !session.IsTutorialState()) session.SetDragEnable(false);

    // The base gets no callback, since onAction belongs to the claim and is kept in _onAction.
    CanvasController::Show(nullptr);
}

// The texts use the same Times as RewardedClaim, so the amounts shown are the ones it pays: 200
// money at 1.5 reads and pays 300.
void SuccessCanvasController::OnMultiplier(float multiplier) {
    _currentMultiplier = multiplier;
    if (m_multiplierText) m_multiplierText->SetText(Formatted("CLAIM X", multiplier));
    if (m_moneyText) m_moneyText->SetText(Formatted("<sprite index=0> ", Times(_money, multiplier)));
    if (m_goldText) m_goldText->SetText(Formatted("<sprite index=0> ", Times(_gold, multiplier)));
}

// Compares the share of the step reached at this level with the share one level earlier; the group
// shows only when the two differ.
void SuccessCanvasController::ShowUnlockProgress() {
    const int level = VeskGameManager::GetLevel();
    auto setGroup = [this](bool on) {
        if (m_unlockObjectParent) m_unlockObjectParent->SetActive(on);
    };
    if (!_levelEndProgressionData) {
        setGroup(false);
        engine::Log::Exception("levelEndProgress is NULL Level:" + std::to_string(level));
        return;
    }
    const LevelEndProgressionData& step = *_levelEndProgressionData;
    float to = 1.f, from = 1.f;
    // An empty span keeps both shares at 1, which avoids a division by zero and hides the group
    // below.
    if (step.StartLevelIndex != step.TargetLevelIndex) {
        const float span = static_cast<float>(step.TargetLevelIndex - step.StartLevelIndex);
        // For a step from 4 to 9, level 9 gives 5/5 and 4/5, so the fill runs from 0.8 to 1; level
        // 10 clamps both to 1.
        to = std::clamp(static_cast<float>(level - step.StartLevelIndex) / span, 0.f, 1.f);
        from = std::clamp(static_cast<float>(level - step.StartLevelIndex - 1) / span, 0.f, 1.f);
    }
    // Levels at or before the start clamp both shares to 0 and hide the group as well.
    if (Approximately(from, to)) {
        setGroup(false);
        return;
    }
    setGroup(true);

    const LevelObjectPrefabData::LevelObjectData* row = nullptr;
    if (auto* levels = LevelManager::Instance()) row = levels->GetLevelObjectPrefabData().GetLevelObjectData(step.ObjectType);
    for (engine::Image* picture : {m_vehicleImage.get(), m_vehicleShadowImage.get()}) {
        if (!picture) continue;
        // Without a row for the kind both pictures are off, but the caption and a pending unlock
        // still go ahead.
        picture->gameObject().SetActive(row != nullptr);
        if (row) picture->SetSprite(picture == m_vehicleImage.get() ? row->LevelObjectSprite : row->LevelObjectGraySprite);
    }

    if (Approximately(to, 1.f)) {
        if (m_vehicleProgressText) m_vehicleProgressText->SetText("New Item\nUnlocked");
        _isNewItemUnlocked = true;
    } else if (m_vehicleProgressText) {
        // The cast cuts the fraction, so 2/3 reads 66%, not 67%.
        m_vehicleProgressText->SetText(Formatted("New Item\n", static_cast<int>(to * 100.f)) + "% Unlocked");
    }
    if (auto* picture = m_vehicleImage.get()) {
        // A fill still running from an earlier Show would fight the new one over the same image.
        engine::Tweens::Kill(picture);
        picture->SetFillAmount(from);
        engine::UiTweens::FillTo(*picture, to, 1.f);
    }
}

engine::Routine SuccessCanvasController::ActivatePlainButton(float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    // The wait is over, so the handle is cleared before a later Show or Hide tries to stop it.
    _plainButtonDelay = {};
    auto* plain = m_loseItButton.get();
    if (!plain) co_return;
    plain->gameObject().SetActive(true);
    engine::Ref<SuccessCanvasController> self(this);
    // Each Show leads to a new listener; without the clearing they would pile up on the button.
    plain->onClick.RemoveAllListeners();
    plain->onClick.AddListener([self] {
        if (self) self->Claim();
    });
}

void SuccessCanvasController::StopMiniGame() {
    if (auto* bar = m_levelEndMiniGame.get()) bar->StopMiniGame();
}

// The gate for both claims: the first call since Show gets true and shuts it, and only Show opens
// it again.
bool SuccessCanvasController::TakeClaim() {
    if (_claimed) return false;
    _claimed = true;
    return true;
}

void SuccessCanvasController::RewardedClaim() {
    if (!TakeClaim()) return;
    // Written before the payment, into the bag the button already holds, so whoever reads it after
    // the claim finds the paid value.
    if (_params) _params->Set("multiplier", static_cast<double>(_currentMultiplier));
    StopMiniGame();
    GiveCash(static_cast<float>(Times(_money, _currentMultiplier)), true);
    GiveGold(static_cast<float>(Times(_gold, _currentMultiplier)), true);
    // Run from a copy, so an action that calls Show and replaces _onAction does not destroy the
    // callback while it runs.
    if (auto action = _onAction) action();
    Hide();
}

void SuccessCanvasController::Claim() {
    if (!TakeClaim()) return;
    GiveCash(static_cast<float>(_money), false);
    GiveGold(static_cast<float>(_gold), false);
    if (auto action = _onAction) action();
    Hide();
}

void SuccessCanvasController::Hide() {
    if (GameSession& session = GameSession::Of(gameObject().world()); session.FlowOrNull()) session.SetDragEnable(true);
    StopMiniGame();
    // Otherwise the wait would end after the screen has closed and switch the plain button on.
    if (_plainButtonDelay) {
        StopRoutine(_plainButtonDelay);
        _plainButtonDelay = {};
    }
    CanvasController::Hide();
    if (_isNewItemUnlocked && _levelEndProgressionData) {
        // Cleared before the event, so a listener that hides the screen again cannot raise it
        // twice.
        _isNewItemUnlocked = false;
        LevelFlowEvents::OnNewItemUnlocked.Invoke(static_cast<int>(_levelEndProgressionData->ObjectType),
                                                  ObjectTypeName(_levelEndProgressionData->ObjectType));
    }
}

const engine::Component* SuccessCanvasController::PressedButton(bool isRewarded) const {
    if (isRewarded) return m_rewardedButton.get();
    return m_loseItButton.get();
}

int SuccessCanvasController::GetMoney() const { return _levelEndMoneyData.MoneyAt(VeskGameManager::GetLevel()); }
int SuccessCanvasController::GetGold() const { return _levelEndMoneyData.GoldAt(VeskGameManager::GetLevel()); }

// The reward is paid in the claim's frame, the one that saves the next level, so a quit or
// kill during the fly-in cannot lose it; the fly-in only brings the shown balance up.
void SuccessCanvasController::GiveCash(float count, bool isRewarded) {
    auto* fly = UiManager::Get<ResourcesAnimationController>();
    auto* currency = CurrencyManager::Instance();
    // Without a fly-in nothing would call the reveal later, so the amount goes through the direct
    // form instead.
    if (!fly || !currency) return OnEarnCash(count, isRewarded);
    const int amount = static_cast<int>(count);
    currency->AddMoneyShownLater(amount, isRewarded ? RewardedSource : PlainSource);
    engine::Ref<CurrencyManager> shown(currency);
    fly->Show(PressPoint(PressedButton(isRewarded)), amount,
              [shown, amount] {
                  if (shown) shown->RevealMoney(amount);
              },
              ResourceAnimationType::Resource, true);
}

void SuccessCanvasController::GiveGold(float count, bool isRewarded) {
    auto* fly = UiManager::Get<ResourcesAnimationController>();
    auto* currency = CurrencyManager::Instance();
    if (!fly || !currency) return OnEarnGold(count, isRewarded);
    const int amount = static_cast<int>(count);
    // Gold carries the same source in both claims, unlike money, whose source follows isRewarded.
    currency->AddGoldShownLater(amount, RewardedSource);
    engine::Ref<CurrencyManager> shown(currency);
    fly->Show(PressPoint(PressedButton(isRewarded)), amount,
              [shown, amount] {
                  if (shown) shown->RevealGold(amount);
              },
              ResourceAnimationType::Gold, true);
}

void SuccessCanvasController::OnEarnCash(float count, bool isRewarded) {
    if (auto* currency = CurrencyManager::Instance())
        currency->AddMoney(static_cast<int>(count), isRewarded ? RewardedSource : PlainSource, 0.f);
}

void SuccessCanvasController::OnEarnGold(float count, bool /*isRewarded*/) {
    if (auto* currency = CurrencyManager::Instance()) currency->AddGold(static_cast<int>(count), RewardedSource, 0.f);
}

void SuccessCanvasController::SetContainer(bool open) {
    engine::Log::Info(std::string("Container is set! ") + (open ? "open" : "close"));
    _containerOpen = open;
    if (auto* screen = _live.get()) screen->ApplyContainer();
}

void SuccessCanvasController::ApplyContainer() {
    auto* group = m_container.get();
    if (!group) return;
    // The three are set together: a closed group is invisible and also lets taps through to what
    // lies below.
    group->SetBlocksRaycasts(_containerOpen);
    group->SetInteractable(_containerOpen);
    group->SetAlpha(_containerOpen ? 1.f : 0.f);
}

bool SuccessCanvasController::IsEnabled() const { return _canvas && _canvas->enabled(); }
