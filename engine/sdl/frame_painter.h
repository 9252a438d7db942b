#pragma once
// Paints one frame of the world into an RGBA image the size of the shown screen: the scene
// through the main camera, the labels of scene objects, then the screens, all in software.
// What is drawn is worked out once on the calling thread; then bands of rows are painted
// on a few kept threads at once, each pixel seeing the same fills in the same order.
// The window copies the image out (into its surface, or a texture of its renderer) with
// bars around it where the window's shape differs from the screen's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/paint_list.h"
#include "engine/sdl/painter_threads.h"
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

    // threads: how many paint a frame at once, the caller's included.
    explicit FramePainter(std::string fontDir, int threads = PainterThreads::DefaultThreads());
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
    int threads() const { return threads_.threads(); }
    // The frame into surface with its top-left corner at origin, the rest in the bars' colour.
    bool CopyTo(SDL_Surface* surface, glm::ivec2 origin);
    // Paint then CopyTo, in the order best for the surface's format; where the frame's rows
    // go into it as they are, each band copies its rows as soon as they are painted.
    bool PaintInto(const World& world, glm::ivec2 size, SDL_Surface* surface, glm::ivec2 origin);

    // The rows [x, y) of an image of this size that no opaque bar of the list, from its top
    // or its bottom across its whole width, paints over.
    static glm::ivec2 UncoveredRows(const DrawList& list, const ScreenMapping& mapping, glm::ivec2 size);

private:
    // The screens' shapes and texts into screenPaint_.
    void RecordScreens();
    // The jobs the threads run, band by band of bands_. Prepare's job 0 records the screens,
    // the others clear the scene's rows; PaintBand fills the scene's rows and paints the
    // labels and screens over them.
    static void PrepareBand(void* painter, int band);
    static void PaintBand(void* painter, int band);
    static void CopyBand(void* painter, int band);
    glm::ivec2 BandRows(int band) const;
    // The frame's SDL pixel format.
    uint32_t Format() const;
    static void FillBars(SDL_Surface* surface, glm::ivec2 origin, glm::ivec2 size);
    // Whether a frame of this size and order goes into surface row by row as it is.
    static bool RowsCopy(const SDL_Surface* surface, glm::ivec2 origin, glm::ivec2 size, bool bgra);

    TextRenderer text_;
    SceneRasterizer scene_;
    DrawList ui_;
    DrawCommand label_;  // kept, so a label's text reuses its storage
    ScreenMapping mapping_;
    PaintList labelPaint_, screenPaint_;  // over the scene, in this order
    glm::ivec2 sceneRows_{0, 0};  // the rows the scene is painted in
    int bands_ = 1;
    struct Copy {
        uint8_t* to = nullptr;
        int pitch = 0;
    } copy_;  // where CopyTo's bands go
    // The frame's place in a locked surface, for the bands' row copies.
    static Copy CopyAt(SDL_Surface* surface, glm::ivec2 origin);
    PainterThreads threads_;
    SDL_Surface* frame_ = nullptr;  // the pixels seen as a surface, for copies out
};

}  // namespace engine::sdl
