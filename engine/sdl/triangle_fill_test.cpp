/*
 * Checks FillTriangle and BlendTriangle by drawing into a small in-memory image and comparing the
 * result with a slower, independent calculation of the same pixels. Coverage is read back from the
 * alpha byte of an image that starts at zero, so the fill tests draw with a non-zero alpha. The
 * expected values come from a plain reference fill, from the edge rule in integers, from the
 * polygon's own sides, or from the blend formula in floats. Where float geometry gives the
 * expected value, pixels very close to an edge are excused; the rule test and the one-colour test
 * demand an exact match. Several tests also check that enough pixels were drawn, so an empty image
 * cannot pass.
 */
#include "engine/sdl/triangle_fill.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/sdl/raster_test_support.h"

namespace {

using engine::sdl::BlendTriangle;
using engine::sdl::FillTriangle;
using engine::sdl::RasterPoint;
using engine::sdl::RasterTarget;
using engine::sdl::ShadedPoint;
using engine::sdl::testing::DistanceToEdges;
using engine::sdl::testing::ReferenceFill;

constexpr int kW = 64, kH = 48;

// The target holds raw pointers into these vectors, so the image must outlive it and the vectors
// must not be resized while it is in use. Depth starts at infinity, so the first triangle drawn at
// a pixel passes the depth comparison whatever its finite key, negative ones included.
struct Image {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kW * kH * 4, 0);
    std::vector<float> depth = std::vector<float>(kW * kH, std::numeric_limits<float>::infinity());
    RasterTarget target() { return {pixels.data(), depth.data(), kW, kH}; }
    bool Covered(int x, int y) const { return pixels[(static_cast<size_t>(y) * kW + x) * 4 + 3] != 0; }
    int CoveredCount() const {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) n += Covered(x, y);
        return n;
    }
};

// Pixels may differ from the plain fill only where their centre lies on an edge (within
// the corners' snapping); depth must agree wherever both drew.
TEST(TriangleFillTest, CoversWhatThePlainFillCoversWithTheSameDepth) {
    struct Case {
        const char* what;
        RasterPoint a, b, c;
        // Whether the plain fill should draw at least one pixel. Without it, two empty images
        // would agree and a case could pass without testing anything.
        bool visible;
    };
    // The first two cases are one triangle with its corners in opposite orders, so the winding
    // must not matter. The last two must draw nothing: one lies right of the image, the other has
    // no area.
    const Case cases[] = {
        {"small, clockwise", {{10.3f, 5.2f}, 0.1f}, {{30.7f, 12.9f}, 0.2f}, {{14.1f, 30.4f}, 0.3f}, true},
        {"small, the other way", {{10.3f, 5.2f}, 0.1f}, {{14.1f, 30.4f}, 0.3f}, {{30.7f, 12.9f}, 0.2f}, true},
        {"corners on pixel centres", {{4.5f, 4.5f}, 1.f}, {{40.5f, 4.5f}, 1.f}, {{4.5f, 40.5f}, 1.f}, true},
        {"sliver", {{2.f, 3.f}, 0.5f}, {{60.f, 5.f}, 0.5f}, {{2.f, 3.8f}, 0.5f}, true},
        {"past the left and top", {{-40.f, -25.f}, -0.4f}, {{50.f, 10.f}, -0.1f}, {{5.f, 44.f}, -0.2f}, true},
        {"past the right and bottom", {{20.f, 20.f}, 2.f}, {{90.f, 30.f}, 3.f}, {{40.f, 100.f}, 4.f}, true},
        {"corners far outside the image", {{-3e5f, 40.f}, 0.2f}, {{5e5f, 30.f}, 0.4f}, {{32.f, -6e5f}, 0.6f}, true},
        {"all outside", {{70.f, 5.f}, 0.f}, {{90.f, 5.f}, 0.f}, {{80.f, 40.f}, 0.f}, false},
        {"on a line", {{1.f, 1.f}, 0.f}, {{20.f, 20.f}, 0.f}, {{40.f, 40.f}, 0.f}, false},
    };
    for (const auto& c : cases) {
        Image fast, plain;
        FillTriangle(fast.target(), c.a, c.b, c.c, {1.f, 0.5f, 0.25f, 1.f}, false);
        ReferenceFill(plain.target(), c.a, c.b, c.c, {1.f, 0.5f, 0.25f, 1.f}, false);
        EXPECT_EQ(plain.CoveredCount() > 0, c.visible) << c.what;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const glm::vec2 centre(x + 0.5f, y + 0.5f);
                if (fast.Covered(x, y) != plain.Covered(x, y)) {
                    // Snapping moves a corner by at most half of 1/256 pixel on each axis, about
                    // 0.002, so 0.02 excuses only centres practically on an edge. A disagreement
                    // further in is a real error.
                    EXPECT_LT(DistanceToEdges(centre, c.a, c.b, c.c), 0.02f) << c.what << " at " << x << "," << y;
                } else if (fast.Covered(x, y)) {
                    const size_t i = static_cast<size_t>(y) * kW + x;
                    EXPECT_NEAR(fast.depth[i], plain.depth[i], 1e-4f) << c.what << " at " << x << "," << y;
                    EXPECT_EQ(fast.pixels[i * 4], 255);
                }
            }
    }
}

