#pragma once
// Level-design helpers that ship in the scene but do nothing in play.
#include "engine/component.h"

// Removes its own object when it wakes.
class LevelCreator : public engine::Component {
protected:
    void Awake() override;
};

class LevelSimulation : public engine::Component {};
