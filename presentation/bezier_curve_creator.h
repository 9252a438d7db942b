#pragma once
// Samples a cubic Bezier curve in steps of t (for paths of flying things).
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

struct BezierCurveCreator {
    // The curve of the first four points, sampled at t = speed, 2 speed ... up to the first t
    // at or beyond 1 (so the last sample can lie past the end). speed must be above 0; with
    // fewer than four points or no positive speed the result is empty.
    static std::vector<glm::vec3> GetBezierCurve(const std::vector<glm::vec3>& points, float speed);
};
