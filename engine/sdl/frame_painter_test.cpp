/*
 * Paints small scenes in software and compares images byte by byte, mostly between two painters
 * that should agree: one used before and a new one, one thread and several, painting straight into
 * a surface and painting then copying. Scene supplies a camera, a box and opaque bars, and
 * Labelled adds texts. Agreement alone could hide an empty picture, so some tests also check known
 * pixels or compare with a painter that has no fonts.
 */
#include "engine/sdl/frame_painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/screen.h"
#include "engine/sdl/ui_painter.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/ui_test_helpers.h"
#include "engine/world.h"

namespace {

using engine::Camera;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::sdl::DrawList;
using engine::sdl::FramePainter;
using engine::sdl::ScreenMapping;
using namespace engine::ui_test;

constexpr int kW = 108, kH = 192;  // a tenth of the reference screen
// Red 0.2 becomes byte 51 (0.2 * 255), the value the pixel checks look for in the bars.
const glm::vec4 kBar{0.2f, 0.3f, 0.4f, 1.f};
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";

// A scene under two opaque bars (top and bottom) whose inner edges fall between pixel
// centres, with a translucent panel across the top bar's edge.
struct Scene {
    Scene() {
        // The size is global and read by each Paint, so it is set here, whatever ran earlier. At
        // 1080x1920 an image of 108x192 maps ten screen points to one pixel.
        engine::Screen::SetSize(1080, 1920);
        auto* go = world.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        camera->SetClearFlags(Camera::ClearFlags::SolidColor);
        auto* shape = world.CreateGameObject("box");
        shape->transform().SetPosition({0.f, 0.f, 6.f});
        box = shape->AddComponent<MeshRenderer>();
        box->shape = PrimitiveShape::Box;
        box->size = {3.f, 12.f, 1.f};
        box->material()->color = {0.9f, 0.6f, 0.1f, 1.f};
        auto* canvas = MakeCanvas(world, "screen", 1);
        // Window rows 0 to 20.3 and 176.3 to 192: rows 0-19 and 176-191 are covered.
        MakeImage(world, "top", T(canvas), {0.f, 1920.f - 203.f, 1080.f, 203.f})->SetColor(kBar);
        MakeImage(world, "bottom", T(canvas), {0.f, 0.f, 1080.f, 157.f})->SetColor(kBar);
        // Spans window columns 10 to 50 and rows -8 to 32, across the bar's edge at 20.3. At alpha
        // 0.5 it must not count as covering any row.
        MakeImage(world, "glass", T(canvas), {100.f, 1600.f, 400.f, 400.f})->SetColor({1.f, 1.f, 1.f, 0.5f});
    }
    // What a frame shows changes everywhere under the bars.
    void Change(glm::vec4 background, float boxX) {
        camera->SetBackgroundColor(background);
        box->transform().SetPosition({boxX, 0.f, 6.f});
    }

