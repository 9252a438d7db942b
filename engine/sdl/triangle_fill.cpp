#include "engine/sdl/triangle_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

constexpr int64_t kSub = 256;  // sub-pixel steps a pixel
constexpr int64_t kHalf = kSub / 2;
// How far outside the image a corner may lie before the triangle is cut to this band, so
// the fixed-point edges stay far from overflowing.
constexpr float kGuard = 8192.f;

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// n = q * d + r with 0 <= r < d (d > 0). The quotient is guessed in double precision, which
// for the edges' magnitudes (under 2^53) is off by one at most, and then put right by the
// remainder: a 64-bit integer division takes many times as long.
struct Division {
    int64_t q, r;
};
Division FloorDivide(int64_t n, int64_t d) {
    int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
    int64_t r = n - q * d;
    while (r < 0) --q, r += d;
    while (r >= d) ++q, r -= d;
    return {q, r};
}

// To the nearest sub-pixel step, halves away from zero (llround without the library call).
int64_t Snap(float v) {
    const float scaled = v * static_cast<float>(kSub);
    return static_cast<int64_t>(scaled + (scaled >= 0.f ? 0.5f : -0.5f));
}

// E(r) = (q.x - p.x)(r.y - p.y) - (q.y - p.y)(r.x - p.x) in 1/kSub^2 pixels; a pixel is
// inside where E reaches least: 0 for a top or left edge, which owns the points on it, else 1.
// Along a row E grows by stepX a column, so the edge bounds the row's columns (after the
// first) from the left (stepX > 0) or from the right (stepX < 0); that bound is walked down
// the rows exactly, with the remainder of its division kept, so no row divides.
class Edge {
public:
    Edge(glm::i64vec2 p, glm::i64vec2 q, glm::i64vec2 firstCentre) {
        const int64_t a = -(q.y - p.y), b = q.x - p.x;
        const int64_t stepX = a * kSub;
        stepY_ = b * kSub;
        row_ = b * (firstCentre.y - p.y) + a * (firstCentre.x - p.x);
        least_ = (a > 0 || (a == 0 && b > 0)) ? 0 : 1;
        side_ = stepX > 0 ? 1 : stepX < 0 ? -1 : 0;
        if (side_ == 0) return;
        step_ = stepX > 0 ? stepX : -stepX;
        // The first column with row + stepX * k >= least (left), or the last (right):
        // ceil((least - row) / step) = -floor((row - least) / step), the rest what is over.
        const Division d = FloorDivide(row_ - least_, step_);
        bound_ = side_ > 0 ? -d.q : d.q;
        rest_ = d.r;
        const Division perRow = FloorDivide(stepY_, step_);
        perRowRest_ = perRow.r;
        // Left bounds fall as E rises down the rows, right bounds rise.
        perRow_ = side_ > 0 ? -perRow.q : perRow.q;
    }
    // Narrows [lo, hi] to this row's columns inside the edge.
    void Span(int64_t& lo, int64_t& hi) const {
        if (side_ > 0) lo = std::max(lo, bound_);
        else if (side_ < 0) hi = std::min(hi, bound_);
        else if (row_ < least_) hi = lo - 1;
    }
    void NextRow() {
        if (side_ == 0) {
            row_ += stepY_;
            return;
        }
        Step(side_);
    }
    // NextRow for an edge known to bound from the left (side 1) or the right (side -1).
    // Without a branch: whether the remainder carries is as good as random from row to row.
    void Step(int side) {
        rest_ += perRowRest_;
        const int64_t carry = ~((rest_ - step_) >> 63);  // all ones where rest >= step
        rest_ -= step_ & carry;
        bound_ += perRow_ + (static_cast<int64_t>(-side) & carry);
    }
    int side() const { return side_; }
    int64_t bound() const { return bound_; }

private:
    int64_t stepY_ = 0, row_ = 0, least_ = 0;
    int side_ = 0;
    int64_t step_ = 1, bound_ = 0, rest_ = 0;
    int64_t perRow_ = 0;  // the bound's move a row, less the carry of the remainder
    int64_t perRowRest_ = 0;
};

