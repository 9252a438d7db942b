#pragma once
// One effect template or pooled copy: its particle system and the pool key it is kept under.
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/particle_system.h"

class ParticleController : public engine::Component {
public:
    std::string Key;

    engine::ParticleSystem* GetParticleSystem() const { return m_particleSystem.get(); }
    void SetParticleSystem(engine::ParticleSystem* system) { m_particleSystem = system; }
    bool IsPlaying() const;
    // Starts the effect, its child systems included.
    void Play();
    void ChangeColor(const glm::vec4& color);

private:
    engine::Ref<engine::ParticleSystem> m_particleSystem;
};
