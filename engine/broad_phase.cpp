#include "engine/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

bool Finite(const Bounds& b) {
    glm::vec3 lo = b.min(), hi = b.max();
    return !std::isnan(lo.x) && !std::isnan(lo.y) && !std::isnan(lo.z) && !std::isnan(hi.x) && !std::isnan(hi.y) &&
           !std::isnan(hi.z);
}

// The axis along which box centres vary most.
int WidestAxis(const std::vector<Bounds>& boxes) {
    glm::dvec3 sum(0.0), sumSq(0.0);
    double n = 0;
    for (const Bounds& b : boxes) {
        if (!Finite(b)) continue;
        glm::dvec3 c((b.min() + b.max()) * 0.5f);
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) continue;
        sum += c;
        sumSq += c * c;
        n += 1;
    }
    if (n == 0) return 0;
    glm::dvec3 var = sumSq / n - (sum / n) * (sum / n);
    return var.x >= var.y && var.x >= var.z ? 0 : (var.y >= var.z ? 1 : 2);
}

// Boxes compared bit for bit: the answer is a function of their bits alone.
static_assert(sizeof(Bounds) == 6 * sizeof(float), "Bounds has no padding");

bool SameBoxes(const std::vector<Bounds>& a, const std::vector<Bounds>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Bounds)) == 0);
}

}  // namespace

void BroadPhase::FindPairs(const std::vector<Bounds>& boxes, std::vector<Pair>& out) {
    if (SameBoxes(boxes, lastBoxes_)) {
        out = lastPairs_;
        return;
    }
    Sweep(boxes, out);
    lastBoxes_ = boxes;
    lastPairs_ = out;
}

void BroadPhase::Sweep(const std::vector<Bounds>& boxes, std::vector<Pair>& out) {
    out.clear();
    const int axis = WidestAxis(boxes);
    spans_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i)
        // A box with a NaN side intersects nothing.
        if (Finite(boxes[i])) spans_.push_back({boxes[i].min()[axis], boxes[i].max()[axis], i});
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
        return a.lo != b.lo ? a.lo < b.lo : a.index < b.index;
    });
    for (size_t s = 0; s < spans_.size(); ++s) {
        const Span& a = spans_[s];
        for (size_t t = s + 1; t < spans_.size() && spans_[t].lo <= a.hi; ++t) {
            const Span& b = spans_[t];
            if (!boxes[a.index].Intersects(boxes[b.index])) continue;
            out.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    }
}

}  // namespace engine
