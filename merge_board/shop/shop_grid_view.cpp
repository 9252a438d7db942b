#include "merge_board/shop/shop_grid_view.h"

#include "foundation/number_converter.h"
#include "foundation/vesk_event.h"
#include "merge_board/shop/shop_button.h"
#include "merge_board/shop/shop_grid_serializable.h"
#include "merge_board/vesk_rewarded_button.h"

void ShopGridView::SetParts(VeskRewardedButton* rwButton, ShopButton* currencyButton, ShopButton* freeButton,
                            ShopButton* lockedView) {
    m_rwButton = rwButton;
    m_rwButtonText = rwButton ? rwButton->GetComponent<ShopButton>() : nullptr;
    m_currencyButton = currencyButton;
    m_freeButton = freeButton;
    m_lockedView = lockedView;
}

void ShopGridView::ResetComponent() {
    if (VeskRewardedButton* rw = m_rwButton.get()) rw->Close();
    for (ShopButton* b : {m_rwButtonText.get(), m_lockedView.get(), m_currencyButton.get(), m_freeButton.get()})
        if (b) b->Hide();
    _currencyIcon.clear();
}

ShopButton* ShopGridView::PayButton() const {
    for (ShopButton* b : {m_rwButtonText.get(), m_currencyButton.get()})
        if (b && b->shown() && b->pressable()) return b;
    return nullptr;
}

bool ShopGridView::OnRefresh(ShopGridSerializable& state) {
    _data = &state;
    ResetComponent();
    if (!state.IsUnlocked()) {
        if (m_lockedView) m_lockedView->Show("Unlock at\nLevel " + std::to_string(state.GetUnlockLevel()), nullptr);
        return false;
    }
    if (state.IsUsed()) return true;
    if (state.IsUsable()) {
        if (m_freeButton) m_freeButton->Show(FreeText, nullptr);
        return true;
    }
    switch (state.GetCostType()) {
        case CostType::Ad: ShowAdOffer(state); break;
        case CostType::Currency:
        case CostType::ButtonCost:
        case CostType::Gold:
            _currencyIcon = state.GetCostType() == CostType::Gold ? "gold" : "money";
            if (m_currencyButton)
                m_currencyButton->Show(NumberConverter::ConvertToKMB_Format(state.GetCostAmount()),
                                       [this] { if (_data) _data->TryPay(); });
            break;
        case CostType::Free:
            if (m_freeButton) m_freeButton->Show(FreeText, nullptr);
            break;
        default: break;
    }
    return true;
}

void ShopGridView::ShowAdOffer(ShopGridSerializable& state) {
    _params = std::make_shared<Params>(Params::New());
    _params->Set("total_ad_count", state.GetCostAmount())
        .Set("watched_ad_count", state.GetWatchedAdCount() + 1)
        .Set("tier", ToString(state.GetTier()))
        .Set(ToString(state.GetGridObjectType()), state.GetObjectLevel());
    VeskRewardedButton* rw = m_rwButton.get();
    ShopButton* tag = m_rwButtonText.get();
    if (!rw || !tag) return;
    engine::Ref<ShopGridView> self(this);
    rw->Init(
        RewardType::ShopItem,
        [self] {
            if (self) self->OnRewardedSuccess();
        },
        [self] {
            if (self) self->OnRewardedFail();
        },
        "", nullptr, false, _params);
    rw->Open();
    tag->ShowClicks(std::to_string(state.GetWatchedAdCount()) + "/" + std::to_string(state.GetCostAmount()),
                    rw->Button());
}

void ShopGridView::OnRewardedSuccess() {
    // The ad's result event goes out with this bag after the success: a redraw that makes a
    // new bag must not free it before then.
    _retired = std::move(_params);
    if (_data) _data->TryPay();
    if (_retired) _retired->Set("is_challenge", VeskEvent::IsChallenge() ? "true" : "false");
}
