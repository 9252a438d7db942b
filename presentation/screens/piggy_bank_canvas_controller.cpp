/*
 * Keeps a stored chest count, shows it as a fill and trades a full bank for one chest after a
 * rewarded ad. AddChest writes the preference first and lets the look follow when the fly-in
 * lands, through OnUpdateChest. UpdateUi and UpdateButton both read the preference again, so it
 * must be written before either runs. A claim arrives in OnSuccess, which places the prize and
 * empties the bank through ResetPref.
 */
#include "presentation/screens/piggy_bank_canvas_controller.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/grid_manager.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

namespace {
// Both bounds lie inside the range of int, so the cast cannot overflow: 20.9 gives 20 and 5e9
// gives 2000000000.
int RemoteInt(RemoteKey key) {
    const float v = RemoteConfigUtility::GetInstance().GetFloat(key);
    // Truncated as the remote intends; out-of-range values are pinned rather than overflowing.
    return static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f));
}
}  // namespace

void PiggyBankCanvasController::Awake() {
    CanvasController::Awake();
    // Both targets are read once here, in place of the defaults 20 and 10; a remote value that
    // changes later does not reach this screen.
    _targetChestCount = RemoteInt(RemoteKey::PIGGY_BANK_TARGET_CHEST_COUNT);
    _targetLevel = RemoteInt(RemoteKey::PIGGY_BANK_TARGET_LEVEL);
    if (auto* shine = m_shineEffect.get()) _shineStartPosition = VeskButtonAnimator::PlaceOf(shine->transform());
    Init();
}

void PiggyBankCanvasController::Start() {
    // Read again once the screen's layout stands (a screen built in code gets its parts after waking).
    if (auto* shine = m_shineEffect.get()) _shineStartPosition = VeskButtonAnimator::PlaceOf(shine->transform());
    // AddChest reports the offer only when a chest crosses the target, so a bank that is already
    // full when the screen starts is reported here.
    if (IsReady(GetPref(), _targetChestCount)) VeskEvent::SendRewardedOfferShownEvent(RewardType::PiggyBank);
    UpdateUi();
    UpdateButton();
    Show();
}

void PiggyBankCanvasController::Show(ScreenCallback onComplete) {
    // Below the target level the call ends here: the screen stays as it is and onComplete is not
    // run.
    if (VeskGameManager::GetLevel() < _targetLevel) return;
    CanvasController::Show(std::move(onComplete));
}

int PiggyBankCanvasController::GetPref() { return VeskPrefAdapter::GetInt(PiggyBankPref, 0); }

// The share of the bank still empty. 5 of 20 gives 1 - 0.25 = 0.75; 25 of 20 would give -0.25 and
// is raised to 0.
float PiggyBankCanvasController::MaskFill(int count, int target) {
    if (target <= 0) return 1.f;  // no target: an empty bank
    return std::max(0.f, 1.f - static_cast<float>(count) / static_cast<float>(target));
}

void PiggyBankCanvasController::UpdateUi() {
    // The earlier tween has to end first, or two of them would write the same mask.
    _fillTween.Kill(true);
    const int count = GetPref();
    if (auto* mask = m_fillMask.get()) {
        engine::Ref<engine::Image> ref(mask);
        // Starting from the mask's present fill makes a new chest continue from what the player
        // sees. The references guard both callbacks in case the image is gone.
        _fillTween = engine::Tweens::To([ref] { return ref ? ref->fillAmount() : 0.f; },
                                        [ref](float v) {
                                            if (ref) ref->SetFillAmount(v);
                                        },
                                        MaskFill(count, _targetChestCount), FillDuration)
                         .SetEase(engine::Ease::Linear)
                         .SetTarget(&mask->gameObject());
    }
    const bool ready = IsReady(count, _targetChestCount);
    // The badge and the label carry child texts: their objects come and go with them.
    if (auto* badge = m_rwImage.get()) badge->gameObject().SetActive(ready);
    if (auto* label = m_readyText.get()) label->gameObject().SetActive(ready);
}

