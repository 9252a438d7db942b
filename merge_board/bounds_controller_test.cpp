/*
 * Pins down three behaviours of the box: clamping along its own axes, the strict hit test for
 * cells and the return to its starting state. The first two run tables of cases, so a new case is
 * one more row.
 */
#include "merge_board/bounds_controller.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/testing/expect_vec.h"

namespace {

TEST(BoundsControllerTest, ClampKeepsAPointInsideTheBoxAlongItsOwnAxes) {
    const glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f));
    struct Case {
        const char* why;
        glm::quat rotation;
        glm::vec3 p, expected;
    };
    // Unturned, the box spans x -5 to 5 and z -10 to 4, with y fixed at 2. In the turned case the
    // offset (9, 0, 12) is (-12, 0, 9) in the box's axes, clamps to (-5, 0, 7) and turns back to
    // (7, 0, 5), giving (7, 2, 2).
    const Case cases[] = {
        {"inside stays", glm::quat(1.f, 0.f, 0.f, 0.f), {1.f, 2.f, -4.f}, {1.f, 2.f, -4.f}},
        {"beyond x and z is pulled to the faces", glm::quat(1.f, 0.f, 0.f, 0.f), {9.f, 2.f, -20.f}, {5.f, 2.f, -10.f}},
        {"a flat box flattens y", glm::quat(1.f, 0.f, 0.f, 0.f), {0.f, 7.f, 0.f}, {0.f, 2.f, 0.f}},
        // Turned a quarter: the 10-wide side now runs along world z.
        {"a turned box clamps along its turned axes", quarter, {9.f, 2.f, 9.f}, {7.f, 2.f, 2.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BoundsController box(glm::vec3(0.f, 2.f, -3.f), c.rotation, glm::vec3(10.f, 0.f, 14.f));
        engine::testing::ExpectVec(box.ClampPositionInsideBounds(c.p), c.expected);
    }
}

TEST(BoundsControllerTest, TheCellHitTestIsStrictShiftsZAndSkipsUntestedAxes) {
    // A 2 x 2 area one unit beyond the cell: the z centre lands half a unit beyond it.
    const BoundsController area(glm::vec3(0.f, 0.f, 1.f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(2.f, 2.f, 2.f));
    const glm::vec3 cell(4.f, 0.f, -2.f);
    struct Case {
        glm::vec3 control, object;
        bool inside;
    };
    // The ranges are x 3 to 5, y -1 to 1 and z -2.5 to -0.5, ends excluded; the z centre is -2 + 1
    // - 0.5 = -1.5.
    const Case cases[] = {
        {{1, 0, 1}, {4.f, 9.f, -1.5f}, true},    // y is not tested
        {{1, 1, 1}, {4.f, 9.f, -1.5f}, false},   // unless asked
        {{1, 0, 1}, {4.9f, 0.f, -0.6f}, true},
        {{1, 0, 1}, {5.f, 0.f, -1.5f}, false},   // on the edge is outside
        {{1, 0, 1}, {4.f, 0.f, -0.5f}, false},
        {{1, 0, 1}, {4.f, 0.f, -2.4f}, true},
        {{1, 0, 1}, {4.f, 0.f, -2.5f}, false},
        {{0, 0, 1}, {40.f, 0.f, -1.5f}, true},   // x not tested
        {{-1, 0, 0}, {40.f, 40.f, 40.f}, true},  // nothing tested
    };
    for (const auto& c : cases)
        EXPECT_EQ(area.IsObjectInBound(c.control, cell, c.object), c.inside)
            << c.object.x << "," << c.object.y << "," << c.object.z;
}

TEST(BoundsControllerTest, ResetRestoresTheAreaItWasMadeWith) {
    BoundsController box(glm::vec3(1.f, 2.f, 3.f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(4.f, 5.f, 6.f));
    // All three fields are changed first, so a Reset that missed one would fail.
    box.Center = glm::vec3(0.f);
    box.Size = glm::vec3(1.f);
    box.Rotation = glm::angleAxis(1.f, glm::vec3(0.f, 0.f, 1.f));
    box.Reset();
    EXPECT_EQ(box.Center, glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(box.Size, glm::vec3(4.f, 5.f, 6.f));
    EXPECT_EQ(box.Rotation, glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace
