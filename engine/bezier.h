#pragma once
// Cubic Bezier curves: point and derivative on one segment, and sampling of a chained path.
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {

// p0 and p3 are the ends, p1 and p2 the handles; t in 0..1.
template <class V>
V BezierPoint(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
    const float u = 1.f - t;
    return (u * u * u) * p0 + (3.f * u * u * t) * p1 + (3.f * u * t * t) * p2 + (t * t * t) * p3;
}

// Velocity along the segment per unit of t.
template <class V>
V BezierDerivative(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
    const float u = 1.f - t;
    return (3.f * u * u) * (p1 - p0) + (6.f * u * t) * (p2 - p1) + (3.f * t * t) * (p3 - p2);
}

// A path of chained segments given as anchor, handle, handle, anchor, handle, handle,
// anchor ... (3n + 1 points); it passes through every anchor. Returns n * samplesPerSegment
// + 1 points from the first anchor to the last, or nothing if the point count does not
// fit that layout.
std::vector<glm::vec3> SampleBezierPath(const std::vector<glm::vec3>& controlPoints, int samplesPerSegment);

}  // namespace engine
