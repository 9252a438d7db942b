/*
 * Turns the world's graphics, in draw order, into text and shaded polygons added to the caller's
 * draw list, which it does not clear. An image becomes an outline (plain or rounded rectangle, or
 * a fill shape), then coloured vertices, then a shape. Outlines travel between these steps in one
 * static scratch, so each must be finished before AddShaded reads it and two paints must not
 * overlap. y grows upwards, and angles are degrees counter-clockwise from the right.
 */
#include "engine/sdl/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_raycaster.h"
#include "engine/world.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

float Deg(float d) { return d * kPi / 180.f; }

// Distance from c along unit dir to the rect's edge (c inside or on the edge).
float ToEdge(const Rect& r, glm::vec2 c, glm::vec2 dir) {
    float t = 1e30f;
    // Near-zero components are skipped: a ray parallel to a side never meets it, and the division
    // would blow up. With x from 0 to 100, c.x 50 and dir.x 0.5, the right side is at distance
    // 100.
    if (dir.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.x - c.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.y - c.y) / dir.y);
    return std::max(t, 0.f);
}

// Fan polygon for a clockwise sweep. On an 80 square about its centre, start -90 and sweep 90 meet
// the bottom-left corner at 45, giving (40,40), (40,0), (0,0), (0,40).
void Wedge(const Rect& r, glm::vec2 centre, float startDeg, float sweepDeg, std::vector<glm::vec2>& out) {
    out.clear();
    if (sweepDeg <= 0.f) return;
    // Between the wedge's two edges the outline is straight except at the rect's corners.
    float angles[6] = {0.f, sweepDeg};
    size_t count = 2;
    for (glm::vec2 corner : {r.min(), glm::vec2(r.x + r.width, r.y), r.max(), glm::vec2(r.x, r.y + r.height)}) {
        glm::vec2 d = corner - centre;
        // A corner that is itself the pivot has no direction, as in a Radial90 fill.
        if (glm::length(d) < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * 180.f / kPi;
        // Clockwise distance from the start.
        float along = std::fmod(startDeg - a + 720.f, 360.f);
        // Corners lying on a wedge edge are dropped, since that edge already ends there.
        if (along > 1e-3f && along < sweepDeg - 1e-3f) angles[count++] = along;
    }
    // A fan needs its rim in sweep order; sweepDeg starts in slot 1 and ends up last.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && angles[j] < angles[j - 1]; --j) std::swap(angles[j], angles[j - 1]);
    out.push_back(centre);
    for (size_t i = 0; i < count; ++i) {
        const float along = angles[i];
        glm::vec2 dir(std::cos(Deg(startDeg - along)), std::sin(Deg(startDeg - along)));
        out.push_back(centre + dir * ToEdge(r, centre, dir));
    }
}

void RectCorners(const Rect& r, std::vector<glm::vec2>& out) {
    out.assign({r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}});
}

