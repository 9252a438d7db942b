#pragma once
// One shop cell's price: "Unlock at\nLevel N" while locked, nothing once used, the free
// look (not pressable) while paid and waiting or for a free offer, the ads watched of an
// ad offer ("1/3", pressed: a rewarded ad), or the price in K/M/B form with the money or
// gold icon (pressed: TryPay). The ad price is a rewarded button, so it is off while its ad
// runs.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "foundation/sdk/params.h"

class ShopButton;
class ShopGridSerializable;
class VeskRewardedButton;

class ShopGridView : public engine::Component {
public:
    static constexpr const char* FreeText = "FREE";

    // Template set-up: the ad button (a rewarded button on a price tag), the currency button
    // and the free button; the locked text goes on lockedView.
    void SetParts(VeskRewardedButton* rwButton, ShopButton* currencyButton, ShopButton* freeButton,
                  ShopButton* lockedView);

    // Returns whether the cell was unlocked when it asked (once).
    bool OnRefresh(ShopGridSerializable& state);
    void ResetComponent();
    void OnRewardedSuccess();
    void OnRewardedFail() {}

    // The ad offer's price tag, and the rewarded button on it.
    ShopButton* adButton() const { return m_rwButtonText.get(); }
    VeskRewardedButton* rewardedButton() const { return m_rwButton.get(); }
    ShopButton* currencyButton() const { return m_currencyButton.get(); }
    ShopButton* freeButton() const { return m_freeButton.get(); }
    ShopButton* lockedView() const { return m_lockedView.get(); }
    // The button a buyer presses now, or null.
    ShopButton* PayButton() const;
    // "gold" or "money" beside the currency price.
    const std::string& currencyIcon() const { return _currencyIcon; }
    Params* params() const { return _params.get(); }

private:
    void ShowAdOffer(ShopGridSerializable& state);
    // Whether the ad offer's bag already holds just these values, and only this view and its
    // rewarded button hold the bag.
    bool AdBagHolds(int total, int watched, const std::string& tier, const std::string& kind, int level) const;

    engine::Ref<VeskRewardedButton> m_rwButton;
    engine::Ref<ShopButton> m_rwButtonText;
    engine::Ref<ShopButton> m_currencyButton;
    engine::Ref<ShopButton> m_freeButton;
    engine::Ref<ShopButton> m_lockedView;
    std::string _currencyIcon;
    std::shared_ptr<Params> _params;
    // The bag of the ad that just paid, until the next one.
    std::shared_ptr<Params> _retired;
    ShopGridSerializable* _data = nullptr;
};