// The fill rule worked out pixel by pixel: corners snapped to 1/256 pixel, a centre is in
// where all three exact edge functions reach their least (0 on a top or left edge, else 1).
std::vector<bool> RuleCoverage(const RasterTarget& t, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Pixels outside the target's row band stay false, so the comparison also catches a fill that
    // paints beyond the band.
    std::vector<bool> in(static_cast<size_t>(t.width * t.height), false);
    // Adds half away from zero and lets the cast truncate, which rounds to the nearest step on
    // both sides of zero: 9.4 gives 2406.4 and then 2406, 9.6 gives 2457.6 and then 2458.
    auto snapOne = [](float v) {
        const float scaled = v * 256.f;
        return static_cast<int64_t>(scaled + (scaled >= 0.f ? 0.5f : -0.5f));
    };
    auto snap = [&](glm::vec2 v) { return glm::i64vec2(snapOne(v.x), snapOne(v.y)); };
    // 64 bits are needed: corners 8000 pixels out snap to about two million, and the products of
    // their differences run to about 10^13.
    glm::i64vec2 p[3] = {snap(a), snap(b), snap(c)};
    // Twice the signed area in snapped units. Swapping two corners when it is negative makes the
    // inside the positive side of all three edges; zero means the corners lie on a line and
    // nothing is covered.
    const int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return in;
    if (area < 0) std::swap(p[1], p[2]);
    for (int y = t.FirstRow(); y < t.EndRow(); ++y)
        for (int x = 0; x < t.width; ++x) {
            // The pixel's centre in the same 1/256 units, so the tests below are exact: pixel 4
            // has its centre at 1152, just where a corner at 4.5 snaps to.
            const glm::i64vec2 r(x * 256 + 128, y * 256 + 128);
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const glm::i64vec2 u = p[(i + 1) % 3], v = p[(i + 2) % 3];
                const int64_t ea = -(v.y - u.y), eb = v.x - u.x;
                const int64_t e = eb * (r.y - u.y) + ea * (r.x - u.x);
                // With the winding fixed, ea > 0 is an edge running up the image, a left edge, and
                // ea == 0 with eb > 0 is a top edge. A neighbour walks a shared edge the other
                // way, which flips both signs, so just one of the two accepts a centre on it. For
                // corners (4.5, 4.5), (40.5, 4.5), (4.5, 40.5), pixel (4, 4) is in, but (22, 22),
                // on the slanted edge, is out.
                inside = inside && e >= ((ea > 0 || (ea == 0 && eb > 0)) ? 0 : 1);
            }
            in[static_cast<size_t>(y * t.width + x)] = inside;
        }
    return in;
}

