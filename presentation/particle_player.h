#pragma once
// Plays a pooled effect by key where it stands, or at a given point.
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"

class ParticleController;

class ParticlePlayer : public engine::Component {
public:
    std::string Key;

    ParticleController* PlayParticle();
    ParticleController* PlayParticle(const glm::vec3& position);

private:
    ParticleController* Play(const glm::vec3& position);
};
