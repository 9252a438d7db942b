/*
 * Decides when a gold offer appears, draws its amount and pays it. Show asks ShouldShow, which
 * passes the current level and persistent fail count to ShouldOffer; on a yes the amount is drawn,
 * the panel slides in and Arrived sets up the rewarded button. A watched ad leads through
 * OnSuccess to Hide and GiveGold. The label and the payment both read _coinAmount, so it must not
 * be drawn again while an offer is open.
 */
#include "presentation/screens/coin_offer_canvas_controller.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "foundation/currency_manager.h"
#include "foundation/data_manager.h"
#include "foundation/extensions/random_extensions.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/level_manager.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

int CoinOfferCanvasController::Remainder(int x, int m) {
    if (m == 0) return x;
    if (m == -1) return 0;  // INT_MIN % -1 overflows
    return x % m;
}

bool CoinOfferCanvasController::ShouldOffer(const CoinOfferData& d, int level, int fails) {
    if (level < d.startLevel) return false;
    // Zero failures must be excluded first, because 0 mod any count is 0 and would offer to a
    // player who never failed. This rule comes before the level rule and returns without writing
    // the pref, so a failure offer does not use up the level's own one.
    if (fails != 0 && Remainder(fails, d.coinOfferFailCount) == 0) return true;
    // Added as long long because both values come from remote data and their int sum could
    // overflow. With start 0 and frequency 2 the first level-based offer is at level 2, not at 0.
    const long long first = static_cast<long long>(d.startLevel) + d.coinOfferLevelFrequency;
    if (level < first) return false;
    const std::string key = Pref + std::to_string(level);
    if (VeskPrefAdapter::GetInt(key, 0) != 0) return false;
    const long long since = static_cast<long long>(level) - d.startLevel;
    // A negative startLevel can push the distance past INT_MAX, so it is checked before the cast
    // back to int.
    if (since > INT_MAX || Remainder(static_cast<int>(since), d.coinOfferLevelFrequency) != 0) return false;
    // The level is marked by the decision itself, before anything is on screen. Asking is
    // therefore not a plain query: a second call for the same level, also through ShouldShow,
    // answers no unless the failure rule applies.
    VeskPrefAdapter::SetInt(key, 1);
    return true;
}

int CoinOfferCanvasController::PickAmount(std::vector<CoinAmountProbability> entries, int r) {
    if (entries.empty()) return 0;
    // The table is taken by value, so sorting leaves the caller's order alone. The stable sort
    // lets entries of equal weight keep their table order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.probability > b.probability; });
    int amount = 0;
    float sum = 0.f;
    for (const auto& e : entries) {
        sum += e.probability;
        // For weights 50, 30 and 20, r = 51 misses the first sum of 50 and stops at 80, the second
        // entry; r = 50 still belongs to the first.
        if (static_cast<float>(r) <= sum) {
            amount = e.coinAmount;
            break;
        }
    }
    // After the sort the last entry is the lightest. With weights 50 and 10 the sum ends at 60, so
    // r = 75 reaches nothing and pays the entry of weight 10.
    return amount != 0 ? amount : entries.back().coinAmount;
}

void CoinOfferCanvasController::Awake() {
    CanvasController::Awake();
    _coinOfferData = DataManager::InitSerializable<CoinOfferData>(RemoteKey::COIN_OFFER_DATA);
    _panel.PlaceHidden();
    Init();
}

bool CoinOfferCanvasController::ShouldShow() {
    auto* levels = LevelManager::Instance();
    const int fails = levels ? levels->GetFailCountPersistent() : 0;
    return ShouldOffer(_coinOfferData, VeskGameManager::GetLevel(), fails);
}

void CoinOfferCanvasController::SetCoinAmount() {
    _coinAmount = PickAmount(_coinOfferData.coinAmountProbabilities, RandomExtensions::Range(0, 100));
}

void CoinOfferCanvasController::Show(ScreenCallback onComplete) {
    ++_offers;
    if (!ShouldShow()) return;
    SetCoinAmount();
    if (auto* text = m_coinAmountText.get()) text->SetText("+" + std::to_string(_coinAmount));
    CanvasController::Show(std::move(onComplete));
    engine::Ref<CoinOfferCanvasController> self(this);
    // The button is set up and the offer event sent from the slide's callback, not here. The
    // callback checks its Ref first, since the screen may be gone by then.
    _panel.Slide(true, [self] {
        if (self) self->Arrived();
    });
}

void CoinOfferCanvasController::Arrived() {
    engine::Ref<CoinOfferCanvasController> self(this);
    if (auto* button = m_coinButton.get())
        button->Init(
            RewardType::CoinOffer,
            [self] {
                if (self) self->OnSuccess();
            },
            [self] {
                if (self) self->OnFail();
            },
            "", nullptr, false, nullptr);
    VeskEvent::SendRewardedOfferShownEvent(RewardType::CoinOffer);
    // The pulse left from an earlier offer is stopped and the scale put back to 1, so that the new
    // one swings between 1 and 1.1. It loops without end and runs until Hide kills it.
    _tween.Kill(true);
    if (auto* main = _panel.m_MainTransform.get()) {
        main->transform().SetLocalScale(glm::vec3(1.f));
        _tween = engine::Tweens::Scale(main->transform(), 1.1f, 1.f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetTarget(&main->gameObject());
    }
}

void CoinOfferCanvasController::Hide() {
    // The button is switched off before the panel starts to leave, so a press during the slide
    // cannot ask for another ad.
    if (auto* button = m_coinButton.get()) button->SetButtonInteractable(false);
    _tween.Kill(true);
    if (auto* main = _panel.m_MainTransform.get()) main->transform().SetLocalScale(glm::vec3(1.f));
    _panel.Slide(false);
    CanvasController::Hide();
}

void CoinOfferCanvasController::OnSuccess() {
    Hide();
    GiveGold();
}

// The gold is the player's the moment the ad has paid; the fly-in only shows it arriving.
void CoinOfferCanvasController::GiveGold() {
    // The two steps are independent: without a fly-in screen the gold is still added to the
    // balance.
    if (auto* currency = CurrencyManager::Instance()) currency->AddGold(_coinAmount, "coin_offer", 0);
    if (auto* fly = UiManager::Get<ResourcesAnimationController>())
        fly->Show(ButtonScreenPoint(m_coinButton.get()), _coinAmount, nullptr, ResourceAnimationType::Gold, true);
}

CoinOfferCanvasController* CoinOfferCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "CoinOfferCanvas", 5);
    OfferPanel panel;
    OfferPanel::Built parts = panel.Build(world, go->transform(), "CoinOffer", {-400.f, 330.f}, -600.f, "FREE GOLD",
                                          "WATCH", {0.95f, 0.7f, 0.1f, 1.f});
    auto* screen = go->AddComponent<CoinOfferCanvasController>();
    screen->_panel = panel;
    screen->m_coinButton = parts.button;
    screen->m_coinAmountText = parts.amount;
    // Placed here as well as in Awake, so the panel just assigned starts hidden whichever of the
    // two comes first.
    screen->_panel.PlaceHidden();
    return screen;
}
