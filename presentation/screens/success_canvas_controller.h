#pragma once
// The level-won screen: the level's money and gold reward, the swinging multiplier bar, a
// rewarded claim that pays the reward times the multiplier under the indicator after an
// ad, a plain claim (after a short delay) that pays the base reward, and the progress
// towards the next new kind of level object. Rewards are paid (and saved) at the claim; their
// fly-in only shows them arriving on the top bar.
//
//   success->Show(tracker->GetCurrentProgression(), [] { NextLevel(); });
//
// Each Show pays at most once: whichever claim comes first wins, later presses, late ad
// results and repeated hides pay nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "foundation/sdk/params.h"
#include "level_play/level_end_progression_data.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_controller.h"
#include "presentation/level_end_money.h"
#include "presentation/multiplier_bar.h"

class SuccessCanvasController : public CanvasController {
public:
    static constexpr const char* DefaultPath = "LevelEndMoneyData";
    static constexpr const char* RewardedSource = "level_end";
    static constexpr const char* PlainSource = "level_end_dynamic_bar";

    // Loads the reward table, then the ordinary wake-up.
    void Awake() override;
    // The game flow's form: the current unlock step from the scene's LevelEndTracker.
    // onAction runs at the claim (not at a later hide).
    void Show(ScreenCallback onAction = nullptr) override;
    void Show(const LevelEndProgressionData* levelEndProgressionData, ScreenCallback onAction);
    // Dragging back on, the bar stopped, the ordinary hide, then an unlocked kind handed on
    // (once per Show).
    void Hide() override;

    int GetMoney() const;
    int GetGold() const;
    // Pay now and fly from the pressed button to the counter, whose shown balance catches up
    // when the icons land (without a fly-in screen: OnEarn*).
    void GiveCash(float count, bool isRewarded);
    void GiveGold(float count, bool isRewarded);
    // Pay now, shown at once.
    void OnEarnCash(float count, bool isRewarded);
    void OnEarnGold(float count, bool isRewarded);

    // The claims. Each pays only when nothing has been paid since the last Show.
    void Claim();
    void RewardedClaim();

    // Opens (true) or closes the screen's container group; kept for a screen that wakes later.
    static void SetContainer(bool open);
    static bool containerOpen() { return _containerOpen; }
    // The screen's canvas is on.
    bool IsEnabled() const;

    // Per-Show values, for tests and the dump.
    int money() const { return _money; }
    int gold() const { return _gold; }
    float currentMultiplier() const { return _currentMultiplier; }
    bool isNewItemUnlocked() const { return _isNewItemUnlocked; }
    bool claimed() const { return _claimed; }
    const LevelEndMoney& levelEndMoneyData() const { return _levelEndMoneyData; }

    // Scene set-up.
    struct Parts {
        LevelEndMiniGameManager* miniGame = nullptr;
        VeskRewardedButton* rewardedButton = nullptr;
        engine::Text* multiplierText = nullptr;
        engine::Button* loseItButton = nullptr;
        engine::Text* vehicleProgressText = nullptr;
        engine::Image* vehicleShadowImage = nullptr;
        engine::Image* vehicleImage = nullptr;
        engine::Text* moneyText = nullptr;
        engine::Text* goldText = nullptr;
        engine::GameObject* unlockObjectParent = nullptr;
        engine::CanvasGroup* container = nullptr;
    };
    void SetParts(const Parts& parts);
    engine::Text* vehicleProgressText() const { return m_vehicleProgressText.get(); }
    engine::Text* moneyText() const { return m_moneyText.get(); }
    engine::Text* goldText() const { return m_goldText.get(); }
    engine::Text* multiplierText() const { return m_multiplierText.get(); }
    engine::Image* vehicleImage() const { return m_vehicleImage.get(); }
    engine::GameObject* unlockObjectParent() const { return m_unlockObjectParent.get(); }
    engine::Button* loseItButton() const { return m_loseItButton.get(); }
    VeskRewardedButton* rewardedButton() const { return m_rewardedButton.get(); }
    LevelEndMiniGameManager* levelEndMiniGame() const { return m_levelEndMiniGame.get(); }

private:
    void ApplyContainer();
    void OnMultiplier(float multiplier);
    void ShowUnlockProgress();
    void StopMiniGame();
    // Where a claim's fly-in starts.
    const engine::Component* PressedButton(bool isRewarded) const;
    engine::Routine ActivatePlainButton(float delay);
    // False when this Show has paid already.
    bool TakeClaim();

    engine::Ref<LevelEndMiniGameManager> m_levelEndMiniGame;
    engine::Ref<VeskRewardedButton> m_rewardedButton;
    engine::Ref<engine::Text> m_multiplierText;
    engine::Ref<engine::Button> m_loseItButton;
    engine::Ref<engine::Text> m_vehicleProgressText;
    engine::Ref<engine::Image> m_vehicleShadowImage;
    engine::Ref<engine::Image> m_vehicleImage;
    engine::Ref<engine::Text> m_moneyText;
    engine::Ref<engine::Text> m_goldText;
    engine::Ref<engine::GameObject> m_unlockObjectParent;
    engine::Ref<engine::CanvasGroup> m_container;
    LevelEndMoney _levelEndMoneyData;
    std::optional<LevelEndProgressionData> _levelEndProgressionData;
    bool _isNewItemUnlocked = false;

    int _money = 0;
    int _gold = 0;
    ScreenCallback _onAction;
    // Shared with the rewarded button, which hands it to the ad's result event.
    std::shared_ptr<Params> _params;
    float _currentMultiplier = 2.f;
    bool _claimed = false;
    engine::RoutineHandle _plainButtonDelay{};

    inline static bool _containerOpen = true;
    inline static engine::Ref<SuccessCanvasController> _live;
};
