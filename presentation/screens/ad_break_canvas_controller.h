#pragma once
// The ad break: an overlay shown for a moment before every interstitial ad (when the remote
// AD_BREAK_ENABLED is on), which grants AD_BREAK_COIN_AMOUNT gold when the ad closes. The ad
// manager reaches it through Instance(); while it is off, an interstitial's action runs at
// once and no gold is paid.
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class AdBreakCanvasController : public CanvasController {
public:
    static constexpr float FadeInDuration = 0.2f;
    static constexpr float WaitingDuration = 1.f;

    static AdBreakCanvasController* Instance() { return s_instance.get(); }

    void Awake() override;
    // Off: onComplete at once. On: fades in (without the registry's permission check), sends
    // "ad_break", then 1 s later runs onComplete (the ad) and 1 s after that hides.
    void Show(ScreenCallback onComplete = nullptr) override;
    // The interstitial closed: hides and pays the gold.
    void OnCompleteAd();
    // Reports the hide and switches the canvas off; the group's flags and alpha stay.
    void HideInstant() override;

    bool active() const { return _adBreakActive; }
    int coinAmount() const { return _coinAmount; }

    // The hidden overlay with "AdBreakText" and "AdBreakCoinText", under root.
    static AdBreakCanvasController* Create(engine::World& world, engine::Transform& root);

    engine::Ref<engine::Text> m_coinText;

private:
    engine::Routine Sequence(ScreenCallback onComplete);

    int _coinAmount = 0;
    bool _adBreakActive = false;
    inline static engine::Ref<AdBreakCanvasController> s_instance;
};
