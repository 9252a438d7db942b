#pragma once
// Paints one frame of the world into an SDL renderer: the scene through the main camera,
// the labels of scene objects, then the screens.
#include <memory>
#include <string>

#include "engine/sdl/draw_list.h"
#include "engine/sdl/scene_rasterizer.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/text_renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class World;
}

namespace engine::sdl {

class FramePainter {
public:
    FramePainter(SDL_Renderer* renderer, std::string fontDir);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // mapping: engine screen points to the renderer's output pixels.
    void Paint(const World& world, const ScreenMapping& mapping);

private:
    void PaintShapes(const DrawList& list, const ScreenMapping& mapping);

    SDL_Renderer* renderer_;
    TextRenderer text_;
    SceneRasterizer scene_;
    SDL_Texture* sceneTexture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    DrawList ui_;
};

}  // namespace engine::sdl
