/*
 * Turns a chain of cubic segments into a polyline, each segment starting on the anchor that ended
 * the one before.
 */
#include "engine/bezier.h"

#include <algorithm>

namespace engine {

std::vector<glm::vec3> SampleBezierPath(const std::vector<glm::vec3>& cp, int samplesPerSegment) {
    std::vector<glm::vec3> out;
    if (cp.size() < 4 || (cp.size() - 1) % 3 != 0) return out;
    // Zero or negative counts fall back to 1, which yields the anchors alone and keeps the
    // division by n valid.
    const int n = std::max(1, samplesPerSegment);
    const size_t segments = (cp.size() - 1) / 3;
    out.reserve(segments * static_cast<size_t>(n) + 1);
    out.push_back(cp.front());
    for (size_t s = 0; s < segments; ++s) {
        const glm::vec3* p = &cp[s * 3];
        for (int i = 1; i < n; ++i)
            out.push_back(BezierPoint(p[0], p[1], p[2], p[3], static_cast<float>(i) / static_cast<float>(n)));
        out.push_back(p[3]);  // exact anchors, no rounding drift at the joins
    }
    return out;
}

}  // namespace engine
