/*
 * Checks fill outlines by their geometry and whole paints by the commands they leave. The fill
 * tests call FillShape directly and probe the polygon with FanContains or Area. The others build a
 * small world, paint it through a fixture whose one list is cleared and refilled, and compare
 * order, colour, position and size. y grows upwards, so a smaller y is lower on the screen.
 */
#include "engine/sdl/ui_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_test_helpers.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace {

using engine::Image;
using engine::Rect;
using engine::sdl::DrawCommand;
using engine::sdl::DrawList;
using engine::sdl::UiPainter;
using namespace engine::ui_test;

// Shoelace sum; the absolute value makes the winding direction irrelevant. The quarter wedge
// (40,40), (40,0), (0,0), (0,40) sums to -3200 and so covers 1600.
float Area(const std::vector<glm::vec2>& p) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) * 0.5f;
}

// Inside one of the fan's triangles from the first corner (how the window paints it).
bool FanContains(const std::vector<glm::vec2>& p, glm::vec2 q) {
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        float d1 = cross(p[0], p[i], q), d2 = cross(p[i], p[i + 1], q), d3 = cross(p[i + 1], p[0], q);
        // Works for either winding: q is outside a triangle only when the signs mix, so a point on
        // its edge counts as inside.
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(UiPainterTest, FilledImagesShowTheirShareFromTheirOrigin) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        int origin;
        float fill;
        std::vector<glm::vec2> in, out;  // fractions of the rect
    };
    // Probes run from (0,0) at the bottom-left to (1,1) at the top-right and stay clear of the
    // filled area's border, where rounding could tip the answer. The corner sweep at 0.5 turns 45
    // degrees from straight up to the diagonal, so it holds (0.2,0.6) but not (0.6,0.2).
    const Case cases[] = {
        {"left to right", M::Horizontal, 0, 0.3f, {{0.15f, 0.5f}}, {{0.45f, 0.5f}}},
        {"right to left", M::Horizontal, 1, 0.3f, {{0.85f, 0.5f}}, {{0.55f, 0.5f}}},
        {"bottom up", M::Vertical, 0, 0.5f, {{0.5f, 0.25f}}, {{0.5f, 0.75f}}},
        {"top down", M::Vertical, 1, 0.5f, {{0.5f, 0.75f}}, {{0.5f, 0.25f}}},
        {"clock from the bottom", M::Radial360, 0, 0.25f, {{0.25f, 0.25f}}, {{0.75f, 0.25f}, {0.25f, 0.75f}}},
        {"clock from the top", M::Radial360, 2, 0.5f, {{0.75f, 0.5f}}, {{0.25f, 0.5f}}},
        {"clock three quarters", M::Radial360, 0, 0.75f, {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}},
         {{0.75f, 0.25f}}},
        {"corner sweep", M::Radial90, 0, 0.5f, {{0.2f, 0.6f}}, {{0.6f, 0.2f}}},
        {"half sweep", M::Radial180, 0, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
    };
    // Placed away from the origin, with x and y differing, so a formula that leaves out the rect's
    // position fails. Left to right at 0.3 fills x 10 to 40, and its probes fall at 25 and 55.
    const Rect r{10.f, 20.f, 100.f, 100.f};
    for (const auto& c : cases) {
        engine::World world;
        auto* img = world.CreateGameObject("img")->AddComponent<Image>();
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.fill);
        auto shape = UiPainter::FillShape(r, *img);
        for (glm::vec2 f : c.in) EXPECT_TRUE(FanContains(shape, r.min() + f * r.size())) << c.what;
        for (glm::vec2 f : c.out) EXPECT_FALSE(FanContains(shape, r.min() + f * r.size())) << c.what;
        // The slack absorbs rounding from the sines and cosines.
        for (glm::vec2 p : shape) {
            EXPECT_GE(p.x, r.x - 1e-3f) << c.what;
            EXPECT_LE(p.x, r.x + r.width + 1e-3f) << c.what;
            EXPECT_GE(p.y, r.y - 1e-3f) << c.what;
            EXPECT_LE(p.y, r.y + r.height + 1e-3f) << c.what;
        }
        img->SetFillAmount(0.f);
        EXPECT_TRUE(UiPainter::FillShape(r, *img).empty()) << c.what;
    }
}

// On a square, a clock fill from the centre covers its share exactly at every eighth.
TEST(UiPainterTest, ClockFillsCoverTheirShareOfASquare) {
    engine::World world;
    auto* img = world.CreateGameObject("img")->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Radial360);
    // The centre lies 40 from each side, so every eighth is a right triangle of 40 * 40 / 2 = 800.
    // On a rect that is not square, equal angles would cut unequal areas.
    const Rect r{0.f, 0.f, 80.f, 80.f};
    for (int origin = 0; origin < 4; ++origin)
        for (int eighths = 1; eighths <= 8; ++eighths) {
            // Odd eighths end exactly on a corner, which Wedge must not add twice; eight eighths
            // take the whole-rect path.
            img->SetFillOrigin(origin);
            img->SetFillAmount(static_cast<float>(eighths) / 8.f);
            EXPECT_NEAR(Area(UiPainter::FillShape(r, *img)), 6400.f * static_cast<float>(eighths) / 8.f, 0.5f)
                << "origin " << origin << ", " << eighths << "/8";
        }
}

