/*
 * Runs real buttons in a World and checks which presses become clicks and whether the graphic's
 * tint stays in step with the button's state and the groups above it. Injected pointer input is
 * checked only after a stepped frame, whereas calls on the button itself tint at once. The tint
 * tests make a change, step a frame so that LateUpdate can notice it, then compare the tint with
 * the transition's colours. The last test does this with random changes and works out the expected
 * colour apart from the button's kept answers.
 */
#include "engine/ui_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvas(world, "canvas");
        image = MakeImage(world, "play", T(canvas), {0, 0, 200, 200});
        // Not white, so that colour and tint can be told apart: green .5 under the default pressed
        // tint of .78 gives an effective .39.
        image->SetColor({1, .5f, .5f, 1});
        button = image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPointerUp.AddListener([this] { ++ups; });
        world.Step(1.f / 60.f);
    }
    void Frame() { world.Step(1.f / 60.f); }

    World world;
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0, ups = 0;
};

TEST_F(ButtonTest, TransitionTintsTheGraphicPerState) {
    const Button::Transition& t = button->transition();
    EXPECT_EQ(image->tint(), t.normal);
    Input::InjectPointerDown(0, {100, 100});
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), t.pressed);
    EXPECT_FLOAT_EQ(image->effectiveColor().g, .5f * t.pressed.g) << "the tint multiplies the game's colour";
    Input::InjectPointerUp(0, {100, 100});
    Frame();
    EXPECT_EQ(image->tint(), t.normal);

    button->SetInteractable(false);
    // No frame is stepped here, since SetInteractable applies the tint itself.
    EXPECT_EQ(image->tint(), t.disabled);
    button->SetInteractable(true);
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    // The group does not tell the button, so the tint follows only when LateUpdate next compares
    // the change counts.
    group->SetInteractable(false);
    Frame();
    EXPECT_EQ(image->tint(), t.disabled) << "a locked group greys the button out within a frame";
    group->SetInteractable(true);
    Frame();
    EXPECT_EQ(image->tint(), t.normal);

    button->SetEnabled(false);
    EXPECT_EQ(image->tint(), glm::vec4(1.f)) << "a switched-off button leaves its graphic alone";
}

// The tint is kept between frames: each change after quiet frames still shows within one.
TEST(ButtonTint, FollowsEveryChangeAfterQuietFrames) {
    struct Scene {
        World world;
        Canvas* canvas = nullptr;
        Image* image = nullptr;
        Button* button = nullptr;
        CanvasGroup* group = nullptr;       // on the canvas, interactable
        CanvasGroup* lockedPanel = nullptr;  // beside the button, not interactable
    };
    struct Case {
        const char* change;
        void (*apply)(Scene& s);
        // True when the disabled colour is expected after the change, false for the normal one.
        bool greyed;
    };
    const Case cases[] = {
        {"another script tints the graphic", [](Scene& s) { s.image->SetTint({1, 0, 0, 1}); }, false},
        {"the group above locks", [](Scene& s) { s.group->SetInteractable(false); }, true},
        {"the button moves under a locked panel",
         [](Scene& s) { s.button->transform().SetParent(&s.lockedPanel->transform(), false); }, true},
        {"the locked panel above it is switched off",
         [](Scene& s) {
             // The button first settles on the disabled tint under the locked panel, so switching
             // the group off has to turn it back to normal.
             s.button->transform().SetParent(&s.lockedPanel->transform(), false);
             s.world.StepFrames(3);
             s.lockedPanel->SetEnabled(false);
         },
         false},
        {"the button is no longer interactable", [](Scene& s) { s.button->SetInteractable(false); }, true},
        {"a locked group is added on the button",
         [](Scene& s) { s.image->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); }, true},
        {"the locked panel above it is destroyed",
         [](Scene& s) {
             s.button->transform().SetParent(&s.lockedPanel->transform(), false);
             s.world.StepFrames(3);
             s.world.Destroy(s.lockedPanel);
             // Together with the step in the loop below, this gives the destruction two frames to
             // show in the tint.
             s.world.Step(1.f / 60.f);
         },
         false},
        {"objects elsewhere are switched off and on",
         [](Scene& s) {
             // The panel stands beside the button, not above it, so the button must keep its
             // normal tint.
             s.lockedPanel->gameObject().SetActive(false);
             s.world.StepFrames(2);
             s.lockedPanel->gameObject().SetActive(true);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case gets its own world, so no change carries over to the next.
        Scene s;
        s.canvas = MakeCanvas(s.world, "canvas");
        s.group = s.canvas->gameObject().AddComponent<CanvasGroup>();
        s.lockedPanel = MakeBox(s.world, "panel", T(s.canvas), {0, 0, 400, 400})->AddComponent<CanvasGroup>();
        s.lockedPanel->SetInteractable(false);
        s.image = MakeImage(s.world, "play", T(s.canvas), {0, 0, 200, 200});
        s.button = s.image->gameObject().AddComponent<Button>();
        // Quiet frames let the button record the change counts, so the case shows whether its
        // check notices what moves afterwards.
        s.world.StepFrames(3);
        ASSERT_EQ(s.image->tint(), s.button->transition().normal);
        c.apply(s);
        s.world.Step(1.f / 60.f);
        EXPECT_EQ(s.image->tint(), c.greyed ? s.button->transition().disabled : s.button->transition().normal);
    }
}

TEST_F(ButtonTest, LosingInteractableMidPressDropsThePress) {
    Input::InjectPointerDown(0, {100, 100});
    Frame();
    // Turning it off sets pressedBy_ and releasedBy_ to -1, and turning it on again does not
    // restore them. The later release of pointer 0 then matches neither, so neither onPointerUp
    // nor onClick runs.
    button->SetInteractable(false);
    button->SetInteractable(true);
    EXPECT_FALSE(button->isPressed());
    Input::InjectPointerUp(0, {100, 100});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 0);
}