// Rows [y, end) between two edges that bound them from either side; the rows' columns run
// from lo to hi, relative to the box's first column.
template <class SpanFn>
void WalkTwo(Edge& e, Edge& f, int64_t y, int64_t end, int64_t x0, int64_t last, SpanFn& span) {
    if (e.side() * f.side() >= 0) {  // not one on each side: every row narrowed by both
        for (; y < end; ++y) {
            int64_t lo = 0, hi = last;
            e.Span(lo, hi);
            f.Span(lo, hi);
            e.NextRow();
            f.NextRow();
            if (lo <= hi) span(static_cast<int>(y), static_cast<int>(x0 + lo), static_cast<int>(hi - lo + 1));
        }
        return;
    }
    // Walked in copies the compiler can keep in registers, then handed back.
    Edge left = e.side() > 0 ? e : f;
    Edge right = e.side() > 0 ? f : e;
    for (; y < end; ++y) {
        const int64_t lo = std::max<int64_t>(left.bound(), 0), hi = std::min(right.bound(), last);
        left.Step(1);
        right.Step(-1);
        if (lo <= hi) span(static_cast<int>(y), static_cast<int>(x0 + lo), static_cast<int>(hi - lo + 1));
    }
    (e.side() > 0 ? e : f) = left;
    (e.side() > 0 ? f : e) = right;
}

// Calls span(y, x, n) for every row's run of pixels whose centres the triangle covers,
// inside the image's painted rows.
template <class SpanFn>
void Spans(const RasterTarget& t, glm::vec2 a, glm::vec2 b, glm::vec2 c, SpanFn&& span) {
    glm::i64vec2 fa(Snap(a.x), Snap(a.y)), fb(Snap(b.x), Snap(b.y)), fc(Snap(c.x), Snap(c.y));
    const int64_t area = (fb.x - fa.x) * (fc.y - fa.y) - (fb.y - fa.y) * (fc.x - fa.x);
    if (area == 0) return;
    if (area < 0) std::swap(fb, fc);
    // Columns and rows whose centres lie in the triangle's box, inside the image.
    auto first = [](int64_t lo) { return CeilDiv(lo - kHalf, kSub); };
    auto last = [](int64_t hi) { return FloorDiv(hi - kHalf, kSub); };
    const int64_t x0 = std::max<int64_t>(first(std::min({fa.x, fb.x, fc.x})), 0);
    const int64_t x1 = std::min<int64_t>(last(std::max({fa.x, fb.x, fc.x})), t.width - 1);
    // The edges are exact at any row, so starting at the first painted row changes nothing.
    const int64_t y0 = std::max<int64_t>(first(std::min({fa.y, fb.y, fc.y})), t.FirstRow());
    const int64_t y1 = std::min<int64_t>(last(std::max({fa.y, fb.y, fc.y})), t.EndRow() - 1);
    if (x0 > x1 || y0 > y1) return;
    // Above the middle corner's height only the two edges from the top corner bound a row,
    // from it on the two into the bottom corner. On the corner's own row the edge from the top
    // adds nothing: it meets the row where the edge below does, on the same side (or lies
    // along the row as a top edge, which owns it).
    const glm::i64vec2 corners[3] = {fa, fb, fc};
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; ++i) {
        if (corners[i].y < corners[top].y) top = i;
        if (corners[i].y >= corners[bottom].y) bottom = i;
    }
    const int middle = 3 - top - bottom;
    // Edge i runs from corner i + 1 to corner i + 2, so it is the one opposite corner i.
    auto edge = [&](int opposite, int64_t row) {
        return Edge(corners[(opposite + 1) % 3], corners[(opposite + 2) % 3], {x0 * kSub + kHalf, row * kSub + kHalf});
    };
    const int64_t width = x1 - x0;
    const int64_t lowerFrom = std::clamp<int64_t>(first(corners[middle].y), y0, y1 + 1);
    Edge along = edge(middle, y0);
    if (y0 < lowerFrom) {
        Edge upper = edge(bottom, y0);
        WalkTwo(along, upper, y0, lowerFrom, x0, width, span);
    }
    if (lowerFrom <= y1) {
        Edge lower = edge(top, lowerFrom);
        WalkTwo(along, lower, lowerFrom, y1 + 1, x0, width, span);
    }
}

