/*
 * Draws small worlds and checks the resulting pixels and labels: what hides what, where shapes
 * land, what stays undrawn, and how glass, ropes, particles, backgrounds and byte order come out.
 * The fixture sets the screen size and holds one world, camera and rasterizer. Several tests build
 * a fresh world for each pass but keep the same rasterizer, so whatever it retains between frames
 * is exercised too. Expected pixels come from fixed colours, from the camera's own mapping, from
 * an image of the empty scene, or from a second rasterizer drawing the same world.
 */
#include "engine/sdl/scene_rasterizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/screen.h"
#include "engine/sdl/raster_test_support.h"
#include "engine/world.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::sdl::SceneRasterizer;

constexpr int kW = 108, kH = 192;  // the reference screen's shape, a tenth of its size

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class SceneRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PixelOf and the label test divide by 1080 and 1920, so this size and those numbers have
        // to change together.
        engine::Screen::SetSize(1080, 1920);
        auto* go = world.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        raster.Resize(kW, kH);
    }

    MeshRenderer* Shape(PrimitiveShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        auto* go = world.CreateGameObject("shape");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->size = size;
        r->material()->color = color;
        return r;
    }

    // Only this colour's channels are lit (nothing of the other two, some of these).
    static bool Is(glm::u8vec4 px, glm::vec4 color) {
        // Compares only zero against non-zero, so the shade a face gets from the light does not
        // matter: (140, 0, 0) counts as kRed, (140, 1, 0) does not. Alpha is ignored.
        for (int k = 0; k < 3; ++k)
            if ((color[k] > 0.f) != (px[k] > 0)) return false;
        return true;
    }

    glm::u8vec4 Centre() const { return raster.PixelAt(kW / 2, kH / 2); }
    // The image pixel the camera maps a world point to (its rays come back through it).
    glm::ivec2 PixelOf(glm::vec3 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        // Screen points count y upwards and image rows count downwards, hence 1 - y. The screen's
        // middle (540, 960) gives 540 / 1080 * 108 = 54 and (1 - 0.5) * 192 = 96, the pixel Centre
        // reads. The point has to be in view, as nothing here clamps the result.
        return {static_cast<int>(s.x / 1080.f * kW), static_cast<int>((1.f - s.y / 1920.f) * kH)};
    }

    engine::World world;
    Camera* camera = nullptr;
    SceneRasterizer raster;
};

TEST_F(SceneRasterizerTest, TheNearerSolidHidesTheFartherWhicheverIsDrawnFirst) {
    // Both creation orders must give the same picture, so the depth buffer decides and not the
    // order of drawing.
    for (bool nearFirst : {true, false}) {
        engine::World fresh;
        auto* go = fresh.CreateGameObject("cam");
        camera = go->AddComponent<Camera>();
        auto add = [&](glm::vec3 at, float size, glm::vec4 color) {
            auto* o = fresh.CreateGameObject("box");
            o->transform().SetPosition(at);
            auto* r = o->AddComponent<MeshRenderer>();
            r->size = glm::vec3(size);
            r->material()->color = color;
        };
        if (nearFirst) add({0, 0, 5}, 1.f, kRed);
        add({0, 0, 10}, 6.f, kBlue);
        if (!nearFirst) add({0, 0, 5}, 1.f, kRed);
        raster.Render(fresh, camera);
        EXPECT_TRUE(Is(Centre(), kRed)) << "near first: " << nearFirst;
        // Beside the small box the big one shows.
        EXPECT_TRUE(Is(raster.PixelAt(kW / 2 + kW / 4, kH / 2), kBlue)) << "near first: " << nearFirst;
    }
}

// What is drawn at a point is what a press there hits: the image uses the camera's mapping.
TEST_F(SceneRasterizerTest, ShapesSitWhereTheCameraProjectsThem) {
    camera->transform().SetPosition({0.f, 8.f, -6.f});
    camera->transform().SetEulerAngles({35.f, 0.f, 0.f});
    const glm::vec3 points[] = {{0, 0, 4}, {-2.5f, 0, 2}, {2.f, 0.5f, 9}, {1.f, -1.f, 0}};
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                     PrimitiveShape::Capsule};
    for (auto shape : shapes)
        for (glm::vec3 p : points) {
            // One shape per world, so no other shape can cover the pixel being tested.
            engine::World fresh;
            auto* cam = fresh.CreateGameObject("cam")->AddComponent<Camera>();
            // The picture is drawn through cam but PixelOf asks the fixture's camera, so both need
            // the same pose for the pixel to be the right one.
            cam->transform().SetPosition(camera->transform().position());
            cam->transform().SetRotation(camera->transform().rotation());
            auto* o = fresh.CreateGameObject("thing");
            o->transform().SetPosition(p);
            auto* r = o->AddComponent<MeshRenderer>();
            r->shape = shape;
            // Small enough that a wrong mapping misses the shape. The shapes are convex around
            // their centre, so the projected centre is covered from whatever side they are seen.
            r->size = glm::vec3(0.6f);
            r->material()->color = kGreen;
            raster.Render(fresh, cam);
            glm::ivec2 px = PixelOf(p);
            EXPECT_TRUE(Is(raster.PixelAt(px.x, px.y), kGreen))
                << "shape " << static_cast<int>(shape) << " at " << p.x << "," << p.y << "," << p.z;
        }
}

