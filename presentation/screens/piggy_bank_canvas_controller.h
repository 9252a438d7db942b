#pragma once
// The piggy bank: from PIGGY_BANK_TARGET_LEVEL on (level number 10 by default) it collects the
// level-end chests and crates that found the board full; once it holds
// PIGGY_BANK_TARGET_CHEST_COUNT chests (20) a rewarded ad turns them into a level-5 chest on
// the board. The count lives in preference "PiggyBank" and is saved the moment a chest is
// earned; the chest's fly-in only shows it arriving. A target of 0 or less is no target: the
// chests are counted, the bank never becomes ready and shows empty.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_controller.h"

class PiggyBankCanvasController : public CanvasController {
public:
    static constexpr const char* PiggyBankPref = "PiggyBank";
    static constexpr float FillDuration = 0.3f;
    static constexpr int PrizeChestLevel = 5;

    void Awake() override;
    // Shows only from the target level on.
    void Show(ScreenCallback onComplete = nullptr) override;

    static int GetPref();
    // A target of 0 or less never makes the bank ready.
    static bool IsReady(int count, int target) { return target > 0 && count >= target; }
    // What the fill mask covers: the empty part, 1 - count / target, never below 0.
    static float MaskFill(int count, int target);

    void UpdateUi();
    void UpdateButton();
    void OnUpdateChest();
    // A chest (or amount of them) for the bank from pos in the world.
    void AddChest(glm::vec3 pos, int amount);
    // "piggy_bank_filled" for the level just ended; the level's count starts again at 0.
    void SendCollectedAmountEvent(bool isWin);
    void ResetPref();
    void OnSuccess();

    // The hidden screen with "PiggyBankButton" (the bank, its fill "PiggyBankFill", the ad
    // badge "PiggyBankAdBadge" and the label "PiggyBankReady"), under root.
    static PiggyBankCanvasController* Create(engine::World& world, engine::Transform& root);

    int targetChestCount() const { return _targetChestCount; }
    int targetLevel() const { return _targetLevel; }
    int collectedCount() const { return _collectedCount; }
    VeskRewardedButton* button() const { return m_button.get(); }
    engine::Image* fillMask() const { return m_fillMask.get(); }
    engine::Image* readyText() const { return m_readyText.get(); }
    engine::Image* adBadge() const { return m_rwImage.get(); }

    engine::Ref<VeskRewardedButton> m_button;
    engine::Ref<engine::Image> m_fillMask;
    engine::Ref<engine::Image> m_rwImage;
    engine::Ref<engine::Image> m_readyText;
    engine::Ref<engine::GameObject> m_shineEffect;
    engine::Ref<engine::GameObject> m_shineTarget;

protected:
    void Start() override;

private:
    glm::vec3 _shineStartPosition{0.f};
    int _targetChestCount = 20;
    engine::TweenRef _fillTween;
    int _targetLevel = 10;
    int _collectedCount = 0;
};
