#pragma once
// The coin offer: a gold amount drawn by weight that a rewarded ad pays, offered on level
// initialisation by level (every coinOfferLevelFrequency levels after startLevel, once per
// level) and by failure (every coinOfferFailCount-th failure of the current level). A remote
// 0 never divides: the remainder by 0 is the number itself, so a fail count of 0 means no
// failure offers and a frequency of 0 leaves one offer at startLevel.
#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_controller.h"
#include "presentation/screens/offer_panel.h"

class CoinOfferCanvasController : public CanvasController {
public:
    struct CoinAmountProbability {
        int coinAmount = 0;
        float probability = 0.f;  // percent
    };
    struct CoinOfferData {
        int startLevel = 0;
        int coinOfferLevelFrequency = 0;
        int coinOfferFailCount = 0;
        std::vector<CoinAmountProbability> coinAmountProbabilities;
    };
    static constexpr const char* Pref = "coinOffer";

    void Awake() override;
    // Nothing at all unless ShouldShow(); else draws the amount and slides the panel in.
    void Show(ScreenCallback onComplete = nullptr) override;
    void Hide() override;
    bool ShouldShow();
    void SetCoinAmount();
    void OnSuccess();
    void GiveGold();
    void OnFail() {}

    // The schedule for a level number and its persistent fail count; marks the level's
    // level-based offer when it answers yes for it.
    static bool ShouldOffer(const CoinOfferData& d, int level, int fails);
    // The weighted pick with r in [0, 100): heaviest first, the first whose running sum
    // reaches r; nothing reached (or a 0 amount) gives the lightest entry's amount.
    static int PickAmount(std::vector<CoinAmountProbability> entries, int r);
    // x mod m, the way the schedule reads it: x itself for m = 0.
    static int Remainder(int x, int m);

    // The hidden screen with its panel "CoinOfferPanel" and button "CoinOfferButton", under root.
    static CoinOfferCanvasController* Create(engine::World& world, engine::Transform& root);

    const CoinOfferData& data() const { return _coinOfferData; }
    void SetData(CoinOfferData d) { _coinOfferData = std::move(d); }
    int coinAmount() const { return _coinAmount; }
    VeskRewardedButton* coinButton() const { return m_coinButton.get(); }
    OfferPanel& panel() { return _panel; }
    // Show requests, opened or not.
    int offers() const { return _offers; }

    engine::Ref<VeskRewardedButton> m_coinButton;
    engine::Ref<engine::Text> m_coinAmountText;

private:
    void Arrived();

    OfferPanel _panel;
    int _offers = 0;
    CoinOfferData _coinOfferData;
    int _coinAmount = 0;
    engine::TweenRef _tween;
};
JSON_RECORD(CoinOfferCanvasController::CoinAmountProbability, coinAmount, probability)
JSON_RECORD(CoinOfferCanvasController::CoinOfferData, startLevel, coinOfferLevelFrequency, coinOfferFailCount,
            coinAmountProbabilities)
