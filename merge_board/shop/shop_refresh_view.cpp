/*
 * Moves the bar with a tween and ties the refresh button to the tracker. The tracker calls SetTime
 * for each new wait; a rewarded ad ends in OnSuccess, whose call to Refresh comes back here as
 * another SetTime.
 */
#include "merge_board/shop/shop_refresh_view.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "merge_board/shop/shop_button.h"
#include "merge_board/shop/shop_refresh_tracker.h"
#include "merge_board/vesk_rewarded_button.h"

void ShopRefreshView::SetParts(engine::MeshRenderer* progressBar, VeskRewardedButton* refreshButton) {
    m_progressBar = progressBar;
    m_refreshButton = refreshButton;
    m_refreshButtonText = refreshButton ? refreshButton->GetComponent<ShopButton>() : nullptr;
}

void ShopRefreshView::Initialize(ShopRefreshTracker* tracker) {
    _tracker = tracker;
    VeskRewardedButton* rw = m_refreshButton.get();
    ShopButton* tag = m_refreshButtonText.get();
    if (!rw || !tag) return;
    engine::Ref<ShopRefreshView> self(this);
    rw->Init(
        RewardType::ShopRefresh,
        [self] {
            if (self) self->OnSuccess();
        },
        nullptr, "", nullptr, false, nullptr);
    tag->ShowClicks(RefreshText, rw->Button());
}

void ShopRefreshView::SetProgress(float value) {
    _progress = std::clamp(value, 0.f, 1.f);
    if (engine::MeshRenderer* bar = m_progressBar.get()) bar->transform().SetLocalScale({_progress, 1.f, 1.f});
}

void ShopRefreshView::SetTime(float totalSec, float currentPercentage) {
    // The old tween also writes _progress, so it has to stop before the new start value is read
    // from it.
    _tween.Kill(true);
    if (currentPercentage != -1.f) SetProgress(currentPercentage);
    engine::Ref<ShopRefreshView> self(this);
    // The input is the share gone, the tween runs on the share left: 0.25 gone starts the bar at
    // 0.75. With -1 a bar drained to 0 starts again at 1 - 0 = 1, a full bar.
    engine::Tween& t = engine::Tweens::Value(1.f - _progress, 0.f, std::max(totalSec, 0.f), [self](float v) {
        if (self) self->SetProgress(v);
    });
    t.SetEase(engine::Ease::Linear).SetTarget(&gameObject());
    _tween = t;
}

void ShopRefreshView::OnSuccess() {
    if (ShopRefreshTracker* tracker = _tracker.get()) tracker->Refresh();
}

void ShopRefreshView::ResetProgress() { SetProgress(0.f); }
