#pragma once
// Test helper: the plain way to fill a triangle, to hold the rasteriser against. Every
// pixel of the triangle's box is tested on its own, in double precision, and a pixel whose
// centre lies on an edge is inside.
#include <algorithm>
#include <cmath>

#include "engine/sdl/triangle_fill.h"

namespace engine::sdl::testing {

inline void ReferenceFill(const RasterTarget& t, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                          glm::vec4 color, bool blend) {
    auto edge = [](glm::dvec2 p, glm::dvec2 q, glm::dvec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    glm::dvec2 pa(a.p), pb(b.p), pc(c.p);
    double area = edge(pa, pb, pc);
    if (std::abs(area) < 1e-9 || !std::isfinite(area)) return;
    int x0 = static_cast<int>(std::max(std::floor(std::min({pa.x, pb.x, pc.x})), 0.0));
    int x1 = static_cast<int>(std::min(std::ceil(std::max({pa.x, pb.x, pc.x})), t.width - 1.0));
    int y0 = static_cast<int>(std::max(std::floor(std::min({pa.y, pb.y, pc.y})), static_cast<double>(t.FirstRow())));
    int y1 = static_cast<int>(std::min(std::ceil(std::max({pa.y, pb.y, pc.y})), t.EndRow() - 1.0));
    glm::vec4 c255 = glm::clamp(color, 0.f, 1.f) * 255.f;
    float alpha = std::clamp(color.a, 0.f, 1.f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::dvec2 p(x + 0.5, y + 0.5);
            double w0 = edge(pb, pc, p) / area, w1 = edge(pc, pa, p) / area, w2 = edge(pa, pb, p) / area;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float key = static_cast<float>(w0 * a.key + w1 * b.key + w2 * c.key);
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x);
            if (!(key < t.depth[i])) continue;
            uint8_t* px = &t.pixels[i * 4];
            if (blend) {
                for (int k = 0; k < 3; ++k)
                    px[k] = static_cast<uint8_t>(static_cast<float>(px[k]) * (1.f - alpha) + c255[k] * alpha);
            } else {
                t.depth[i] = key;
                for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(c255[k]);
            }
            px[3] = 255;
        }
}

// Distance in pixels from p to the nearest edge of the triangle.
inline float DistanceToEdges(glm::vec2 p, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c) {
    auto toSegment = [&](glm::vec2 u, glm::vec2 v) {
        glm::vec2 d = v - u;
        float len2 = glm::dot(d, d);
        float s = len2 > 0.f ? std::clamp(glm::dot(p - u, d) / len2, 0.f, 1.f) : 0.f;
        return glm::length(p - (u + d * s));
    };
    return std::min({toSegment(a.p, b.p), toSegment(b.p, c.p), toSegment(c.p, a.p)});
}

}  // namespace engine::sdl::testing
