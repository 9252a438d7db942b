#pragma once
// The refresh timer's look: a bar that shows the share of the wait left and drains to
// empty when the refresh comes, and the refresh button, which renews the offers at once
// after a rewarded ad (a rewarded button on the press target, off while its ad runs).
#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/tween.h"

class ShopButton;
class ShopRefreshTracker;
class VeskRewardedButton;

class ShopRefreshView : public engine::Component {
public:
    static constexpr const char* RefreshText = "REFRESH";

    // Template set-up.
    void SetParts(engine::MeshRenderer* progressBar, VeskRewardedButton* refreshButton);

    // Binds the refresh button to the tracker.
    void Initialize(ShopRefreshTracker* tracker);
    // percentage: share of the wait gone (-1 keeps the bar where it is).
    void SetTime(float totalSec, float currentPercentage);
    void OnSuccess();
    void ResetProgress();

    float progress() const { return _progress; }
    // The press target, and the rewarded button on it.
    ShopButton* refreshButton() const { return m_refreshButtonText.get(); }
    VeskRewardedButton* rewardedButton() const { return m_refreshButton.get(); }

private:
    void SetProgress(float value);

    engine::Ref<engine::MeshRenderer> m_progressBar;
    engine::Ref<VeskRewardedButton> m_refreshButton;
    engine::Ref<ShopButton> m_refreshButtonText;
    engine::Ref<ShopRefreshTracker> _tracker;
    engine::TweenRef _tween;
    float _progress = 0.f;
};
