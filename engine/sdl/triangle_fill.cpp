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

// Calls span(y, x, n) for every row's run of pixels whose centres the triangle covers,
// inside the image.
template <class SpanFn>
void Spans(const RasterTarget& t, glm::vec2 a, glm::vec2 b, glm::vec2 c, SpanFn&& span) {
    glm::i64vec2 fa(Snap(a.x), Snap(a.y)), fb(Snap(b.x), Snap(b.y)), fc(Snap(c.x), Snap(c.y));
    const int64_t area = (fb.x - fa.x) * (fc.y - fa.y) - (fb.y - fa.y) * (fc.x - fa.x);
    if (area == 0) return;
    if (area < 0) std::swap(fb, fc);
    // Columns and rows whose centres lie in the triangle's box, inside the image.
    auto first = [](int64_t lo) { return CeilDiv(lo - kHalf, kSub); };
    auto last = [](int64_t hi) { return FloorDiv(hi - kHalf, kSub); };
    const int64_t x0 = std::max<int64_t>(first(std::min({fa.x, fb.x, fc.x})), 0);
    const int64_t x1 = std::min<int64_t>(last(std::max({fa.x, fb.x, fc.x})), t.width - 1);
    const int64_t y0 = std::max<int64_t>(first(std::min({fa.y, fb.y, fc.y})), 0);
    const int64_t y1 = std::min<int64_t>(last(std::max({fa.y, fb.y, fc.y})), t.height - 1);
    if (x0 > x1 || y0 > y1) return;
    const glm::i64vec2 centre(x0 * kSub + kHalf, y0 * kSub + kHalf);
    std::array<Edge, 3> edges{Edge(fb, fc, centre), Edge(fc, fa, centre), Edge(fa, fb, centre)};
    for (int64_t y = y0; y <= y1; ++y) {
        int64_t lo = 0, hi = x1 - x0;
        for (const Edge& e : edges) e.Span(lo, hi);
        for (Edge& e : edges) e.row += e.stepY;
        if (lo <= hi) span(static_cast<int>(y), static_cast<int>(x0 + lo), static_cast<int>(hi - lo + 1));
    }
}

// The slopes along x and y of a value given at the three corners, false for no area.
template <class T>
bool Gradient(glm::vec2 a, glm::vec2 b, glm::vec2 c, T va, T vb, T vc, T& dx, T& dy) {
    const glm::vec2 e1 = b - a, e2 = c - a;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (det == 0.f || !std::isfinite(det)) return false;
    const T d1 = vb - va, d2 = vc - va;
    dx = (d1 * e2.y - d2 * e1.y) / det;
    dy = (d2 * e1.x - d1 * e2.x) / det;
    return true;
}

void Fill(const RasterTarget& t, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, glm::vec4 color,
          bool blend) {
    // Depth is a plane over the image.
    float kx = 0.f, ky = 0.f;
    if (!Gradient(a.p, b.p, c.p, a.key, b.key, c.key, kx, ky)) return;
    const glm::vec4 c255 = glm::clamp(color, 0.f, 1.f) * 255.f;
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    const uint8_t solid[4] = {static_cast<uint8_t>(c255.r), static_cast<uint8_t>(c255.g),
                              static_cast<uint8_t>(c255.b), 255};
    const size_t width = static_cast<size_t>(t.width);
    Spans(t, a.p, b.p, c.p, [&](int y, int x, int n) {
        const size_t start = static_cast<size_t>(y) * width + static_cast<size_t>(x);
        uint8_t* px = t.pixels + start * 4;
        float* depth = t.depth + start;
        const float keyAt =
            a.key + kx * (static_cast<float>(x) + 0.5f - a.p.x) + ky * (static_cast<float>(y) + 0.5f - a.p.y);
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
    });
}

// One colour over a run of pixels.
void BlendRun(uint8_t* px, int n, glm::vec4 col) {
    col = glm::clamp(col, 0.f, 1.f);
    if (col.a >= 1.f) {
        const uint8_t solid[4] = {static_cast<uint8_t>(col.r * 255.f), static_cast<uint8_t>(col.g * 255.f),
                                  static_cast<uint8_t>(col.b * 255.f), 255};
        for (int i = 0; i < n; ++i, px += 4) std::memcpy(px, solid, 4);
        return;
    }
    const float keep = 1.f - col.a;
    const glm::vec3 add = glm::vec3(col) * col.a * 255.f;
    for (int i = 0; i < n; ++i, px += 4) {
        for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(static_cast<float>(px[k]) * keep + add[k]);
        px[3] = 255;
    }
}