TEST_F(SceneRasterizerTest, WhatIsHiddenOffOrBehindIsNotDrawn) {
    raster.Render(world, camera);
    // A copy, since pixels() returns a reference to the buffer that the next Render paints over.
    const std::vector<uint8_t> empty = raster.pixels();
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(MeshRenderer&);
    };
    const Case cases[] = {
        {"renderer off", [](MeshRenderer& r) { r.SetEnabled(false); }},
        {"object inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }},
        {"behind the camera", [](MeshRenderer& r) { r.transform().SetPosition({0, 0, -5}); }},
        {"fully transparent", [](MeshRenderer& r) { r.material()->color.a = 0.f; }},
    };
    for (const auto& c : cases) {
        auto* r = Shape(PrimitiveShape::Box, {0, 0, 5}, glm::vec3(2.f), kRed);
        c.spoil(*r);
        // The whole image is compared, so even one stray pixel of the spoiled shape fails the
        // case.
        raster.Render(world, camera);
        EXPECT_EQ(raster.pixels(), empty) << c.what;
        world.Destroy(&r->gameObject());
        world.Step(0.f);
    }
    // And without a camera only the background is there.
    Shape(PrimitiveShape::Box, {0, 0, 5}, glm::vec3(2.f), kRed);
    // This shape is left unspoiled, so only the lack of a camera keeps it out. The images can be
    // equal because the fixture's camera clears to the sky, as a render without a camera does.
    raster.Render(world, nullptr);
    EXPECT_EQ(raster.pixels(), empty);
}

TEST_F(SceneRasterizerTest, AGroundReachingBehindTheCameraIsCutAtTheNearPlane) {
    // Centred at z = 5 and 20 long, the ground runs from z = -5 to 15. Corners behind the camera
    // have no usable projection, so the faces must be cut before they are projected.
    Shape(PrimitiveShape::Box, {0, -1, 5}, {6, 0.2f, 20}, kGreen);
    raster.Render(world, camera);
    // The bottom edge looks down onto the ground just in front of the camera.
    EXPECT_TRUE(Is(raster.PixelAt(kW / 2, kH - 1), kGreen));
    // Near the left edge as well, so the cut has to keep the ground's width and not just its
    // middle.
    EXPECT_TRUE(Is(raster.PixelAt(2, kH - 1), kGreen));
    // Above the horizon there is only sky.
    EXPECT_FALSE(Is(raster.PixelAt(kW / 2, kH / 4), kGreen));
}

TEST_F(SceneRasterizerTest, TranslucentShapesBlendOverSolidOnesInAnyOrder) {
    // Translucent polygons wait for a second pass, so creating the glass before or after the solid
    // must not matter.
    for (bool glassFirst : {true, false}) {
        engine::World fresh;
        auto* cam = fresh.CreateGameObject("cam")->AddComponent<Camera>();
        auto add = [&](glm::vec3 at, glm::vec4 color) {
            auto* o = fresh.CreateGameObject("box");
            o->transform().SetPosition(at);
            auto* r = o->AddComponent<MeshRenderer>();
            r->shape = PrimitiveShape::Quad;
            r->size = glm::vec3(4.f, 4.f, 0.f);
            r->material()->color = color;
        };
        if (glassFirst) add({0, 0, 4}, {1, 0, 0, 0.5f});
        add({0, 0, 8}, kBlue);
        if (!glassFirst) add({0, 0, 4}, {1, 0, 0, 0.5f});
        raster.Render(fresh, cam);
        glm::u8vec4 px = Centre();
        // At full light, half red over blue gives about 127 in each channel; the limit of 60
        // leaves room for shading. Red would be missing if the solid painted over the glass, blue
        // if the glass kept the solid from being drawn. Zero green shows that no other colour is
        // mixed in.
        EXPECT_GT(px.r, 60) << "glass first: " << glassFirst;
        EXPECT_GT(px.b, 60) << "glass first: " << glassFirst;
        EXPECT_EQ(px.g, 0) << "glass first: " << glassFirst;
    }
}

