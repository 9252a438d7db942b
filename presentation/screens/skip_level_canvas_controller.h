#pragma once
// The skip-level offer: once the current level has failed SKIP_LEVEL_FAIL_COUNT times (3 by
// default) it slides in on every initialisation of that level, never in a challenge level;
// a rewarded ad skips the level.
#include "engine/object.h"
#include "engine/world.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_controller.h"
#include "presentation/screens/offer_panel.h"

class SkipLevelCanvasController : public CanvasController {
public:
    void Awake() override;
    void Show(ScreenCallback onComplete = nullptr) override;
    void Hide() override;
    void OnSuccess();
    void OnFail() {}

    // The rule: fails of the level reach the threshold, outside a challenge.
    static bool ShouldOffer(float threshold, int fails, bool challenge) {
        return !challenge && !(threshold > static_cast<float>(fails));
    }

    // The hidden screen with its panel "SkipLevelPanel" and button "SkipLevelButton", under root.
    static SkipLevelCanvasController* Create(engine::World& world, engine::Transform& root);

    VeskRewardedButton* skipButton() const { return m_skipLevelButton.get(); }
    OfferPanel& panel() { return _panel; }
    // Show requests, opened or not.
    int offers() const { return _offers; }
    float failThreshold() const { return _skipLevelFailCount; }

    engine::Ref<VeskRewardedButton> m_skipLevelButton;

private:
    OfferPanel _panel;
    int _offers = 0;
    float _skipLevelFailCount = 3.f;
};