// Runs after every change of the count. A bank that isn't ready loses its listeners, while a ready
// one is set up again, also when it was ready before.
void PiggyBankCanvasController::UpdateButton() {
    VeskRewardedButton* button = m_button.get();
    if (!button) return;
    if (!IsReady(GetPref(), _targetChestCount)) {
        button->RemoveListeners();
        return;
    }
    // The reward comes back only after the ad, when this screen may already be destroyed.
    engine::Ref<PiggyBankCanvasController> self(this);
    button->Init(
        RewardType::PiggyBank,
        [self] {
            if (self) self->OnSuccess();
        },
        nullptr, "", nullptr, true, nullptr);
    VeskButtonAnimator* animator = button->GetButtonAnimator();
    animator->PlayBubbleAnimation(-1, false);
    // Without both the strip and its target there is no path to run along, and only the bubble
    // plays. The path starts at the place noted in Start, since by now the strip may stand
    // anywhere along it.
    if (auto* shine = m_shineEffect.get(); shine && m_shineTarget)
        animator->PlayShineEffect(shine->transform(), _shineStartPosition,
                                  VeskButtonAnimator::PlaceOf(m_shineTarget->transform()), -1, 0.7f, 1.5f, 3.f);
}

void PiggyBankCanvasController::OnUpdateChest() {
    UpdateUi();
    UpdateButton();
}

// Below the target level the chest is dropped without being stored or counted. Otherwise the
// store, the level's count and the events are settled at once, and only the look waits for the
// fly-in.
void PiggyBankCanvasController::AddChest(glm::vec3 pos, int amount) {
    if (VeskGameManager::GetLevel() < _targetLevel) return;
    const int old = GetPref();
    VeskPrefAdapter::SetInt(PiggyBankPref, old + amount);
    _collectedCount += amount;
    // Looks for the step across the target, so the events go out once per filling. With a target
    // of 20, 19 + 2 = 21 crosses it; 21 + 1 = 22 does not, as 21 was ready already.
    if (!IsReady(old, _targetChestCount) && IsReady(old + amount, _targetChestCount)) {
        VeskEvent::SendRewardedOfferShownEvent(RewardType::PiggyBank);
        VeskEvent::Event("piggy_bank_ready");
    }
    engine::Ref<PiggyBankCanvasController> self(this);
    auto arrived = [self] {
        if (self) self->OnUpdateChest();
    };
    auto* fly = UiManager::Get<ResourcesAnimationController>();
    // With no fly-in screen to call back, the look is brought up to date straight away.
    if (!fly) return arrived();
    fly->Show(pos, 1, arrived, ResourceAnimationType::Chest, false);
}

// Reports what was added since the last report beside the stored total: 2 chests on top of 19 give
// 2 and 21. It is sent even when nothing was added.
void PiggyBankCanvasController::SendCollectedAmountEvent(bool isWin) {
    Params p;
    p.Set("added_chest_amount", _collectedCount)
        .Set("total_chest_amount", GetPref())
        .Set("game_state", isWin ? "success" : "fail");
    VeskEvent::Event("piggy_bank_filled", &p);
    // Cleared only after the parameters were filled, so the next report starts from 0.
    _collectedCount = 0;
}

// Empties the bank whatever it held, so chests above the target are not carried over: 25 of 20
// also becomes 0.
void PiggyBankCanvasController::ResetPref() {
    VeskPrefAdapter::SetInt(PiggyBankPref, 0);
    UpdateUi();
    UpdateButton();
}

