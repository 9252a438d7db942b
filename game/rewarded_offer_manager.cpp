/*
 * Connects level starts and merges to the offers that may follow them. Awake has to run before any
 * event arrives, because the handlers use the bubble controller without a null check. The
 * subscriptions live only while the component is enabled, and the two screens are looked up when
 * first needed and then kept.
 */
#include "game/rewarded_offer_manager.h"

#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"
#include "merge_board/merge_controller.h"
#include "presentation/screens/coin_offer_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"
#include "presentation/ui_manager.h"

void RewardedOfferManager::Awake() {
    _bubbleOfferController = std::make_unique<BubbleOfferController>();
    _bubbleOfferController->Init();
    // The lane keeps the level's fail count; it is looked up at each use.
    _bubbleOfferController->SetLevelFailCount({
        [] {
            // With no lane present the count reads as 0, and the reset below does nothing.
            auto* levels = LevelManager::Instance();
            return levels ? levels->GetFailCountResetted() : 0;
        },
        [] {
            if (auto* levels = LevelManager::Instance()) levels->ResetLevelPref();
        },
    });
}

void RewardedOfferManager::OnEnable() {
    _tokens += VeskGameManager::OnLevelInitialize.Subscribe([this] { _bubbleOfferController->ShowBubbleOffer(); });
    _tokens += VeskGameManager::OnLevelInitialize.Subscribe([this] { ShowSkipCanvas(); });
    _tokens += VeskGameManager::OnLevelInitialize.Subscribe([this] { ShowCoinOffer(); });
    _tokens += MergeController::OnMerged.Subscribe(
        [this](int maxHookLevel) { _bubbleOfferController->ShowMergeBubbleOffer(maxHookLevel); });
}

// The handlers hold a bare this, so they must be gone once the component is disabled; otherwise
// enabling it again would also show each offer twice.
void RewardedOfferManager::OnDisable() { _tokens.Clear(); }

void RewardedOfferManager::ShowSkipCanvas() {
    if (!_skipLevelCanvas) _skipLevelCanvas = UiManager::Get<SkipLevelCanvasController>();
    if (_skipLevelCanvas) _skipLevelCanvas->Show();
}

void RewardedOfferManager::ShowCoinOffer() {
    if (!_coinOfferCanvas) _coinOfferCanvas = UiManager::Get<CoinOfferCanvasController>();
    if (_coinOfferCanvas) _coinOfferCanvas->Show();
}
