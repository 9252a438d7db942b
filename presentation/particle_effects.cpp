/*
 * One table drives both halves: each row becomes a registered template, and a pool entry that
 * refers to that template by name. BuildPool registers the templates first, since the pool
 * instantiates them as soon as it wakes.
 */
#include "presentation/particle_effects.h"

#include <string>

#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/world.h"
#include "presentation/particle_controller.h"
#include "presentation/particle_pool_manager.h"

namespace {

// One row of the table: burst is the number of particles emitted at once, and warmUp the number of
// copies made when the pool wakes.
struct Effect {
    const char* key;
    glm::vec4 colour;
    int burst;
    float size;
    float lifetime;
    int warmUp;
};

// Short one-shot bursts; sizes grow with the damage they show.
const Effect kEffects[] = {
    {"Explosion", {1.f, 0.55f, 0.1f, 1.f}, 28, 1.4f, 0.7f, 3},
    {"Spark", {1.f, 0.9f, 0.3f, 1.f}, 16, 0.6f, 0.4f, 3},
    {"CarHitParticle0", {0.9f, 0.9f, 0.85f, 1.f}, 8, 0.5f, 0.5f, 2},
    {"CarHitParticle1", {0.85f, 0.8f, 0.7f, 1.f}, 11, 0.7f, 0.5f, 2},
    {"CarHitParticle2", {0.6f, 0.55f, 0.5f, 1.f}, 14, 0.9f, 0.6f, 2},
    {"CarHitParticle3", {0.35f, 0.33f, 0.3f, 1.f}, 18, 1.1f, 0.6f, 2},
    {"SpawnParticle", {0.7f, 1.f, 0.75f, 1.f}, 18, 0.9f, 0.6f, 2},
};

// Used for both the registration and the pool entry; the two names must match or the pool cannot
// make copies.
std::string TemplateName(const Effect& e) { return std::string("Effect_") + e.key; }

engine::GameObject* BuildEffect(engine::World& world, engine::Transform* parent, const Effect& e) {
    engine::GameObject* go = world.CreateGameObject(e.key, parent);
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->main.playOnAwake = false;
    // The effect has to end by itself: the pool hands a copy out again only when it is no longer
    // playing, and a looping one would stay busy.
    system->main.loop = false;
    system->main.duration = e.lifetime;
    system->main.startLifetime = e.lifetime;
    system->main.startColor = e.colour;
    system->main.startSize = e.size;
    // No steady emission; the single burst at time 0 is the whole effect.
    system->emission.rateOverTime = 0.f;
    system->emission.bursts = {{0.f, e.burst}};
    auto* controller = go->AddComponent<ParticleController>();
    controller->Key = e.key;
    controller->SetParticleSystem(system);
    return go;
}

}  // namespace

void ParticleEffects::RegisterTemplates() {
    for (const Effect& e : kEffects)
        engine::Templates::Register(TemplateName(e), [e](engine::World& world, engine::Transform* parent) {
            return BuildEffect(world, parent, e);
        });
}

ParticlePoolManager* ParticleEffects::BuildPool(engine::World& world) {
    RegisterTemplates();
    engine::GameObject* go = world.CreateGameObject("ParticlePoolManager");
    // Filled before it wakes: the warm-up runs then.
    go->SetActive(false);
    auto* pool = go->AddComponent<ParticlePoolManager>();
    for (const Effect& e : kEffects) {
        ParticleSerializable entry;
        entry.Template = TemplateName(e);
        entry.Key = e.key;
        entry.WarmUp = e.warmUp;
        pool->particleSerializables.push_back(std::move(entry));
    }
    // Waking the pool here makes the warm-up copies, 3 + 3 + 5 x 2 = 16 with the present table.
    go->SetActive(true);
    return pool;
}
