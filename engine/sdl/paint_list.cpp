#include "engine/sdl/paint_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// x / 255, rounded, for x in [0, 255 * 255].
inline int Div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

#ifdef __SSE2__
// x / 255 rounded in each 16-bit lane, x in [0, 255 * 255], as Div255.
inline __m128i Div255Lanes(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four pixels of Tint's loop at once, with the same integer sums: a pixel the run does not
// cover keeps its bytes, and four uncovered ones are not touched at all.
inline void TintFour(uint8_t* dst, const uint8_t* src, const int rgb[3], int alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i coverage = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), 24);
    const __m128i bare = _mm_cmpeq_epi32(coverage, zero);
    if (_mm_movemask_epi8(bare) == 0xffff) return;
    // a = coverage * alpha / 255 for the four pixels, then each a over its pixel's channels.
    const __m128i a = Div255Lanes(_mm_mullo_epi16(_mm_packs_epi32(coverage, coverage), _mm_set1_epi16(static_cast<short>(alpha))));
    const __m128i aa = _mm_unpacklo_epi16(a, a);
    const __m128i colour = _mm_setr_epi16(static_cast<short>(rgb[0]), static_cast<short>(rgb[1]), static_cast<short>(rgb[2]), 0,
                                          static_cast<short>(rgb[0]), static_cast<short>(rgb[1]), static_cast<short>(rgb[2]), 0);
    const __m128i full = _mm_set1_epi16(255);
    auto mix = [&](__m128i d, __m128i a2) {
        return Div255Lanes(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a2)), _mm_mullo_epi16(colour, a2)));
    };
    auto* at = reinterpret_cast<__m128i*>(dst);
    const __m128i old = _mm_loadu_si128(at);
    __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(old, zero), _mm_unpacklo_epi32(aa, aa)),
                                     mix(_mm_unpackhi_epi8(old, zero), _mm_unpackhi_epi32(aa, aa)));
    // The alpha byte: 255 where covered, else as it was.
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i keptAlpha = _mm_and_si128(bare, _mm_and_si128(old, alphaByte));
    const __m128i newAlpha = _mm_andnot_si128(bare, alphaByte);
    mixed = _mm_or_si128(_mm_andnot_si128(alphaByte, mixed), _mm_or_si128(keptAlpha, newAlpha));
    _mm_storeu_si128(at, mixed);
}
#endif

// The rows a triangle with these lowest and highest corners can reach, a row to spare each
// way (corners are snapped to 1/256 pixel); all rows when a corner is not a number.
void RowsOf(float lowest, float highest, int32_t& top, int32_t& end) {
    constexpr float kFar = 1e9f;
    top = -(1 << 30);
    end = 1 << 30;
    if (!(lowest >= -kFar && lowest <= kFar) || !(highest >= -kFar && highest <= kFar)) return;
    top = static_cast<int>(std::floor(lowest)) - 1;
    end = static_cast<int>(std::ceil(highest)) + 2;
}

}  // namespace

void TintRun(const RasterTarget& t, const uint8_t* run, int width, int height, int pitch, int left, int top,
             glm::u8vec4 color) {
    const int x0 = std::max(left, 0), x1 = std::min(left + width, t.width);
    const int y0 = std::max(top, t.FirstRow()), y1 = std::min(top + height, t.EndRow());
    if (x0 >= x1 || y0 >= y1 || color.a == 0) return;
    const int rgb[3] = {t.bgra ? color.b : color.r, color.g, t.bgra ? color.r : color.b};
    for (int y = y0; y < y1; ++y) {
        const uint8_t* src = run + static_cast<size_t>(y - top) * static_cast<size_t>(pitch);
        uint8_t* dst = t.pixels + (static_cast<size_t>(y) * static_cast<size_t>(t.width) + x0) * 4;
        int x = x0;
#ifdef __SSE2__
        for (; x + 4 <= x1; x += 4, dst += 16) TintFour(dst, src + static_cast<size_t>(x - left) * 4, rgb, color.a);
#endif
        for (; x < x1; ++x, dst += 4) {
            uint32_t argb;
            std::memcpy(&argb, src + static_cast<size_t>(x - left) * 4, 4);
            const int coverage = static_cast<int>(argb >> 24);
            if (coverage == 0) continue;
            const int a = Div255(coverage * color.a);
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<uint8_t>(Div255(dst[k] * (255 - a) + rgb[k] * a));
            dst[3] = 255;
        }
    }
}

void PaintList::Clear() {
    used_ = 0;
    blends_.clear();
    tints_.clear();
}

void PaintList::Put(const Step& step, Reach reach) {
    if (used_ == steps_.size()) {
        steps_.resize(std::max<size_t>(256, steps_.size() * 2));
        reach_.resize(steps_.size());
    }
#ifdef __SSE2__
    // Other threads read the list last frame, so its lines sit in their caches: a store that
    // bypasses the caches does not wait for each line to be fetched and dropped there.
    const auto* from = reinterpret_cast<const __m128i*>(&step);
    auto* to = reinterpret_cast<__m128i*>(&steps_[used_]);
    for (int i = 0; i < 4; ++i) _mm_stream_si128(to + i, _mm_load_si128(from + i));
    long long rows;
    std::memcpy(&rows, &reach, sizeof rows);
    _mm_stream_si64(reinterpret_cast<long long*>(&reach_[used_]), rows);
#else
    steps_[used_] = step;
    reach_[used_] = reach;
#endif
    ++used_;
}

void PaintList::Fill(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, glm::vec4 color, bool blend) {
    Step step;
    step.a = a;
    step.b = b;
    step.c = c;
    for (int i = 0; i < 4; ++i) step.color[i] = color[i];
    step.kind = Kind::Fill;
    step.blend = blend;
    Reach reach;
    RowsOf(std::min({a.p.y, b.p.y, c.p.y}), std::max({a.p.y, b.p.y, c.p.y}), reach.top, reach.end);
    Put(step, reach);
}

void PaintList::Blend(const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c) {
    Step step;
    step.kind = Kind::Blend;
    step.index = static_cast<uint32_t>(blends_.size());
    Reach reach;
    RowsOf(std::min({a.p.y, b.p.y, c.p.y}), std::max({a.p.y, b.p.y, c.p.y}), reach.top, reach.end);
    blends_.push_back({a, b, c});
    Put(step, reach);
}

void PaintList::Tint(const uint8_t* run, int width, int height, int pitch, int left, int top, glm::u8vec4 color) {
    if (!run || width <= 0 || height <= 0 || color.a == 0) return;
    Step step;
    step.kind = Kind::Tint;
    step.index = static_cast<uint32_t>(tints_.size());
    tints_.push_back({run, width, height, pitch, left, top, color});
    Put(step, {top, top + height});
}

void PaintList::Play(const RasterTarget& target) const {
    const int first = target.FirstRow(), end = target.EndRow();
    for (size_t i = 0; i < used_; ++i) {
        if (reach_[i].end <= first || reach_[i].top >= end) continue;
        const Step& step = steps_[i];
        switch (step.kind) {
        case Kind::Fill:
            FillTriangle(target, step.a, step.b, step.c, glm::vec4(step.color[0], step.color[1], step.color[2], step.color[3]),
                         step.blend);
            break;
        case Kind::Blend: {
            const BlendStep& s = blends_[step.index];
            BlendTriangle(target, s.a, s.b, s.c);
            break;
        }
        case Kind::Tint: {
            const TintStep& s = tints_[step.index];
            TintRun(target, s.run, s.width, s.height, s.pitch, s.left, s.top, s.color);
            break;
        }
        }
    }
}

}  // namespace engine::sdl
