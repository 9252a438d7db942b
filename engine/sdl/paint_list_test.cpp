/*
 * Runs one fixed sequence of fills, blends and tints twice, once straight into an image and once
 * through a PaintList played in bands, and demands the same bytes and depths from both. Draw is a
 * template over its sink, so Straight and PaintList get identical calls in identical order. Each
 * Image starts with the same computed contents, so a difference can only come from the painting.
 * The second test plays one band alone and checks that the rows outside it keep their starting
 * bytes.
 */
#include "engine/sdl/paint_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::sdl::BlendTriangle;
using engine::sdl::FillTriangle;
using engine::sdl::PaintList;
using engine::sdl::RasterPoint;
using engine::sdl::RasterTarget;
using engine::sdl::ShadedPoint;
using engine::sdl::TintRun;

constexpr int kW = 48, kH = 40;
// Nine pixels make two groups of four and one left over, so with SSE2 an uncut row goes through
// both the four-pixel loop and the single-pixel loop of TintRun.
constexpr int kRunW = 9, kRunH = 7;

struct Image {
    Image() : pixels(static_cast<size_t>(kW) * kH * 4), depth(static_cast<size_t>(kW) * kH) {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 97);
        // The depths in Draw run from 0.1 to 0.9 and so fall on both sides of the stored 0.4.
        for (size_t i = 0; i < depth.size(); ++i) depth[i] = i % 3 == 0 ? std::numeric_limits<float>::infinity() : 0.4f;
    }
    RasterTarget target(int from = 0, int to = 1 << 30) { return {pixels.data(), depth.data(), kW, kH, false, from, to}; }
    std::vector<uint8_t> pixels;
    std::vector<float> depth;
};