// Rows are walked from edge to edge, not tested pixel by pixel: every pixel must still be
// the rule's, for corners on pixel centres, flat tops and bottoms, a middle corner on a
// row's centre, slivers and rows cut off by the painted band.
TEST(TriangleFillTest, CoversExactlyThePixelsTheFillRuleGives) {
    struct Case {
        const char* what;
        glm::vec2 a, b, c;
    };
    std::vector<Case> cases = {
        {"middle corner on a row's centre, left", {30.f, 2.f}, {4.f, 20.5f}, {40.f, 44.f}},
        {"middle corner on a row's centre, right", {10.f, 2.f}, {60.5f, 20.5f}, {20.f, 44.f}},
        {"flat top on a row's centre", {3.f, 10.5f}, {50.f, 10.5f}, {20.f, 40.f}},
        {"flat bottom on a row's centre", {20.f, 3.f}, {3.f, 30.5f}, {50.f, 30.5f}},
        {"corners on pixel centres", {4.5f, 4.5f}, {40.5f, 4.5f}, {4.5f, 40.5f}},
        {"upright edges", {10.f, 2.f}, {10.f, 40.f}, {30.f, 21.f}},
        {"sliver", {2.f, 3.f}, {60.f, 5.f}, {2.f, 3.8f}},
        {"one row tall", {5.2f, 9.4f}, {50.1f, 9.6f}, {30.f, 9.55f}},
        {"past every side", {-30.f, -20.f}, {90.f, 12.f}, {10.f, 80.f}},
        {"corners thousands of pixels out", {-8100.3f, 30.2f}, {8200.7f, 11.9f}, {30.1f, -8150.6f}},
        {"a long thin slope", {-8000.f, 47.9f}, {8100.f, 0.1f}, {-8000.f, 48.f}},
    };
    // A fixed seed gives the same random triangles on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    // Unsigned overflow wraps by definition and drives the sequence. The upper 24 bits fit a float
    // exactly, so the result is at least 0 and always below 1.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 300; ++i) {
        // Half of them with corners on quarter pixels, so corners share rows and centres.
        auto corner = [&] {
            // Corners range from 10 pixels before the image to 10 past it on both axes, so some
            // triangles are cut by its borders.
            glm::vec2 v(next() * (kW + 20) - 10.f, next() * (kH + 20) - 10.f);
            // Odd rounds go to quarter pixels, for example 10.37 to 10.25. These are whole numbers
            // of 1/256 steps, so snapping leaves them alone and ties on centres become common.
            return i % 2 ? glm::round(v * 4.f) / 4.f : v;
        };
        cases.push_back({"random", corner(), corner(), corner()});
    }
    // The whole image, a middle band, and row 21 alone; the end row is not painted. A band that
    // starts below a triangle's top makes the fill begin partway down its edges.
    const glm::ivec2 bands[] = {{0, kH}, {7, 30}, {21, 22}};
    for (const auto& c : cases)
        for (glm::ivec2 band : bands) {
            Image image;
            RasterTarget target = image.target();
            target.rowsFrom = band.x;
            target.rowsTo = band.y;
            // One depth for all corners and an opaque colour, so only coverage can differ.
            FillTriangle(target, {c.a, 0.5f}, {c.b, 0.5f}, {c.c, 0.5f}, {1.f, 1.f, 1.f, 1.f}, false);
            const std::vector<bool> want = RuleCoverage(target, c.a, c.b, c.c);
            int wrong = 0;
            // The counter rises only on a mismatch, since && stops early otherwise. The first
            // three are printed in detail, and the total is checked afterwards.
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (image.Covered(x, y) != want[static_cast<size_t>(y * kW + x)] && ++wrong < 4)
                        ADD_FAILURE() << c.what << " (" << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " "
                                      << c.c.x << "," << c.c.y << ") rows " << band.x << "-" << band.y << " at " << x
                                      << "," << y;
            EXPECT_EQ(wrong, 0) << c.what;
        }
}