class UiPaintTest : public ::testing::Test {
protected:
    // The returned pointers lead into list, so they hold this paint's result only until the next
    // call; copy a command to keep it longer.
    std::vector<const DrawCommand*> Paint() {
        list.Clear();
        UiPainter::Paint(world, list);
        std::vector<const DrawCommand*> out;
        for (auto& c : list) out.push_back(&c);
        return out;
    }
    // The shape's lowest edge; an empty shape would report 1e9.
    static float MinY(const DrawCommand& c) {
        float y = 1e9f;
        for (auto& v : c.shape) y = std::min(y, v.position.y);
        return y;
    }
    // Spread of the channels relative to the strongest, 0 for black. Scaling all channels alike
    // leaves it unchanged, so the top-to-bottom shading does not disturb comparisons.
    static float Saturation(glm::vec4 c) {
        float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        return hi > 0.f ? (hi - lo) / hi : 0.f;
    }

    engine::World world;
    DrawList list;
};

// The canvas that must paint last is made first, so creation order alone would fail. The images
// have no sprite and keep their exact colour, with alpha 0.8 * 0.5 = 0.4.
TEST_F(UiPaintTest, CanvasesPaintInStackingOrderWithTheirGroupsAlpha) {
    auto* top = MakeCanvas(world, "top", 5);
    MakeImage(world, "red", T(top), {0, 0, 100, 100})->SetColor({1, 0, 0, 1});
    auto* bottom = MakeCanvas(world, "bottom", 0);
    bottom->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    MakeImage(world, "blue", T(bottom), {0, 0, 100, 100})->SetColor({0, 0, 1, 0.8f});
    auto* hidden = MakeCanvas(world, "hidden", 9);
    MakeImage(world, "green", T(hidden), {0, 0, 100, 100})->SetColor({0, 1, 0, 1});
    hidden->SetEnabled(false);

    auto cmds = Paint();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0]->shape[0].color.b, 1.f);
    EXPECT_FLOAT_EQ(cmds[0]->shape[0].color.a, 0.4f) << "image alpha times group alpha";
    EXPECT_FLOAT_EQ(cmds[1]->shape[0].color.r, 1.f);
    EXPECT_FLOAT_EQ(cmds[1]->shape[0].color.a, 1.f);

    bottom->gameObject().GetComponent<engine::CanvasGroup>()->SetAlpha(0.f);
    EXPECT_EQ(Paint().size(), 1u) << "a faded-out screen paints nothing";
}

TEST_F(UiPaintTest, SpriteImagesAreShadedAndPlainOnesFlat) {
    // A white tint multiplies by one, so both images share a base colour. The registry is static,
    // so this record outlives the test.
    engine::Sprites::Register("ui_panel", {"", glm::vec4(1.f), {64.f, 64.f}});
    auto* canvas = MakeCanvas(world, "c");
    MakeImage(world, "plain", T(canvas), {0, 0, 200, 100})->SetColor({0.2f, 0.6f, 0.4f, 1});
    auto* panel = MakeImage(world, "panel", T(canvas), {0, 200, 200, 100});
    panel->SetColor({0.2f, 0.6f, 0.4f, 1});
    panel->SetSprite("ui_panel");
    auto cmds = Paint();
    ASSERT_EQ(cmds.size(), 2u);
    for (auto& v : cmds[0]->shape) EXPECT_EQ(v.color, cmds[0]->shape[0].color);
    // Green 0.6 should come out near 0.492 at the lowest vertex and 0.672 at the highest.
    glm::vec4 lowest{0.f}, highest{0.f};
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : cmds[1]->shape) {
        if (v.position.y < lo) lo = v.position.y, lowest = v.color;
        if (v.position.y > hi) hi = v.position.y, highest = v.color;
    }
    EXPECT_GT(highest.g, lowest.g) << "lit from above";
    // Square corners would give 4 vertices, rounded ones give 20.
    EXPECT_GT(cmds[1]->shape.size(), 4u) << "rounded corners";
}

