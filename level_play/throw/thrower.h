#pragma once
// One per board column, at the column's start and facing along its lane: finds the level
// objects of the lane with one ray, nearest to the board first.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/physics.h"

class LevelObject;

class Thrower : public engine::Component {
public:
    static constexpr int HitCapacity = 1000;
    static constexpr float RayLength = 1000.f;

    Thrower();

    // The lane, nearest first, kept until the next throw; null (after a log line) when the
    // ray meets nothing.
    const std::vector<LevelObject*>* Throw();
    // Orders a lane nearest first: larger distance first, objects of equal distance in the
    // order they came (the ray's order). A strict weak ordering, so the sort is defined.
    static void SortLane(std::vector<LevelObject*>& lane);

    int GetObjectIndex(const std::string& name, float z) const;
    float GetIndexOffset() const;
    float GetStep() const;

private:
    std::vector<LevelObject*> _leveObjectList;
    std::vector<engine::RaycastHit> _hitList;
};
