/*
 * Checks how injected pointer events turn into button state, touch lists, UI callbacks and scene
 * callbacks. A test queues events through the static functions of Input, steps a World so that its
 * input phase delivers them, and then reads what arrived from probe components, click counters or
 * the Input queries. Results are therefore checked only after a step, and a tap needs two. The
 * last groups of tests compare the handlers reached by a tap with a plain search up random object
 * chains, using one global log that has to be cleared before each tap, and check the mapping from
 * objects to screen points.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas_group.h"
#include "engine/collider.h"
#include "engine/ui_button.h"
#include "engine/ui_test_helpers.h"
#include "engine/ui_raycaster.h"
#include "engine/ui_text.h"

namespace engine {
namespace {

using namespace ui_test;

// Counts scene callbacks. The drag position is read from Input inside the callback rather than
// afterwards, so it shows whether the frame's moves had already been applied when the drag was
// sent.
struct SceneProbe : Component, IScenePointerHandler {
    int presses = 0, drags = 0, releases = 0;
    glm::vec2 lastDrag{0.f};
    void OnPointerPress() override { ++presses; }
    void OnPointerDrag() override {
        ++drags;
        lastDrag = Input::mousePosition();
    }
    void OnPointerRelease() override { ++releases; }
};

// Keeps one entry per OnDrag call, so the size of the list gives the number of calls and the
// entries give the motion reported by each.
struct DragProbe : Component, IDragHandler {
    std::vector<glm::vec2> deltas;
    void OnDrag(PointerEventData& d) override { deltas.push_back(d.delta); }
};

// The button sits on the same object as its image, which is what the raycast can hit. The listener
// keeps the raw clicks pointer, so the counter has to outlive any click the button can still
// receive.
Button* MakeButton(World& w, Canvas* canvas, const std::string& name, Rect r, int* clicks) {
    Image* img = MakeImage(w, name, T(canvas), r);
    auto* b = img->gameObject().AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// Gives each test a fresh world with one canvas. The camera and scene boxes are added only by
// tests that need them, since a scene press is cast through the main camera.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = MakeCanvas(world, "canvas"); }

    // A perspective camera at z = -10 looking along +z at the origin, the screen centre.
    void AddCamera() {
        auto* go = world.CreateGameObject("camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        go->AddComponent<Camera>();
    }
    // A box of size 2 whose collider sits on a child, the handler on the parent.
    SceneProbe* AddBox(const std::string& name, glm::vec3 at) {
        // The collider is on the child and the probe on the parent, so a press is counted only if
        // the search climbs from the hit object to its parent. The box reaches 1 unit from its
        // centre on each axis.
        auto* root = world.CreateGameObject(name);
        root->transform().SetPosition(at);
        auto* mesh = world.CreateGameObject(name + "Mesh", &root->transform());
        mesh->AddComponent<BoxCollider>(glm::vec3(0.f), glm::vec3(2.f));
        return root->AddComponent<SceneProbe>();
    }
    Button* AddButton(const std::string& name, Rect r, int* clicks) { return MakeButton(world, canvas, name, r, clicks); }
    // The first frame delivers the down and the second the up, so press, release and click have
    // all arrived when this returns.
    void Tap(glm::vec2 p) {
        Input::TapAt(p);
        world.StepFrames(2);
    }

    World world;
    Canvas* canvas = nullptr;
};

// The rows are consecutive frames of one world, so each depends on the state left by the row
// before and their order matters.
TEST_F(InputTest, QueriesReportEdgesForOneFrame) {
    struct Frame {
        const char* name;
        std::function<void()> inject;
        bool held, down, up;
        int touches;
        TouchPhase phase;
        glm::vec2 delta;
    };
    const Frame frames[] = {
        {"press", [] { Input::InjectPointerDown(0, {100, 100}); }, true, true, false, 1, TouchPhase::Began, {0, 0}},
        {"hold", [] {}, true, false, false, 1, TouchPhase::Stationary, {0, 0}},
        {"two moves",
         [] {
             // Two moves in one frame add up: from (100, 100) by way of (110, 100) to (130, 90)
             // gives a frame delta of (30, -10).
             Input::InjectPointerMove(0, {110, 100});
             Input::InjectPointerMove(0, {130, 90});
         },
         true, false, false, 1, TouchPhase::Moved, {30, -10}},
        {"release", [] { Input::InjectPointerUp(0, {130, 90}); }, false, false, true, 1, TouchPhase::Ended, {0, 0}},
        {"after", [] {}, false, false, false, 0, TouchPhase::Ended, {0, 0}},
        {"down and up in one frame",
         [] {
             // Both edges are seen although the pointer is already up when the queries run: held
             // is false while down and up are true, and the touch is listed once, as ended.
             Input::InjectPointerDown(0, {5, 5});
             Input::InjectPointerUp(0, {5, 5});
         },
         false, true, true, 1, TouchPhase::Ended, {0, 0}},
    };
    for (const auto& f : frames) {
        f.inject();
        world.Step(1.f / 60.f);
        EXPECT_EQ(Input::GetMouseButton(0), f.held) << f.name;
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << f.name;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << f.name;
        // Stops the test on a wrong count, because GetTouch(0) below throws when the list is
        // empty. Rows with no touches leave their phase and delta unchecked.
        ASSERT_EQ(Input::touchCount(), f.touches) << f.name;
        if (f.touches > 0) {
            EXPECT_EQ(Input::GetTouch(0).phase, f.phase) << f.name;
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, f.delta) << f.name;
        }
    }
    EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 5)) << "the last position stays after release";
}

TEST_F(InputTest, InjectedEventsWaitForTheNextFrame) {
    Input::InjectPointerDown(0, {10, 10});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    world.Step(1.f / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// The click belongs to the release, so the counter is still 0 after the first frame, becomes 1 in
// the second, and must not rise again in the third.
TEST_F(InputTest, TapAtPressesForExactlyOneFrame) {
    int clicks = 0;
    AddButton("ok", {0, 0, 200, 200}, &clicks);
    Input::TapAt({100, 100});
    world.Step(1.f / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 0);
    world.Step(1.f / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 1);
    world.Step(1.f / 60.f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);
}

// Finger 3 goes down a frame before finger 0 and so keeps index 0, which shows that the list is
// ordered by press and not by id. It reads as stationary in the second frame because it got no
// event there.
TEST_F(InputTest, TouchesAreListedInPressOrderAndOnlyPointerZeroIsTheMouse) {
    Input::InjectPointerDown(3, {50, 60});
    world.Step(1.f / 60.f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::InjectPointerDown(0, {500, 600});
    world.Step(1.f / 60.f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(500, 600));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// Each case builds its own world, so no pressed state or click count carries over. Only the press
// and release targets decide a click; what the pointer crosses in between does not.
TEST(InputClickTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        glm::vec2 down;
        std::vector<glm::vec2> moves;
        glm::vec2 up;
        int clicksA, clicksB;
    };
    const glm::vec2 onA{100, 100}, onB{500, 100}, onLabel{150, 150}, nowhere{900, 900};
    const Case cases[] = {
        {"on A", onA, {}, onA, 1, 0},
        {"slid from A to B", onA, {onB}, onB, 0, 0},
        {"slid off A and back", onA, {onB, nowhere}, onA, 1, 0},
        {"pressed outside, released on A", nowhere, {onA}, onA, 0, 0},
        {"released on A's label", onA, {}, onLabel, 1, 0},
        {"pressed on the label, released on A", onLabel, {}, onA, 1, 0},
    };
    for (const auto& c : cases) {
        World w;
        Canvas* canvas = MakeCanvas(w, "canvas");
        int clicksA = 0, clicksB = 0, downs = 0, ups = 0;
        Button* a = MakeButton(w, canvas, "A", {0, 0, 300, 300}, &clicksA);
        MakeButton(w, canvas, "B", {400, 0, 300, 300}, &clicksB);
        // The label covers 120 to 180 on both axes, inside A, and is A's child. A press or release
        // at (150, 150) lands on the text and has to climb to A, so mixing label and button still
        // counts as a click on A.
        MakeBox(w, "label", T(a), {120, 120, 60, 60})->AddComponent<Text>()->SetText("OK");
        a->onPointerDown.AddListener([&] { ++downs; });
        a->onPointerUp.AddListener([&] { ++ups; });

        Input::InjectPointerDown(0, c.down);
        w.Step(1.f / 60.f);
        // No case starts on B, so any press that is not at the empty point is on A or its label.
        bool pressedA = c.down != nowhere;
        EXPECT_EQ(a->isPressed(), pressedA) << c.name;
        for (auto m : c.moves) {
            Input::InjectPointerMove(0, m);
            w.Step(1.f / 60.f);
        }
        Input::InjectPointerUp(0, c.up);
        w.Step(1.f / 60.f);
        EXPECT_EQ(clicksA, c.clicksA) << c.name;
        EXPECT_EQ(clicksB, c.clicksB) << c.name;
        EXPECT_EQ(downs, pressedA ? 1 : 0) << c.name;
        // Holds for a release over B or over nothing too, because the up goes to the object found
        // at the press and not to what lies under the pointer at the end.
        EXPECT_EQ(ups, downs) << c.name << ": every press is released";
        EXPECT_FALSE(a->isPressed()) << c.name;
    }
}

// What sits over the scene box at the screen centre.
struct CoverCase {
    const char* name;
    std::function<void(World&, Canvas&, Button*)> setUp;  // the button may be null (no UI)
    bool withButton;
    int clicks, scenePresses;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class InputCoverTest : public InputTest, public ::testing::WithParamInterface<CoverCase> {};

// Button, overlay and box all lie under (540, 960): the button spans 440 to 640 by 860 to 1060,
// and the box is at the origin on the camera's axis. The setup runs after the button is made, so
// an overlay becomes a later child of the canvas and covers it.
TEST_P(InputCoverTest, TheTopmostUiTargetTakesTheTap) {
    const CoverCase& c = GetParam();
    AddCamera();
    SceneProbe* box = AddBox("box", {0, 0, 0});
    int clicks = 0;
    Button* button = c.withButton ? AddButton("button", {440, 860, 200, 200}, &clicks) : nullptr;
    c.setUp(world, *canvas, button);
    Tap({540, 960});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(box->presses, c.scenePresses);
    // A press taken by the UI must not leave a stray release for the scene, so both counts are
    // held to the same number.
    EXPECT_EQ(box->releases, c.scenePresses);
    if (button) {
        EXPECT_FALSE(button->isPressed());
    }
}

// Taking a press and acting on it are separate: a button that is locked, not interactable or
// switched off gives no click, yet the box behind it gets nothing either, and a plain image with
// no handler blocks the box as well. Only a group that does not block raycasts lets the tap pass
// on.
INSTANTIATE_TEST_SUITE_P(
    Input, InputCoverTest,
    ::testing::Values(
        CoverCase{"NoUi", [](World&, Canvas&, Button*) {}, false, 0, 1},
        CoverCase{"Button", [](World&, Canvas&, Button*) {}, true, 1, 0},
        CoverCase{"ButtonNotInteractable", [](World&, Canvas&, Button* b) { b->SetInteractable(false); }, true, 0, 0},
        CoverCase{"ButtonInLockedGroup",
                  [](World&, Canvas& c, Button*) { c.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); },
                  true, 0, 0},
        CoverCase{"ButtonSwitchedOff", [](World&, Canvas&, Button* b) { b->SetEnabled(false); }, true, 0, 0},
        CoverCase{"PlainImage",
                  [](World& w, Canvas& c, Button*) { MakeImage(w, "decor", T(&c), {0, 0, 1080, 1920}); }, false, 0, 0},
        CoverCase{"OverlayOverButton",
                  [](World& w, Canvas& c, Button*) { MakeImage(w, "overlay", T(&c), {0, 0, 1080, 1920}); }, true, 0,
                  0},
        CoverCase{"OverlayLettingTapsThroughToButton",
                  [](World& w, Canvas& c, Button*) {
                      Image* o = MakeImage(w, "overlay", T(&c), {0, 0, 1080, 1920});
                      o->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                  },
                  true, 1, 0},
        CoverCase{"OverlayLettingTapsThroughToScene",
                  [](World& w, Canvas& c, Button*) {
                      // The same overlay without a button beneath: no UI target is left, so the
                      // press goes on to the box.
                      Image* o = MakeImage(w, "overlay", T(&c), {0, 0, 1080, 1920});
                      o->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
                  },
                  false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, ScenePressDragsEveryHeldFrameAndReleasesAnywhere) {
    AddCamera();
    SceneProbe* car = AddBox("car", {0, 0, 0});
    // Asks about the child because that object carries the collider, so the point comes from the
    // collider's centre.
    glm::vec2 centre = Input::ScreenCenterOf(world.FindByName("car")->transform().GetChild(0)->gameObject());
    EXPECT_NEAR(centre.x, 540.f, 1e-2f);
    EXPECT_NEAR(centre.y, 960.f, 1e-2f);

    Input::InjectPointerDown(0, centre);
    world.Step(1.f / 60.f);
    EXPECT_EQ(car->presses, 1);
    EXPECT_EQ(car->drags, 0) << "no drag on the press frame";
    world.Step(1.f / 60.f);
    EXPECT_EQ(car->drags, 1) << "held without moving still drags";
    Input::InjectPointerMove(0, {300, 500});
    Input::InjectPointerMove(0, {50, 60});
    world.Step(1.f / 60.f);
    EXPECT_EQ(car->drags, 2) << "one drag per frame";
    EXPECT_EQ(car->lastDrag, glm::vec2(50, 60)) << "after the frame's moves";
    Input::InjectPointerUp(0, {50, 60});
    // The release frame sends no drag, so the count stays at 2.
    world.Step(1.f / 60.f);
    EXPECT_EQ(car->releases, 1) << "released off the car";
    EXPECT_EQ(car->drags, 2);
    world.StepFrames(2);
    EXPECT_EQ(car->presses, 1);
    EXPECT_EQ(car->drags, 2);
    EXPECT_EQ(car->releases, 1);
}

// Both boxes are on the camera's axis. Seen from z = -10, the near one's front face at z = -1 is 9
// units away and the far one's at z = 4 is 14.
TEST_F(InputTest, TheNearestColliderTakesThePress) {
    AddCamera();
    SceneProbe* near = AddBox("near", {0, 0, 0});
    SceneProbe* far = AddBox("far", {0, 0, 5});
    Tap({540, 960});
    EXPECT_EQ(near->presses, 1);
    EXPECT_EQ(far->presses, 0);
    // A handler switched off is skipped, and the press is not handed on to the next collider.
    near->SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(near->presses, 1);
    EXPECT_EQ(far->presses, 0);
}

// Deltas run from the last event sent for the press, not from the last frame: (100, 100) to (150,
// 110) gives (50, 10), then (150, 110) to (800, 800) gives (650, 690). The still frame between
// them adds no entry, unlike a scene drag.
TEST_F(InputTest, UiDragFollowsThePressedTargetOnFramesWithMotion) {
    auto* panel = MakeBox(world, "panel", T(canvas), {0, 0, 400, 400});
    panel->AddComponent<Image>();
    auto* drag = panel->AddComponent<DragProbe>();
    Input::InjectPointerDown(0, {100, 100});
    world.Step(1.f / 60.f);
    Input::InjectPointerMove(0, {120, 100});
    Input::InjectPointerMove(0, {150, 110});
    world.Step(1.f / 60.f);
    world.Step(1.f / 60.f);  // still
    Input::InjectPointerMove(0, {800, 800});  // off the panel: still its drag
    world.Step(1.f / 60.f);
    ASSERT_EQ(drag->deltas.size(), 2u);
    EXPECT_EQ(drag->deltas[0], glm::vec2(50, 10));
    EXPECT_EQ(drag->deltas[1], glm::vec2(650, 690));
}

// Handlers of several kinds, some of one kind through a base, logging what they are told.
std::vector<std::string> g_handled;
// Common base that lets the expected list read a probe's name whatever handler interfaces it has.
// The name is set after the component is added.
struct Logs : Component {
    std::string name;
    void Log(const char* what) { g_handled.push_back(name + "." + what); }
};
struct DownUpProbe : Logs, IPointerDownHandler, IPointerUpHandler {
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
};
struct ClickProbe : Logs, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { Log("click"); }
};
// Has IPointerClickHandler only through its base class, so a lookup that considers just a
// component's direct type would miss it.
struct LateClickProbe : ClickProbe {};
struct EveryProbe : Logs, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
};
// Has no handler interface, so an object holding only these must be passed over on the way up.
struct QuietProbe : Logs {};

// What a tap on `leaf` should reach, found by casting every component up the chain.
template <class H>
void Expect(GameObject* leaf, const char* what, std::vector<std::string>& out) {
    // The nearest object with at least one active handler of type H takes the event, and all of
    // its active ones are listed in component order. Objects whose handlers are all switched off
    // are passed over.
    for (Transform* t = &leaf->transform(); t; t = t->parent()) {
        bool found = false;
        for (auto& c : t->gameObject().components())
            found = found || (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()));
        if (!found) continue;
        // The cast to Logs is used unchecked, so every active H handler on the object that is
        // found has to derive from Logs.
        for (auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                out.push_back(dynamic_cast<Logs*>(c.get())->name + "." + what);
        // Handlers further up the chain get nothing once an object has been found.
        return;
    }
}

TEST_F(InputTest, ATapReachesTheHandlersAPlainCastUpTheChainFinds) {
    // A fixed seed gives the same chains on every run, so a failing trial number can be
    // reproduced.
    std::mt19937 rng(17);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int trial = 0; trial < 40; ++trial) {
        GameObject* root = MakeBox(world, "chain" + std::to_string(trial), T(canvas), {0, 0, 400, 400});
        GameObject* leaf = root;
        int made = 0;
        // The body runs pick(5) + 1 times, that is 1 to 5 objects with probes, and the loop step
        // then adds one more child. The final leaf therefore has no probes, and the tap has to
        // climb at least one level. With pick(5) = 0, the root gets probes and its single child is
        // the leaf.
        for (int depth = pick(5); depth-- >= 0; leaf = MakeBox(world, "node", &leaf->transform(), {0, 0, 400, 400})) {
            // Now and then more handlers on one object than a tap keeps on the stack.
            const int count = pick(8) == 0 ? 11 : pick(4);
            for (int i = 0; i < count; ++i) {
                Logs* probe = nullptr;
                switch (pick(5)) {
                    case 0: probe = leaf->AddComponent<DownUpProbe>(); break;
                    case 1: probe = leaf->AddComponent<ClickProbe>(); break;
                    case 2: probe = leaf->AddComponent<LateClickProbe>(); break;
                    case 3: probe = leaf->AddComponent<EveryProbe>(); break;
                    default: probe = leaf->AddComponent<QuietProbe>(); break;
                }
                // Numbering runs through the whole chain, so the log shows which object answered
                // and in what order.
                probe->name = "p" + std::to_string(made++);
                if (pick(4) == 0) probe->SetEnabled(false);
            }
        }
        Image* image = leaf->AddComponent<Image>();
        // Confirms that the tap will start from this leaf; otherwise the search below would begin
        // at the wrong object.
        ASSERT_EQ(UiRaycaster::Raycast({200, 200}), image) << "trial " << trial;
        std::vector<std::string> want;
        // The three searches are separate, since down, up and click may each stop at a different
        // object. Their order here is the order in which a tap sends them, and the comparison
        // below depends on it.
        Expect<IPointerDownHandler>(leaf, "down", want);
        Expect<IPointerUpHandler>(leaf, "up", want);
        Expect<IPointerClickHandler>(leaf, "click", want);
        // The log is global and still holds the previous trial's entries.
        g_handled.clear();
        Tap({200, 200});
        EXPECT_EQ(g_handled, want) << "trial " << trial;
        // Removes the whole chain, which covers the same area as the next trial's and would
        // otherwise pile up under the tap point.
        world.Destroy(root);
    }
}

// The screen is half of 1080 by 1920, so canvas units are halved: the badge's centre is (100 + 50,
// 200 + 20) = (150, 220), which becomes (75, 110) on screen. The crate stays at the screen centre,
// (270, 480).
TEST_F(InputTest, ScreenCenterOfUiAndSceneObjects) {
    ScreenSizeScope small(540, 960);
    AddCamera();
    AddBox("crate", {0, 0, 0});
    auto* ui = MakeBox(world, "badge", T(canvas), {100, 200, 100, 40});
    EXPECT_EQ(Input::ScreenCenterOf(*ui), glm::vec2(75, 110));
    glm::vec2 crate = Input::ScreenCenterOf(*world.FindByName("crate"));
    EXPECT_NEAR(crate.x, 270.f, 1e-2f);
    EXPECT_NEAR(crate.y, 480.f, 1e-2f);
    // Gives the badge a graphic for the raycast to hit. The second point is (540, 960) in canvas
    // units, well outside the badge, and the crate there is not UI.
    ui->AddComponent<Image>();
    EXPECT_TRUE(Input::IsPointerOverUi({75, 110}));
    EXPECT_FALSE(Input::IsPointerOverUi({270, 480}));
}

}  // namespace
}  // namespace engine