// A polygon's triangles share their inner edges: every pixel inside is blended exactly
// once, with no seam drawn twice and no gap.
TEST(TriangleFillTest, TrianglesOfOnePolygonBlendEachPixelOnce) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> polygon;  // convex, filled as a fan from its first corner
    };
    const Case cases[] = {
        {"quad", {{3.3f, 2.7f}, {58.2f, 6.1f}, {55.9f, 41.6f}, {6.4f, 44.8f}}},
        {"axis-aligned square", {{8.f, 8.f}, {40.f, 8.f}, {40.f, 40.f}, {8.f, 40.f}}},
        {"pentagon", {{32.f, 1.5f}, {61.f, 18.f}, {50.f, 46.f}, {13.f, 46.f}, {2.5f, 18.f}}},
    };
    for (const auto& c : cases) {
        Image image;
        std::vector<RasterPoint> pts;
        for (glm::vec2 p : c.polygon) pts.push_back({p, 0.f});
        // The blended fill leaves the depth alone, so no triangle of the fan can hide another.
        // Half-transparent white over zero gives 127.5, cut to 127; a second blend would give 191
        // and a gap leaves 0, so the red byte shows how often a pixel was hit.
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            FillTriangle(image.target(), pts[0], pts[i], pts[i + 1], {1.f, 1.f, 1.f, 0.5f}, true);
        int inside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t red = image.pixels[(static_cast<size_t>(y) * kW + x) * 4];
                EXPECT_TRUE(red == 0 || red == 127) << c.what << ": blended " << int(red) << " at " << x << "," << y;
                // Well inside the outline: drawn.
                const glm::vec2 centre(x + 0.5f, y + 0.5f);
                bool in = true;
                float nearest = 1e9f;
                for (size_t i = 0; i < c.polygon.size(); ++i) {
                    glm::vec2 u = c.polygon[i], v = c.polygon[(i + 1) % c.polygon.size()];
                    // Positive on the inner side for these polygons, whose corners run clockwise
                    // on screen. A polygon listed the other way would never count as inside.
                    // Divided by the edge's length, it is the distance to that edge's line.
                    float side = (v.x - u.x) * (centre.y - u.y) - (v.y - u.y) * (centre.x - u.x);
                    in = in && side > 0.f;
                    nearest = std::min(nearest, std::abs(side) / glm::length(v - u));
                }
                if (in && nearest > 0.02f) {
                    ++inside;
                    EXPECT_EQ(red, 127) << c.what << ": a gap at " << x << "," << y;
                }
            }
        EXPECT_GT(inside, 100) << c.what;
    }
}

// Painted shapes: each pixel inside takes the corners' colours interpolated at its centre,
// mixed over what was there by that alpha; pixels outside keep theirs.
TEST(TriangleFillTest, ShadedTrianglesMixTheirCornersColoursOverTheImage) {
    struct Case {
        const char* what;
        ShadedPoint a, b, c;
    };
    const Case cases[] = {
        {"colours across and down", {{2.f, 2.f}, {1, 0, 0, 1}}, {{61.f, 4.5f}, {0, 1, 0, 0.5f}},
         {{9.5f, 45.f}, {0, 0, 1, 0.25f}}},
        {"lit from above: one colour a row", {{1.f, 1.5f}, {0.9f, 0.8f, 0.2f, 0.7f}},
         {{63.f, 1.5f}, {0.9f, 0.8f, 0.2f, 0.7f}}, {{30.f, 47.f}, {0.3f, 0.2f, 0.1f, 0.7f}}},
        {"opaque and flat", {{5.f, 40.f}, {0.2f, 0.6f, 1, 1}}, {{60.f, 44.f}, {0.2f, 0.6f, 1, 1}},
         {{33.f, 3.f}, {0.2f, 0.6f, 1, 1}}},
    };
    for (const auto& c : cases) {
        Image image;
        // Differs from pixel to pixel, so a mix that reads the wrong pixel's old colour shows up.
        // It is called again below to get the old value after the image has been drawn over.
        auto background = [](int x, int y) { return glm::ivec3((x * 7) % 256, (y * 11) % 256, 90); };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                glm::ivec3 bg = background(x, y);
                uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kW + x) * 4];
                p[0] = static_cast<uint8_t>(bg.r), p[1] = static_cast<uint8_t>(bg.g), p[2] = static_cast<uint8_t>(bg.b);
                p[3] = 255;
            }
        BlendTriangle(image.target(), c.a, c.b, c.c);
        const RasterPoint pa{c.a.p, 0.f}, pb{c.b.p, 0.f}, pc{c.c.p, 0.f};
        auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const float area = edge(c.a.p, c.b.p, c.c.p);
        int inside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const glm::vec2 centre(x + 0.5f, y + 0.5f);
                // Near an edge, snapping may decide the pixel either way, so neither result is
                // demanded.
                if (DistanceToEdges(centre, pa, pb, pc) < 0.05f) continue;
                // Each weight is the part of the area opposite its corner, and the three add up to
                // 1. Dividing by the signed area makes them positive inside for either winding;
                // the opaque case has a negative area.
                const float wa = edge(c.b.p, c.c.p, centre) / area, wb = edge(c.c.p, c.a.p, centre) / area,
                            wc = edge(c.a.p, c.b.p, centre) / area;
                const glm::ivec3 bg = background(x, y);
                glm::vec3 want(bg);
                if (wa > 0.f && wb > 0.f && wc > 0.f) {
                    ++inside;
                    const glm::vec4 col = c.a.color * wa + c.b.color * wb + c.c.color * wc;
                    // Colour and alpha are interpolated separately and multiplied only here, as
                    // the corners hold straight alpha. Blue at alpha 0.25 over 90 gives 67.5 +
                    // 63.75 = 131.25.
                    want = want * (1.f - col.a) + glm::vec3(col) * col.a * 255.f;
                }
                const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * kW + x) * 4];
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(p[k], want[k], 2.f) << c.what << " channel " << k << " at " << x << "," << y;
            }
        EXPECT_GT(inside, 200) << c.what;
    }
}

