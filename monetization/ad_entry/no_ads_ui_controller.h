#pragma once
// The no-ads offer: the no-ads button on the game screen ("NoAdsButton") opens this screen,
// whose purchase panel ("NoAdsPanel") shows the no-ads product's buy button with its price,
// the restore button and "no thanks". Nothing shows while no-ads is owned, the offer is
// switched off remotely (ENABLE_NO_ADS) or purchases are off; the screen does not open
// before the store has initialised.
#include <memory>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "monetization/iap/iap_product_so.h"
#include "presentation/canvas_controller.h"

class IAPUiComponent;

class NoAdsUiController : public CanvasController {
public:
    void Awake() override;
    // Opens the purchase panel once the store is ready; hides instead when no-ads is owned
    // or the offer is off.
    void Show(ScreenCallback onComplete = nullptr) override;
    // The no-ads button goes too.
    void Hide() override;
    // Called at level start from the remote level on and after a boss reveal.
    void ShowAdButton();
    void HideButton();
    void SetProcessing(bool processing);

    bool buttonShown() const;
    bool panelShown() const;

    // The screen under root, and the no-ads button on a canvas of its own beside it.
    static NoAdsUiController* Create(engine::World& world, engine::Transform& root);

    // Scene set-up.
    bool remoteEnabled = true;
    engine::Ref<engine::Button> m_button;
    engine::Ref<engine::Button> m_noThanks;
    engine::Ref<engine::GameObject> m_panel;
    std::shared_ptr<IAPProductSO> m_noAdsProduct;
    engine::Ref<IAPUiComponent> m_iapComponent;

protected:
    void Start() override;

private:
    // No-ads owned, the offer switched off, or purchases off.
    bool OfferClosed() const;
    void InitUI();
    void SetButtonShown(bool shown);
};
