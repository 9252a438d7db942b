#include "engine/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

std::vector<BroadPhase::Pair> BruteForce(const std::vector<Bounds>& boxes) {
    std::vector<BroadPhase::Pair> out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Intersects(boxes[j])) out.emplace_back(i, j);
    return out;
}

std::vector<BroadPhase::Pair> Swept(BroadPhase& phase, const std::vector<Bounds>& boxes) {
    std::vector<BroadPhase::Pair> out;
    phase.FindPairs(boxes, out);
    std::sort(out.begin(), out.end());
    return out;
}

// Random scenes of the shapes the game makes, each against every pair compared.
struct Layout {
    const char* name;
    glm::vec3 spread;  // centres drawn in [-spread, spread]
    float maxHalf;     // half sizes drawn in [0, maxHalf]
    float grid;        // > 0: centres and sizes snapped, so boxes touch exactly
};

TEST(BroadPhaseTest, FindsExactlyThePairsABruteForceFinds) {
    const Layout layouts[] = {
        {"a lane: one x, spread along z", {0.f, 0.f, 60.f}, 1.f, 0.f},
        {"a lane on a grid: touching neighbours", {0.f, 0.f, 40.f}, 1.f, 0.5f},
        {"a board: x and z", {10.f, 0.f, 10.f}, 1.5f, 0.f},
        {"a heap: everything overlaps", {1.f, 1.f, 1.f}, 2.f, 0.f},
        {"flat boxes on a grid", {8.f, 8.f, 0.f}, 1.f, 1.f},
        {"a tall column", {0.f, 50.f, 0.f}, 0.7f, 0.f},
    };
    BroadPhase phase;  // one for all: reused buffers must not leak pairs between calls
    std::mt19937 rng(7);
    for (const Layout& l : layouts) {
        for (int round = 0; round < 20; ++round) {
            std::uniform_real_distribution<float> u(-1.f, 1.f), h(0.f, l.maxHalf);
            std::vector<Bounds> boxes(50 + round * 10);
            for (Bounds& b : boxes) {
                b.center = glm::vec3(u(rng), u(rng), u(rng)) * l.spread;
                b.extents = glm::vec3(h(rng), h(rng), h(rng));
                if (l.grid > 0.f) {
                    b.center = glm::round(b.center / l.grid) * l.grid;
                    b.extents = glm::round(b.extents / l.grid) * l.grid;
                }
            }
            ASSERT_EQ(Swept(phase, boxes), BruteForce(boxes)) << l.name << ", round " << round;
        }
    }
}

// The last answer is kept for the same boxes: steps at rest, one box moved, one box fewer,
// and back, each answered as a fresh sweep would.
TEST(BroadPhaseTest, AskedAgainItAnswersForTheBoxesGivenNow) {
    std::vector<Bounds> boxes;
    for (int i = 0; i < 12; ++i) boxes.push_back({{0.f, 0.f, float(i) * 1.5f}, {1.f, 1.f, 1.f}});
    // Neighbours overlap. Moved from 6 to 7, box 4 leaves box 3 and touches box 6.
    std::vector<Bounds> nudged = boxes;
    nudged[4].center.z = 7.f;
    std::vector<Bounds> fewer(boxes.begin(), boxes.end() - 1);
    BroadPhase phase;
    for (const auto* step : {&boxes, &boxes, &nudged, &nudged, &fewer, &boxes, &boxes}) {
        std::vector<BroadPhase::Pair> out = {{99, 100}};  // a buffer holding an old answer
        phase.FindPairs(*step, out);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, BruteForce(*step));
    }
}