TEST_F(SceneRasterizerTest, RopesAreStripsAndBurstsShowOnlyWhileTheyLast) {
    auto* rope = world.CreateGameObject("rope")->AddComponent<engine::LineRenderer>();
    rope->positions = {{-3, 0, 6}, {0, 0, 6}, {3, 0, 6}};
    rope->startWidth = rope->endWidth = 0.15f;
    rope->startColor = rope->endColor = {1, 1, 0, 1};
    raster.Render(world, camera);
    glm::u8vec4 c = Centre();
    EXPECT_TRUE(Is(c, {1, 1, 0, 1})) << int(c.r) << " " << int(c.g) << " " << int(c.b);
    EXPECT_TRUE(Is(raster.PixelAt(PixelOf({1.f, 0, 6}).x, PixelOf({1.f, 0, 6}).y), {1, 1, 0, 1}));
    EXPECT_FALSE(Is(raster.PixelAt(kW / 2, kH / 2 - 10), {1, 1, 0, 1})) << "a thin line, not a band";
    // With the rope gone the next image is the background alone, the reference for the burst.
    rope->gameObject().SetActive(false);

    raster.Render(world, camera);
    const std::vector<uint8_t> empty = raster.pixels();
    auto* go = world.CreateGameObject("burst");
    go->transform().SetPosition({0, 0, 5});
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->main.startColor = kRed;
    fx->main.startLifetime = 1.f;
    fx->main.loop = false;
    fx->main.duration = 0.2f;
    fx->emission.bursts = {{0.f, 20}};
    fx->Play();
    // Six frames are 0.1 s, well inside the particles' one second lifetime, so the 20 from the
    // burst at time zero should still be alive.
    world.StepFrames(6, 1.f / 60.f);
    // Without living particles the image comparison below would say nothing about drawing them.
    ASSERT_GT(fx->particleCount(), 0);
    raster.Render(world, camera);
    EXPECT_NE(raster.pixels(), empty);
    // The particles still have most of their lifetime left, so this stop has to remove them at
    // once for the image to be empty again.
    fx->Stop(true, true);
    raster.Render(world, camera);
    EXPECT_EQ(raster.pixels(), empty);
}

TEST_F(SceneRasterizerTest, LabelsSitOnTheirShapesFarOnesFirst) {
    constexpr int kBigW = 540, kBigH = 960;
    // Five times the fixture's image on each side, so the half pixel tolerated below is one screen
    // point instead of five.
    raster.Resize(kBigW, kBigH);
    auto* near = Shape(PrimitiveShape::Box, {-1, 0, 5}, glm::vec3(1.f), kRed);
    near->label = "12";
    auto* far = Shape(PrimitiveShape::Box, {2, 1, 12}, glm::vec3(1.f), kBlue);
    far->label = "340";
    Shape(PrimitiveShape::Box, {0, -2, 6}, glm::vec3(1.f), kGreen);  // no label
    raster.Render(world, camera);
    // The unlabelled box must add no entry. An assert, because the lines below index both labels.
    ASSERT_EQ(raster.labels().size(), 2u);
    // The near box was created first, so this order can only come from sorting by distance.
    EXPECT_EQ(raster.labels()[0].text, "340");
    EXPECT_EQ(raster.labels()[1].text, "12");
    for (const auto& [label, at] : {std::pair{raster.labels()[0], glm::vec3(2, 1, 12)},
                                    std::pair{raster.labels()[1], glm::vec3(-1, 0, 5)}}) {
        glm::vec3 s = camera->WorldToScreenPoint(at);
        EXPECT_NEAR(label.pixel.x, s.x / 1080.f * kBigW, 0.5f) << label.text;
        EXPECT_NEAR(label.pixel.y, (1.f - s.y / 1920.f) * kBigH, 0.5f) << label.text;
    }
    // Both boxes have the same size, so the difference in text height comes from their distances,
    // 5 and 12.
    EXPECT_GT(raster.labels()[1].height, raster.labels()[0].height) << "the nearer label is larger";
}

