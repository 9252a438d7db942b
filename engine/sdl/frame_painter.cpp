#include "engine/sdl/frame_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera.h"
#include "engine/screen.h"
#include "engine/sdl/ui_painter.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {

// The rows of an image whose every pixel centre an opaque rectangle of shapes covers, when
// it reaches across the image's whole width; empty for any other shape. The margin keeps
// clear of the corners' snapping to 1/256 pixel.
glm::ivec2 CoveredRows(const DrawCommand& c, const ScreenMapping& mapping, int width) {
    constexpr float kMargin = 1.f / 64.f;
    if (c.kind != DrawCommand::Kind::Shape || c.shape.size() != 4) return {0, 0};
    glm::vec2 corners[4];
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec4& colour = c.shape[i].color;
        const bool finite = std::isfinite(colour.r + colour.g + colour.b + colour.a);
        if (!finite || !(colour.a >= 1.f)) return {0, 0};
        corners[i] = mapping.ScreenToWindow(c.shape[i].position);
    }
    glm::vec2 lo = corners[0], hi = corners[0];
    for (glm::vec2 p : corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // A rectangle: its corners are the box's four, each once.
    int seen = 0;
    for (glm::vec2 p : corners) {
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return {0, 0};
        seen |= 1 << ((p.x == hi.x ? 1 : 0) + (p.y == hi.y ? 2 : 0));
    }
    if (seen != 15 || !(lo.x < 0.5f - kMargin) || !(hi.x > static_cast<float>(width) - 0.5f + kMargin)) return {0, 0};
    const float first = std::ceil(lo.y + kMargin - 0.5f), last = std::floor(hi.y - kMargin - 0.5f);
    if (!(first <= last) || first > 1e8f || last < -1e8f) return {0, 0};
    return {static_cast<int>(std::max(first, -1.f)), static_cast<int>(std::min(last, 1e8f)) + 1};
}

}  // namespace

glm::ivec2 FramePainter::UncoveredRows(const DrawList& list, const ScreenMapping& mapping, glm::ivec2 size) {
    // Bars from the top and from the bottom, taken while they join up.
    int from = 0, to = size.y;
    for (bool grew = true; grew && from < to;) {
        grew = false;
        for (const DrawCommand& c : list) {
            const glm::ivec2 rows = CoveredRows(c, mapping, size.x);
            if (rows.x >= rows.y) continue;
            if (rows.x <= from && rows.y > from) from = rows.y, grew = true;
            if (rows.y >= to && rows.x < to) to = rows.x, grew = true;
        }
    }
    return {from, std::max(from, to)};
}

FramePainter::FramePainter(std::string fontDir) : text_(std::move(fontDir)) {}

FramePainter::~FramePainter() {
    if (frame_) SDL_FreeSurface(frame_);
}

bool FramePainter::BgraSuits(uint32_t format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

uint32_t FramePainter::Format() const { return bgra() ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32; }

void FramePainter::Paint(const World& world, glm::ivec2 size, bool bgra) {
    size = glm::max(size, glm::ivec2(1));
    if (size.x != scene_.width() || size.y != scene_.height() || bgra != scene_.bgra())
        scene_.Resize(size.x, size.y, bgra);
    // Screen points onto the image, which is the shown screen and nothing else.
    const ScreenMapping mapping(size, {Screen::width(), Screen::height()});
    ui_.Clear();
    UiPainter::Paint(world, ui_);
    // The scene under a bar that a screen paints over opaquely would not be seen.
    const glm::ivec2 rows = UncoveredRows(ui_, mapping, size);
    scene_.Render(world, Camera::main(), rows.x, rows.y);
    const RasterTarget target = scene_.target();

    // Labels sit on their objects, over the scene and under the screens.
    DrawCommand& c = label_;
    c.kind = DrawCommand::Kind::Text;
    for (const auto& label : scene_.labels()) {
        glm::vec2 at = mapping.WindowToScreen(label.pixel);
        c.rect = {at.x, at.y, 0.f, 0.f};
        c.text.assign(label.text);
        c.size = label.height / mapping.scale();
        c.wrap = false;
        text_.Draw(c, mapping, target, true);
    }

    PaintShapes(ui_, mapping, target);
    text_.EndFrame();
}

void FramePainter::PaintShapes(const DrawList& list, const ScreenMapping& mapping, const RasterTarget& target) {
    for (const DrawCommand& c : list) {
        if (c.kind == DrawCommand::Kind::Text) {
            text_.Draw(c, mapping, target);
            continue;
        }
        auto corner = [&](const DrawVertex& v) { return ShadedPoint{mapping.ScreenToWindow(v.position), v.color}; };
        const ShadedPoint first = corner(c.shape[0]);
        for (size_t i = 1; i + 1 < c.shape.size(); ++i)
            BlendTriangle(target, first, corner(c.shape[i]), corner(c.shape[i + 1]));
    }
}

bool FramePainter::CopyTo(SDL_Surface* surface, glm::ivec2 origin) {
    if (!surface) return false;
    const int w = width(), h = height();
    if (!frame_ || frame_->w != w || frame_->h != h || frame_->format->format != Format()) {
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels().data()), w, h, 32, w * 4, Format());
        if (!frame_) return false;
        SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    frame_->pixels = const_cast<uint8_t*>(pixels().data());
    // The bars: whatever of the surface the frame leaves.
    const Uint32 bar = SDL_MapRGB(surface->format, kBarColor.r, kBarColor.g, kBarColor.b);
    const int right = origin.x + w, bottom = origin.y + h;
    const SDL_Rect bars[4] = {{0, 0, surface->w, origin.y},
                              {0, bottom, surface->w, surface->h - bottom},
                              {0, origin.y, origin.x, h},
                              {right, origin.y, surface->w - right, h}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, bar);
    SDL_Rect at{origin.x, origin.y, w, h};
    const bool inside = origin.x >= 0 && origin.y >= 0 && right <= surface->w && bottom <= surface->h;
    if (!bgra() || !BgraSuits(surface->format->format) || !inside)
        return SDL_BlitSurface(frame_, nullptr, surface, &at) == 0;
    // Our alpha is always opaque, so the frame is already in the surface's own format: rows
    // are copied as they are (SDL would convert them one pixel at a time).
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    auto* to = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(origin.y) * static_cast<size_t>(surface->pitch) +
               static_cast<size_t>(origin.x) * 4;
    for (int y = 0; y < h; ++y, to += surface->pitch) std::memcpy(to, &pixels()[static_cast<size_t>(y) * rowBytes], rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine::sdl