void Shade(const RasterTarget& t, const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c) {
    const glm::vec4 ca = glm::clamp(a.color, 0.f, 1.f), cb = glm::clamp(b.color, 0.f, 1.f),
                    cc = glm::clamp(c.color, 0.f, 1.f);
    glm::vec4 gx(0.f), gy(0.f);
    if (!Gradient(a.p, b.p, c.p, ca, cb, cc, gx, gy)) return;
    // Shapes lit from above change colour only down the image: one colour a row then.
    const float wide = std::max({a.p.x, b.p.x, c.p.x}) - std::min({a.p.x, b.p.x, c.p.x});
    const glm::vec4 across = glm::abs(gx) * wide * 255.f;
    const bool rowFlat = std::max({across.r, across.g, across.b, across.a}) < 0.25f;
    const size_t width = static_cast<size_t>(t.width);
    Spans(t, a.p, b.p, c.p, [&](int y, int x, int n) {
        uint8_t* px = t.pixels + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
        const glm::vec4 at = ca + gx * (static_cast<float>(x) + 0.5f - a.p.x) + gy * (static_cast<float>(y) + 0.5f - a.p.y);
        if (rowFlat) {
            BlendRun(px, n, at);
            return;
        }
        for (int i = 0; i < n; ++i, px += 4) BlendRun(px, 1, at + gx * static_cast<float>(i));
    });
}

RasterPoint Lerp(const RasterPoint& p, const RasterPoint& q, float s) {
    return {p.p + (q.p - p.p) * s, p.key + (q.key - p.key) * s};
}
ShadedPoint Lerp(const ShadedPoint& p, const ShadedPoint& q, float s) {
    return {p.p + (q.p - p.p) * s, p.color + (q.color - p.color) * s};
}

// Sutherland-Hodgman against one side of the guard band; depth keys and colours are linear
// in the image, so they interpolate along the cut edges as they are.
template <class Point>
int CutAt(const Point* in, int n, Point* out, int axis, float bound, bool keepBelow) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % n];
        const bool pin = keepBelow ? p.p[axis] <= bound : p.p[axis] >= bound;
        const bool qin = keepBelow ? q.p[axis] <= bound : q.p[axis] >= bound;
        if (pin) out[m++] = p;
        if (pin != qin) out[m++] = Lerp(p, q, (bound - p.p[axis]) / (q.p[axis] - p.p[axis]));
    }
    return m;
}

bool Finite(const RasterPoint& v) { return std::isfinite(v.p.x) && std::isfinite(v.p.y) && std::isfinite(v.key); }
bool Finite(const ShadedPoint& v) {
    return std::isfinite(v.p.x) && std::isfinite(v.p.y) && std::isfinite(v.color.r + v.color.g + v.color.b + v.color.a);
}

// Fills through fill(a, b, c), first cutting a triangle that reaches past the guard band.
template <class Point, class FillFn>
void Guarded(const RasterTarget& target, const Point& a, const Point& b, const Point& c, FillFn&& fill) {
    if (target.width <= 0 || target.height <= 0) return;
    const glm::vec2 lo(-kGuard), hi(static_cast<float>(target.width) + kGuard, static_cast<float>(target.height) + kGuard);
    bool inside = true;
    for (const Point* v : {&a, &b, &c}) {
        if (!Finite(*v)) return;
        inside = inside && v->p.x >= lo.x && v->p.y >= lo.y && v->p.x <= hi.x && v->p.y <= hi.y;
    }
    if (inside) {
        fill(a, b, c);
        return;
    }
    // Each cut adds at most one corner.
    Point poly[8] = {a, b, c}, cut[8];
    int n = 3;
    n = CutAt(poly, n, cut, 0, lo.x, false);
    n = CutAt(cut, n, poly, 0, hi.x, true);
    n = CutAt(poly, n, cut, 1, lo.y, false);
    n = CutAt(cut, n, poly, 1, hi.y, true);
    for (int i = 1; i + 1 < n; ++i) fill(poly[0], poly[i], poly[i + 1]);
}

}  // namespace

void FillTriangle(const RasterTarget& target, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                  glm::vec4 color, bool blend) {
    Guarded(target, a, b, c, [&](const RasterPoint& p, const RasterPoint& q, const RasterPoint& r) {
        Fill(target, p, q, r, color, blend);
    });
}

void BlendTriangle(const RasterTarget& target, const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c) {
    Guarded(target, a, b, c,
            [&](const ShadedPoint& p, const ShadedPoint& q, const ShadedPoint& r) { Shade(target, p, q, r); });
}

}  // namespace engine::sdl