void PiggyBankCanvasController::OnSuccess() {
    // Switched off first, so that a second tap cannot start another claim while this one is paid
    // out.
    if (auto* button = m_button.get()) button->SetButtonInteractable(false);
    if (auto* board = GridManager::Instance()) {
        // A board whose catalogue stops below the prize gets its best chest rather than nothing.
        const int best = board->GetMaxLevelObjectType(GridObjectType::Chest);
        // A best level of 3 gives min(5, 3) = 3. A best of 0 names no chest level to fall back on,
        // so the prize level stays 5.
        const int level = best > 0 ? std::min(PrizeChestLevel, best) : PrizeChestLevel;
        if (level < PrizeChestLevel)
            engine::Log::Warning("piggy bank: no level " + std::to_string(PrizeChestLevel) +
                                 " chest on this board; level " + std::to_string(level) + " instead");
        board->SpawnGridObject(GridObjectType::Chest, level, nullptr);
    }
    // For a bank that isn't ready UpdateButton only removes listeners, so the bubble and shine
    // loops have to be stopped here.
    if (auto* button = m_button.get()) button->GetButtonAnimator()->KillTween(true);
    ResetPref();
}

// Builds the parts first, then adds the controller and hands them over. The references must be set
// before the first frame, because Start reads them to place the shine and draw the fill.
PiggyBankCanvasController* PiggyBankCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "PiggyBankCanvas", 2);
    auto& t = go->transform();
    // On the right under CHALLENGE: the left column holds SETTINGS, NO ADS and a challenge's EXIT.
    engine::Button* bank = ScreenParts::AddButton(world, t, "PiggyBankButton", {430.f, 560.f}, {190.f, 160.f}, "",
                                                  {0.95f, 0.5f, 0.65f, 1.f});
    auto& b = bank->transform();
    engine::Image* fill =
        ScreenParts::AddImage(world, b, "PiggyBankFill", {0.f, 0.f}, {190.f, 160.f}, {0.25f, 0.12f, 0.18f, 0.85f});
    // A vertical fill makes the fill amount the share of the bank's height that the dark mask
    // covers, which is the value MaskFill returns.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Vertical);
    fill->SetFillOrigin(1);  // the empty part hangs from the top
    // The mask, badge, label and shine lie over the bank's button; none of them may catch the tap
    // meant for it.
    fill->SetRaycastTarget(false);
    ScreenParts::AddText(world, b, "PiggyBankLabel", {0.f, 20.f}, {190.f, 60.f}, "PIGGY", 40);
    engine::Image* badge = ScreenParts::AddImage(world, b, "PiggyBankAdBadge", {75.f, 70.f}, {56.f, 40.f},
                                                 {0.2f, 0.7f, 0.25f, 1.f}, "icon_ad");
    badge->SetRaycastTarget(false);
    engine::Image* ready =
        ScreenParts::AddImage(world, b, "PiggyBankReady", {0.f, -55.f}, {170.f, 46.f}, {0.2f, 0.7f, 0.25f, 1.f});
    ready->SetRaycastTarget(false);
    ScreenParts::AddText(world, ready->transform(), "PiggyBankReadyText", {0.f, 0.f}, {170.f, 46.f}, "READY", 34);
    engine::Image* shine =
        ScreenParts::AddImage(world, b, "PiggyBankShine", {-80.f, 0.f}, {24.f, 160.f}, {1.f, 1.f, 1.f, 0.35f});
    shine->SetRaycastTarget(false);
    // The shine crosses the bank from x = -80 to x = 80, staying within its 190 units of width.
    auto* shineTarget = ScreenParts::AddRect(world, b, "PiggyBankShineTarget", {80.f, 0.f}, {24.f, 160.f});

    auto* screen = go->AddComponent<PiggyBankCanvasController>();
    auto* rewarded = bank->gameObject().AddComponent<VeskRewardedButton>();
    rewarded->m_button = bank;
    screen->m_button = rewarded;
    screen->m_fillMask = fill;
    screen->m_rwImage = badge;
    // The field takes the plate behind the word, not the text itself, so switching its object
    // hides both.
    screen->m_readyText = ready;
    screen->m_shineEffect = &shine->gameObject();
    screen->m_shineTarget = &shineTarget->gameObject();
    return screen;
}
