/*
 * Fetches a copy from the scene's pool, moves it and starts it.
 */
#include "presentation/particle_player.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "presentation/particle_controller.h"
#include "presentation/particle_pool_manager.h"

ParticleController* ParticlePlayer::PlayParticle() { return Play(transform().position()); }

ParticleController* ParticlePlayer::PlayParticle(const glm::vec3& position) { return Play(position); }

ParticleController* ParticlePlayer::Play(const glm::vec3& position) {
    auto* pool = gameObject().world().FindFirstObjectOfType<ParticlePoolManager>();
    // Forced, so a busy key gets a new copy rather than cutting into a running effect. Null means
    // no pool, no entry for the key, or a template that failed.
    ParticleController* copy = pool ? pool->GetParticle(Key, true) : nullptr;
    if (!copy) return nullptr;
    copy->transform().SetPosition(position);
    copy->Play();
    return copy;
}
