#pragma once
// A helicopter in the lane: set off, it sends its mini copters to randomly chosen objects
// up to 15 units beyond it; each copter blows its target up on arrival.
#include <vector>

#include "engine/object.h"
#include "level_play/objects/level_object_handler_base.h"
#include "level_play/objects/object_type.h"

namespace engine {
class GameObject;
}
class MiniCopterController;

class HelicopterLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Never chosen by helicopters and disco balls: goals, rewards, walls, ice and the tank.
    static const std::vector<ObjectType>& IgnoredTypes();
    static bool IsIgnored(ObjectType type);
    // How far beyond it a helicopter reaches (exclusive).
    static constexpr float Reach = 15.f;

    // Template set-up.
    void SetModel(engine::GameObject* model);
    void SetMiniCopters(const std::vector<MiniCopterController*>& copters);

    bool IsObjectDecreaseHit() override { return false; }
    void OnPowerZero() override;
    void OnReset() override;

    // The objects a helicopter there would choose from, in lane order.
    std::vector<LevelObject*> Candidates() const;
    const std::vector<engine::Ref<MiniCopterController>>& miniCopters() const { return m_miniCopterControllers; }
    bool isActivated() const { return _isActivated; }

private:
    engine::Ref<engine::GameObject> m_miniCopterModel;
    std::vector<engine::Ref<MiniCopterController>> m_miniCopterControllers;
    bool _isActivated = false;
};
