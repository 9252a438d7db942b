// The finger screen: the tap finger at a point, and the drag finger between two objects,
// which closes on a merge of one of them or when one is gone, and on nothing else.
#include "presentation/tutorials/tutorial_canvas_controller.h"

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui_text.h"
#include "foundation/game_session.h"
#include "presentation/screen_points.h"
#include "presentation/screen_test_support.h"

namespace {

class TutorialCanvasTest : public ::testing::Test {
protected:
    TutorialCanvasTest() {
        finger = TutorialCanvasController::Create(screens.world, screens.root->transform());
        a = screens.world.CreateGameObject("HookA");
        b = screens.world.CreateGameObject("HookB");
        other = screens.world.CreateGameObject("HookC");
        a->transform().SetPosition({300.f, 500.f, 0.f});
        b->transform().SetPosition({700.f, 500.f, 0.f});
        closed = TutorialCanvasController::OnMergeUiClosed.Subscribe([this] { ++closes; });
        screens.world.Step(0.02f);
    }
    bool Shown() const { return finger->GetComponent<engine::Canvas>()->enabled(); }

    screen_test::ScreenFixture screens;
    TutorialCanvasController* finger = nullptr;
    engine::GameObject *a = nullptr, *b = nullptr, *other = nullptr;
    int closes = 0;
    engine::EventToken closed;
};

TEST_F(TutorialCanvasTest, TheTapFingerPointsAtTheGivenPointWithItsText) {
    ASSERT_EQ(TutorialCanvasController::Instance(), finger);
    EXPECT_EQ(TutorialFinger::Of(screens.world), finger);
    finger->Show(690.f, 200.f, "THROW HOOK");
    screens.Wait(0.4f);
    EXPECT_TRUE(Shown());
    const glm::vec2 at = ScreenPoints::PivotOf(*finger->finger());
    EXPECT_NEAR(at.x, 690.f, 0.01f);
    EXPECT_NEAR(at.y, 200.f, 0.01f);
    EXPECT_TRUE(finger->tutorialText()->gameObject().activeSelf());
    EXPECT_FALSE(finger->mergeTutorialText()->gameObject().activeSelf());
    EXPECT_EQ(finger->tutorialText()->text(), "THROW HOOK");
    EXPECT_NE(finger->finger()->sizeDelta(), glm::vec2(120.f)) << "the finger pulses";
}

TEST_F(TutorialCanvasTest, TheDragFingerClosesOnAMergeOfItsObjectsOnly) {
    struct Case {
        const char* merged;
        bool closes;
    };
    for (const Case c : {Case{"HookC", false}, Case{"HookA", true}, Case{"HookB", true}}) {
        closes = 0;
        GameSession::Of(screens.world).SetTutorial(true);
        finger->Show(&a->transform(), &b->transform(), "TREVOLK");
        screens.Wait(0.5f);
        EXPECT_EQ(finger->endTarget(), glm::vec2(700.f, 500.f));
        EXPECT_TRUE(finger->mergeTutorialText()->gameObject().activeSelf());
        EXPECT_EQ(finger->mergeTutorialText()->text(), "TREVOLK");
        finger->CheckMerge(&screens.world.FindByName(c.merged)->transform());
        screens.Wait(0.5f);
        EXPECT_EQ(Shown(), !c.closes) << c.merged;
        EXPECT_EQ(closes, c.closes ? 1 : 0) << c.merged;
        EXPECT_EQ(GameSession::Of(screens.world).IsTutorialState(), !c.closes) << c.merged;
        // A second merge of the same object closes nothing more.
        finger->CheckMerge(&a->transform());
        if (c.closes) {
            EXPECT_EQ(closes, 1);
        }
        finger->Hide();
        screens.Wait(0.4f);
    }
}

// An object that leaves the board (back to its pool) ends the tutorial when the finger's
// move there and back is over; while both stay, the finger keeps going.
TEST_F(TutorialCanvasTest, TheDragFingerClosesWhenAnObjectIsGone) {
    finger->Show(&a->transform(), &b->transform(), "TREVOLK");
    screens.Wait(2.5f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(closes, 0);
    b->SetActive(false);
    screens.Wait(0.5f);
    EXPECT_TRUE(Shown()) << "the current move is finished first";
    screens.Wait(2.f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(closes, 1);
}

}  // namespace
