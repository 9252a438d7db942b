#pragma once
// Sprites by id. The game names its images by id; the window draws each one as a shaded
// shape of the recorded size and tint.
#include <optional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {

struct Sprite {
    std::string id;
    std::optional<glm::vec4> tint;  // RGBA 0..1
    glm::vec2 size{0.f};            // pixels
};

class Sprites {
public:
    // Registering an id again replaces the record in place; pointers from Find stay valid.
    static void Register(const std::string& id, Sprite sprite);
    static const Sprite* Find(const std::string& id);
};

}  // namespace engine