// The slopes along x and y of a value given at the three corners, false for no area.
template <class T>
bool Gradient(glm::vec2 a, glm::vec2 b, glm::vec2 c, T va, T vb, T vc, T& dx, T& dy) {
    const glm::vec2 e1 = b - a, e2 = c - a;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (det == 0.f || !std::isfinite(det)) return false;
    const T d1 = vb - va, d2 = vc - va;
    dx = (d1 * e2.y - d2 * e1.y) / det;
    dy = (d2 * e1.x - d1 * e2.x) / det;
    return true;
}

// Pixels i of a run whose key at + slope * i is nearer than their depth take the colour
// and the key; four at a time where the processor has the lanes for it, with the same sums.
// room: the pixels from px to the row's end, which a short run may read and write back.
void SolidRun(uint8_t* px, float* depth, int n, int room, float at, float slope, const uint8_t* solid) {
    int i = 0;
#ifdef __SSE2__
    uint32_t colour;
    std::memcpy(&colour, solid, 4);
    const __m128 at4 = _mm_set1_ps(at), slope4 = _mm_set1_ps(slope), lanes = _mm_setr_ps(0.f, 1.f, 2.f, 3.f);
    const __m128i colour4 = _mm_set1_epi32(static_cast<int>(colour));
    const __m128 count = _mm_set1_ps(static_cast<float>(n));
    // Four pixels from `from`; with `masked`, lanes from n on are left as they are.
    auto four = [&](int from, bool masked) {
        const __m128 index = _mm_add_ps(_mm_set1_ps(static_cast<float>(from)), lanes);
        const __m128 key = _mm_add_ps(at4, _mm_mul_ps(slope4, index));
        const __m128 old = _mm_loadu_ps(depth + from);
        __m128 nearer = _mm_cmplt_ps(key, old);
        if (masked) nearer = _mm_and_ps(nearer, _mm_cmplt_ps(index, count));
        _mm_storeu_ps(depth + from, _mm_or_ps(_mm_and_ps(nearer, key), _mm_andnot_ps(nearer, old)));
        auto* at = reinterpret_cast<__m128i*>(px + static_cast<size_t>(from) * 4);
        const __m128i mask = _mm_castps_si128(nearer);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(mask, colour4), _mm_andnot_si128(mask, _mm_loadu_si128(at))));
    };
    // Every four masked, the lanes past the run left as they are, where the last four still
    // lie in the row: one loop and no branch on how many are left over, which no predictor
    // would guess. At the image's right edge the four before the end go again instead: a
    // pixel already drawn holds its key, which is not nearer than itself, so it stays.
    if (((n + 3) & ~3) <= room) {
        for (; i < n; i += 4) four(i, true);
        return;
    }
    for (; i + 4 <= n; i += 4) four(i, false);
    if (i < n && n >= 4) {
        four(n - 4, false);
        return;
    }
#else
    (void)room;
#endif
    for (; i < n; ++i) {
        const float key = at + slope * static_cast<float>(i);
        if (!(key < depth[i])) continue;
        depth[i] = key;
        std::memcpy(px + static_cast<size_t>(i) * 4, solid, 4);
    }
}

#ifdef __SSE2__
// Four RGBA pixels, each channel times keep plus add and truncated, as the one-pixel loops
// work it out.
__m128i MixFour(__m128i pixels, __m128 keep, __m128 add) {
    const __m128i zero = _mm_setzero_si128();
    auto mixTwo = [&](__m128i two) {  // two pixels as eight 16-bit channels
        const __m128 lo = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(two, zero)), keep), add);
        const __m128 hi = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(two, zero)), keep), add);
        return _mm_packs_epi32(_mm_cvttps_epi32(lo), _mm_cvttps_epi32(hi));
    };
    return _mm_packus_epi16(mixTwo(_mm_unpacklo_epi8(pixels, zero)), mixTwo(_mm_unpackhi_epi8(pixels, zero)));
}
#endif

