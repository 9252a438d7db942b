#pragma once
// Test helper: component-wise comparison of vectors.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace engine::testing {

inline void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine::testing