// A shape of one translucent colour gives, over every byte value a channel can hold, the
// bytes of the float mix trunc(p * (1 - a) + c * a * 255), whichever way it is worked out.
TEST(TriangleFillTest, OneTranslucentColourMixesEveryByteAsTheFloatSumsDo) {
    // The alphas include values close to 0 and 1, where truncation matters most: at 0.003, channel
    // value 0.5 over byte 200 gives 199.78, so the byte drops to 199.
    const glm::vec4 colours[] = {
        {0.f, 0.f, 0.f, 0.72f},      {1.f, 1.f, 1.f, 0.15f},     {0.97f, 0.97f, 0.97f, 0.35f},
        {0.12f, 0.14f, 0.22f, 0.92f}, {0.25f, 0.12f, 0.18f, 0.85f}, {0.3f, 0.7f, 0.1f, 0.5f},
        {0.5f, 0.25f, 1.f, 0.003f},   {0.8f, 0.1f, 0.4f, 0.999f},  {0.333f, 0.667f, 0.1f, 0.3333f},
    };
    for (bool bgra : {false, true})
        for (const glm::vec4& colour : colours) {
            Image image;
            RasterTarget target = image.target();
            target.bgra = bgra;
            // Every value in every channel, in a different order each, and alpha too.
            for (int i = 0; i < kW * kH; ++i) {
                // The image has 3072 pixels, 12 times 256, and the multipliers are odd, so each
                // channel runs through all 256 values 12 times.
                uint8_t* p = &image.pixels[static_cast<size_t>(i) * 4];
                p[0] = static_cast<uint8_t>(i), p[1] = static_cast<uint8_t>(i * 7 + 3), p[2] = static_cast<uint8_t>(i * 13 + 5);
                p[3] = static_cast<uint8_t>(i * 3);
            }
            const std::vector<uint8_t> before = image.pixels;
            // Two triangles reaching past the image: every pixel once.
            const ShadedPoint tl{{-1.f, -1.f}, colour}, tr{{kW + 1.f, -1.f}, colour}, br{{kW + 1.f, kH + 1.f}, colour},
                bl{{-1.f, kH + 1.f}, colour};
            // The corners lie one pixel outside the image, so its borders cut no pixel short. The
            // two triangles share the diagonal from tl to br, where a second blend would give
            // wrong bytes.
            BlendTriangle(target, tl, tr, br);
            BlendTriangle(target, tl, br, bl);
            // The blend is given the colour as red, green, blue, alpha, but the bytes are compared
            // in the image's order, so the expected colour has to be reordered here.
            const glm::vec4 ordered = target.Ordered(colour);
            int wrong = 0;
            for (size_t i = 0; i < before.size(); ++i) {
                const int k = static_cast<int>(i % 4);
                // Alpha must end at 255 whatever it was before. The colour bytes must match
                // exactly, with the fraction cut off and not rounded: 0.3 at alpha 0.5 over 100
                // gives 88.25, so 88.
                const int want = k == 3 ? 255
                                        : static_cast<uint8_t>(static_cast<float>(before[i]) * (1.f - colour.a) +
                                                               ordered[k] * colour.a * 255.f);
                if (image.pixels[i] != want && ++wrong < 5)
                    ADD_FAILURE() << "alpha " << colour.a << (bgra ? " bgra" : " rgba") << " channel " << k << " over "
                                  << int(before[i]) << ": " << int(image.pixels[i]) << ", not " << want;
            }
            EXPECT_EQ(wrong, 0) << "alpha " << colour.a;
        }
}

}  // namespace
