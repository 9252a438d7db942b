#include "engine/sdl/frame_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/sdl/ui_painter.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {

SDL_Color ToSdl(glm::vec4 c) {
    c = glm::clamp(c, 0.f, 1.f) * 255.f;
    return {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), static_cast<Uint8>(c.a)};
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), text_(renderer, std::move(fontDir)) {}

FramePainter::~FramePainter() {
    if (sceneTexture_) SDL_DestroyTexture(sceneTexture_);
}

void FramePainter::Paint(const World& world, const ScreenMapping& mapping) {
    SDL_SetRenderDrawColor(renderer_, 18, 22, 32, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    glm::vec2 origin = mapping.viewportOrigin();
    glm::vec2 size = mapping.viewportSize();
    int w = std::max(static_cast<int>(std::lround(size.x)), 1);
    int h = std::max(static_cast<int>(std::lround(size.y)), 1);
    if (w != scene_.width() || h != scene_.height()) scene_.Resize(w, h);
    scene_.Render(world, Camera::main());

    if (!sceneTexture_ || textureW_ != w || textureH_ != h) {
        if (sceneTexture_) SDL_DestroyTexture(sceneTexture_);
        sceneTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        // The scene is opaque: copied, not blended.
        if (sceneTexture_) SDL_SetTextureBlendMode(sceneTexture_, SDL_BLENDMODE_NONE);
        textureW_ = w;
        textureH_ = h;
    }
    if (sceneTexture_) {
        SDL_UpdateTexture(sceneTexture_, nullptr, scene_.pixels().data(), w * 4);
        SDL_Rect dst{static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)), w, h};
        SDL_RenderCopy(renderer_, sceneTexture_, nullptr, &dst);
    }

    // Labels sit on their objects, over the scene and under the screens.
    for (const auto& label : scene_.labels()) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        glm::vec2 at = mapping.WindowToScreen(origin + label.pixel);
        c.rect = {at.x, at.y, 0.f, 0.f};
        c.text = label.text;
        c.size = label.height / mapping.scale();
        c.wrap = false;
        text_.Draw(c, mapping, true);
    }

    ui_.commands.clear();
    UiPainter::Paint(world, ui_);
    PaintShapes(ui_, mapping);
    text_.EndFrame();
}

void FramePainter::PaintShapes(const DrawList& list, const ScreenMapping& mapping) {
    std::vector<SDL_Vertex> tris;
    auto flush = [&] {
        if (!tris.empty()) SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
        tris.clear();
    };
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::Text) {
            flush();
            text_.Draw(c, mapping);
            continue;
        }
        auto vertex = [&](const DrawVertex& v) {
            glm::vec2 p = mapping.ScreenToWindow(v.position);
            return SDL_Vertex{{p.x, p.y}, ToSdl(v.color), {0.f, 0.f}};
        };
        for (size_t i = 1; i + 1 < c.shape.size(); ++i) {
            tris.push_back(vertex(c.shape[0]));
            tris.push_back(vertex(c.shape[i]));
            tris.push_back(vertex(c.shape[i + 1]));
        }
    }
    flush();
}

}  // namespace engine::sdl
