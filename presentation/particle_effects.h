#pragma once
// The game's pooled particle effects: one template per key ("Explosion", "Spark",
// "CarHitParticle0" to "CarHitParticle3", "SpawnParticle") and the scene's pool holding
// their warmed-up copies.
namespace engine {
class World;
}  // namespace engine
class ParticlePoolManager;

namespace ParticleEffects {
void RegisterTemplates();
// The pool object with one entry per key, awake.
ParticlePoolManager* BuildPool(engine::World& world);
}  // namespace ParticleEffects