TEST_F(ButtonTest, ASecondFingerDoesNotReleaseTheFirstOnesPress) {
    Input::InjectPointerDown(0, {50, 50});
    // Pointer 0 already holds the press, so this down is ignored, and the release of pointer 1
    // fails the id comparison in OnPointerUp.
    Input::InjectPointerDown(1, {150, 150});
    Frame();
    Input::InjectPointerUp(1, {150, 150});
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    Input::InjectPointerUp(0, {50, 50});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, InvokeClicksWithoutAPointer) {
    // Invoke goes straight to the listeners, past the pointer and interactable checks of
    // OnPointerClick.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

// Drops a component from the late pass, after the button's own late check of that frame.
struct LateDestroyer : Component {
    Component* target = nullptr;
    void LateUpdate() override {
        if (target) gameObject().world().Destroy(target);
        // Cleared so that the destruction is asked for once; later frames find null.
        target = nullptr;
    }
};

// A graphic made after the tinted one went may stand at its very address, with no tint set
// anywhere since: it starts untinted and must still get the button's tint.
TEST(ButtonTint, ANewGraphicWhereTheTintedOneStoodIsTinted) {
    World world;
    Canvas* canvas = MakeCanvas(world, "canvas");
    Image* image = MakeImage(world, "play", T(canvas), {0, 0, 200, 200});
    GameObject& go = image->gameObject();
    Button* button = go.AddComponent<Button>();
    auto* destroyer = go.AddComponent<LateDestroyer>();
    // The disabled tint differs from the white a new graphic starts with, so a tint that was not
    // applied shows.
    button->SetInteractable(false);
    world.StepFrames(2);
    ASSERT_EQ(image->tint(), button->transition().disabled);
    destroyer->target = image;
    world.Step(1.f / 60.f);
    // The old image going and this one coming each raise the graphic count, so TintHolds looks the
    // target up again. At another address the check fails at once; at the same address the tint is
    // read, and white is not the disabled colour, so ApplyTint runs either way.
    Image* again = go.AddComponent<Image>();
    world.Step(1.f / 60.f);
    EXPECT_EQ(again->tint(), button->transition().disabled);
}

// After every frame, whatever changed and however much was built or dropped elsewhere,
// each running button's graphic shows the tint its state and the groups above it call for.
TEST(ButtonTint, AfterRandomChangesEveryGraphicShowsWhatAPlainCheckFinds) {
    // The fixed seed repeats the same picks on every run. pick(n) gives 0 to n - 1 and needs n
    // above zero.
    std::mt19937 rng(5);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    World world;
    Canvas* canvas = MakeCanvas(world, "canvas");
    canvas->gameObject().AddComponent<CanvasGroup>();
    std::vector<GameObject*> panels{&canvas->gameObject()};
    for (int i = 0; i < 8; ++i) {
        // The parent comes from the panels made so far, the canvas included, so the tree gets
        // branches of varying depth.
        Transform* parent = &panels[size_t(pick(int(panels.size())))]->transform();
        panels.push_back(MakeBox(world, "panel" + std::to_string(i), parent, {0, 0, 300, 300}));
    }
    std::vector<Button*> buttons;
    for (int i = 0; i < 12; ++i) {
        Transform* parent = &panels[size_t(pick(int(panels.size())))]->transform();
        buttons.push_back(MakeImage(world, "button" + std::to_string(i), parent, {0, 0, 100, 100})
                              ->gameObject()
                              .AddComponent<Button>());
    }
    // Boxes that never become a button's parent; they only stir the structure around the buttons.
    std::vector<GameObject*> spare;
    auto anyPanel = [&]() -> GameObject& { return *panels[size_t(pick(int(panels.size())))]; };
    auto anyButton = [&]() -> Button& { return *buttons[size_t(pick(int(buttons.size())))]; };
    auto groupOf = [&](GameObject& go) {
        auto* g = go.GetComponent<CanvasGroup>();
        return g ? g : go.AddComponent<CanvasGroup>();
    };
    // The odds keep enough buttons usable: pick(3) != 0 holds for 1 and 2, so a panel's group is
    // set interactable about two times in three, and pick(4) != 0 switches things on about three
    // times in four.
    const std::vector<std::function<void()>> changes{
        [&] { groupOf(anyPanel())->SetInteractable(pick(3) != 0); },
        [&] { groupOf(anyPanel())->SetAlpha(float(pick(3)) / 2.f); },
        [&] { groupOf(anyPanel())->SetIgnoreParentGroups(pick(3) == 0); },
        [&] { groupOf(anyPanel())->SetEnabled(pick(2) == 0); },
        [&] {
            if (auto* g = anyPanel().GetComponent<CanvasGroup>()) world.Destroy(g);
        },
        [&] { groupOf(anyButton().gameObject())->SetInteractable(pick(2) == 0); },
        [&] { anyButton().transform().SetParent(&anyPanel().transform(), false); },
        [&] {
            GameObject& go = anyPanel();
            // The first entry is the canvas, the root of the tree, and it stays in place.
            if (&go != panels.front()) go.transform().SetParent(&anyPanel().transform(), false);
        },
        [&] { anyButton().SetInteractable(pick(3) != 0); },
        [&] { anyButton().SetEnabled(pick(4) != 0); },
        [&] { anyPanel().SetActive(pick(4) != 0); },
        [&] {
            // Red 1 gives white, equal to the default normal tint; red 0 gives a foreign tint the
            // button must replace within the frame.
            if (Graphic* g = anyButton().targetGraphic()) g->SetTint({float(pick(2)), 1, 1, 1});
        },
        [&] {
            Button& b = anyButton();
            if (Graphic* g = b.targetGraphic()) world.Destroy(g);
        },
        [&] {
            Button& b = anyButton();
            if (!b.gameObject().GetComponent<Image>()) b.gameObject().AddComponent<Image>();
        },
        [&] { spare.push_back(MakeBox(world, "spare", &anyPanel().transform(), {0, 0, 10, 10})); },
        [&] {
            if (spare.empty()) return;
            world.Destroy(spare.back());
            // Dropping the pointer here keeps a later pick from destroying the same box twice.
            spare.pop_back();
        },
    };
    int checked = 0, greyed = 0;
    for (int round = 0; round < 600; ++round) {
        // Between 0 and 3 changes per frame: some rounds are quiet and must keep the tint, others
        // mix several changes.
        const int burst = pick(4);
        for (int k = 0; k < burst; ++k) changes[size_t(pick(int(changes.size())))]();
        world.Step(1.f / 60.f);
        for (Button* b : buttons) {
            Graphic* g = b->targetGraphic();
            // A button may have lost its graphic, and one switched off gets no LateUpdate, so
            // neither has a tint to compare.
            if (!g || !b->isActiveAndEnabled()) continue;
            // The static Resolve does not use the button's kept answer, so a stale one shows as a
            // difference. No pointer is injected in this test, so the pressed colour is never
            // expected.
            const bool interactable =
                b->interactable() && CanvasGroup::Resolve(b->gameObject()).interactable;
            const glm::vec4 expected = interactable ? b->transition().normal : b->transition().disabled;
            ASSERT_EQ(g->tint(), expected) << "round " << round << ", " << b->gameObject().name();
            ++checked;
            greyed += !interactable;
        }
    }
    // Guards against a run that skips nearly everything; 600 rounds of 12 buttons allow at most
    // 7200 checks.
    EXPECT_GT(checked, 1000);
    EXPECT_GT(greyed, checked / 10) << "groups and flags must often grey buttons out to compare";
}

}  // namespace
}  // namespace engine
