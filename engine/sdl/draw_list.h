#pragma once
// What the window paints over the scene, in paint order, in engine screen points (origin
// bottom-left, y up): convex shapes with a colour per corner, and blocks of rich text.
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/rect_transform.h"
#include "engine/ui_text.h"

namespace engine::sdl {

struct DrawVertex {
    glm::vec2 position;
    glm::vec4 color;
};

struct DrawCommand {
    enum class Kind { Shape, Text };
    Kind kind = Kind::Shape;
    // Shape: a polygon every corner of which the first one sees (convex, or a wedge from
    // its first corner), painted as a fan from that corner.
    std::vector<DrawVertex> shape;
    // Text: laid out inside the rect at its size (screen points) and colour.
    Rect rect;
    std::string text;
    glm::vec4 color{1.f};
    float size = 36.f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // Text drawn without clipping or wrapping at the rect (scene labels).
    bool wrap = true;
};

struct DrawList {
    std::vector<DrawCommand> commands;

    void AddShape(std::vector<DrawVertex> corners) {
        if (corners.size() < 3) return;
        DrawCommand c;
        c.shape = std::move(corners);
        commands.push_back(std::move(c));
    }
    void AddText(const Rect& rect, std::string text, glm::vec4 color, float size, TextAlignment alignment,
                 bool wrap = true) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.rect = rect;
        c.text = std::move(text);
        c.color = color;
        c.size = size;
        c.alignment = alignment;
        c.wrap = wrap;
        commands.push_back(std::move(c));
    }
};

}  // namespace engine::sdl
