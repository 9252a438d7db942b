#pragma once
// The ice block: it holds a prize, a level object of another kind made inside it at layout.
// Its power follows the prize (a hook-tip prize: ICE_HIT_CONSTANT × that hook's power; a
// chest: the best hook's power ÷ ICE_CHEST_DENOMINATOR outside challenges), cracks grow as
// it loses power, and at zero power it shatters and sets the prize free at zero power, so
// the prize's own kind reacts. A block that held a chest or money stays gone on a retry.
//
// Data text: power;type;tipLevel ("10;58;1"), tip level optional (1); unreadable text gives
// a horizontal firework in a block of power 10.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"
#include "level_play/objects/object_type.h"

namespace engine {
class MeshRenderer;
class RectTransform;
class Transform;
}  // namespace engine
class RigidbodyResettable;

// On the block's object: a block put away (back to its pool, or hidden) takes its freed prize
// with it, so the prize does not stand in the next level's lanes.
class IceBlockWatcher : public engine::Component {
protected:
    void OnDisable() override;
};

class IceCubeLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float MaskScale = 1.5f;
    // Prize kinds that are not put back on a retry once the block has shattered.
    static constexpr std::array<ObjectType, 10> DontResetThisTypes{
        ObjectType::prfb_chest_level_01, ObjectType::prfb_chest_level_02, ObjectType::prfb_chest_level_03,
        ObjectType::prfb_chest_level_04, ObjectType::prfb_chest_level_05, ObjectType::prfb_money_level_01,
        ObjectType::prfb_money_level_02, ObjectType::prfb_money_level_03, ObjectType::prfb_money_level_04,
        ObjectType::prfb_money_level_05};

    struct Contents {
        float power = 10.f;
        ObjectType type = ObjectType::FireworkHorizontal;
        float tipLevel = 1.f;
    };
    // The Data text read; none when it cannot be read.
    static std::optional<Contents> ParseData(const std::string& data);
    static std::string FormatData(const Contents& contents);

    // Template set-up.
    void SetParts(engine::MeshRenderer* ice, engine::Transform* prizeParent, std::vector<RigidbodyResettable*> shards,
                  std::vector<engine::RectTransform*> masks);
    // Level editing: the prize and the block's power, without the rules.
    void SetTargetType(ObjectType type, int tipLevel, float power);

    void Initialize(LevelObject& levelObject) override;
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerUpdated(float power, LevelObjectAnimationType animationType) override;
    void OnPowerZero() override;
    void OnShredder(float, std::function<void()>) override {}
    void OnReset() override;
    void OnDestroy() override;
    std::optional<std::string> GetData() override;
    void LoadData(const std::string& data) override;

    // The block was put away: a prize set free from it goes too.
    void OnBlockPutAway();

    LevelObject* prize() const { return m_prizeObject.get(); }
    ObjectType targetType() const { return m_targetType; }
    float tipLevel() const { return m_tipLevel; }
    float startPower() const { return _startPower; }
    bool isShattered() const { return _cubeDestroyed; }
    // The side of the crack masks.
    float maskSide() const;

private:
    void ApplyPowerRules();
    void SpawnTarget();
    bool PrizeInPlace() const;
    void RemovePrize();
    void SetMasks(float side);
    bool IsPrizeKept() const;

    ObjectType m_targetType = ObjectType::FireworkHorizontal;
    float m_objectPower = 10.f;
    float m_tipLevel = 1.f;
    engine::Ref<engine::GameObject> m_objectParent;
    engine::Ref<engine::MeshRenderer> m_renderer;
    std::vector<engine::Ref<RigidbodyResettable>> m_objectParts;
    std::vector<engine::Ref<engine::RectTransform>> m_Masks;
    engine::Ref<LevelObject> m_prizeObject;
    engine::TweenRef _tween;
    std::vector<engine::TweenRef> _shardTweens;
    bool _cubeDestroyed = false;
    float _startPower = 0.f;
    int _prizeLayer = 0;
};
