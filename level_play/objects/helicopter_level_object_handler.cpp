/*
 * Sends mini copters at random objects further along the lane when the helicopter is set off.
 * OnPowerZero takes the list from Candidates, shuffles it and deals targets out to the copters in
 * turn. The _isActivated flag allows this once, until OnReset clears it, shows the model and
 * resets the copters.
 */
#include "level_play/objects/helicopter_level_object_handler.h"

#include <algorithm>

#include "engine/game_object.h"
#include "foundation/extensions/other_extensions.h"
#include "level_play/level_manager.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/mini_copter_controller.h"

const std::vector<ObjectType>& HelicopterLevelObjectHandler::IgnoredTypes() {
    using T = ObjectType;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<ObjectType> ignored{
        T::LevelEnd,            T::prfb_money_level_01, T::prfb_money_level_02, T::prfb_money_level_03,
        T::prfb_money_level_04, T::prfb_money_level_05, T::prfb_chest_level_01, T::prfb_chest_level_02,
        T::prfb_chest_level_03, T::prfb_chest_level_04, T::prfb_chest_level_05, T::prfb_unbreakable_wall,
        T::PuzzleWall,          T::PuzzleDoor,          T::IceCube,             T::LevelObject_1x5,
        T::IceHookReward,       T::Tank_4x2};
    return ignored;
}

bool HelicopterLevelObjectHandler::IsIgnored(ObjectType type) {
    const auto& ignored = IgnoredTypes();
    return std::find(ignored.begin(), ignored.end(), type) != ignored.end();
}

void HelicopterLevelObjectHandler::SetModel(engine::GameObject* model) { m_miniCopterModel = model; }

void HelicopterLevelObjectHandler::SetMiniCopters(const std::vector<MiniCopterController*>& copters) {
    m_miniCopterControllers.clear();
    for (auto* copter : copters) m_miniCopterControllers.emplace_back(copter);
}

// Returns an empty list when the handler has no object or there is no LevelManager. The order is
// that of GetLevelObjects.
std::vector<LevelObject*> HelicopterLevelObjectHandler::Candidates() const {
    std::vector<LevelObject*> candidates;
    LevelObject* self = _levelObject.get();
    auto* levels = LevelManager::Instance();
    if (!self || !levels) return candidates;
    const float z = self->transform().localPosition().z;
    for (LevelObject* object : levels->GetLevelObjects()) {
        if (IsIgnored(object->GetObjectType()) || object->IsDestroyed()) continue;
        const float at = object->transform().localPosition().z;
        // Further along the lane means a smaller local z. A helicopter at -20 accepts values
        // between -35 and -20, both ends excluded, which also rules out the helicopter itself.
        // Comparing local positions relies on the objects sharing one parent space.
        if (at < z && at > z - Reach) candidates.push_back(object);
    }
    return candidates;
}

void HelicopterLevelObjectHandler::OnPowerZero() {
    if (_isActivated) return;
    // Set before the search, so a helicopter that finds no target also counts as used and its
    // model stays hidden.
    _isActivated = true;
    if (auto* model = m_miniCopterModel.get()) model->SetActive(false);
    std::vector<LevelObject*> candidates = Candidates();
    OtherExtensions::Shuffle(candidates);
    OtherExtensions::Shuffle(candidates);
    // Nothing in reach: the copters stay home.
    if (candidates.empty()) return;
    for (size_t i = 0; i < m_miniCopterControllers.size(); ++i) {
        MiniCopterController* copter = m_miniCopterControllers[i].get();
        if (!copter) continue;
        copter->SetActive(true);
        // The index wraps round when copters outnumber targets: three copters and two candidates
        // get 0, 1, 0. The empty check above keeps the modulo from dividing by zero.
        copter->FlyTo(candidates[i % candidates.size()]);
    }
}

void HelicopterLevelObjectHandler::OnReset() {
    _isActivated = false;
    if (auto* model = m_miniCopterModel.get()) model->SetActive(true);
    for (auto& copter : m_miniCopterControllers)
        if (auto* c = copter.get()) c->OnReset();
}
