#include "engine/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

bool Finite(glm::vec3 lo, glm::vec3 hi) {
    return !std::isnan(lo.x) && !std::isnan(lo.y) && !std::isnan(lo.z) && !std::isnan(hi.x) && !std::isnan(hi.y) &&
           !std::isnan(hi.z);
}

// Bounds::Intersects on edges worked out once a box.
bool Meet(const glm::vec3& a0, const glm::vec3& a1, const glm::vec3& b0, const glm::vec3& b1) {
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

// A box's edges, worked out once a sweep.
struct Edges {
    glm::vec3 lo, hi;
    bool finite;
};

// The axis along which box centres vary most, over the boxes with no NaN side.
int WidestAxis(const std::vector<Edges>& edges) {
    glm::dvec3 sum(0.0), sumSq(0.0);
    double n = 0;
    for (const Edges& e : edges) {
        if (!e.finite) continue;
        glm::dvec3 c((e.lo + e.hi) * 0.5f);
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

// The span order of Sweep (edge, then index) as one integer: the edge's bits turned to sort
// as an unsigned number, zeros of either sign alike, above the index. Integers sort in a
// fraction of the time of the two-field comparison.
uint64_t SpanKey(float lo, uint32_t index) {
    if (lo == 0.f) lo = 0.f;
    uint32_t bits;
    std::memcpy(&bits, &lo, sizeof bits);
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return (uint64_t(bits) << 32) | index;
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
    // Rewritten whole at every sweep: one buffer a thread serves every phase.
    thread_local std::vector<Edges> edges;
    edges.resize(boxes.size());
    size_t finiteCount = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        Edges& e = edges[i];
        e.lo = boxes[i].min();
        e.hi = boxes[i].max();
        e.finite = Finite(e.lo, e.hi);
        finiteCount += e.finite;
    }
    const int axis = WidestAxis(edges);
    const auto before = [](const Span& a, const Span& b) { return a.lo != b.lo ? a.lo < b.lo : a.index < b.index; };
    // The spans of the finite boxes in the order of before, sorted as keys.
    const auto sortAfresh = [&] {
        thread_local std::vector<uint64_t> keys;
        keys.clear();
        for (uint32_t i = 0; i < boxes.size(); ++i)
            // A box with a NaN side intersects nothing.
            if (edges[i].finite) keys.push_back(SpanKey(edges[i].lo[axis], i));
        std::sort(keys.begin(), keys.end());
        spans_.clear();
        for (uint64_t key : keys) {
            const auto i = uint32_t(key);
            spans_.push_back({edges[i].lo[axis], edges[i].hi[axis], i});
        }
    };
    // spans_ holds the last sweep's order, of the boxes in lastBoxes_.
    if (lastBoxes_.size() == boxes.size() && spans_.size() == finiteCount &&
        std::all_of(spans_.begin(), spans_.end(), [&](const Span& sp) { return edges[sp.index].finite; })) {
        // The same boxes, most of them where they were: the last order, brought up to date by
        // insertion, is nearly sorted already. The order is total, so the result is the same.
        // Past a few moves a box (shuffled boxes, another axis), sorted afresh: n log n.
        for (Span& sp : spans_) sp = {edges[sp.index].lo[axis], edges[sp.index].hi[axis], sp.index};
        size_t budget = 4 * spans_.size();
        for (size_t s = 1; s < spans_.size() && budget > 0; ++s)
            for (size_t t = s; t > 0 && before(spans_[t], spans_[t - 1]) && budget > 0; --t, --budget)
                std::swap(spans_[t], spans_[t - 1]);
        if (budget == 0) sortAfresh();
    } else {
        sortAfresh();
    }
    const size_t n = spans_.size();
    for (size_t s = 0; s < n; ++s) {
        const Span& a = spans_[s];
        const Edges& ea = edges[a.index];
        for (size_t t = s + 1; t < n && spans_[t].lo <= a.hi; ++t) {
            const Span& b = spans_[t];
            const Edges& eb = edges[b.index];
            if (!Meet(ea.lo, ea.hi, eb.lo, eb.hi)) continue;
            out.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    }
}

}  // namespace engine
