#pragma once
// One of the small copters a helicopter sends out: flies a curved path to its target and
// blows it up on arrival. Hidden at rest.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"

class LevelObject;

class MiniCopterController : public engine::Component {
public:
    float m_propSpeed = 100.f;  // degrees per second

    void SetProp(engine::Transform* prop);
    void FlyTo(LevelObject* explodableObject);
    void SetActive(bool active);
    void OnReset();
    void OnDestroy() override;

    // Seconds a flight over that distance takes.
    static float FlightDuration(float distance) { return distance / 120.f + 0.5f; }
    LevelObject* target() const { return _levelObject.get(); }
    bool isFlying() const { return _tween.IsActive(); }

private:
    engine::Ref<engine::GameObject> m_prop;
    engine::Ref<LevelObject> _levelObject;
    engine::TweenRef _tween;
};
