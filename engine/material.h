#pragma once
// Surface look of a renderer: main colour, optional texture (a sprite id) and named
// float/colour properties. Renderers share materials through shared_ptr.
#include <map>
#include <memory>
#include <optional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.f));
    static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color = glm::vec4(1.f));

    std::string name;
    glm::vec4 color{1.f};  // RGBA, 0..1
    std::optional<std::string> texture;

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 when the property was never set.
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, const glm::vec4& value) { colors_[property] = value; }
    // Transparent black when the property was never set.
    glm::vec4 GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, glm::vec4>& colors() const { return colors_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
};

}  // namespace engine
