/*
 * Checks which graphic a tap finds, first on small hand-laid trees with known answers, then on
 * random trees and random changes. In the random tests RaycastAll is the yardstick: it walks the
 * tree afresh at each call, while Raycast reads a flattened list and frames kept in a static
 * between taps, so the two must agree at each point. That static outlives a test's World, so a tap
 * also has to notice that the world is a new one. The calls made here pass no world and act on
 * World::Current(), so a test needs its local World to be the current one.
 */
#include "engine/ui_raycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/ui_text.h"
#include "engine/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// Keeps the order of the hits, so a comparison checks stacking as well as membership. An object
// with two hit graphics is listed twice.
std::vector<std::string> Names(const std::vector<Graphic*>& gs) {
    std::vector<std::string> out;
    for (auto* g : gs) out.push_back(g->gameObject().name());
    return out;
}

TEST(UiRaycasterTest, HitsComeTopmostFirstAcrossCanvasesAndSiblings) {
    World world;
    // Created first but sorted above the main canvas.
    Canvas* popup = MakeCanvas(world, "popupCanvas", 5);
    Canvas* main = MakeCanvas(world, "mainCanvas", 0);
    Canvas* under = MakeCanvas(world, "underCanvas", -1);
    MakeImage(world, "under", T(under), {0, 0, 1080, 1920});
    MakeImage(world, "background", T(main), {0, 0, 1080, 1920});
    Image* left = MakeImage(world, "left", T(main), {0, 0, 600, 600});
    MakeImage(world, "leftBadge", T(left), {500, 500, 200, 200});
    MakeImage(world, "right", T(main), {400, 400, 600, 600});
    MakeImage(world, "popup", T(popup), {500, 500, 100, 100});
    MakeImage(world, "elsewhere", T(popup), {0, 1800, 100, 100});

    // At (550, 550) the badge counts because its offset is from the corner of left, which puts it
    // at 500..700 on both axes. It is drawn over left, its parent, but under right, a later
    // sibling of left.
    std::vector<std::string> want = {"popup", "right", "leftBadge", "left", "background", "under"};
    EXPECT_EQ(Names(UiRaycaster::RaycastAll({550, 550})), want);
    EXPECT_EQ(UiRaycaster::Raycast({550, 550})->gameObject().name(), "popup");
    EXPECT_EQ(Names(UiRaycaster::RaycastAll({100, 100})),
              (std::vector<std::string>{"left", "background", "under"}));

    // Moving a sibling last draws it on top.
    left->transform().SetAsLastSibling();
    // Index 0 is still popup, whose canvas sorts above. With left now after right, its child
    // leftBadge is the first hit of the main canvas.
    EXPECT_EQ(Names(UiRaycaster::RaycastAll({550, 550}))[1], "leftBadge");

    // Equal orders: the canvas created later is on top.
    under->SetSortingOrder(0);
    // Only background and under cover (50, 1000). Both canvases now have order 0, and underCanvas
    // was created after mainCanvas.
    EXPECT_EQ(UiRaycaster::Raycast({50, 1000})->gameObject().name(), "under");
}

