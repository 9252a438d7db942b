#pragma once
// Turns the shown canvases into paint commands: canvases in their stacking order, every
// drawn graphic with the alpha of the fade groups above it; images as shaded shapes of their
// colour (sprites rounded and lit from above, plain ones flat) cut to their fill amount;
// buttons raised on a shadow, pressed down into it, greyed when they cannot be pressed;
// texts at their size and colour, rich text left for the text pass.
#include <vector>

#include "engine/sdl/draw_list.h"

namespace engine {
class Image;
class World;
}  // namespace engine

namespace engine::sdl {

class UiPainter {
public:
    static void Paint(const World& world, DrawList& out);

    // The part of rect a Filled image shows, as a fan polygon (screen points); empty for
    // nothing. Linear fills are a sub-rectangle; radial ones a wedge from the centre (360),
    // a side's midpoint (180) or a corner (90), clockwise from the origin.
    static std::vector<glm::vec2> FillShape(const Rect& rect, const Image& image);
};

}  // namespace engine::sdl
