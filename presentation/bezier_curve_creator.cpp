#include "presentation/bezier_curve_creator.h"

std::vector<glm::vec3> BezierCurveCreator::GetBezierCurve(const std::vector<glm::vec3>& points, float speed) {
    std::vector<glm::vec3> out;
    if (points.size() < 4 || !(speed > 0.f)) return out;
    const glm::vec3 &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
    // Summed step by step: the last sample is at the first sum that reaches 1.
    for (float t = 0.f; t < 1.f;) {
        t += speed;
        const float u = 1.f - t;
        out.push_back(u * u * u * p0 + 3.f * t * u * u * p1 + 3.f * t * t * u * p2 + t * t * t * p3);
    }
    return out;
}
