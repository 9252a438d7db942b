/*
 * Checks the layout arithmetic against screen rectangles worked out by hand, and the two
 * shortcuts, ScreenRectAt and the kept parent frame, against the plain path. Most tests share a
 * fixture with a root canvas and scaler on a 1080 x 1920 screen, and hang their rectangles under
 * it with Add. The kept-frame test builds its own worlds instead, because it compares two scenes
 * of the same shape. The screen size is global state, so whatever changes it has to put it back
 * before the next test runs.
 */
#include "engine/rect_transform.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {

// The tolerance absorbs float rounding from fractions such as 0.1; tests that need exact equality
// compare the fields themselves.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

// The tables fill this by position, so the field order is part of every case: anchors, pivot,
// position, size delta, then scale. Trailing fields may be left out and keep the defaults, which
// match those of a new RectTransform.
struct Layout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, pos{0.f}, sizeDelta{100.f};
    glm::vec2 scale{1.f};
};

class RectLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        auto* go = world.CreateGameObject("canvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        // The expected numbers count on the scaler's default settings giving a factor of 1 at 1080
        // x 1920 and 0.5 at 540 x 960.
        scaler = go->AddComponent<CanvasScaler>();
        canvas = &go->transform();
    }
    // The size is static and outlives the fixture, so a test that shrinks the screen would
    // otherwise hand its size to the next one.
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // Without a parent the rectangle goes under the canvas, not to the top of the world. The
    // setters only store values, so their order here does not matter. The z scale is fixed at 1
    // because layout reads x and y alone.
    RectTransform* Add(const Layout& l, Transform* parent = nullptr) {
        auto* go = world.CreateGameObject("ui", parent ? parent : canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(l.anchorMin);
        rt->SetAnchorMax(l.anchorMax);
        rt->SetPivot(l.pivot);
        rt->SetAnchoredPosition(l.pos);
        rt->SetSizeDelta(l.sizeDelta);
        go->transform().SetLocalScale({l.scale, 1.f});
        return rt;
    }

    // GoogleTest constructs a new fixture for each test, so rectangles added by one test are not
    // there in another.
    World world;
    Transform* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

TEST_F(RectLayoutTest, AnchorsPivotAndScalePlaceTheRectOnTheScreen) {
    struct Case {
        const char* name;
        Layout layout;
        // Kept apart from the screen rectangle because the object's own scale must show in the
        // latter and not in rect().
        glm::vec2 size;  // rect() size, before scale
        Rect screen;
    };
    // Top-right corner: the pivot lands at 1080 - 10 = 1070 and the width of 100 puts the left
    // edge at 970. Stretched with margins: 1080 - 40 = 1040 wide and centred, which leaves 20 on
    // each side. Mirrored: the pivot is the left edge at 540, and a scale of -1 lays the 100 units
    // out to its left, from 440.
    const Case cases[] = {
        {"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}}, {200, 100}, {440, 910, 200, 100}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, {100, 100}, {970, 1810, 100, 100}},
        {"stretched with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}}, {1040, 1820}, {20, 50, 1040, 1820}},
        {"bottom bar", {{0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 200}}, {1080, 200}, {0, 30, 1080, 200}},
        // The pivot does not move a rect stretched between its anchors.
        {"stretched, pivot at the right", {{.25f, .5f}, {.75f, .5f}, {1, .5f}, {0, 0}, {0, 100}}, {540, 100},
         {270, 910, 540, 100}},
        {"scaled about a corner pivot", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}, {2, 2}}, {100, 100},
         {540, 960, 200, 200}},
        {"scaled about the centre", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {.5f, .5f}}, {100, 100},
         {515, 935, 50, 50}},
        {"mirrored", {{.5f, .5f}, {.5f, .5f}, {0, .5f}, {0, 0}, {100, 100}, {-1, 1}}, {100, 100},
         {440, 910, 100, 100}},
    };
    // The rectangles pile up as siblings under one canvas; that is harmless to the numbers, since
    // a frame depends on the parents and the object itself, not on siblings.
    for (const auto& c : cases) {
        RectTransform* rt = Add(c.layout);
        Rect local = rt->rect();
        EXPECT_NEAR(local.width, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(local.height, c.size.y, 1e-3f) << c.name;
        // rect() is relative to the pivot.
        EXPECT_NEAR(local.x, -c.layout.pivot.x * c.size.x, 1e-3f) << c.name;
        ExpectRect(rt->GetScreenRect(), c.screen, c.name);
    }
}

TEST_F(RectLayoutTest, ChildrenLayOutInTheirScaledParent) {
    // The centre is at 540 + 100 = 640 and the 400 units shrink to 200 pixels, so the panel spans
    // 540 to 740 across and 860 to 1060 up.
    RectTransform* panel = Add({{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {400, 400}, {.5f, .5f}});
    RectTransform* badge = Add({{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, &panel->transform());
    RectTransform* fill = Add({{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, &panel->transform());
    ExpectRect(panel->GetScreenRect(), {540, 860, 200, 200}, "panel");
    // The parent's half scale applies to the offset as well as the size: 740 - 10 * 0.5 = 735 is
    // the right edge, and 100 * 0.5 = 50 to its left gives 685.
    ExpectRect(badge->GetScreenRect(), {685, 1005, 50, 50}, "badge in the top-right corner, at half scale");
    ExpectRect(fill->GetScreenRect(), panel->GetScreenRect(), "stretched child covers its parent");
    ExpectRect(fill->rect(), {-200, -200, 400, 400}, "the parent's scale is not in rect()");
}

TEST_F(RectLayoutTest, TheScalerKeepsTheLayoutOnAHalfSizeScreen) {
    RectTransform* panel = Add({{0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {-100, 300}});
    RectTransform* button = Add({{1, .5f}, {1, .5f}, {1, .5f}, {-20, 0}, {240, 120}}, &panel->transform());
    Rect fullPanel = panel->GetScreenRect(), fullButton = button->GetScreenRect();
    // The panel is 1080 - 100 = 980 wide, from 50 to 1030. The button's right edge is 1030 - 20 =
    // 1010, so its left is 770; its middle is 40 + 150 = 190, so its bottom is 130.
    ExpectRect(fullButton, {770, 130, 240, 120}, "button at 1080x1920");

    Screen::SetSize(540, 960);
    ExpectRect(panel->GetScreenRect(), {fullPanel.x / 2, fullPanel.y / 2, fullPanel.width / 2, fullPanel.height / 2},
               "panel at 540x960");
    ExpectRect(button->GetScreenRect(),
               {fullButton.x / 2, fullButton.y / 2, fullButton.width / 2, fullButton.height / 2}, "button at 540x960");
    EXPECT_NEAR(button->rect().width, 240.f, 1e-3f) << "canvas units do not change";

    // Without the scaler the canvas is the small screen itself and the button keeps its pixels.
    scaler->SetEnabled(false);
    // The panel is now 540 - 100 = 440 wide, from 50 to 490, so the button's right edge is 470 and
    // its left 230. Heights come from size deltas alone, so the bottom stays at 130.
    ExpectRect(button->GetScreenRect(), {230, 130, 240, 120}, "button at 540x960, no scaler");
}

TEST_F(RectLayoutTest, ARootCanvasIsTheScreenWhateverItsLayout) {
    auto* rt = canvas->gameObject().GetComponent<RectTransform>();
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition({300, 300});
    canvas->SetLocalScale({3, 3, 1});
    // RootCanvasFrame reads the pivot, the screen and the scale factor, so the size, position and
    // local scale set above have no effect.
    ExpectRect(rt->GetScreenRect(), {0, 0, 1080, 1920}, "root canvas");
    Screen::SetSize(540, 960);
    // At a factor of 0.5 the 540 x 960 pixels are 1080 x 1920 units, and the centred pivot puts
    // the min corner at minus half of that.
    ExpectRect(rt->rect(), {-540, -960, 1080, 1920}, "root canvas in canvas units");
}

// Trying positions in a parent frame worked out once answers, to the bit, what setting the
// position and asking GetScreenRect would: fly-in icons are placed with it every frame.
TEST_F(RectLayoutTest, AScreenRectAtAPositionIsTheOneSettingItWouldGive) {
    RectTransform* panel = Add({{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {400, 400}, {.5f, .5f}});
    // This one has no parent Transform, so ParentFrame keeps nothing for it and lays it out on the
    // bare screen with a scale of 1.
    auto* loose = world.CreateGameObject("outside any canvas")->AddComponent<RectTransform>();
    loose->SetPivot({.2f, .7f});
    const struct {
        const char* name;
        RectTransform* rect;
    } cases[] = {
        {"in a half-scale parent", Add({{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}}, &panel->transform())},
        {"stretched in its parent", Add({{.1f, 0}, {.9f, 1}, {.3f, .6f}, {5, 5}, {-20, 0}}, &panel->transform())},
        {"mirrored", Add({{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {80, 40}, {-1.f, 2.f}})},
        {"outside any canvas", loose},
        {"the root canvas", canvas->gameObject().GetComponent<RectTransform>()},
    };
    for (const auto& c : cases) {
        // Read once, before the positions are tried: the rectangle's own position is not part of
        // its parent frame, so the frame stays right through the inner loop.
        const RectTransform::Frame parent = c.rect->ParentFrame();
        for (const glm::vec2 p : {glm::vec2(0.f), glm::vec2(1.f), glm::vec2(-37.5f, 81.25f)}) {
            const Rect at = c.rect->ScreenRectAt(parent, p);
            c.rect->SetAnchoredPosition(p);
            const Rect set = c.rect->GetScreenRect();
            // Exact equality is fair here because both routes end in the same arithmetic on the
            // same inputs. For the root canvas both ignore the position.
            EXPECT_EQ(at.x, set.x) << c.name;
            EXPECT_EQ(at.y, set.y) << c.name;
            EXPECT_EQ(at.width, set.width) << c.name;
            EXPECT_EQ(at.height, set.height) << c.name;
        }
    }
}

// A parent frame read once and kept answers, after any change it is worked out from, what a
// first read after the same change answers.
TEST(RectParentFrame, AKeptFrameFollowsEveryChangeAboveIt) {
    // The canvas holds the panel and other side by side, the panel holds the row and the row holds
    // the icon. The frame under test is the icon's, so changes to the panel act from two levels
    // above it.
    struct Scene {
        World world;
        RectTransform* root = nullptr;
        CanvasScaler* scaler = nullptr;
        RectTransform* panel = nullptr;
        RectTransform* row = nullptr;
        RectTransform* other = nullptr;
        RectTransform* icon = nullptr;
    };
    // One anchor serves as both min and max, so the size passed in is the full size. The pivot is
    // off centre and differs between the axes, so mixing up the axes or its two sides would show
    // in the numbers.
    auto add = [](Scene& s, Transform* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
        auto* rt = s.world.CreateGameObject("ui", parent)->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot({.25f, .75f});
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    };
    auto build = [&](Scene& s) {
        auto* go = s.world.CreateGameObject("canvas");
        s.root = go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        s.scaler = go->AddComponent<CanvasScaler>();
        s.panel = add(s, &go->transform(), {.5f, .5f}, {10, 20}, {600, 800});
        s.row = add(s, &s.panel->transform(), {0, 1}, {5, -40}, {300, 120});
        s.other = add(s, &go->transform(), {0, 0}, {100, 100}, {200, 200});
        s.icon = add(s, &s.row->transform(), {.5f, .5f}, {0, 0}, {50, 50});
    };
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas cannot capture and must reach everything
        // through the scene or static calls.
        void (*apply)(Scene& s);
        // Needed where the starting scene would hide the change. At 1080 x 1920 the scaler already
        // gives 1, so switching it off would alter nothing. Matching the height needs a screen of
        // another shape: 720 / 1080 is about 0.67 while 1600 / 1920 is about 0.83.
        void (*setup)(Scene& s) = nullptr;  // before the first read
    };
    // Between them the cases move the different parts of the kept key: panel and row setters the
    // layout count, the panel's scale the pose stamp, the new parent the activity count, and the
    // resize the screen size.
    const Case cases[] = {
        {"the panel above the row moves", [](Scene& s) { s.panel->SetAnchoredPosition({-30, 70}); }},
        {"the row is resized", [](Scene& s) { s.row->SetSizeDelta({320, 90}); }},
        {"the row's pivot moves", [](Scene& s) { s.row->SetPivot({1, 0}); }},
        {"the panel's anchors move",
         [](Scene& s) {
             s.panel->SetAnchorMin({.2f, .1f});
             s.panel->SetAnchorMax({.3f, .1f});
         }},
        {"the panel's lower corner moves", [](Scene& s) { s.panel->SetOffsetMin({-400, -300}); }},
        {"the panel is stretched over the screen", [](Scene& s) { s.panel->StretchToParent(); }},
        {"the row is sized under its anchors",
         [](Scene& s) { s.row->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30); }},
        {"the panel is scaled", [](Scene& s) { s.panel->transform().SetLocalScale({.5f, 2.f, 1.f}); }},
        {"the icon moves to another parent", [](Scene& s) { s.icon->transform().SetParent(&s.other->transform()); }},
        {"the screen is resized", [](Scene&) { Screen::SetSize(720, 1600); }},
        {"the scaler's reference changes", [](Scene& s) { s.scaler->SetReferenceResolution({540, 960}); }},
        {"the scaler matches the height", [](Scene& s) { s.scaler->SetMatchWidthOrHeight(1.f); },
         [](Scene&) { Screen::SetSize(720, 1600); }},
        {"the scaler is switched off", [](Scene& s) { s.scaler->SetEnabled(false); },
         [](Scene& s) { s.scaler->SetReferenceResolution({540, 960}); }},
    };
    // Compares exactly, since both scenes run the same operations on the same values.
    auto same = [](const RectTransform::Frame& a, const RectTransform::Frame& b) {
        return a.pivotScreen == b.pivotScreen && a.scale == b.scale && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
               a.rect.width == b.rect.width && a.rect.height == b.rect.height;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Screen::SetSize(1080, 1920);
        RectTransform::Frame fresh;
        {
            // Here the icon's frame is first asked for after the change, so it has no earlier
            // answer to fall back on and serves as the reference.
            Scene s;
            build(s);
            if (c.setup) c.setup(s);
            c.apply(s);
            fresh = s.icon->ParentFrame();
        }
        // The setup or the change may have resized the screen, and the second scene must start
        // from the same size as the first.
        Screen::SetSize(1080, 1920);
        Scene s;
        build(s);
        if (c.setup) c.setup(s);
        const RectTransform::Frame before = s.icon->ParentFrame();
        // With nothing changed in between, this read should be answered from the kept frame. It is
        // an assertion because the rest of the case means little if two plain reads already
        // differ.
        ASSERT_TRUE(same(before, s.icon->ParentFrame()));
        c.apply(s);
        const RectTransform::Frame after = s.icon->ParentFrame();
        // Without this, a change that leaves the frame as it was would let a stale answer pass the
        // next check.
        EXPECT_FALSE(same(before, fresh)) << "the change moves the frame";
        EXPECT_TRUE(same(after, fresh));
    }
    // This test runs without the fixture, so no TearDown restores the screen for it.
    Screen::SetSize(1080, 1920);
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsAccountsForStretch) {
    RectTransform* rt = Add({{.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 100}});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
    EXPECT_NEAR(rt->rect().width, 300.f, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 80.f, 1e-3f);
    // The anchors span half of 1080, so 540 comes from the parent and 300 - 540 = -240 is stored.
    // Vertically the anchors meet, the parent adds nothing, and the delta is the full 80.
    EXPECT_NEAR(rt->sizeDelta().x, -240.f, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta().y, 80.f, 1e-3f);
}

TEST_F(RectLayoutTest, SettingOneCornersOffsetMovesOnlyItsEdgesWhateverThePivot) {
    // The last pivot differs between the axes. At 0.25 on y, raising the bottom by 120 moves the
    // position by 120 * 0.75 = 90, and offsetMax is 90 - 120 * 0.75 = 0.
    for (glm::vec2 pivot : {glm::vec2{0.5f, 0.5f}, glm::vec2{0.f, 0.f}, glm::vec2{1.f, 0.25f}}) {
        // A full-screen stretch: both offsets 0, the screen's 1080 x 1920.
        RectTransform* rt = Add({{0, 0}, {1, 1}, pivot, {0, 0}, {0, 0}});
        rt->SetOffsetMin({0.f, 120.f});
        ExpectRect(rt->GetScreenRect(), {0, 120, 1080, 1800}, "bottom edge up");
        EXPECT_NEAR(rt->offsetMin().y, 120.f, 1e-3f);
        EXPECT_NEAR(rt->offsetMax().y, 0.f, 1e-3f);
        rt->SetOffsetMax({0.f, -40.f});
        // The bottom stays at 120 while the top drops to 1880, which leaves 1760.
        ExpectRect(rt->GetScreenRect(), {0, 120, 1080, 1760}, "top edge down");
        rt->SetOffsetMin({0.f, 0.f});
        rt->SetOffsetMax({0.f, 0.f});
        // Undoing both offsets must give the full screen again, so the edits leave no leftover in
        // position or size.
        ExpectRect(rt->GetScreenRect(), {0, 0, 1080, 1920}, "back");
    }
}

TEST_F(RectLayoutTest, AStretchedRectCoversItsParentWhereverItWasPlaced) {
    RectTransform* panel = Add({{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {400, 300}});
    for (glm::vec2 pivot : {glm::vec2{0.5f, 0.5f}, glm::vec2{0.f, 1.f}}) {
        // Off to the side, smaller, its corners off both edges: all undone.
        RectTransform* rt = Add({{.25f, 0}, {.5f, .75f}, pivot, {30, -20}, {-60, 80}}, &panel->transform());
        rt->StretchToParent();
        ExpectRect(rt->GetScreenRect(), panel->GetScreenRect(), "covers the panel");
        // Exact zeros are expected: position and size delta are both set to zero, so the pivot
        // multiplies nothing.
        EXPECT_EQ(rt->offsetMin(), glm::vec2(0.f));
        EXPECT_EQ(rt->offsetMax(), glm::vec2(0.f));
        EXPECT_EQ(rt->pivot(), pivot) << "the pivot is the caller's";
    }
}

TEST_F(RectLayoutTest, PointsOnTheMaxEdgesAreOutside) {
    RectTransform* rt = Add({{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});  // 440,910 .. 640,1010
    EXPECT_TRUE(rt->ScreenPointInside({440, 910}));
    EXPECT_TRUE(rt->ScreenPointInside({639.9f, 1009.9f}));
    // Each of these two points lies on one max edge and well inside on the other axis, so that
    // edge alone decides the answer.
    EXPECT_FALSE(rt->ScreenPointInside({640, 960}));
    EXPECT_FALSE(rt->ScreenPointInside({540, 1010}));
    EXPECT_FALSE(rt->ScreenPointInside({439.9f, 960}));
}

}  // namespace
}  // namespace engine
