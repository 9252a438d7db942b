#pragma once
// The kind an object gets when its template carries none: every hit lowers its power with
// no floor (only an exact 0 breaks it), and it is a level end when its type is LevelEnd.
#include "level_play/objects/level_object_handler_base.h"

class DebugLevelObjectHandler : public LevelObjectHandlerBase {
public:
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override {
        return currentValue - static_cast<float>(decreaseValue);
    }
    bool IsLevelEnd() override;
    bool IsPullable() override { return true; }
};
