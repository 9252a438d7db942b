#pragma once
// One goal icon of the top bar: a chest picture with a tick mark shown once it is collected.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"

class LevelObjectiveComponent : public engine::Component {
public:
    // The tick shows when isCheck, with a small scale punch (1.2 and back in 0.5 s).
    void Initialize(bool isCheck);
    bool isChecked() const;

    // Scene set-up.
    void SetCheckIcon(engine::GameObject* checkIcon) { m_checkIcon = checkIcon; }

private:
    engine::Ref<engine::GameObject> m_checkIcon;
    engine::TweenRef _punch;
};
