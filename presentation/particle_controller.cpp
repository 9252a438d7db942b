/*
 * Passes calls on to the particle system; without one, Play and ChangeColor do nothing and
 * IsPlaying is false.
 */
#include "presentation/particle_controller.h"

bool ParticleController::IsPlaying() const {
    const engine::ParticleSystem* system = m_particleSystem.get();
    return system && system->isPlaying();
}

void ParticleController::Play() {
    if (auto* system = m_particleSystem.get()) system->Play(true);
}

void ParticleController::ChangeColor(const glm::vec4& color) {
    if (auto* system = m_particleSystem.get()) system->main.startColor = color;
}
