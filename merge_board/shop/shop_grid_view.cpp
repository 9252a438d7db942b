/*
 * Shows one shop cell's price from its saved state. OnRefresh hides every button and then shows at
 * most one price, testing the state in a fixed order: locked, used, usable, then the cost type. A
 * press on the currency price goes straight to TryPay, while an ad offer goes through the rewarded
 * button, whose success callback ends in the same TryPay. The event values in _params are shared
 * with that button, so who holds the bag matters from one redraw to the next.
 */
#include "merge_board/shop/shop_grid_view.h"

#include <charconv>

#include "foundation/number_converter.h"
#include "foundation/vesk_event.h"
#include "merge_board/shop/shop_button.h"
#include "merge_board/shop/shop_grid_serializable.h"
#include "merge_board/vesk_rewarded_button.h"

void ShopGridView::SetParts(VeskRewardedButton* rwButton, ShopButton* currencyButton, ShopButton* freeButton,
                            ShopButton* lockedView) {
    m_rwButton = rwButton;
    // The ad's price tag is the ShopButton on the rewarded button's own object; without it
    // ShowAdOffer shows nothing.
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
    // The locked text and the free look are shown without a press action, so a locked, used or
    // free cell gives null.
    for (ShopButton* b : {m_rwButtonText.get(), m_currencyButton.get()})
        if (b && b->shown() && b->pressable()) return b;
    return nullptr;
}

bool ShopGridView::OnRefresh(ShopGridSerializable& state) {
    // Kept as a bare pointer for later presses and ad results, so the state must outlive them or
    // be replaced by another OnRefresh.
    _data = &state;
    ResetComponent();
    if (!state.IsUnlocked()) {
        if (m_lockedView) m_lockedView->Show("Unlock at\nLevel " + std::to_string(state.GetUnlockLevel()), nullptr);
        return false;
    }
    // ResetComponent has already hidden everything, so a used cell stays blank but still counts as
    // unlocked.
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

namespace {

constexpr const char* kTotalAds = "total_ad_count";
constexpr const char* kWatchedAds = "watched_ad_count";
constexpr const char* kTier = "tier";

}  // namespace

bool ShopGridView::AdBagHolds(int total, int watched, const std::string& tier, const std::string& kind,
                              int level) const {
    const Params* bag = _params.get();
    if (!bag) return false;
    // Shared with no one but the rewarded button: nothing else can write into it later.
    const VeskRewardedButton* rw = m_rwButton.get();
    // A count of 1 is this view alone; 2 passes only if the button's own bag is this one.
    const long holders = _params.use_count();
    if (holders > 2 || (holders == 2 && (!rw || rw->eventParam() != bag))) return false;
    // Exactly what a new bag would hold, in its order: the ad layer writes into the bag it shows.
    const auto& ints = bag->intVals;
    const auto& texts = bag->stringVals;
    return bag->doubleVals.empty() && bag->customData.empty() && texts.size() == 1 && texts[0].first == kTier &&
           texts[0].second == tier && ints.size() == 3 && ints[0].first == kTotalAds && ints[0].second == total &&
           ints[1].first == kWatchedAds && ints[1].second == watched && ints[2].first == kind && ints[2].second == level;
}

void ShopGridView::ShowAdOffer(ShopGridSerializable& state) {
    const int total = state.GetCostAmount();
    // The bag counts the ad about to be watched, the tag only those done: after 1 of 3 the bag
    // holds 2 and the tag reads "1/3".
    const int watched = state.GetWatchedAdCount() + 1;
    std::string tier = ToString(state.GetTier());
    const std::string kind = ToString(state.GetGridObjectType());
    const int level = state.GetObjectLevel();
    // A redraw of the same offer (every level start) keeps its bag instead of building the same anew.
    if (!AdBagHolds(total, watched, tier, kind, level)) {
        _params = std::make_shared<Params>(Params::New());
        // AdBagHolds compares by position, so a key added or moved here must change there too, or
        // every redraw builds a new bag. The object's kind is itself a key, with the level as its
        // value.
        _params->Set(kTotalAds, total).Set(kWatchedAds, watched).Set(kTier, std::move(tier)).Set(kind, level);
    }
    VeskRewardedButton* rw = m_rwButton.get();
    ShopButton* tag = m_rwButtonText.get();
    if (!rw || !tag) return;
    // The ad can end after this view is gone; the callbacks then find self empty and do nothing.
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
    // "watched/total", written in place: every level start redraws each ad offer.
    char text[24];
    // An int takes at most 11 characters ("-2147483648"), so two of them and the slash need 23 of
    // the 24.
    char* end = std::to_chars(text, text + 11, state.GetWatchedAdCount()).ptr;
    *end++ = '/';
    end = std::to_chars(end, text + sizeof text, state.GetCostAmount()).ptr;
    tag->ShowClicks(std::string(text, end), rw->Button());
}

void ShopGridView::OnRewardedSuccess() {
    // The ad's result event goes out with this bag after the success: a redraw that makes a
    // new bag must not free it before then.
    _retired = std::move(_params);
    // _params is empty after the move, so a redraw set off by this payment builds a fresh bag.
    if (_data) _data->TryPay();
    // Goes into the paid ad's bag, not into one a redraw has just made; AdBagHolds would turn down
    // a bag with this second text.
    if (_retired) _retired->Set("is_challenge", VeskEvent::IsChallenge() ? "true" : "false");
}
