#include "engine/sdl/triangle_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr int64_t kSub = 256;  // sub-pixel steps a pixel
constexpr int64_t kHalf = kSub / 2;
// How far outside the image a corner may lie before the triangle is cut to this band, so
// the fixed-point edges stay far from overflowing.
constexpr float kGuard = 8192.f;

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

int64_t Snap(float v) { return static_cast<int64_t>(std::llround(v * static_cast<float>(kSub))); }

// E(r) = (q.x - p.x)(r.y - p.y) - (q.y - p.y)(r.x - p.x) in 1/kSub^2 pixels, zero or more inside.
struct Edge {
    int64_t stepX = 0;  // a pixel to the right
    int64_t stepY = 0;  // a row down
    int64_t row = 0;    // at the centre of the current row's first column
    int64_t least = 0;  // the smallest E inside: 0 for a top or left edge, which owns its points

    Edge(glm::i64vec2 p, glm::i64vec2 q, glm::i64vec2 firstCentre) {
        const int64_t a = -(q.y - p.y), b = q.x - p.x;
        stepX = a * kSub;
        stepY = b * kSub;
        row = b * (firstCentre.y - p.y) + a * (firstCentre.x - p.x);
        least = (a > 0 || (a == 0 && b > 0)) ? 0 : 1;
    }
    // Narrows [lo, hi] (columns after the first) to where E reaches least.
    void Span(int64_t& lo, int64_t& hi) const {
        if (stepX > 0) lo = std::max(lo, CeilDiv(least - row, stepX));
        else if (stepX < 0) hi = std::min(hi, FloorDiv(row - least, -stepX));
        else if (row < least) hi = lo - 1;
    }
};

void Fill(const RasterTarget& t, const RasterPoint& a, RasterPoint b, RasterPoint c, glm::vec4 color, bool blend) {
    glm::i64vec2 fa(Snap(a.p.x), Snap(a.p.y)), fb(Snap(b.p.x), Snap(b.p.y)), fc(Snap(c.p.x), Snap(c.p.y));
    int64_t area = (fb.x - fa.x) * (fc.y - fa.y) - (fb.y - fa.y) * (fc.x - fa.x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(b, c);
        std::swap(fb, fc);
    }
    // Columns and rows whose centres lie in the triangle's box, inside the image.
    auto first = [](int64_t lo) { return CeilDiv(lo - kHalf, kSub); };
    auto last = [](int64_t hi) { return FloorDiv(hi - kHalf, kSub); };
    const int64_t x0 = std::max<int64_t>(first(std::min({fa.x, fb.x, fc.x})), 0);
    const int64_t x1 = std::min<int64_t>(last(std::max({fa.x, fb.x, fc.x})), t.width - 1);
    const int64_t y0 = std::max<int64_t>(first(std::min({fa.y, fb.y, fc.y})), 0);
    const int64_t y1 = std::min<int64_t>(last(std::max({fa.y, fb.y, fc.y})), t.height - 1);
    if (x0 > x1 || y0 > y1) return;

    // Depth is a plane over the image: its slopes along x and y.
    const glm::vec2 e1 = b.p - a.p, e2 = c.p - a.p;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (det == 0.f || !std::isfinite(det)) return;
    const float dk1 = b.key - a.key, dk2 = c.key - a.key;
    const float kx = (dk1 * e2.y - dk2 * e1.y) / det;
    const float ky = (dk2 * e1.x - dk1 * e2.x) / det;

    const glm::i64vec2 centre(x0 * kSub + kHalf, y0 * kSub + kHalf);
    std::array<Edge, 3> edges{Edge(fb, fc, centre), Edge(fc, fa, centre), Edge(fa, fb, centre)};

    const glm::vec4 c255 = glm::clamp(color, 0.f, 1.f) * 255.f;
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    const uint8_t solid[4] = {static_cast<uint8_t>(c255.r), static_cast<uint8_t>(c255.g),
                              static_cast<uint8_t>(c255.b), 255};
    const size_t width = static_cast<size_t>(t.width);
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t lo = 0, hi = x1 - x0;
        for (const Edge& e : edges) e.Span(lo, hi);
        for (Edge& e : edges) e.row += e.stepY;
        if (lo > hi) continue;
        const size_t start = static_cast<size_t>(y) * width + static_cast<size_t>(x0 + lo);
        uint8_t* px = t.pixels + start * 4;
        float* depth = t.depth + start;
        const float keyAt = a.key + kx * (static_cast<float>(x0 + lo) + 0.5f - a.p.x) +
                            ky * (static_cast<float>(y) + 0.5f - a.p.y);
        const int n = static_cast<int>(hi - lo + 1);
        if (blend) {
            for (int i = 0; i < n; ++i, px += 4) {
                if (!(keyAt + kx * static_cast<float>(i) < depth[i])) continue;
                for (int k = 0; k < 3; ++k)
                    px[k] = static_cast<uint8_t>(static_cast<float>(px[k]) * (1.f - alpha) + c255[k] * alpha);
                px[3] = 255;
            }
        } else {
            for (int i = 0; i < n; ++i, px += 4) {
                const float key = keyAt + kx * static_cast<float>(i);
                if (!(key < depth[i])) continue;
                depth[i] = key;
                std::memcpy(px, solid, 4);
            }
        }
    }
}

// Sutherland-Hodgman against one side of the guard band; depth keys are linear in the
// image, so they interpolate along the cut edges as they are.
int CutAt(const RasterPoint* in, int n, RasterPoint* out, int axis, float bound, bool keepBelow) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const RasterPoint& p = in[i];
        const RasterPoint& q = in[(i + 1) % n];
        const bool pin = keepBelow ? p.p[axis] <= bound : p.p[axis] >= bound;
        const bool qin = keepBelow ? q.p[axis] <= bound : q.p[axis] >= bound;
        if (pin) out[m++] = p;
        if (pin != qin) {
            const float s = (bound - p.p[axis]) / (q.p[axis] - p.p[axis]);
            out[m++] = {p.p + (q.p - p.p) * s, p.key + (q.key - p.key) * s};
        }
    }
    return m;
}

}  // namespace

void FillTriangle(const RasterTarget& target, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                  glm::vec4 color, bool blend) {
    if (target.width <= 0 || target.height <= 0) return;
    const glm::vec2 lo(-kGuard), hi(static_cast<float>(target.width) + kGuard, static_cast<float>(target.height) + kGuard);
    bool inside = true;
    for (const RasterPoint* v : {&a, &b, &c}) {
        if (!std::isfinite(v->p.x) || !std::isfinite(v->p.y) || !std::isfinite(v->key)) return;
        inside = inside && v->p.x >= lo.x && v->p.y >= lo.y && v->p.x <= hi.x && v->p.y <= hi.y;
    }
    if (inside) {
        Fill(target, a, b, c, color, blend);
        return;
    }
    // Each cut adds at most one corner.
    RasterPoint poly[8] = {a, b, c}, cut[8];
    int n = 3;
    n = CutAt(poly, n, cut, 0, lo.x, false);
    n = CutAt(cut, n, poly, 0, hi.x, true);
    n = CutAt(poly, n, cut, 1, lo.y, false);
    n = CutAt(cut, n, poly, 1, hi.y, true);
    for (int i = 1; i + 1 < n; ++i) Fill(target, poly[0], poly[i], poly[i + 1], color, blend);
}

}  // namespace engine::sdl
