/*
 * Builds and runs the no-ads offer. Create lays out the screen and its separate button, and Start
 * links the purchase panel and the button's tap. ShowAdButton reveals the button while the offer
 * is open, and a tap leads to Show, which checks ownership again before InitUI fills the panel.
 * Button and screen are separate objects, so Hide has to switch off both, while "no thanks" closes
 * only the screen.
 */
#include "monetization/ad_entry/no_ads_ui_controller.h"

#include "foundation/game_constants.h"
#include "monetization/ad_entry/vesk_ad_events.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "monetization/iap/iap_ui_component.h"
#include "monetization/iap/restore_purchase_component.h"
#include "presentation/screen_parts.h"

namespace {

constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.7f};
constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.16f, 0.95f};
constexpr glm::vec4 kGrey{0.45f, 0.47f, 0.52f, 1.f};
constexpr glm::vec4 kOrange{0.95f, 0.55f, 0.15f, 1.f};
constexpr glm::vec2 kPanelSize{860.f, 1100.f};

IAPurchaseManager* Purchases() { return IAPurchaseManager::Instance(); }

}  // namespace

NoAdsUiController* NoAdsUiController::Create(engine::World& world, engine::Transform& root) {
    // The button lives on the game screen, shown while this screen is hidden.
    engine::GameObject* buttonCanvas = world.CreateGameObject("NoAdsButtonCanvas", &root);
    buttonCanvas->AddComponent<engine::RectTransform>();
    buttonCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(1);
    engine::Button* button = ScreenParts::AddButton(world, buttonCanvas->transform(), "NoAdsButton", {-440.f, 590.f},
                                                    {150.f, 110.f}, "NO ADS", kOrange);

    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "NoAdsCanvas", 15);
    auto& s = go->transform();
    ScreenParts::AddImage(world, s, "NoAdsDim", {0.f, 0.f}, {1080.f, 1920.f}, kDim);
    engine::RectTransform* panel = ScreenParts::AddRect(world, s, "NoAdsPanel", {0.f, 0.f}, kPanelSize);
    auto& p = panel->transform();
    ScreenParts::AddImage(world, p, "NoAdsPanelBack", {0.f, 0.f}, kPanelSize, kPanel);
    ScreenParts::AddText(world, p, "NoAdsTitle", {0.f, 400.f}, {700.f, 130.f}, "NO ADS", 90);
    ScreenParts::AddText(world, p, "NoAdsText", {0.f, 200.f}, {760.f, 200.f}, "Remove ads forever", 56);
    engine::Button* noThanks = ScreenParts::AddButton(world, p, "NoAdsNoThanksButton", {0.f, -260.f}, {420.f, 110.f},
                                                      "NO THANKS", kGrey);
    engine::Button* restore = ScreenParts::AddButton(world, p, "NoAdsRestoreButton", {0.f, -420.f}, {420.f, 100.f},
                                                     "RESTORE", kGrey);
    // The restore component is given its button here and handles the tap itself; this screen adds
    // no listener to it.
    restore->gameObject().AddComponent<RestorePurchaseComponent>()->m_button = engine::Ref<engine::Button>(restore);
    IAPUiComponent* purchase = IAPUiComponent::Create(world, p, {0.f, -60.f}, kPanelSize);

    auto* screen = go->AddComponent<NoAdsUiController>();
    screen->m_button = engine::Ref<engine::Button>(button);
    screen->m_noThanks = engine::Ref<engine::Button>(noThanks);
    screen->m_panel = engine::Ref<engine::GameObject>(&panel->gameObject());
    screen->m_iapComponent = engine::Ref<IAPUiComponent>(purchase);
    // Hidden from the start, as the screen's wake-up hides it.
    screen->SetButtonShown(false);
    return screen;
}

void NoAdsUiController::Awake() {
    CanvasController::Awake();
    // Read once on waking, so a remote value that changes later does not reach this screen.
    remoteEnabled = GameConstants::IsNoAds();
    SetButtonShown(false);
}

void NoAdsUiController::Start() {
    auto* purchases = Purchases();
    if (purchases) purchases->SetPurchasePanel(m_iapComponent.get());
    // When the offer is closed at the start, the tap listener is never added, so even a direct
    // click on the button opens nothing.
    if (OfferClosed()) {
        Hide();
        return;
    }
    if (auto* button = m_button.get()) {
        // The button is a separate object, so its listener holds a Ref to the screen and tests it
        // before each use.
        engine::Ref<NoAdsUiController> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Show();
        });
    }
}

bool NoAdsUiController::OfferClosed() const {
    auto* purchases = Purchases();
    // No purchase manager counts as closed, and that test comes before the pointer is used.
    return VeskAdEvents::IsNoAds() || !remoteEnabled || !purchases || !purchases->IapEnable();
}

void NoAdsUiController::ShowAdButton() {
    if (OfferClosed()) {
        Hide();
        return;
    }
    SetButtonShown(true);
}

void NoAdsUiController::HideButton() { SetButtonShown(false); }

void NoAdsUiController::Show(ScreenCallback onComplete) {
    auto* purchases = Purchases();
    // Before the store has initialised a tap does nothing and the button stays, so the player can
    // tap again later.
    if (!purchases || !purchases->IsControllerInitialized()) return;
    // Runs before ownership is read, so that the check below sees any change it makes.
    if (m_noAdsProduct && m_noAdsProduct->product) m_noAdsProduct->product->TestProductStatus();
    // Either the hub's flag or the product's own stored mark is enough to count as owned.
    const bool owned = VeskAdEvents::IsNoAds() ||
                       (m_noAdsProduct && m_noAdsProduct->product && m_noAdsProduct->product->GetOwnedPref() == 1);
    if (owned || !remoteEnabled) {
        Hide();
        return;
    }
    InitUI();
    CanvasController::Show(std::move(onComplete));
}

void NoAdsUiController::InitUI() {
    // "No thanks" switches this object off, so it has to be switched on again at each opening.
    if (auto* panel = m_panel.get()) panel->SetActive(true);
    if (auto* purchase = m_iapComponent.get()) purchase->Init(m_noAdsProduct);
    SetButtonShown(true);
    if (auto* noThanks = m_noThanks.get()) {
        noThanks->gameObject().SetActive(true);
        // This method runs at each opening; without the removal the listeners would pile up and
        // one tap would run them all.
        noThanks->onClick.RemoveAllListeners();
        engine::Ref<NoAdsUiController> self(this);
        // The panel goes and the screen with it; the no-ads button stays for later.
        noThanks->onClick.AddListener([self] {
            if (!self) return;
            if (auto* panel = self->m_panel.get()) panel->SetActive(false);
            // Names the base class on purpose: this class's own Hide would take the no-ads button
            // away too.
            self->CanvasController::Hide();
        });
    }
}

void NoAdsUiController::Hide() {
    SetButtonShown(false);
    CanvasController::Hide();
}

void NoAdsUiController::SetProcessing(bool processing) {
    if (auto* purchase = m_iapComponent.get()) purchase->SetProcessing(processing);
}

void NoAdsUiController::SetButtonShown(bool shown) {
    if (auto* button = m_button.get()) button->gameObject().SetActive(shown);
}

bool NoAdsUiController::buttonShown() const {
    auto* button = m_button.get();
    return button && button->gameObject().activeSelf();
}

bool NoAdsUiController::panelShown() const {
    auto* panel = m_panel.get();
    // Both halves count: "no thanks" switches the panel object off, while Hide leaves it active
    // and relies on the canvas.
    return panel && panel->activeSelf() && _canvas && _canvas->enabled();
}