TEST_F(UiPaintTest, ButtonsShowPressedAndNotInteractableLooks) {
    auto* canvas = MakeCanvas(world, "c");
    auto* face = MakeImage(world, "Buy", T(canvas), {100, 100, 300, 120});
    face->SetColor({0.1f, 0.7f, 0.2f, 1});
    auto* button = face->gameObject().AddComponent<engine::Button>();
    world.Step(1.f / 60.f);

    auto normal = Paint();
    ASSERT_EQ(normal.size(), 2u) << "shadow, then face";
    // Copied by value because later paints refill the list these pointers lead into.
    const DrawCommand shadow = *normal[0], up = *normal[1];
    EXPECT_LT(MinY(shadow), MinY(up)) << "the face stands on its shadow";
    EXPECT_LT(shadow.shape[0].color.g, up.shape[0].color.g);

    engine::Input::InjectPointerDown(0, {250.f, 160.f});
    world.Step(1.f / 60.f);
    ASSERT_TRUE(button->isPressed());
    auto pressed = Paint();
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_LT(MinY(*pressed[1]), MinY(up)) << "pressed down into the shadow";
    // Released before greying, since a face still pressed would sit lower and fail the last check.
    engine::Input::InjectPointerUp(0, {250.f, 160.f});
    world.Step(1.f / 60.f);

    button->SetInteractable(false);
    world.Step(1.f / 60.f);
    auto greyed = Paint();
    ASSERT_EQ(greyed.size(), 2u);
    // Saturation drops from about 0.86 to 0.38, under the limit of 0.51.
    EXPECT_LT(Saturation(greyed[1]->shape[0].color), Saturation(up.shape[0].color) * 0.6f);
    EXPECT_FLOAT_EQ(MinY(*greyed[1]), MinY(up));
}

TEST_F(UiPaintTest, TextsKeepTheirTagsAndScaleWithTheCanvas) {
    // At this screen size the canvas scale is 0.5, so font size 48 becomes 24 and width 400
    // becomes 200.
    ScreenSizeScope half(540, 960);
    auto* canvas = MakeCanvas(world, "c");
    canvas->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    auto* label = MakeBox(world, "Price", T(canvas), {0, 0, 400, 100})->AddComponent<engine::Text>();
    label->SetText("<color=#FFCC00>20</color> coins");
    label->SetFontSize(48);
    label->SetAlignment(engine::TextAlignment::UpperLeft);
    MakeBox(world, "Empty", T(canvas), {0, 0, 400, 100})->AddComponent<engine::Text>();
    auto cmds = Paint();
    ASSERT_EQ(cmds.size(), 1u) << "an empty text paints nothing";
    EXPECT_EQ(cmds[0]->kind, DrawCommand::Kind::Text);
    // The painter hands the string over unparsed, tags included.
    EXPECT_EQ(cmds[0]->text, label->text());
    EXPECT_FLOAT_EQ(cmds[0]->size, 24.f) << "canvas units to screen points";
    EXPECT_FLOAT_EQ(cmds[0]->color.a, 0.5f);
    EXPECT_EQ(cmds[0]->alignment, engine::TextAlignment::UpperLeft);
    EXPECT_FLOAT_EQ(cmds[0]->rect.width, 200.f);
}

// The list is refilled over the commands of the frame before: a slot that held a text and
// now holds a shape (or the other way round) must read exactly as a new list's would.
TEST_F(UiPaintTest, ARefilledListReadsAsANewOne) {
    auto* canvas = MakeCanvas(world, "c");
    auto* label = MakeBox(world, "Label", T(canvas), {0, 0, 400, 100})->AddComponent<engine::Text>();
    label->SetText("a label long enough to leave the small-string buffer");
    label->SetAlignment(engine::TextAlignment::UpperLeft);
    auto* image = MakeImage(world, "Box", T(canvas), {0, 0, 100, 100});
    image->SetColor({0, 1, 0, 1});
    // Compares the fields of both kinds whatever the kind, so text left on a shape or vertices
    // left on a text show up. Exact float equality is fair because both lists come from the same
    // arithmetic.
    auto same = [](const DrawCommand& a, const DrawCommand& b) {
        if (a.kind != b.kind || a.text != b.text || a.color != b.color || a.size != b.size ||
            a.alignment != b.alignment || a.wrap != b.wrap || a.shape.size() != b.shape.size())
            return false;
        for (size_t i = 0; i < a.shape.size(); ++i)
            if (a.shape[i].position != b.shape[i].position || a.shape[i].color != b.shape[i].color) return false;
        return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
               a.rect.height == b.rect.height;
    };
    // Fills slot 0 with the text and slot 1 with the image.
    Paint();
    // The text now comes after the image, and a second image after it.
    label->transform().SetParent(nullptr);
    // Rejoining the canvas puts the label after its sibling, so slot 0 turns from text to shape
    // and slot 1 from shape to text.
    label->transform().SetParent(T(canvas));
    MakeImage(world, "Second", T(canvas), {10, 10, 50, 50})->SetColor({1, 0, 0, 1});
    const auto refilled = Paint();
    // A separate list, so painting it leaves the commands behind refilled untouched.
    DrawList fresh;
    UiPainter::Paint(world, fresh);
    ASSERT_EQ(refilled.size(), fresh.size());
    ASSERT_EQ(refilled.size(), 3u);
    EXPECT_EQ(refilled[0]->kind, DrawCommand::Kind::Shape);
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_TRUE(same(*refilled[i], fresh[i])) << "command " << i;
}

}  // namespace