// Pixels i of a run whose key is nearer than their depth mix c255 in by alpha; the depth
// stays. Four at a time where the processor has the lanes for it, with the same sums.
// room: the pixels from px to the row's end.
void GlassRun(uint8_t* px, const float* depth, int n, int room, float at, float slope, glm::vec4 c255, float alpha) {
    int i = 0;
#ifdef __SSE2__
    const __m128 at4 = _mm_set1_ps(at), slope4 = _mm_set1_ps(slope), lanes = _mm_setr_ps(0.f, 1.f, 2.f, 3.f);
    // Alpha lands on 255: nothing kept of it, 255 added.
    const __m128 keep = _mm_setr_ps(1.f - alpha, 1.f - alpha, 1.f - alpha, 0.f);
    const __m128 add = _mm_setr_ps(c255.r * alpha, c255.g * alpha, c255.b * alpha, 255.f);
    const __m128 count = _mm_set1_ps(static_cast<float>(n));
    // Four pixels from i; with `masked`, lanes from n on are left as they are.
    auto four = [&](bool masked) {
        const __m128 index = _mm_add_ps(_mm_set1_ps(static_cast<float>(i)), lanes);
        __m128 nearer = _mm_cmplt_ps(_mm_add_ps(at4, _mm_mul_ps(slope4, index)), _mm_loadu_ps(depth + i));
        if (masked) nearer = _mm_and_ps(nearer, _mm_cmplt_ps(index, count));
        const __m128i use = _mm_castps_si128(nearer);
        auto* at16 = reinterpret_cast<__m128i*>(px + static_cast<size_t>(i) * 4);
        const __m128i old = _mm_loadu_si128(at16);
        const __m128i mixed = MixFour(old, keep, add);
        _mm_storeu_si128(at16, _mm_or_si128(_mm_and_si128(use, mixed), _mm_andnot_si128(use, old)));
    };
    // As for solid runs, every four masked where the last four lie in the row (a mix is not
    // done twice, so the right edge's last few go one at a time).
    if (((n + 3) & ~3) <= room) {
        for (; i < n; i += 4) four(true);
        return;
    }
    for (; i + 4 <= n; i += 4) four(false);
#endif
    for (; i < n; ++i) {
        if (!(at + slope * static_cast<float>(i) < depth[i])) continue;
        uint8_t* p = px + static_cast<size_t>(i) * 4;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(static_cast<float>(p[k]) * (1.f - alpha) + c255[k] * alpha);
        p[3] = 255;
    }
}

void Fill(const RasterTarget& t, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, glm::vec4 color,
          bool blend) {
    // Depth is a plane over the image.
    float kx = 0.f, ky = 0.f;
    if (!Gradient(a.p, b.p, c.p, a.key, b.key, c.key, kx, ky)) return;
    const glm::vec4 c255 = glm::clamp(t.Ordered(color), 0.f, 1.f) * 255.f;
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    const uint8_t solid[4] = {static_cast<uint8_t>(c255.r), static_cast<uint8_t>(c255.g),
                              static_cast<uint8_t>(c255.b), 255};
    const size_t width = static_cast<size_t>(t.width);
    Spans(t, a.p, b.p, c.p, [&](int y, int x, int n) {
        const size_t start = static_cast<size_t>(y) * width + static_cast<size_t>(x);
        uint8_t* px = t.pixels + start * 4;
        float* depth = t.depth + start;
        const float keyAt =
            a.key + kx * (static_cast<float>(x) + 0.5f - a.p.x) + ky * (static_cast<float>(y) + 0.5f - a.p.y);
        if (blend) {
            GlassRun(px, depth, n, t.width - x, keyAt, kx, c255, alpha);
        } else {
            SolidRun(px, depth, n, t.width - x, keyAt, kx, solid);
        }
    });
}

// A translucent colour's mix, trunc(p * keep + add) per channel, in 16-bit fixed point:
// (((p << 8) * k) >> 16) + d, then >> 8. It is used only for a colour whose k and d give the
// float sums' very bytes for every p (checked once a colour), so the picture stays the same.
struct FixedMix {
    uint16_t k[4], d[4];  // by byte; the alpha byte lands on 255
};