TEST_F(SceneRasterizerTest, ACameraClearingToAColourPaintsItWhereNothingStandsElseTheSky) {
    Shape(PrimitiveShape::Box, {0, 0, 5}, {1, 1, 1}, kRed);
    raster.Render(world, camera);
    const glm::u8vec4 skyTop = raster.PixelAt(2, 2), skyBottom = raster.PixelAt(2, kH - 3);
    EXPECT_NE(skyTop, skyBottom) << "the sky is a gradient";

    camera->SetClearFlags(Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor({0.2f, 0.1f, 0.4f, 1.f});
    raster.Render(world, camera);
    // The background is not lit and its fractions are dropped: 0.2 * 255 = 51, 0.1 * 255 = 25.5
    // becomes 25, and 0.4 * 255 = 102. The three samples lie near the image's borders, clear of
    // the box.
    for (glm::ivec2 at : {glm::ivec2(2, 2), glm::ivec2(2, kH - 3), glm::ivec2(kW - 3, kH / 2)})
        EXPECT_EQ(raster.PixelAt(at.x, at.y), glm::u8vec4(51, 25, 102, 255)) << at.x << "," << at.y;
    EXPECT_TRUE(Is(Centre(), kRed)) << "what stands in view is still drawn";
}

// The same scene filled the plain way, pixel by pixel.
class ReferenceRasterizer : public SceneRasterizer {
protected:
    // Projection, clipping and sorting stay those of the base class; only the fill differs. It
    // paints at once and does not call the base, so no triangle is kept for later, and it needs
    // the image cleared before the first triangle arrives.
    void FillTriangle(const Projected& a, const Projected& b, const Projected& c, glm::vec4 color, bool blend) override {
        engine::sdl::testing::ReferenceFill(target(), a, b, c, color, blend);
    }
};

// A free function taking the world, because the capture-free lambdas in the case table cannot
// reach the fixture's Shape.
void Add(engine::World& w, PrimitiveShape shape, glm::vec3 at, glm::vec3 size, glm::vec4 color,
         glm::vec3 euler = glm::vec3(0.f)) {
    auto* go = w.CreateGameObject("shape");
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->material()->color = color;
}

// Where the two differ, the plain image has an edge there: a neighbour of another colour.
TEST_F(SceneRasterizerTest, ScenesMatchThePlainFillButAtEdges) {
    struct Case {
        const char* what;
        void (*build)(engine::World&, Camera&);
    };
    const Case cases[] = {
        {"shapes from above",
         [](engine::World& w, Camera& cam) {
             cam.transform().SetPosition({0.f, 8.f, -6.f});
             cam.transform().SetEulerAngles({35.f, 0.f, 0.f});
             Add(w, PrimitiveShape::Box, {0, -1, 5}, {8, 0.2f, 30}, {0.3f, 0.6f, 0.3f, 1});  // through the near plane
             Add(w, PrimitiveShape::Box, {0, 0, 4}, {1, 1, 1}, kRed, {0, 30, 10});
             Add(w, PrimitiveShape::Sphere, {-2.5f, 0, 2}, glm::vec3(1.2f), kBlue);
             Add(w, PrimitiveShape::Cylinder, {2, 0.5f, 9}, {1, 2, 1}, kGreen, {20, 0, 40});
             Add(w, PrimitiveShape::Capsule, {1, -0.5f, 1}, {0.8f, 2.f, 0.8f}, {1, 1, 0, 1}, {0, 0, 70});
         }},
        {"glass over solids",
         [](engine::World& w, Camera&) {
             Add(w, PrimitiveShape::Box, {0, 0, 9}, {6, 6, 1}, kBlue, {0, 25, 0});
             // Two translucent shapes overlap here, so their order in the second pass shows in the
             // result as well.
             Add(w, PrimitiveShape::Quad, {0.5f, 0.3f, 5}, {3, 2.5f, 0}, {1, 0, 0, 0.5f}, {0, 0, 15});
             Add(w, PrimitiveShape::Sphere, {-1, -0.5f, 6}, glm::vec3(1.5f), {0, 1, 0, 0.4f});
         }},
        {"orthographic",
         [](engine::World& w, Camera& cam) {
             cam.SetOrthographic(true);
             cam.SetOrthographicSize(4.f);
             Add(w, PrimitiveShape::Box, {0, 0, 5}, {2, 2, 2}, kRed, {30, 45, 0});
             Add(w, PrimitiveShape::Sphere, {1.5f, 2, 8}, glm::vec3(2.f), kGreen);
         }},
    };
    for (const auto& c : cases) {
        engine::World fresh;
        auto* cam = fresh.CreateGameObject("cam")->AddComponent<Camera>();
        c.build(fresh, *cam);
        ReferenceRasterizer plain;
        plain.Resize(kW, kH);
        // The world is not stepped between the two renders, so both draw exactly the same scene.
        raster.Render(fresh, cam);
        plain.Render(fresh, cam);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (raster.PixelAt(x, y) == plain.PixelAt(x, y)) continue;
                ++differing;
                bool edge = false;
                for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    // Beyond the border the clamp yields the pixel itself, which never counts as
                    // an edge; one of the other neighbours must then differ.
                    const int nx = std::clamp(x + d.x, 0, kW - 1), ny = std::clamp(y + d.y, 0, kH - 1);
                    edge = edge || plain.PixelAt(nx, ny) != plain.PixelAt(x, y);
                }
                EXPECT_TRUE(edge) << c.what << ": differs inside a surface at " << x << "," << y;
            }
        // 108 * 192 / 50 is 414 in whole numbers, so fewer than 414 pixels, about 2 percent, may
        // differ even when all lie on edges.
        EXPECT_LT(differing, kW * kH / 50) << c.what;
    }
}

