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

// Cleared and filled again every frame: the commands of earlier frames stay behind the
// ones in use, so their corner lists and texts reuse their storage.
class DrawList {
public:
    void Clear() { used_ = 0; }
    size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }
    const DrawCommand* begin() const { return commands_.data(); }
    const DrawCommand* end() const { return commands_.data() + used_; }

    // Fewer than three corners is no shape.
    void AddShape(const std::vector<DrawVertex>& corners) {
        if (corners.size() < 3) return;
        DrawCommand& c = Next();
        c.kind = DrawCommand::Kind::Shape;
        c.shape.assign(corners.begin(), corners.end());
    }
    void AddText(const Rect& rect, const std::string& text, glm::vec4 color, float size, TextAlignment alignment,
                 bool wrap = true) {
        DrawCommand& c = Next();
        c.kind = DrawCommand::Kind::Text;
        c.shape.clear();
        c.rect = rect;
        c.text.assign(text);
        c.color = color;
        c.size = size;
        c.alignment = alignment;
        c.wrap = wrap;
    }

private:
    DrawCommand& Next() {
        if (used_ == commands_.size()) commands_.emplace_back();
        DrawCommand& c = commands_[used_++];
        c.rect = {};
        c.text.clear();
        c.color = glm::vec4(1.f);
        c.size = 36.f;
        c.alignment = TextAlignment::MiddleCenter;
        c.wrap = true;
        return c;
    }

    std::vector<DrawCommand> commands_;
    size_t used_ = 0;
};

}  // namespace engine::sdl