inline int FixedMixed(int p, uint16_t k, uint16_t d) {
    // Unsigned: (p << 8) * k reaches past the largest int.
    const uint32_t mixed = ((static_cast<uint32_t>(p) << 8) * k >> 16) + d;
    return static_cast<int>(std::min<uint32_t>(mixed, 0xffff) >> 8);
}

// The float sums of BlendRun, one channel.
inline int FloatMixed(int p, float keep, float add) { return static_cast<uint8_t>(static_cast<float>(p) * keep + add); }

bool FindFixed(float keep, float add, uint16_t& k, uint16_t& d) {
    const float k0 = std::floor(keep * 65536.f), d0 = std::floor(add * 256.f);
    for (float kc : {k0 + 1.f, k0, k0 + 2.f})
        for (float dc : {d0 + 1.f, d0, d0 + 2.f, d0 - 1.f}) {
            if (kc < 0.f || kc > 65535.f || dc < 0.f || dc > 65535.f) continue;
            const auto kk = static_cast<uint16_t>(kc), dd = static_cast<uint16_t>(dc);
            int p = 0;
            while (p < 256 && FixedMixed(p, kk, dd) == FloatMixed(p, keep, add)) ++p;
            if (p < 256) continue;
            k = kk;
            d = dd;
            return true;
        }
    return false;
}

// The fixed mix of a colour (clamped, alpha under 1), or null where none gives the same
// bytes. The last few colours are remembered: a frame draws its large panels in a few.
const FixedMix* FixedMixOf(glm::vec4 col) {
    struct Entry {
        glm::vec4 col;
        bool exact;
        FixedMix mix;
    };
    static constexpr size_t kKept = 16;
    thread_local std::array<Entry, kKept> kept{};
    thread_local size_t used = 0, next = 0;
    for (size_t i = 0; i < used; ++i)
        if (kept[i].col == col) return kept[i].exact ? &kept[i].mix : nullptr;
    Entry& e = kept[next];
    next = (next + 1) % kKept;
    used = std::max(used, next == 0 ? kKept : next);
    e.col = col;
    const float keep = 1.f - col.a;
    const glm::vec3 add = glm::vec3(col) * col.a * 255.f;
    e.exact = true;
    for (int c = 0; c < 3 && e.exact; ++c) e.exact = FindFixed(keep, add[c], e.mix.k[c], e.mix.d[c]);
    e.mix.k[3] = 0;
    e.mix.d[3] = 0xff00;
    return e.exact ? &e.mix : nullptr;
}

// A run of pixels mixed by a fixed mix; eight channels at a time where the lanes are there.
void FixedRun(uint8_t* px, int n, const FixedMix& mix) {
    int i = 0;
#ifdef __SSE2__
    auto lanes = [](const uint16_t* v) {
        return _mm_setr_epi16(static_cast<short>(v[0]), static_cast<short>(v[1]), static_cast<short>(v[2]),
                              static_cast<short>(v[3]), static_cast<short>(v[0]), static_cast<short>(v[1]),
                              static_cast<short>(v[2]), static_cast<short>(v[3]));
    };
    const __m128i k = lanes(mix.k), d = lanes(mix.d), zero = _mm_setzero_si128();
    // shifted: each channel p as p << 8 (the byte unpacked into the lane's high half).
    auto two = [&](__m128i shifted) { return _mm_srli_epi16(_mm_adds_epu16(_mm_mulhi_epu16(shifted, k), d), 8); };
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(px + static_cast<size_t>(i) * 4);
        const __m128i v = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(two(_mm_unpacklo_epi8(zero, v)), two(_mm_unpackhi_epi8(zero, v))));
    }
#endif
    for (; i < n; ++i) {
        uint8_t* p = px + static_cast<size_t>(i) * 4;
        for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(FixedMixed(p[c], mix.k[c], mix.d[c]));
    }
}

