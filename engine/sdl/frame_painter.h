#pragma once
// Paints one frame of the world into an RGBA image the size of the shown screen: the scene
// through the main camera, the labels of scene objects, then the screens, all in software.
// The window copies the image out (into its surface, or a texture of its renderer) with
// bars around it where the window's shape differs from the screen's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/scene_rasterizer.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/text_renderer.h"

struct SDL_Surface;

namespace engine {
class World;
}

namespace engine::sdl {

class FramePainter {
public:
    static constexpr glm::u8vec4 kBarColor{18, 22, 32, 255};

    explicit FramePainter(std::string fontDir);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // size: the shown screen in pixels (the engine screen scaled to fit the output); bgra
    // paints in blue, green, red, alpha byte order.
    void Paint(const World& world, glm::ivec2 size, bool bgra = false);
    // Whether frames for a surface of this SDL pixel format are best painted in BGRA order
    // (so they are copied, not converted).
    static bool BgraSuits(uint32_t format);
    int width() const { return scene_.width(); }
    int height() const { return scene_.height(); }
    // RGBA (or BGRA), top row first, width * 4 bytes a row.
    const std::vector<uint8_t>& pixels() const { return scene_.pixels(); }
    bool bgra() const { return scene_.bgra(); }
    // The frame into surface with its top-left corner at origin, the rest in the bars' colour.
    bool CopyTo(SDL_Surface* surface, glm::ivec2 origin);

    // The rows [x, y) of an image of this size that no opaque bar of the list, from its top
    // or its bottom across its whole width, paints over.
    static glm::ivec2 UncoveredRows(const DrawList& list, const ScreenMapping& mapping, glm::ivec2 size);

private:
    void PaintShapes(const DrawList& list, const ScreenMapping& mapping, const RasterTarget& target);
    // The frame's SDL pixel format.
    uint32_t Format() const;

    TextRenderer text_;
    SceneRasterizer scene_;
    DrawList ui_;
    DrawCommand label_;  // kept, so a label's text reuses its storage
    SDL_Surface* frame_ = nullptr;  // the pixels seen as a surface, for copies out
};

}  // namespace engine::sdl
