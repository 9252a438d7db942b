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

// Bands a thread takes in turn: the busy rows of the scene are shared out among them all.
constexpr int kBandsPerThread = 3;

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

FramePainter::FramePainter(std::string fontDir, int threads) : text_(std::move(fontDir)), threads_(threads) {
    bands_ = threads_.threads() * kBandsPerThread;
}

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
    mapping_ = ScreenMapping(size, {Screen::width(), Screen::height()});
    ui_.Clear();
    UiPainter::Paint(world, ui_);
    // The scene under a bar that a screen paints over opaquely would not be seen.
    sceneRows_ = UncoveredRows(ui_, mapping_, size);
    const Camera* camera = Camera::main();
    scene_.Prepare(camera);
    // While the scene is worked out here, the helpers clear it and lay out the screens.
    threads_.Start(bands_ + 1, &FramePainter::PrepareBand, this);
    scene_.Record(world, camera);
    threads_.Wait();

    // Labels sit on their objects, over the scene and under the screens.
    labelPaint_.Clear();
    DrawCommand& c = label_;
    c.kind = DrawCommand::Kind::Text;
    for (const auto& label : scene_.labels()) {
        glm::vec2 at = mapping_.WindowToScreen(label.pixel);
        c.rect = {at.x, at.y, 0.f, 0.f};
        c.text.assign(label.text);
        c.size = label.height / mapping_.scale();
        c.wrap = false;
        text_.Draw(c, mapping_, labelPaint_, true);
    }

    threads_.Run(bands_, &FramePainter::PaintBand, this);
    // The texts' runs were read by the bands until now.
    text_.EndFrame();
}

glm::ivec2 FramePainter::BandRows(int band) const {
    const int64_t h = height();
    return {static_cast<int>(h * band / bands_), static_cast<int>(h * (band + 1) / bands_)};
}

void FramePainter::PrepareBand(void* painter, int band) {
    auto& self = *static_cast<FramePainter*>(painter);
    if (band == 0) {
        self.RecordScreens();
        return;
    }
    const glm::ivec2 rows = self.BandRows(band - 1);
    self.scene_.ClearRows(std::max(rows.x, self.sceneRows_.x), std::min(rows.y, self.sceneRows_.y));
}

void FramePainter::PaintBand(void* painter, int band) {
    auto& self = *static_cast<FramePainter*>(painter);
    const glm::ivec2 rows = self.BandRows(band);
    self.scene_.FillRows(std::max(rows.x, self.sceneRows_.x), std::min(rows.y, self.sceneRows_.y));
    RasterTarget target = self.scene_.target();
    target.rowsFrom = rows.x;
    target.rowsTo = rows.y;
    self.labelPaint_.Play(target);
    self.screenPaint_.Play(target);
    // Copied out while the rows are still in this core's cache.
    if (self.copy_.to) CopyBand(painter, band);
}

void FramePainter::RecordScreens() {
    screenPaint_.Clear();
    for (const DrawCommand& c : ui_) {
        if (c.kind == DrawCommand::Kind::Text) {
            text_.Draw(c, mapping_, screenPaint_);
            continue;
        }
        auto corner = [&](const DrawVertex& v) { return ShadedPoint{mapping_.ScreenToWindow(v.position), v.color}; };
        const ShadedPoint first = corner(c.shape[0]);
        for (size_t i = 1; i + 1 < c.shape.size(); ++i) screenPaint_.Blend(first, corner(c.shape[i]), corner(c.shape[i + 1]));
    }
}

void FramePainter::CopyBand(void* painter, int band) {
    auto& self = *static_cast<FramePainter*>(painter);
    const glm::ivec2 rows = self.BandRows(band);
    const size_t rowBytes = static_cast<size_t>(self.width()) * 4;
    const uint8_t* from = self.pixels().data() + static_cast<size_t>(rows.x) * rowBytes;
    uint8_t* to = self.copy_.to + static_cast<ptrdiff_t>(rows.x) * self.copy_.pitch;
    for (int y = rows.x; y < rows.y; ++y, from += rowBytes, to += self.copy_.pitch) std::memcpy(to, from, rowBytes);
}

void FramePainter::FillBars(SDL_Surface* surface, glm::ivec2 origin, glm::ivec2 size) {
    // Whatever of the surface the frame leaves.
    const Uint32 bar = SDL_MapRGB(surface->format, kBarColor.r, kBarColor.g, kBarColor.b);
    const int right = origin.x + size.x, bottom = origin.y + size.y;
    const SDL_Rect bars[4] = {{0, 0, surface->w, origin.y},
                              {0, bottom, surface->w, surface->h - bottom},
                              {0, origin.y, origin.x, size.y},
                              {right, origin.y, surface->w - right, size.y}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, bar);
}

bool FramePainter::RowsCopy(const SDL_Surface* surface, glm::ivec2 origin, glm::ivec2 size, bool bgra) {
    // Our alpha is always opaque, so such a frame is already in the surface's own format:
    // rows are copied as they are (SDL would convert them one pixel at a time).
    const bool inside = origin.x >= 0 && origin.y >= 0 && origin.x + size.x <= surface->w && origin.y + size.y <= surface->h;
    return bgra && BgraSuits(surface->format->format) && inside;
}

FramePainter::Copy FramePainter::CopyAt(SDL_Surface* surface, glm::ivec2 origin) {
    return {static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(origin.y) * static_cast<size_t>(surface->pitch) +
                static_cast<size_t>(origin.x) * 4,
            surface->pitch};
}

bool FramePainter::PaintInto(const World& world, glm::ivec2 size, SDL_Surface* surface, glm::ivec2 origin) {
    if (!surface) return false;
    size = glm::max(size, glm::ivec2(1));
    const bool bgra = BgraSuits(surface->format->format);
    if (!RowsCopy(surface, origin, size, bgra)) {
        Paint(world, size, bgra);
        return CopyTo(surface, origin);
    }
    FillBars(surface, origin, size);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        Paint(world, size, bgra);
        return false;
    }
    copy_ = CopyAt(surface, origin);
    Paint(world, size, bgra);
    copy_ = {};
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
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
    FillBars(surface, origin, {w, h});
    SDL_Rect at{origin.x, origin.y, w, h};
    if (!RowsCopy(surface, origin, {w, h}, bgra())) return SDL_BlitSurface(frame_, nullptr, surface, &at) == 0;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    copy_ = CopyAt(surface, origin);
    threads_.Run(bands_, &FramePainter::CopyBand, this);
    copy_ = {};
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace engine::sdl