// Corners clockwise from the bottom-left, each rounded by a few segments.
void RoundedRect(const Rect& r, float radius, std::vector<glm::vec2>& out) {
    // Beyond half the shorter side the corner centres would cross over.
    radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    if (radius < 0.5f) {
        RectCorners(r, out);
        return;
    }
    out.clear();
    const glm::vec2 centres[4] = {{r.x + radius, r.y + radius},
                                  {r.x + r.width - radius, r.y + radius},
                                  {r.x + r.width - radius, r.y + r.height - radius},
                                  {r.x + radius, r.y + r.height - radius}};
    // Each arc turns 90 degrees on from its start in four steps, so a rounded outline has 20
    // points.
    const float from[4] = {180.f, 270.f, 0.f, 90.f};
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= 4; ++s) {
            float a = Deg(from[k] + 22.5f * static_cast<float>(s));
            out.push_back(centres[k] + glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
}

// Lit from above: lighter at the top edge, darker at the bottom.
void Shade(const std::vector<glm::vec2>& pts, const Rect& r, glm::vec4 color, bool shaded, std::vector<DrawVertex>& out) {
    out.clear();
    for (glm::vec2 p : pts) {
        glm::vec4 c = color;
        if (shaded && r.height > 0.f) {
            // Brightness runs from 0.82 at the bottom to 1.12 at the top, so green 0.6 becomes
            // 0.492 to 0.672; the cap keeps bright colours within 1.
            float t = std::clamp((p.y - r.y) / r.height, 0.f, 1.f);
            c = glm::vec4(glm::min(glm::vec3(color) * (0.82f + 0.3f * t), glm::vec3(1.f)), color.a);
        }
        out.push_back({p, c});
    }
}

// The painter's working lists, kept from frame to frame so a frame allocates nothing.
struct Scratch {
    std::vector<Graphic*> drawn;
    std::vector<glm::vec2> points;
    std::vector<DrawVertex> corners;
};
Scratch& Work() {
    static Scratch scratch;
    return scratch;
}

// Colours the outline now in the scratch points; r only sets the range of the shading.
void AddShaded(DrawList& out, const Rect& r, glm::vec4 color, bool shaded) {
    Scratch& w = Work();
    Shade(w.points, r, color, shaded, w.corners);
    out.AddShape(w.corners);
}

void FillShapeInto(const Rect& r, const Image& img, std::vector<glm::vec2>& out) {
    out.clear();
    float fill = img.fillAmount();
    if (fill <= 0.f) return;
    int origin = img.fillOrigin();
    switch (img.fillMethod()) {
    case Image::FillMethod::Horizontal: {
        float w = r.width * fill;
        // Origin 1 pins the bar to the right: for x 10, width 100 and fill 0.3 it spans 80 to 110.
        RectCorners({origin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height}, out);
        return;
    }
    case Image::FillMethod::Vertical: {
        float h = r.height * fill;
        RectCorners({r.x, origin == 1 ? r.y + r.height - h : r.y, r.width, h}, out);
        return;
    }
    case Image::FillMethod::Radial90: {
        const glm::vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
        // Masking keeps the index in 0 to 3. Origin 0 pivots on the bottom-left corner and sweeps
        // from straight up towards the right.
        Wedge(r, corners[origin & 3], 90.f - 90.f * static_cast<float>(origin & 3), 90.f * fill, out);
        return;
    }
    case Image::FillMethod::Radial180: {
        glm::vec2 c = r.center();
        const glm::vec2 sides[4] = {{c.x, r.y}, {r.x, c.y}, {c.x, r.y + r.height}, {r.x + r.width, c.y}};
        Wedge(r, sides[origin & 3], 180.f - 90.f * static_cast<float>(origin & 3), 180.f * fill, out);
        return;
    }
    case Image::FillMethod::Radial360:
        if (fill >= 1.f) {
            RectCorners(r, out);
            return;
        }
        // Origins 0 to 3 start at the bottom, right, top and left.
        Wedge(r, r.center(), -90.f + 90.f * static_cast<float>(origin & 3), 360.f * fill, out);
        return;
    }
}

Rect Offset(Rect r, glm::vec2 by) {
    r.x += by.x;
    r.y += by.y;
    return r;
}

// The button whose face this image is, if any.
const Button* ButtonOf(const Graphic& g) {
    const Transform* t = &g.transform();
    const Button* found = nullptr;
    // The button may sit on the image's own object or its parent, no higher, and must name this
    // graphic as its target.
    for (int up = 0; t && up < 2 && !found; ++up, t = t->parent())
        g.gameObject().world().ForEachComponentOn<Button>(t->gameObject(), [&](Button* b) {
            if (b->isActiveAndEnabled() && b->targetGraphic() == &g) found = b;
            return !found;
        });
    return found;
}

// Largest centred box of the given proportions: 64 by 64 in a 200 by 100 rect gives 100 by 100,
// shifted 50 right. Without positive sizes the rect is kept.
Rect FitAspect(const Rect& r, glm::vec2 size) {
    if (size.x <= 0.f || size.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    float s = std::min(r.width / size.x, r.height / size.y);
    glm::vec2 fit = size * s;
    return {r.x + (r.width - fit.x) * 0.5f, r.y + (r.height - fit.y) * 0.5f, fit.x, fit.y};
}

void PaintImage(const Image& img, DrawList& out) {
    Rect r = img.rectTransform()->GetScreenRect();
    if (r.width <= 0.f || r.height <= 0.f) return;
    glm::vec4 color = img.effectiveColor();
    const Sprite* sprite = img.sprite().empty() ? nullptr : Sprites::Find(img.sprite());
    if (sprite && sprite->tint) color *= glm::vec4(glm::vec3(*sprite->tint), 1.f);
    if (img.preserveAspect() && sprite) r = FitAspect(r, sprite->size);
    if (color.a <= 0.f) return;
    // Goes by the name, so an id with no registered sprite is still shaded, only without tint or
    // aspect fit.
    const bool shaded = !img.sprite().empty();

    if (const Button* b = ButtonOf(img)) {
        // 8% of the height, held between 2 and 10: a face 120 high gets 9.6.
        float depth = std::max(std::min(r.height * 0.08f, 10.f), 2.f);
        if (!b->IsInteractable()) {
            // Greyed: the face loses most of its colour.
            float grey = glm::dot(glm::vec3(color), glm::vec3(0.3f, 0.59f, 0.11f));
            color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(grey), 0.65f), color.a);
        }
        // Taken after greying, so the shadow fades with the face.
        glm::vec4 shadow(glm::vec3(color) * 0.45f, color.a);
        float radius = std::min(r.width, r.height) * 0.22f;
        RoundedRect(Offset(r, {0.f, -depth}), radius, Work().points);
        AddShaded(out, r, shadow, false);
        // Moving by three quarters of the depth, 7.2 of 9.6, leaves a strip of shadow showing.
        if (b->isPressed()) r = Offset(r, {0.f, -depth * 0.75f});
        RoundedRect(r, radius, Work().points);
        AddShaded(out, r, color, true);
        return;
    }
    // A button's face has returned above, so it is drawn whole whatever its fill amount.
    if (img.type() == Image::Type::Filled) {
        FillShapeInto(r, img, Work().points);
        AddShaded(out, r, color, shaded);
        return;
    }
    float radius = shaded ? std::min(r.width, r.height) * 0.18f : 0.f;
    RoundedRect(r, radius, Work().points);
    AddShaded(out, r, color, shaded);
}

}  // namespace

std::vector<glm::vec2> UiPainter::FillShape(const Rect& r, const Image& img) {
    std::vector<glm::vec2> out;
    FillShapeInto(r, img, out);
    return out;
}

void UiPainter::Paint(const World& world, DrawList& out) {
    std::vector<Graphic*>& drawn = Work().drawn;
    UiRaycaster::DrawOrder(world, drawn);
    for (Graphic* g : drawn) {
        if (auto* img = dynamic_cast<const Image*>(g)) {
            PaintImage(*img, out);
        } else if (auto* text = dynamic_cast<const Text*>(g)) {
            glm::vec4 color = text->effectiveColor();
            if (color.a <= 0.f || text->text().empty()) continue;
            Canvas* canvas = text->canvas();
            // The font size is in canvas units and needs this factor to match the screen rect.
            float scale = canvas ? canvas->scaleFactor() : 1.f;
            out.AddText(text->rectTransform()->GetScreenRect(), text->text(), color,
                        static_cast<float>(text->fontSize()) * scale, text->alignment());
        }
    }
}

}  // namespace engine::sdl
