#pragma once
// Records of the level-design tools (simulated levels, hooks and objects, booster tables).
// Nothing in the running game reads them.
#include <optional>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "level_play/level_data.h"
#include "merge_board/harpoon_serializable.h"

struct SimulationLevelData {
    int levelId = 0, tryCount = 0, hookCount = 0, maxHookLevel = 0;
    std::string hookLevels, hookLevels2;  // hook levels joined by ","
    int levelEarnedMoney = 0;

    void SetHookLevel(const std::vector<int>& levels);
    // An absent list leaves the text as it is.
    void SetHookLevel2(const std::optional<std::vector<int>>& levels);
};

struct GridUnlockedData {
    int targetLevel = 0, gridCount = 0;
};

struct SimulationObjectConfig : ObjectConfig {
    float maxPower = 0, health = 0;
    int income = 0;

    void Reset() { health = maxPower; }
    // True once the health is 0 or less.
    bool Hit(float power) {
        health -= power;
        return health <= 0;
    }
};

struct HarpoonSimulationSerializable : HarpoonSerializable {
    int currentHitCount = 0;
    float currentPower = 0;

    // Hits remain and the hook stands in array column 2.
    bool CanHit() const { return currentHitCount > 0 && GridX == 2; }
    void Reset() { currentHitCount = HitCount; }
    // Lowers the object's health by this hook's power; true once it is 0 or less.
    bool Hit(SimulationObjectConfig& object) const { return object.Hit(currentPower); }
};

struct WeightDataInt {
    float weight = 0;  // not negative
    int value = 0;
};

struct BoosterDataSo {
    ::ObjectType boosterType = ::ObjectType::CarBase_1x1;
    int unlockLevel = 0;
    std::vector<WeightDataInt> weightDataList;
    glm::vec2 boosterMinMaxPosition{0.1f, 0.9f};

    // The value of an entry drawn with probability in proportion to its weight; 0 for none.
    int GetCount() const;
    bool IsUnlocked(int level) const { return level >= unlockLevel; }
    // Uniform between the two position bounds.
    float GetRandomRange() const;
};

struct BoostersSo {
    std::vector<BoosterDataSo> boosters;
    const BoosterDataSo* GetBoosterData(::ObjectType type) const;
};
