#pragma once
// A vehicle with armour plates: each hit while armour is left takes one shield instead of
// power; the hit that takes the last one breaks the armour off.
#include <memory>
#include <vector>

#include "level_play/objects/basic_level_object_handler.h"

class ShieldBasicLevelObjectHandler : public BasicLevelObjectHandler {
public:
    // Template wiring: the armour renderer whose blend shape shows the armour left, and
    // the armour pieces shown for the shield count.
    void SetRenderers(engine::SkinnedMeshRenderer* armour, const std::vector<engine::SkinnedMeshRenderer*>& pieces);

    bool HasShield() override;
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerUpdated(float power, LevelObjectAnimationType animationType) override;
    void OnReset() override;
    // The number of armour pieces shown, as decimal text.
    std::optional<std::string> GetData() override;
    // The shield count; text that is no decimal integer counts as 1.
    void LoadData(const std::string& data) override;
    void InitBlendShapeController() override;

    // Shows the first count pieces, at most one fewer than there are.
    void ShowShields(int count);
    void HideShields();

    int initShieldCount() const { return _initShieldCount; }
    int leftShieldCount() const { return _leftShieldCount; }
    BlendShapeController* shieldBlendShapeController() const { return _shieldBlendShapeController.get(); }

    static int ParseShieldCount(const std::string& data);

private:
    engine::Ref<engine::SkinnedMeshRenderer> m_renderer;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> m_renderers;
    std::unique_ptr<BlendShapeController> _shieldBlendShapeController;
    int _initShieldCount = 0;
    int _leftShieldCount = 0;
};