TEST(UiRaycasterTest, ANestedCanvasSortsOnItsOwn) {
    World world;
    Canvas* main = MakeCanvas(world, "main", 0);
    Canvas* hud = MakeCanvas(world, "hud", 5);
    auto* nestedGo = MakeBox(world, "nestedCanvas", T(main), {0, 0, 1080, 1920});
    nestedGo->AddComponent<Canvas>()->SetSortingOrder(10);
    MakeImage(world, "inNested", &nestedGo->transform(), {0, 0, 200, 200});
    MakeImage(world, "inMain", T(main), {0, 0, 200, 200});
    MakeImage(world, "inHud", T(hud), {0, 0, 200, 200});
    // In plain tree order inNested would lie below inMain, because nestedCanvas is the earlier
    // sibling. Its own order of 10 lifts it over hud's 5 as well.
    EXPECT_EQ(Names(UiRaycaster::RaycastAll({10, 10})), (std::vector<std::string>{"inNested", "inHud", "inMain"}));
    EXPECT_EQ(UiRaycaster::Raycast({10, 10})->gameObject().name(), "inNested");

    // Sorted under its parent canvas, a nested canvas is drawn under all of it, though it
    // comes later in the tree.
    auto* underGo = MakeBox(world, "underCanvas", T(main), {0, 0, 1080, 1920});
    underGo->AddComponent<Canvas>()->SetSortingOrder(-1);
    MakeImage(world, "inUnder", &underGo->transform(), {500, 500, 200, 200});
    MakeImage(world, "mainBack", T(main), {400, 400, 400, 400});
    underGo->transform().SetAsLastSibling();
    EXPECT_EQ(Names(UiRaycaster::RaycastAll({550, 550})), (std::vector<std::string>{"mainBack", "inUnder"}));
    // The tap at (10, 10) already filled the kept list, and nothing in that list covers (550,
    // 550). A right answer here needs the list to be rebuilt with the canvas and images added
    // since.
    EXPECT_EQ(UiRaycaster::Raycast({550, 550})->gameObject().name(), "mainBack");
}

// What makes the top image no target, so the tap reaches the one below.
struct FilterCase {
    const char* name;
    // Applied once to a fresh tree, before the first tap on it.
    std::function<void(World&, Canvas& top, Image& image)> change;
    // True when the change must leave the image a target; false sends the tap on to "below" on the
    // back canvas.
    bool topStillHit;
};

// googletest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class UiRaycastFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The panel starts at the corner of the screen, so top covers 100..400 on both axes and the tap at
// (200, 200) is inside it. The image "below" spans the whole back canvas, so a tap that passes
// through top still lands on something.
TEST_P(UiRaycastFilterTest, OnlyLiveRaycastTargetsAreHit) {
    World world;
    Canvas* back = MakeCanvas(world, "back", 0);
    Canvas* front = MakeCanvas(world, "front", 1);
    MakeImage(world, "below", T(back), {0, 0, 1080, 1920});
    auto* panel = MakeBox(world, "panel", T(front), {0, 0, 1080, 1920});
    Image* top = MakeImage(world, "top", &panel->transform(), {100, 100, 300, 300});
    GetParam().change(world, *front, *top);
    Graphic* hit = UiRaycaster::Raycast({200, 200});
    // Stops the case before the pointer is read on the next line.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), GetParam().topStillHit ? "top" : "below");
}

// The object above the image, so that a case can act on an ancestor instead of the image itself.
// The image must have a parent.
GameObject& Panel(Image& img) { return img.transform().parent()->gameObject(); }

