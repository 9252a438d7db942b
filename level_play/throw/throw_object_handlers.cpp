/*
 * Swaps the handler factories of the level end, five crate types and five cash types. Each factory
 * gets the object's root and type, builds a handler, gives it the child part it works with, found
 * by name, and passes ownership back through the interface pointer. Registering and unregistering
 * walk the same two arrays, so a type added to an array is covered by both calls.
 */
#include "level_play/throw/throw_object_handlers.h"

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "level_play/objects/cash_level_object_handler.h"
#include "level_play/objects/crate_level_object_handler.h"
#include "level_play/objects/level_end_object_handler.h"
#include "level_play/objects/level_object_templates.h"

namespace {

engine::Transform* Part(engine::GameObject& root, const char* name) { return root.transform().Find(name); }

template <class T>
T* PartComponent(engine::GameObject& root, const char* name) {
    engine::Transform* t = Part(root, name);
    // A root without the named child gives null here instead of a call through a null transform,
    // so the setters below can receive null.
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

namespace {

const ObjectType kCrates[] = {ObjectType::prfb_chest_level_01, ObjectType::prfb_chest_level_02,
                              ObjectType::prfb_chest_level_03, ObjectType::prfb_chest_level_04,
                              ObjectType::prfb_chest_level_05};
const ObjectType kCash[] = {ObjectType::prfb_money_level_01, ObjectType::prfb_money_level_02,
                            ObjectType::prfb_money_level_03, ObjectType::prfb_money_level_04,
                            ObjectType::prfb_money_level_05};

}  // namespace

void UnregisterThrowObjectHandlers() {
    SetLevelObjectHandlerFactory(ObjectType::LevelEnd, {});
    for (ObjectType t : kCrates) SetLevelObjectHandlerFactory(t, {});
    for (ObjectType t : kCash) SetLevelObjectHandlerFactory(t, {});
}

void RegisterThrowObjectHandlers() {
    namespace parts = level_object_parts;
    SetLevelObjectHandlerFactory(ObjectType::LevelEnd, [](engine::GameObject& root, ObjectType) {
        auto handler = std::make_unique<LevelEndObjectHandler>();
        handler->SetParticleSystem(PartComponent<engine::ParticleSystem>(root, parts::ChestParticle));
        return std::unique_ptr<ILevelObjectHandler>(std::move(handler));
    });
    for (ObjectType crate : kCrates) {
        // The lambda captures nothing: the type comes in as an argument at creation, so the same
        // code serves the whole array.
        SetLevelObjectHandlerFactory(crate, [](engine::GameObject& root, ObjectType type) {
            auto handler = std::make_unique<CrateLevelObjectHandler>();
            // Levels start at 1 for the handler: a reward level of 0 becomes 1, while 3 stays 3.
            handler->SetLevel(std::max(1, LevelObjectRewardLevel(type)));
            handler->SetChestTopPart(Part(root, parts::Lid));
            return std::unique_ptr<ILevelObjectHandler>(std::move(handler));
        });
    }
    for (ObjectType cash : kCash) {
        SetLevelObjectHandlerFactory(cash, [](engine::GameObject& root, ObjectType type) {
            auto handler = std::make_unique<CashLevelObjectHandler>();
            handler->SetLevel(std::max(1, LevelObjectRewardLevel(type)));
            handler->SetHitParticle(PartComponent<engine::ParticleSystem>(root, parts::HitParticle));
            return std::unique_ptr<ILevelObjectHandler>(std::move(handler));
        });
    }
}
