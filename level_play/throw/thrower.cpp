#include "level_play/throw/thrower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/transform.h"
#include "engine/type_verdicts.h"
#include "foundation/crash_log_helper.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/throw_config.h"
#include "level_play/throw/throw_manager.h"

Thrower::Thrower() : _hitList(HitCapacity) { _leveObjectList.reserve(64); }

namespace {

// GetComponentInParent<LevelObject>'s answer, each component's type verdict remembered: the
// objects above a hit carry many components that are none. (The world's registry would
// list every level object first, in the frame that throws.)
LevelObject* LevelObjectAbove(engine::Transform* t) {
    for (; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (engine::IsA<LevelObject>(c.get())) return static_cast<LevelObject*>(c.get());
    return nullptr;
}

}  // namespace

const std::vector<LevelObject*>* Thrower::Throw() {
    const engine::Ray ray(transform().position(), transform().forward());
    const int count = engine::Physics::RaycastNonAlloc(ray, _hitList.data(), HitCapacity, RayLength,
                                                       engine::Physics::kAllLayers);
    if (count <= 0) {
        CrashLogHelper::LogWhenNull(nullptr, "hitArray");
        return nullptr;
    }
    _leveObjectList.clear();
    for (int i = 0; i < count; ++i) {
        LevelObject* object = LevelObjectAbove(_hitList[static_cast<size_t>(i)].transform());
        // An object with several colliders is one entry of the lane.
        if (object && std::find(_leveObjectList.begin(), _leveObjectList.end(), object) == _leveObjectList.end())
            _leveObjectList.push_back(object);
    }
    SortLane(_leveObjectList);
    return &_leveObjectList;
}

namespace {

// A distance that is not a number sorts last, so the comparison stays a strict weak ordering.
float SortKey(const LevelObject* object) {
    const float d = object->GetDistance();
    return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d;
}

}  // namespace

void Thrower::SortLane(std::vector<LevelObject*>& lane) {
    // A lane holds a few objects: sorted in place, the same stable order without the
    // buffer std::stable_sort takes, each object's key read once.
    constexpr size_t kInPlace = 64;
    if (lane.size() > kInPlace) {
        auto farther = [](const LevelObject* a, const LevelObject* b) { return SortKey(a) > SortKey(b); };
        std::stable_sort(lane.begin(), lane.end(), farther);
        return;
    }
    float keys[kInPlace];
    for (size_t i = 0; i < lane.size(); ++i) keys[i] = SortKey(lane[i]);
    for (size_t i = 1; i < lane.size(); ++i) {
        LevelObject* object = lane[i];
        const float key = keys[i];
        size_t j = i;
        for (; j > 0 && key > keys[j - 1]; --j) {
            lane[j] = lane[j - 1];
            keys[j] = keys[j - 1];
        }
        lane[j] = object;
        keys[j] = key;
    }
}

int Thrower::GetObjectIndex(const std::string& /*name*/, float z) const {
    return static_cast<int>(std::fabs((GetIndexOffset() - z) / GetStep()));
}

float Thrower::GetIndexOffset() const {
    auto* manager = ThrowManager::Instance();
    return manager ? manager->GetThrowConfig().IndexOffset : ThrowConfig{}.IndexOffset;
}

float Thrower::GetStep() const {
    auto* manager = ThrowManager::Instance();
    return manager ? manager->GetThrowConfig().Step : ThrowConfig{}.Step;
}