// A white run whose coverage rises across it, and nothing in its first column.
std::vector<uint8_t> CoverageRun() {
    std::vector<uint8_t> run(static_cast<size_t>(kRunW) * kRunH * 4);
    for (int y = 0; y < kRunH; ++y)
        for (int x = 0; x < kRunW; ++x) {
            uint8_t* p = &run[(static_cast<size_t>(y) * kRunW + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The largest value is 8 * 28 + 6 * 3 = 242, so the coverage does not wrap in its
            // byte.
            p[3] = static_cast<uint8_t>(x == 0 ? 0 : x * 28 + y * 3);
        }
    return run;
}

// Every kind of step, overlapping, with corners past the image and not numbers at all:
// painted straight on or kept in a list to be played later.
template <class Sink>
void Draw(Sink& sink, const std::vector<uint8_t>& run) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    sink.Fill({{2.f, 1.f}, 0.5f}, {{45.f, 9.5f}, 0.2f}, {{10.f, 38.f}, 0.9f}, {0.9f, 0.2f, 0.1f, 1.f}, false);
    sink.Fill({{-30.f, 5.f}, 0.3f}, {{60.f, 20.25f}, 0.3f}, {{20.f, 90.f}, 0.3f}, {0.1f, 0.8f, 0.3f, 1.f}, false);
    sink.Fill({{5.f, 3.f}, 0.1f}, {{40.f, 30.f}, 0.1f}, {{4.f, 33.f}, 0.1f}, {0.2f, 0.3f, 1.f, 0.45f}, true);
    // Only an x is not a number here: the list takes a step's rows from y, 3 to 33, and so keeps
    // this one for rows 2 to 34.
    sink.Fill({{nan, 3.f}, 0.1f}, {{40.f, 30.f}, 0.1f}, {{4.f, 33.f}, 0.1f}, {1.f, 1.f, 1.f, 1.f}, false);
    sink.Blend({{0.f, 0.f}, {0.f, 0.f, 0.f, 0.72f}}, {{48.f, 0.f}, {0.f, 0.f, 0.f, 0.72f}}, {{48.f, 40.f}, {0.f, 0.f, 0.f, 0.72f}});
    sink.Blend({{3.f, 35.5f}, {1.f, 0.f, 0.f, 0.3f}}, {{44.f, 2.f}, {0.f, 1.f, 0.f, 0.9f}}, {{30.f, 39.f}, {0.f, 0.f, 1.f, 0.6f}});
    // Wholly inside the image. The run's pixel at column 1, row 0 has coverage 28 and is mixed in
    // at 28 * 200 / 255, rounded to 22.
    sink.Tint(run.data(), kRunW, kRunH, kRunW * 4, 20, 17, {250, 240, 10, 200});
    // Cut at the left and top: painting starts at the run's column 3 and row 2 and covers 6 by 5
    // pixels.
    sink.Tint(run.data(), kRunW, kRunH, kRunW * 4, -3, -2, {10, 20, 250, 255});
    sink.Tint(run.data(), kRunW, kRunH, kRunW * 4, 42, 36, {120, 120, 120, 90});
}

// Paints each step as it comes.
struct Straight {
    RasterTarget t;
    void Fill(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, glm::vec4 color, bool blend) {
        FillTriangle(t, a, b, c, color, blend);
    }
    void Blend(const ShadedPoint& a, const ShadedPoint& b, const ShadedPoint& c) { BlendTriangle(t, a, b, c); }
    void Tint(const uint8_t* run, int w, int h, int pitch, int left, int top, glm::u8vec4 color) {
        TintRun(t, run, w, h, pitch, left, top, color);
    }
};

void ExpectSame(const Image& got, const Image& want, const char* what) {
    // Counts every difference, while single messages stop after three pixel bytes, and for depths
    // once the total passes six, so a badly wrong image does not flood the log.
    int wrong = 0;
    for (size_t i = 0; i < want.pixels.size(); ++i)
        if (got.pixels[i] != want.pixels[i] && ++wrong <= 3)
            ADD_FAILURE() << what << ": pixel " << i / 4 % kW << "," << i / 4 / kW << " channel " << i % 4;
    for (size_t i = 0; i < want.depth.size(); ++i)
        if (got.depth[i] != want.depth[i] && ++wrong <= 6) ADD_FAILURE() << what << ": depth " << i % kW << "," << i / kW;
    EXPECT_EQ(wrong, 0) << what;
}

TEST(PaintListTest, BandsOfRowsPaintWhatTheStepsPaintedStraightOnDo) {
    const std::vector<uint8_t> run = CoverageRun();
    Image straight;
    Straight direct{straight.target()};
    Draw(direct, run);
    PaintList list;
    // Recorded and played on one thread, which sees its own stores in order, so no fence is
    // needed. The list keeps only the pointer to run, which must outlive every Play.
    Draw(list, run);
    EXPECT_EQ(list.size(), 9u);

    struct Case {
        const char* what;
        std::vector<int> cuts;  // the bands' first rows, then the end
    };
    const Case cases[] = {
        {"whole", {0, kH}},
        {"a row each", [] {
             std::vector<int> every;
             for (int y = 0; y <= kH; ++y) every.push_back(y);
             return every;
         }()},
        {"uneven", {0, 5, 6, 17, 23, 39, kH}},
    };
    for (const Case& c : cases) {
        // Fresh for each case: blends and tints mix with what is already there, so a used image
        // would end up different.
        Image banded;
        // Played backwards: no band leans on another having been painted first.
        for (size_t i = c.cuts.size() - 1; i > 0; --i) list.Play(banded.target(c.cuts[i - 1], c.cuts[i]));
        ExpectSame(banded, straight, c.what);
    }
}

TEST(PaintListTest, ABandPaintsOnlyItsRows) {
    const std::vector<uint8_t> run = CoverageRun();
    PaintList list;
    Draw(list, run);
    const Image untouched;
    Image band;
    list.Play(band.target(12, 19));
    Image whole;
    list.Play(whole.target());
    const size_t row = static_cast<size_t>(kW) * 4;
    for (int y = 0; y < kH; ++y) {
        const Image& want = y >= 12 && y < 19 ? whole : untouched;
        for (size_t i = y * row; i < (y + 1) * row; ++i)
            ASSERT_EQ(band.pixels[i], want.pixels[i]) << "row " << y << " byte " << i % row;
    }
    list.Clear();
    EXPECT_TRUE(list.empty());
    Image none;
    list.Play(none.target());
    ExpectSame(none, untouched, "a cleared list paints nothing");
}

}  // namespace