// Faces are kept from frame to frame by shape and size: a shape that changes size, among
// more sizes than are kept, is drawn as a rasteriser seeing it for the first time draws it.
TEST_F(SceneRasterizerTest, ShapesChangingSizeAreDrawnAtTheirNewSize) {
    std::vector<MeshRenderer*> shapes;
    // 90 pairs of shape and size exceed the 64 entries FaceCache holds, so entries are replaced
    // within one frame. The shapes stand in ten rows of nine: i = 10 is a sphere of size 0.4 at x
    // = -3, y = -3.2.
    for (int i = 0; i < 90; ++i) {
        const PrimitiveShape kind = i % 3 == 0 ? PrimitiveShape::Box : i % 3 == 1 ? PrimitiveShape::Sphere
                                                                                  : PrimitiveShape::Cylinder;
        shapes.push_back(Shape(kind, {static_cast<float>(i % 9) - 4.f, static_cast<float>(i / 9) * 0.8f - 4.f, 12.f},
                               glm::vec3(0.3f + 0.01f * static_cast<float>(i)), {0.2f, 0.4f + 0.005f * i, 0.9f, 1.f}));
    }
    raster.Render(world, camera);
    // The first shape grows from 0.3 to 0.75 and the last shrinks from 1.19 to 0.394, so faces
    // kept from the previous frame would be visibly wrong.
    for (size_t i = 0; i < shapes.size(); ++i) shapes[i]->size = glm::vec3(0.75f - 0.004f * static_cast<float>(i));
    raster.Render(world, camera);
    // Starts with an empty cache and so builds its faces from the current sizes. Both fill the
    // same way, so the bytes must be equal without tolerance.
    SceneRasterizer fresh;
    fresh.Resize(kW, kH);
    fresh.Render(world, camera);
    EXPECT_EQ(raster.pixels(), fresh.pixels());
}

// The window's surface takes blue, green, red, alpha: the same image in that order.
TEST_F(SceneRasterizerTest, AnImageInTheWindowsByteOrderIsTheSameImage) {
    camera->SetClearFlags(Camera::ClearFlags::SolidColor);
    // Red and blue differ clearly, so swapping them by mistake changes the background. The
    // half-transparent quad below covers blending, which also has to read the stored pixels in the
    // right order.
    camera->SetBackgroundColor({0.1f, 0.5f, 0.9f, 1.f});
    Shape(PrimitiveShape::Sphere, {0.5f, 0, 5}, glm::vec3(2.f), {1.f, 0.4f, 0.f, 1.f});
    Shape(PrimitiveShape::Quad, {0, 0, 4}, {2, 1, 0}, {0.f, 0.2f, 1.f, 0.5f});
    raster.Render(world, camera);
    SceneRasterizer swapped;
    swapped.Resize(kW, kH, true);
    swapped.Render(world, camera);
    ASSERT_TRUE(swapped.bgra());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            ASSERT_EQ(swapped.PixelAt(x, y), raster.PixelAt(x, y)) << x << "," << y;
            // PixelAt hides the byte order, so the raw bytes are checked too. Pixel (2, 1) starts
            // at (1 * 108 + 2) * 4 = 440, with blue first and red third.
            const uint8_t* p = &swapped.pixels()[(static_cast<size_t>(y) * kW + x) * 4];
            ASSERT_EQ(glm::u8vec4(p[2], p[1], p[0], p[3]), raster.PixelAt(x, y)) << x << "," << y;
        }
}

}  // namespace
