#pragma once
// The refresh timer's look: a bar that shows the share of the wait left and drains to
// empty when the refresh comes, and the refresh button, which renews the offers at once
// after a rewarded ad.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/tween.h"

class ShopButton;
class ShopRefreshTracker;

class ShopRefreshView : public engine::Component {
public:
    static constexpr const char* RefreshText = "REFRESH";

    // Template set-up.
    void SetParts(engine::MeshRenderer* progressBar, ShopButton* refreshButton);

    // Binds the refresh button to the tracker.
    void Initialize(ShopRefreshTracker* tracker);
    // percentage: share of the wait gone (-1 keeps the bar where it is).
    void SetTime(float totalSec, float currentPercentage);
    void OnSuccess();
    void ResetProgress();

    float progress() const { return _progress; }
    ShopButton* refreshButton() const { return m_refreshButton.get(); }

private:
    void SetProgress(float value);

    engine::Ref<engine::MeshRenderer> m_progressBar;
    engine::Ref<ShopButton> m_refreshButton;
    engine::Ref<ShopRefreshTracker> _tracker;
    engine::TweenRef _tween;
    float _progress = 0.f;
};