// Cases that expect true pin down what must not matter: an alpha of 0, on the image or on a group
// above it, changes what is seen but not what catches the tap. The destroyed object must be passed
// over at once, with no frame ended in between.
INSTANTIATE_TEST_SUITE_P(
    UiRaycast, UiRaycastFilterTest,
    ::testing::Values(
        FilterCase{"unchanged", [](World&, Canvas&, Image&) {}, true},
        FilterCase{"not a raycast target", [](World&, Canvas&, Image& i) { i.SetRaycastTarget(false); }, false},
        FilterCase{"invisible still catches", [](World&, Canvas&, Image& i) { i.SetColor({1, 1, 1, 0}); }, true},
        FilterCase{"image switched off", [](World&, Canvas&, Image& i) { i.SetEnabled(false); }, false},
        FilterCase{"parent inactive", [](World&, Canvas&, Image& i) { Panel(i).SetActive(false); }, false},
        FilterCase{"canvas switched off", [](World&, Canvas& c, Image&) { c.SetEnabled(false); }, false},
        FilterCase{"group lets taps through",
                   [](World&, Canvas&, Image& i) { Panel(i).AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
                   false},
        FilterCase{"transparent group still blocks",
                   [](World&, Canvas&, Image& i) { Panel(i).AddComponent<CanvasGroup>()->SetAlpha(0); }, true},
        FilterCase{"own group ignores the letting-through parent",
                   [](World&, Canvas&, Image& i) {
                       // Both groups are needed: with the panel's alone the tap would go through,
                       // as in the case "group lets taps through". The image's own group keeps its
                       // default for blocking, which the expected hit relies on.
                       Panel(i).AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                       i.gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
                   },
                   true},
        FilterCase{"being destroyed", [](World& w, Canvas&, Image& i) { w.Destroy(&i.gameObject()); }, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "parent inactive" becomes
        // "parent_inactive". Names must still differ from one another after the replacement. The
        // cast matters because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(UiRaycasterTest, ATapsTargetIsTheTopmostOfEveryHitInAnyTree) {
    // Overlapping boxes in a random tree: nested, tied and switched-off canvases, switched-off, dying and
    // non-target images, groups that let taps through, two graphics on one object.
    std::mt19937 rng(5);
    // Gives 0..n-1; n must be above 0, as it is the divisor. Taking the remainder of the raw
    // output keeps the draws the same for a seed with any standard library, which the standard
    // distributions do not promise.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    World world;
    std::vector<Transform*> parents;
    // These stay at indexes 0..3 of parents, and images follow from index 4. Two canvases share
    // order 0, so creation order has to break the tie.
    for (int order : {0, 3, 0, -2}) parents.push_back(T(MakeCanvas(world, "canvas" + std::to_string(order), order)));
    std::vector<Image*> images;
    for (int i = 0; i < 120; ++i) {
        // The size test comes first because on the first pass there is no image to hang from, and
        // pick would be asked for one of 0 items.
        const bool onCanvas = parents.size() == 4 || pick(3) == 0;
        Transform* parent = onCanvas ? parents[static_cast<size_t>(pick(4))]
                                     : parents[static_cast<size_t>(4 + pick(static_cast<int>(parents.size()) - 4))];
        // Children sit near their parent's corner, so they overlap it and their siblings.
        const Rect r = onCanvas ? Rect{float(pick(800)), float(pick(1600)), float(200 + pick(400)), float(200 + pick(400))}
                                : Rect{float(pick(150) - 75), float(pick(150) - 75), float(100 + pick(300)), float(100 + pick(300))};
        Image* image = MakeImage(world, "image" + std::to_string(i), parent, r);
        // Draws 9 to 14 fall to the default, so about 6 images in 15 stay plain.
        switch (pick(15)) {
            case 0: image->SetRaycastTarget(false); break;
            case 1: image->SetEnabled(false); break;
            case 2: image->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); break;
            case 3: image->gameObject().AddComponent<Canvas>()->SetSortingOrder(pick(5) - 2); break;
            case 4: image->gameObject().AddComponent<Text>()->SetText("label"); break;
            // Odd i switches the object off, and with it whatever is later put under it; even i
            // leaves it on.
            case 5: image->gameObject().SetActive(i % 2 == 0); break;
            // Only the image component is passed, not its object, so images hung under it later
            // can still be targets.
            case 6: world.Destroy(image); break;  // listed until the frame ends
            case 7: image->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); break;
            case 8: image->gameObject().AddComponent<Canvas>()->SetEnabled(false); break;  // hides its subtree
            default: break;
        }
        images.push_back(image);
        // Hidden and dying images become parents too, so later boxes also test what is inherited
        // from above.
        parents.push_back(T(image));
    }
    images[7]->transform().SetAsLastSibling();
    int hits = 0, stacked = 0;
    // 30 columns by 47 rows make 1410 taps, against which the two floors below are set.
    for (float x = 5; x < 1080; x += 37)
        for (float y = 5; y < 1920; y += 41) {
            const std::vector<Graphic*> all = UiRaycaster::RaycastAll({x, y});
            Graphic* top = UiRaycaster::Raycast({x, y});
            // Compares pointers, not names, since an object can carry both an Image and a Text and
            // the right one of the two must win.
            ASSERT_EQ(top, all.empty() ? nullptr : all.front()) << x << "," << y;
            hits += top != nullptr;
            // Counts taps with three or more targets on top of each other.
            stacked += all.size() > 2;
        }
    EXPECT_GT(hits, 400) << "most taps must land on something to compare";
    EXPECT_GT(stacked, 200) << "and many on a stack of targets";
}

TEST(UiRaycasterTest, ATapsTargetIsTheTopmostHitUnderAnyLayout) {
    // Stretched and pinned anchors, pivots, mirrored and scaled objects, plain objects with
    // no rectangle between rectangles, a nested canvas, on a screen the canvas scales to.
    ScreenSizeScope screen(540, 960);
    std::mt19937 rng(11);
    // One of 101 values from 0 to 1 in steps of 0.01, both ends included, so anchors and pivots
    // can fall exactly on an edge.
    auto unit = [&] { return static_cast<float>(rng() % 101u) / 100.f; };
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    World world;
    std::vector<Transform*> parents{T(MakeCanvas(world, "canvas", 0)), T(MakeCanvas(world, "top", 2))};
    for (int i = 0; i < 90; ++i) {
        Transform* parent = parents[static_cast<size_t>(pick(static_cast<int>(parents.size())))];
        GameObject* go = world.CreateGameObject("node" + std::to_string(i), parent);
        // Added before the check for a missing rectangle, so that objects without one become
        // parents as well.
        parents.push_back(&go->transform());
        if (pick(5) == 0) continue;  // no rectangle: its children lay out in the one above
        auto* rt = go->AddComponent<RectTransform>();
        glm::vec2 lo{unit(), unit()}, hi{unit(), unit()};
        // Equal anchors pin the rectangle to a point; different ones stretch it with its parent.
        if (pick(2) == 0) hi = lo;
        // Taken per axis, so min never exceeds max: (0.8, 0.1) and (0.3, 0.6) give (0.3, 0.1) and
        // (0.8, 0.6).
        rt->SetAnchorMin(glm::min(lo, hi));
        rt->SetAnchorMax(glm::max(lo, hi));
        rt->SetPivot({unit(), unit()});
        rt->SetAnchoredPosition({float(pick(300) - 150), float(pick(300) - 150)});
        // Ranges over -50..349, so sizes below zero occur and both calls must treat them alike.
        rt->SetSizeDelta({float(pick(400) - 50), float(pick(400) - 50)});
        // One axis in six is mirrored by a negative scale; the others get 0.5 to 1.5.
        const float sx = pick(6) == 0 ? -1.f : 0.5f + unit(), sy = pick(6) == 0 ? -0.75f : 0.5f + unit();
        go->transform().SetLocalScale({sx, sy, 1.f});
        // Orders 0..2 can tie with either of the two outer canvases.
        if (pick(9) == 0) go->AddComponent<Canvas>()->SetSortingOrder(pick(3));
        // A quarter of the rectangles, on average, carry no graphic. They can't be hit but still
        // place the children below them.
        if (pick(4) != 0) go->AddComponent<Image>();
    }
    int hits = 0;
    for (float x = 3; x < 540; x += 19)
        for (float y = 3; y < 960; y += 23) {
            const std::vector<Graphic*> all = UiRaycaster::RaycastAll({x, y});
            ASSERT_EQ(UiRaycaster::Raycast({x, y}), all.empty() ? nullptr : all.front()) << x << "," << y;
            hits += !all.empty();
        }
    EXPECT_GT(hits, 300) << "most taps must land on something to compare";
}

TEST(UiRaycasterTest, TapsBetweenRandomChangesFindWhatAPlainWalkFinds) {
    // Taps come in bursts between changes, so whatever a tap keeps is read again and must
    // follow every kind of change: switches, reorders, moves, re-parenting, new and dying
    // components, sorting orders, groups, flags and the screen.
    ScreenSizeScope screen(540, 960);
    // A fixed seed repeats the sequence of draws, so the round and point printed on failure can be
    // found again.
    std::mt19937 rng(23);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    World world;
    std::vector<Canvas*> canvases{MakeCanvas(world, "low", 0), MakeCanvas(world, "high", 1), MakeCanvas(world, "tie", 0)};
    std::vector<Transform*> nodes;
    for (Canvas* c : canvases) nodes.push_back(T(c));
    std::vector<Image*> images;
    for (int i = 0; i < 70; ++i) {
        Transform* parent = nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))];
        // No image has a canvas of its own yet, so this is true just for the three canvases. Boxes
        // on them are spread widely, while boxes under an image stay near its corner to overlap
        // it.
        const bool onCanvas = parent->gameObject().GetComponent<Canvas>() != nullptr;
        const Rect r = onCanvas ? Rect{float(pick(900)), float(pick(1700)), float(150 + pick(400)), float(150 + pick(400))}
                                : Rect{float(pick(150) - 75), float(pick(150) - 75), float(80 + pick(300)), float(80 + pick(300))};
        images.push_back(MakeImage(world, "image" + std::to_string(i), parent, r));
        nodes.push_back(T(images.back()));
    }
    // Images being destroyed stay in the list and can be picked again. No frame ends in this test,
    // so they are still there to be changed.
    auto anyImage = [&]() -> Image& { return *images[static_cast<size_t>(pick(static_cast<int>(images.size())))]; };
    const std::vector<std::function<void()>> changes{
        [&] { anyImage().gameObject().SetActive(pick(3) == 0); },
        [&] { anyImage().SetEnabled(pick(2) == 0); },
        [&] { anyImage().SetRaycastTarget(pick(4) != 0); },
        [&] { anyImage().transform().SetSiblingIndex(pick(4)); },
        [&] { anyImage().transform().SetAsLastSibling(); },
        [&] { canvases[static_cast<size_t>(pick(3))]->SetSortingOrder(pick(4) - 1); },
        [&] { canvases[static_cast<size_t>(pick(3))]->SetEnabled(pick(3) != 0); },
        [&] { anyImage().rectTransform()->SetAnchoredPosition({float(pick(600) - 300), float(pick(600) - 300)}); },
        [&] { anyImage().rectTransform()->SetSizeDelta({float(50 + pick(400)), float(50 + pick(400))}); },
        [&] { anyImage().transform().SetLocalScale({0.5f + float(pick(10)) / 10.f, pick(5) == 0 ? -1.f : 1.f, 1.f}); },
        [&] { anyImage().transform().SetParent(nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))], false); },
        [&] {
            auto& go = anyImage().gameObject();
            // Reuses a group that is already there, so repeated draws flip one group instead of
            // piling up several.
            auto* g = go.GetComponent<CanvasGroup>() ? go.GetComponent<CanvasGroup>() : go.AddComponent<CanvasGroup>();
            g->SetBlocksRaycasts(pick(2) == 0);
        },
        [&] {
            auto& go = anyImage().gameObject();
            // An object that already has a canvas only gets a new order; otherwise the next line
            // turns its subtree into a nested canvas.
            if (Canvas* c = go.GetComponent<Canvas>()) return c->SetSortingOrder(pick(5) - 2);
            canvases.push_back(go.AddComponent<Canvas>());
        },
        [&] { anyImage().gameObject().AddComponent<Text>()->SetText("label"); },
        [&] { world.Destroy(&anyImage()); },  // listed until the frame ends
        [&] { Screen::SetSize(pick(2) == 0 ? 540 : 720, pick(2) == 0 ? 960 : 1280); },
    };
    int hits = 0, compared = 0;
    for (int round = 0; round < 200; ++round) {
        changes[static_cast<size_t>(pick(static_cast<int>(changes.size())))]();
        // The first tap after a change may have to rebuild what is kept; the other 79 should find
        // it still good. Both paths are compared with the plain walk.
        for (int tap = 0; tap < 80; ++tap) {
            // One random point in each cell of an 8 by 10 grid of 90 x 128 cells, which together
            // cover 720 x 1280, the largest screen set above. Tap 19 falls in column 3, row 2: x
            // 270..359, y 256..383. On smaller screens some points lie outside, which is why the
            // floor on hits is only a fifth.
            const glm::vec2 p{float(tap % 8 * 90 + pick(90)), float(tap / 8 * 128 + pick(128))};
            const std::vector<Graphic*> all = UiRaycaster::RaycastAll(p);
            ASSERT_EQ(UiRaycaster::Raycast(p), all.empty() ? nullptr : all.front())
                << "round " << round << " at " << p.x << "," << p.y;
            hits += !all.empty();
            ++compared;
        }
    }
    EXPECT_GT(hits, compared / 5) << "many taps must land on something to compare";
}