// One phase asked step after step about the same number of boxes, as a lane in play is: the
// boxes creep, jump, are shuffled whole, lose and regain a NaN side (the same count of
// usable boxes, another set) and turn from spreading along z to spreading along x.
TEST(BroadPhaseTest, StepsOverTheSameNumberOfBoxesAnswerAsABruteForce) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> along(0.f, 40.f), half(0.2f, 1.5f);
    std::vector<Bounds> boxes(120);
    for (Bounds& b : boxes) b = {{0.f, 0.f, along(rng)}, {half(rng), half(rng), half(rng)}};
    using Change = void (*)(std::vector<Bounds>&, std::mt19937&);
    const struct {
        const char* name;
        Change change;
    } steps[] = {
        {"as it was", [](std::vector<Bounds>&, std::mt19937&) {}},
        {"every box creeps", [](std::vector<Bounds>& b, std::mt19937& r) {
             std::uniform_real_distribution<float> d(-0.3f, 0.3f);
             for (Bounds& x : b) x.center.z += d(r);
         }},
        {"one box jumps the whole lane", [](std::vector<Bounds>& b, std::mt19937&) { b[3].center.z += 35.f; }},
        {"the boxes are shuffled", [](std::vector<Bounds>& b, std::mt19937& r) { std::shuffle(b.begin(), b.end(), r); }},
        {"a box loses a side", [](std::vector<Bounds>& b, std::mt19937&) { b[10].center.y = std::nanf(""); }},
        {"it is mended and another loses one",
         [](std::vector<Bounds>& b, std::mt19937&) {
             b[10].center.y = 0.f;
             b[11].extents.x = std::nanf("");
         }},
        {"the lane turns along x", [](std::vector<Bounds>& b, std::mt19937&) {
             for (Bounds& x : b) std::swap(x.center.x, x.center.z);
         }},
        {"every box creeps along x", [](std::vector<Bounds>& b, std::mt19937& r) {
             std::uniform_real_distribution<float> d(-0.3f, 0.3f);
             for (Bounds& x : b) x.center.x += d(r);
         }},
    };
    BroadPhase phase;
    ASSERT_EQ(Swept(phase, boxes), BruteForce(boxes));
    for (const auto& step : steps) {
        step.change(boxes, rng);
        ASSERT_EQ(Swept(phase, boxes), BruteForce(boxes)) << step.name;
    }
}

// Edges of every kind along the swept axis: infinite, negative, zeros of both signs, flat
// and touching boxes. A box placed out of the edge order misses the pairs before it.
TEST(BroadPhaseTest, EdgesOfEverySignAndInfinityMeetAsABruteForceFinds) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Bounds> boxes = {
        {{0.f, 0.f, 30.f}, {0.5f, 0.5f, 1.f}},
        {{0.f, 0.f, -20.f}, {0.5f, 0.5f, 1.f}},
        {{0.f, 0.f, 0.f}, {0.5f, 0.5f, inf}},   // the whole lane
        {{0.f, 0.f, -inf}, {0.5f, 0.5f, 1.f}},  // at its far ends
        {{0.f, 0.f, inf}, {0.5f, 0.5f, 1.f}},
        {{0.f, 0.f, -0.f}, {0.5f, 0.5f, 0.f}},  // flat, from -0
        {{0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.f}},   // flat, from +0
        {{0.f, 0.f, 1.f}, {0.5f, 0.5f, 1.f}},   // from +0 to 2
        {{0.f, 0.f, -1.f}, {0.5f, 0.5f, 1.f}},  // from -2 to 0
        {{0.f, 0.f, -2.5f}, {0.5f, 0.5f, 0.5f}},  // touches the one above at -2
        {{0.f, 0.f, -19.f}, {0.5f, 0.5f, 0.25f}},
        {{3.f, 0.f, 1.f}, {0.5f, 0.5f, 1.f}},   // beside the lane
    };
    BroadPhase phase;
    const auto pairs = Swept(phase, boxes);
    EXPECT_EQ(pairs, BruteForce(boxes));
    EXPECT_GT(pairs.size(), 12u) << "the boxes must meet to compare";
}

TEST(BroadPhaseTest, BoxesWithANaNSideMeetNothingAndEmptyInputGivesNoPairs) {
    BroadPhase phase;
    const float nan = std::nanf("");
    std::vector<Bounds> boxes = {
        {{0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
        {{nan, 0.f, 0.f}, {1.f, 1.f, 1.f}},
        {{0.5f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
        {{0.f, 0.f, 0.f}, {1.f, nan, 1.f}},
    };
    EXPECT_EQ(Swept(phase, boxes), BruteForce(boxes));
    EXPECT_EQ(Swept(phase, boxes), (std::vector<BroadPhase::Pair>{{0, 2}}));
    EXPECT_TRUE(Swept(phase, {}).empty());
}

}  // namespace
}  // namespace engine