// One colour over a run of pixels.
void BlendRun(uint8_t* px, int n, glm::vec4 col) {
    col = glm::clamp(col, 0.f, 1.f);
    int i = 0;
    if (col.a >= 1.f) {
        const uint8_t solid[4] = {static_cast<uint8_t>(col.r * 255.f), static_cast<uint8_t>(col.g * 255.f),
                                  static_cast<uint8_t>(col.b * 255.f), 255};
#ifdef __SSE2__
        uint32_t colour;
        std::memcpy(&colour, solid, 4);
        const __m128i colour4 = _mm_set1_epi32(static_cast<int>(colour));
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(px + static_cast<size_t>(i) * 4), colour4);
#endif
        for (; i < n; ++i) std::memcpy(px + static_cast<size_t>(i) * 4, solid, 4);
        return;
    }
    const float keep = 1.f - col.a;
    const glm::vec3 add = glm::vec3(col) * col.a * 255.f;
#ifdef __SSE2__
    const __m128 keep4 = _mm_setr_ps(keep, keep, keep, 0.f), add4 = _mm_setr_ps(add.r, add.g, add.b, 255.f);
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(px + static_cast<size_t>(i) * 4);
        _mm_storeu_si128(at, MixFour(_mm_loadu_si128(at), keep4, add4));
    }
#endif
    for (; i < n; ++i) {
        uint8_t* p = px + static_cast<size_t>(i) * 4;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(static_cast<float>(p[k]) * keep + add[k]);
        p[3] = 255;
    }
}

// Pixels i of a run mixed with the colour at + step * i each, as BlendRun mixes one pixel:
// one pixel's channels at a time where the lanes are there. An opaque colour needs no case
// of its own: p * 0 + c * 1 * 255 is c * 255 to the bit.
void ShadeRun(uint8_t* px, int n, glm::vec4 at, glm::vec4 step) {
#ifdef __SSE2__
    const __m128 at4 = _mm_setr_ps(at.r, at.g, at.b, at.a), step4 = _mm_setr_ps(step.r, step.g, step.b, step.a);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.f), full = _mm_set1_ps(255.f);
    const __m128i none = _mm_setzero_si128();
    for (int i = 0; i < n; ++i, px += 4) {
        const __m128 col = _mm_min_ps(_mm_max_ps(_mm_add_ps(at4, _mm_mul_ps(step4, _mm_set1_ps(static_cast<float>(i)))), zero), one);
        const __m128 alpha = _mm_shuffle_ps(col, col, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 add = _mm_mul_ps(_mm_mul_ps(col, alpha), full);
        int32_t pixel;
        std::memcpy(&pixel, px, 4);
        const __m128i channels = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(pixel), none), none);
        const __m128 mixed = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(channels), _mm_sub_ps(one, alpha)), add);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(_mm_cvttps_epi32(mixed), none), none);
        pixel = _mm_cvtsi128_si32(bytes) | static_cast<int32_t>(0xff000000u);  // alpha lands on 255
        std::memcpy(px, &pixel, 4);
    }
#else
    for (int i = 0; i < n; ++i, px += 4) BlendRun(px, 1, at + step * static_cast<float>(i));
#endif
}

void Shade(const RasterTarget& t, const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c) {
    const glm::vec4 ca = glm::clamp(t.Ordered(a.color), 0.f, 1.f), cb = glm::clamp(t.Ordered(b.color), 0.f, 1.f),
                    cc = glm::clamp(t.Ordered(c.color), 0.f, 1.f);
    glm::vec4 gx(0.f), gy(0.f);
    if (!Gradient(a.p, b.p, c.p, ca, cb, cc, gx, gy)) return;
    // Shapes lit from above change colour only down the image: one colour a row then.
    const float wide = std::max({a.p.x, b.p.x, c.p.x}) - std::min({a.p.x, b.p.x, c.p.x});
    const glm::vec4 across = glm::abs(gx) * wide * 255.f;
    const bool rowFlat = std::max({across.r, across.g, across.b, across.a}) < 0.25f;
    const size_t width = static_cast<size_t>(t.width);
    // One translucent colour all over (the gradient is then exactly none): mixed in fixed
    // point where that gives the same bytes.
    if (ca == cb && cb == cc && ca.a < 1.f)
        if (const FixedMix* mix = FixedMixOf(ca)) {
            Spans(t, a.p, b.p, c.p, [&](int y, int x, int n) {
                FixedRun(t.pixels + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4, n, *mix);
            });
            return;
        }
    Spans(t, a.p, b.p, c.p, [&](int y, int x, int n) {
        uint8_t* px = t.pixels + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
        const glm::vec4 at = ca + gx * (static_cast<float>(x) + 0.5f - a.p.x) + gy * (static_cast<float>(y) + 0.5f - a.p.y);
        if (rowFlat) {
            BlendRun(px, n, at);
            return;
        }
        ShadeRun(px, n, at, gx);
    });
}