TEST(UiRaycasterTest, LayoutFollowsTheScreenSize) {
    ScreenSizeScope small(540, 960);
    World world;
    Canvas* c = MakeCanvas(world, "canvas");
    MakeImage(world, "button", T(c), {800, 100, 200, 100});  // 400..500 x 50..100 on this screen
    EXPECT_NE(UiRaycaster::Raycast({450, 75}), nullptr);
    // This point is inside the button as written, 800..1000 x 100..200, so it would be hit if the
    // layout were not scaled to the screen.
    EXPECT_EQ(UiRaycaster::Raycast({900, 150}), nullptr);
}

// Taps with nothing changed in between share the frames worked out for the rectangles with
// children: each change a frame is worked out from must reach the next tap.
TEST(UiRaycasterTest, TheNextTapSeesEveryChangeOfTheFramesAboveAButton) {
    struct Case {
        const char* name;
        // Changes one input of the frames above the button and leaves the button itself alone.
        std::function<void(RectTransform& panel, CanvasScaler& scaler)> change;
    };
    const Case cases[] = {
        {"panel moved", [](RectTransform& panel, CanvasScaler&) { panel.SetAnchoredPosition({300, 500}); }},
        {"panel pivot", [](RectTransform& panel, CanvasScaler&) { panel.SetPivot({1, 1}); }},
        {"panel anchors", [](RectTransform& panel, CanvasScaler&) {
             panel.SetAnchorMin({0.5f, 0.5f});
             panel.SetAnchorMax({0.5f, 0.5f});
         }},
        {"panel scaled", [](RectTransform& panel, CanvasScaler&) { panel.transform().SetLocalScale({2, 0.5f, 1}); }},
        {"panel mirrored", [](RectTransform& panel, CanvasScaler&) { panel.transform().SetLocalScale({-1, 1, 1}); }},
        {"scaler resolution", [](RectTransform&, CanvasScaler& s) { s.SetReferenceResolution({540, 960}); }},
        {"screen size", [](RectTransform&, CanvasScaler&) { Screen::SetSize(720, 1280); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenSizeScope screen(540, 960);
        // A new World may take the address of the one from the pass before, so the kept list can't
        // tell them apart by pointer alone; its change counts have to differ.
        World world;
        Canvas* canvas = MakeCanvas(world, "canvas");
        GameObject* panel = MakeBox(world, "panel", T(canvas), {100, 200, 600, 800});
        // The button has no children, so its own rectangle is worked out at each tap. The frames
        // of the canvas and the panel above it are the ones kept.
        MakeImage(world, "button", &panel->transform(), {50, 50, 300, 200});
        auto tapAll = [&] {
            // The grid reaches 720 x 1280, beyond the first screen size, so it also covers the
            // case that enlarges the screen.
            for (float x = 5; x < 720; x += 15)
                for (float y = 5; y < 1280; y += 15) {
                    const std::vector<Graphic*> all = UiRaycaster::RaycastAll({x, y});
                    // A failed ASSERT leaves only this lambda; the test itself goes on to the next
                    // step.
                    ASSERT_EQ(UiRaycaster::Raycast({x, y}), all.empty() ? nullptr : all.front()) << x << "," << y;
                }
        };
        // Fills the kept frames first. Without this pass the one after the change would work them
        // out fresh and could not show a stale one.
        tapAll();
        c.change(*panel->GetComponent<RectTransform>(), *canvas->gameObject().GetComponent<CanvasScaler>());
        tapAll();
    }
}

}  // namespace
}  // namespace engine
