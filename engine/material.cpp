/*
 * Builds materials and looks up named properties with find, so reading a missing name gives zeros
 * and does not add it.
 */
#include "engine/material.h"

namespace engine {

Material::Material(std::string n, const glm::vec4& c) : name(std::move(n)), color(c) {}

std::shared_ptr<Material> Material::Create(std::string n, const glm::vec4& c) {
    return std::make_shared<Material>(std::move(n), c);
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(0.f) : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // Floats and colours live in separate maps, so one name can be set in both.
    return floats_.count(property) > 0 || colors_.count(property) > 0;
}

}  // namespace engine
