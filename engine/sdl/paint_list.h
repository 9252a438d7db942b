#pragma once
// The fills of a frame in the order they were asked for, kept so that they can be played
// into a band of the image's rows at a time: each pixel then sees the same fills in the
// same order whichever band paints it. Reading the list while it is played needs no lock;
// it must not change until every band is done, and the threads that play it must be started
// after it is made (their start orders the stores that bypass the cache, see Put).
#include <cstdint>
#include <vector>

#include "engine/sdl/triangle_fill.h"

namespace engine::sdl {

class PaintList {
public:
    void Clear();
    bool empty() const { return used_ == 0; }
    size_t size() const { return used_; }

    // As FillTriangle.
    void Fill(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, glm::vec4 color, bool blend);
    // As BlendTriangle.
    void Blend(const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c);
    // A white run whose coverage is the top byte of each 32-bit pixel (rows pitch bytes
    // apart, kept alive until played), mixed in colour by its coverage times the colour's
    // alpha with its top-left corner at (left, top).
    void Tint(const uint8_t* run, int width, int height, int pitch, int left, int top, glm::u8vec4 color);

    // Everything, clipped to the target's rows, in order.
    void Play(const RasterTarget& target) const;

private:
    enum class Kind : uint8_t { Fill, Blend, Tint };
    // One cache line: a scene triangle is held whole, the others by their index.
    struct alignas(64) Step {
        RasterPoint a, b, c;
        union {
            float color[4];  // a scene triangle's
            uint32_t index;  // the others': into blends_ or tints_
        };
        Kind kind;
        bool blend;
    };
    static_assert(sizeof(Step) == 64);
    // The rows a step may reach, [top, end), apart: a band looks through these alone.
    struct Reach {
        int32_t top, end;
    };
    struct BlendStep {
        ShadedPoint a, b, c;
    };
    struct TintStep {
        const uint8_t* run;
        int width, height, pitch, left, top;
        glm::u8vec4 color;
    };

    // Adds a step, growing the storage only when it is full.
    void Put(const Step& step, Reach reach);

    std::vector<Step> steps_;  // [0, used_) in use; the rest is kept storage
    std::vector<Reach> reach_;  // as steps_
    size_t used_ = 0;
    std::vector<BlendStep> blends_;
    std::vector<TintStep> tints_;
};

// Mixes colour into the target where the white run covers it (see PaintList::Tint).
void TintRun(const RasterTarget& target, const uint8_t* run, int width, int height, int pitch, int left, int top,
             glm::u8vec4 color);

}  // namespace engine::sdl