    engine::World world;
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST(FramePainterTest, OnlyRowsAnOpaqueBarCoversWhollyAreLeftToIt) {
    Scene scene;
    DrawList list;
    engine::sdl::UiPainter::Paint(scene.world, list);
    const ScreenMapping mapping({kW, kH}, {1080, 1920});
    // A row counts as covered when its centre lies inside the bar by a small margin. The top bar
    // ends at 20.3, past the centre of row 19 (19.5) but not of row 20 (20.5); the bottom one
    // starts at 176.3, just before the centre of row 176.
    EXPECT_EQ(FramePainter::UncoveredRows(list, mapping, {kW, kH}), glm::ivec2(20, 176));
    // The mapping still ends the bars at x = 108, short of the last pixel centre of a 109 wide
    // image, 108.5.
    EXPECT_EQ(FramePainter::UncoveredRows(list, mapping, {kW + 1, kH}), glm::ivec2(0, kH))
        << "bars short of the image's width cover nothing";
}

// A painter that drew another frame before shows what a new one shows: nothing of the
// frame before stays in rows the bars leave uncovered.
TEST(FramePainterTest, AFrameIsTheSameWhateverThePainterDrewBefore) {
    Scene scene;
    // Scene itself adds no text, so the missing font directory does not matter here.
    FramePainter used("/nonexistent"), fresh("/nonexistent");
    scene.Change({1.f, 0.f, 0.f, 1.f}, -2.f);
    used.Paint(scene.world, {kW, kH});
    // Both the background and the box's place change, so a row kept from the first frame would
    // show as a difference.
    scene.Change({0.f, 0.f, 1.f, 1.f}, 2.f);
    used.Paint(scene.world, {kW, kH});
    fresh.Paint(scene.world, {kW, kH});
    ASSERT_EQ(used.pixels().size(), fresh.pixels().size());
    int wrong = 0;
    // Every differing byte is counted, but only the first four are reported.
    for (size_t i = 0; i < used.pixels().size(); ++i)
        if (used.pixels()[i] != fresh.pixels()[i] && ++wrong < 5)
            ADD_FAILURE() << "pixel " << i / 4 % kW << "," << i / 4 / kW << " channel " << i % 4;
    EXPECT_EQ(wrong, 0);
    // The bars are there, and the scene between them.
    auto at = [&](int x, int y) { return &fresh.pixels()[(static_cast<size_t>(y) * kW + x) * 4]; };
    // Column 100 lies to the right of the glass panel, so this is the plain bar colour.
    EXPECT_EQ(at(100, 19)[0], 51) << "bar";
    EXPECT_EQ(at(100, 176)[0], 51) << "bar";
    // Column 5 is left of the glass, and row 20 is the first that the scene must fill. Channel 2
    // is blue, as Paint defaults to RGBA.
    EXPECT_EQ(at(5, 20)[2], 255) << "the new background under the old bar's edge";
    EXPECT_EQ(at(5, 175)[2], 255) << "the new background over the bottom bar";
}

// The scene with a label on the box and a text over both: every kind of fill in one frame.
struct Labelled : Scene {
    Labelled() {
        box->label = "42";
        auto* canvas = MakeCanvas(world, "texts", 2);
        // The box spans window rows 72 to 112, so band edges run through it: three threads make 9
        // bands, with edges at rows 85 and 106 among others.
        MakeBox(world, "title", T(canvas), {0.f, 800.f, 1080.f, 400.f})->AddComponent<engine::Text>()->SetText("<b>LEVEL</b> 7");
    }
};

bool HaveFonts() { return std::filesystem::exists(std::string(kFontDir) + "/DejaVuSans.ttf"); }

TEST(FramePainterTest, AFramePaintedInBandsOnThreadsIsTheFrameOneThreadPaints) {
    if (!HaveFonts()) GTEST_SKIP() << "no fonts in " << kFontDir;
    Labelled scene;
    // The painter without fonts is the control: it shows that the others really drew text.
    FramePainter one(kFontDir, 1), three(kFontDir, 3), four(kFontDir, 4), plain("/nonexistent", 1);
    EXPECT_EQ(one.threads(), 1);
    EXPECT_EQ(four.threads(), 4);
    // Heights the bands do not divide evenly, in both byte orders.
    for (glm::ivec2 size : {glm::ivec2(kW, kH), glm::ivec2(kW + 3, kH + 7)})
        for (bool bgra : {false, true}) {
            // The same painters go through all sizes and byte orders, so each change also makes
            // Paint resize its scene image.
            for (FramePainter* p : {&one, &three, &four, &plain}) p->Paint(scene.world, size, bgra);
            EXPECT_NE(one.pixels(), plain.pixels()) << "the label and the text are drawn";
            EXPECT_EQ(three.pixels(), one.pixels()) << "3 threads, " << size.x << "x" << size.y << " bgra " << bgra;
            EXPECT_EQ(four.pixels(), one.pixels()) << "4 threads, " << size.x << "x" << size.y << " bgra " << bgra;
        }
}

// A surface's bytes, row by row without the pitch's padding.
std::vector<uint8_t> Bytes(const SDL_Surface* s) {
    // Four bytes a pixel holds for each format used below; all are 32-bit.
    std::vector<uint8_t> out(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * s->w * 4], static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return out;
}

TEST(FramePainterTest, PaintingIntoASurfaceGivesWhatPaintThenCopyGives) {
    struct Case {
        const char* what;
        uint32_t format;
        glm::ivec2 origin;
    };
    // The first case copies rows inside each band. The second fails BgraSuits, so SDL converts the
    // frame. The third has a fitting format but a negative x, so RowsCopy refuses it and a clipped
    // blit takes over.
    const Case cases[] = {
        {"rows copied as they are, the bars around", SDL_PIXELFORMAT_RGB888, {5, 3}},
        {"another byte order: converted", SDL_PIXELFORMAT_RGBA32, {5, 3}},
        {"partly off the surface", SDL_PIXELFORMAT_ARGB8888, {-4, 9}},
    };
    Labelled scene;
    for (const Case& c : cases) {
        // The surface is 119x200. At {5, 3} bars remain on all four sides; at {-4, 9} the frame
        // loses four columns on the left and its last row (9 + 192 = 201).
        SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, kW + 11, kH + 8, 32, c.format);
        SDL_Surface* copied = SDL_CreateRGBSurfaceWithFormat(0, kW + 11, kH + 8, 32, c.format);
        ASSERT_TRUE(into && copied) << SDL_GetError();
        // Both start from the same bytes, so a pixel that only one of the two paths writes shows
        // up in the comparison.
        for (SDL_Surface* s : {into, copied}) SDL_FillRect(s, nullptr, 0x5a3c1e0f);
        FramePainter painter(kFontDir, 3), reference(kFontDir, 1);
        EXPECT_TRUE(painter.PaintInto(scene.world, {kW, kH}, into, c.origin)) << c.what;
        // PaintInto picks the byte order from the surface's format; the reference must use the
        // same one for pixels() to be comparable.
        reference.Paint(scene.world, {kW, kH}, FramePainter::BgraSuits(c.format));
        EXPECT_TRUE(reference.CopyTo(copied, c.origin)) << c.what;
        EXPECT_EQ(Bytes(into), Bytes(copied)) << c.what;
        // Copying bands out while painting must still leave the painter's own image complete.
        EXPECT_EQ(painter.pixels(), reference.pixels()) << c.what;
        SDL_FreeSurface(into);
        SDL_FreeSurface(copied);
    }
    FramePainter painter("/nonexistent", 2);
    // A null surface is turned down before anything is painted.
    EXPECT_FALSE(painter.PaintInto(scene.world, {kW, kH}, nullptr, {0, 0})) << "no surface";
}

}  // namespace
