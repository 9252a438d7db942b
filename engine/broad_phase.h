#pragma once
// Finds the pairs of boxes that intersect by sorting them along the axis they spread most
// on and sweeping: a lane of objects sharing an x is swept along its length, so the cost
// grows with the boxes and their near neighbours, not with the square of their number.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/bounds.h"

namespace engine {

class BroadPhase {
public:
    using Pair = std::pair<uint32_t, uint32_t>;

    // Every index pair (i < j) of boxes that intersect, touching included, in no set order.
    // Buffers are kept between calls, so a scene at rest allocates nothing here.
    void FindPairs(const std::vector<Bounds>& boxes, std::vector<Pair>& out);

private:
    void Sweep(const std::vector<Bounds>& boxes, std::vector<Pair>& out);

    struct Span {
        float lo, hi;
        uint32_t index;
    };
    std::vector<Span> spans_;
    // The last call's boxes and answer: a scene at rest asks about the very same boxes at
    // every step.
    std::vector<Bounds> lastBoxes_;
    std::vector<Pair> lastPairs_;
};

}  // namespace engine