RasterPoint Lerp(const RasterPoint& p, const RasterPoint& q, float s) {
    return {p.p + (q.p - p.p) * s, p.key + (q.key - p.key) * s};
}
ShadedPoint Lerp(const ShadedPoint& p, const ShadedPoint& q, float s) {
    return {p.p + (q.p - p.p) * s, p.color + (q.color - p.color) * s};
}

// Sutherland-Hodgman against one side of the guard band; depth keys and colours are linear
// in the image, so they interpolate along the cut edges as they are.
template <class Point>
int CutAt(const Point* in, int n, Point* out, int axis, float bound, bool keepBelow) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % n];
        const bool pin = keepBelow ? p.p[axis] <= bound : p.p[axis] >= bound;
        const bool qin = keepBelow ? q.p[axis] <= bound : q.p[axis] >= bound;
        if (pin) out[m++] = p;
        if (pin != qin) out[m++] = Lerp(p, q, (bound - p.p[axis]) / (q.p[axis] - p.p[axis]));
    }
    return m;
}

bool Finite(const RasterPoint& v) { return std::isfinite(v.p.x) && std::isfinite(v.p.y) && std::isfinite(v.key); }
bool Finite(const ShadedPoint& v) {
    return std::isfinite(v.p.x) && std::isfinite(v.p.y) && std::isfinite(v.color.r + v.color.g + v.color.b + v.color.a);
}

// Fills through fill(a, b, c), first cutting a triangle that reaches past the guard band.
template <class Point, class FillFn>
void Guarded(const RasterTarget& target, const Point& a, const Point& b, const Point& c, FillFn&& fill) {
    if (target.width <= 0 || target.height <= 0 || target.FirstRow() >= target.EndRow()) return;
    const glm::vec2 lo(-kGuard), hi(static_cast<float>(target.width) + kGuard, static_cast<float>(target.height) + kGuard);
    bool inside = true;
    for (const Point* v : {&a, &b, &c}) {
        if (!Finite(*v)) return;
        inside = inside && v->p.x >= lo.x && v->p.y >= lo.y && v->p.x <= hi.x && v->p.y <= hi.y;
    }
    if (inside) {
        fill(a, b, c);
        return;
    }
    // Each cut adds at most one corner.
    Point poly[8] = {a, b, c}, cut[8];
    int n = 3;
    n = CutAt(poly, n, cut, 0, lo.x, false);
    n = CutAt(cut, n, poly, 0, hi.x, true);
    n = CutAt(poly, n, cut, 1, lo.y, false);
    n = CutAt(cut, n, poly, 1, hi.y, true);
    for (int i = 1; i + 1 < n; ++i) fill(poly[0], poly[i], poly[i + 1]);
}

}  // namespace

void FillTriangle(const RasterTarget& target, const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                  glm::vec4 color, bool blend) {
    Guarded(target, a, b, c, [&](const RasterPoint& p, const RasterPoint& q, const RasterPoint& r) {
        Fill(target, p, q, r, color, blend);
    });
}

void BlendTriangle(const RasterTarget& target, const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c) {
    Guarded(target, a, b, c,
            [&](const ShadedPoint& p, const ShadedPoint& q, const ShadedPoint& r) { Shade(target, p, q, r); });
}

}  // namespace engine::sdl
