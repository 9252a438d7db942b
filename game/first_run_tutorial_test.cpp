// The first-run tutorial in the game scene, driven by the game-state events and played
// through the input path: throw, buy, merge, once per install.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/time.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "foundation/remote_config_utility.h"
#include "game/flow_test_support.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/incremental/incremental_button_setter.h"
#include "merge_board/incremental/incremental_manager.h"
#include "presentation/canvas_container_resizer_manager.h"
#include "presentation/screen_points.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/tutorial_canvas_controller.h"
#include "presentation/tutorials/tutorial_controller.h"

namespace {

class FirstRunTutorialTest : public flow_test::FlowTest {
protected:
    FirstRunTutorialTest() { firstRunTutorialSeen = false; }

    template <class T>
    static bool On(const T* screen) {
        return screen && screen->template GetComponent<engine::Canvas>()->enabled();
    }
    TutorialController* Tutorial() const { return world->FindFirstObjectOfType<TutorialController>(); }
    IncrementalCanvasController* Buttons() { return Screen_<IncrementalCanvasController>(); }
    CutOutMaskController* Mask() { return Screen_<CutOutMaskController>(); }
    engine::GameObject* Named(const char* name) const { return world->FindByName(name, true); }
    int StartEvents() const { return starts; }
    // The scene with the start events counted.
    void BuildScene() {
        starts = 0;
        Build();
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            if (e.type == TutorialController::StartEvent) {
                ++starts;
                EXPECT_EQ(e.level, 1);
            }
        });
    }
    int starts = 0;
    void Frames(int n) { world->StepFrames(n, kFrame); }
    // A finger's tap at the centre of what is drawn there.
    void TapOn(const engine::GameObject& go) {
        engine::Input::TapAt(engine::Input::ScreenCenterOf(go));
        Frames(4);
    }
    // Steps until the tutorial has reached the step (at most the given seconds).
    bool WaitForStep(const std::string& step, float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) {
            const auto& steps = Tutorial()->steps();
            if (std::find(steps.begin(), steps.end(), step) != steps.end()) return true;
            for (const char* name : {"SuccessClaimButton", "FailRetryButton"})
                if (auto* b = Named(name); b && b->activeInHierarchy() && b->GetComponent<engine::Button>()->IsInteractable()) {
                    TapOn(*b);
                    break;
                }
            world->Step(kFrame);
        }
        return false;
    }
    // A finger's drag from the object to where the drag finger goes.
    void Drag(const engine::GameObject& from, glm::vec2 b) {
        const glm::vec2 a = engine::Input::ScreenCenterOf(from);
        engine::Input::InjectPointerDown(0, a);
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            engine::Input::InjectPointerMove(0, a + (b - a) * (float(i) / 6.f));
            Frames(1);
        }
        engine::Input::InjectPointerUp(0, b);
        Frames(3);
    }
    static void GiveHookMoney() {
        CurrencyManager::Instance()->AddMoney(IncrementalManager::Instance()->GetCurrentCost(DataType::BuyHarpoon), "test");
    }
    static void ExpectNear(glm::vec2 a, glm::vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.05f) << a.y << " " << b.y;
        EXPECT_NEAR(a.y, b.y, 0.05f) << a.x << " " << b.x;
    }
    void Remote(const char* value) {
        RemoteConfig::GetInstance().SetValues(
            {{RemoteConfigUtility::GetInstance().GetDrovmarkKey(RemoteKey::IS_TUTORIAL_ACTIVE, true), value}});
    }
};

// Due only with the remote switch on and the preference not yet 1; when due the preference is
// written on the first frame, and the start event comes in the third frame from the first
// Start. Not due: nothing shows, the preference stays, and the tutorial is gone after 2 s.
TEST_F(FirstRunTutorialTest, ItIsDueOnceAndMarksItselfAtOnce) {
    struct Case {
        const char* remote;
        int prefBefore;
        bool due;
        int prefAfter;
    };
    const Case cases[] = {{"true", 0, true, 1}, {"true", 1, false, 1}, {"false", 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + " " + std::to_string(c.prefBefore));
        RemoteConfig::GetInstance().Clear();
        Remote(c.remote);
        VeskPrefAdapter::DeleteKey(TutorialController::HAS_TUTORIAL_SHOWN);
        if (c.prefBefore) VeskPrefAdapter::SetInt(TutorialController::HAS_TUTORIAL_SHOWN, c.prefBefore);
        events.clear();
        BuildScene();
        Frames(1);
        EXPECT_EQ(VeskPrefAdapter::GetInt(TutorialController::HAS_TUTORIAL_SHOWN, 0), c.prefAfter);
        ASSERT_NE(std::find(trace.begin(), trace.end(), "state:Start"), trace.end()) << "the first level shows in frame 1";
        int eventFrame = -1;
        for (int f = 2; f <= 8 && eventFrame < 0; ++f) {
            Frames(1);
            if (StartEvents() > 0) eventFrame = f;
        }
        EXPECT_EQ(eventFrame, c.due ? 3 : -1);
        Wait(2.1f);
        EXPECT_EQ(Tutorial() != nullptr, c.due);
        EXPECT_EQ(On(TutorialCanvasController::Instance()), c.due);
        EXPECT_EQ(StartEvents(), c.due ? 1 : 0);
        tokens.Clear();
        world = std::make_unique<engine::World>();
        StartCore();
        trace.clear();
    }
}

// The banner comes in after the spotlight went on and raises the buttons: the spotlight and
// the finger go with the throw button, so the tap still lands on it.
TEST_F(FirstRunTutorialTest, TheSpotlightAndFingerFollowTheThrowButtonWhenTheBannerRaisesIt) {
    Build();
    Frames(8);
    ASSERT_NE(Tutorial(), nullptr);
    ASSERT_TRUE(On(Mask()));
    engine::Button* thrower = Buttons()->GetThrowButton();
    const auto* label = thrower->transform().children().front()->gameObject().GetComponent<engine::RectTransform>();
    const glm::vec2 before = ScreenPoints::PivotOf(*label);
    ASSERT_EQ(Mask()->maskPosition(), before);

    CanvasContainerResizerManager::Instance()->UpdateCanvasScales(true);
    Frames(1);
    const glm::vec2 after = ScreenPoints::PivotOf(*label);
    ASSERT_GT(after.y, before.y + 1.f) << "the banner raised the buttons";
    ExpectNear(Mask()->maskPosition(), after);
    const glm::vec2 throwAt = ScreenPoints::PivotOf(*thrower->GetComponent<engine::RectTransform>());
    ExpectNear(ScreenPoints::PivotOf(*TutorialCanvasController::Instance()->finger()), throwAt + glm::vec2(150.f, 0.f));

    Wait(0.3f);
    TapOn(thrower->gameObject());
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Throw) << "the tap went through the moved spotlight";
}

TEST_F(FirstRunTutorialTest, ThrowThenBuyThenMergeEachOnceThroughTheSpotlights) {
    Build();
    Frames(8);
    TutorialController* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->steps(), std::vector<std::string>{"throw"});
    // The throw step: the buy button away, the finger beside the throw button, the spotlight
    // on the throw button's first child, dragging off.
    engine::Button* thrower = Buttons()->GetThrowButton();
    EXPECT_FALSE(Named(IncrementalCanvasController::BuyHarpoonButtonName)->activeInHierarchy());
    EXPECT_TRUE(thrower->IsInteractable());
    auto* finger = TutorialCanvasController::Instance();
    ASSERT_TRUE(On(finger));
    EXPECT_EQ(finger->tutorialText()->text(), TutorialController::ThrowText);
    const glm::vec2 throwAt = ScreenPoints::PivotOf(*thrower->GetComponent<engine::RectTransform>());
    ExpectNear(ScreenPoints::PivotOf(*finger->finger()), throwAt + glm::vec2(150.f, 0.f));
    ASSERT_TRUE(On(Mask()));
    const auto* label = thrower->transform().children().front()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(Mask()->maskSize(), label->rect().size());
    EXPECT_EQ(Mask()->maskPosition(), ScreenPoints::PivotOf(*label));
    EXPECT_FALSE(GameSession::Of(*world).IsDragEnable());
    EXPECT_EQ(tutorial->firstObject(), GridManager::Instance()->gridController()->GetAllGridsThatHasDragObject(false).front()->GetCurrentDragObjectController());

    // A tap on the throw button goes through the spotlight: one throw (once the buttons'
    // fade-in is over and they take taps).
    Wait(0.3f);
    TapOn(thrower->gameObject());
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Throw);
    EXPECT_FALSE(On(Mask()));
    EXPECT_TRUE(GameSession::Of(*world).IsDragEnable()) << "back as it was before the spotlight";

    // The board after the throw: the buy step.
    ASSERT_TRUE(WaitForStep("buy", 60.f));
    EXPECT_TRUE(Named(IncrementalCanvasController::BuyHarpoonButtonName)->activeInHierarchy());
    EXPECT_FALSE(thrower->gameObject().activeInHierarchy());
    EXPECT_EQ(finger->tutorialText()->text(), TutorialController::BuyText);
    ExpectNear(ScreenPoints::PivotOf(*finger->finger()) - glm::vec2(150.f, 0.f), Buttons()->GetButtonPos(DataType::BuyHarpoon));
    EXPECT_FALSE(On(Mask())) << "the spotlight comes three frames later";
    Frames(4);
    ASSERT_TRUE(On(Mask()));
    Wait(0.3f);

    Wait(0.3f);
    GiveHookMoney();
    // Bought, then the game stopped: the drag finger still comes 0.1 s of real time later.
    // The tap on the cut-out (two frames), then the one it passes on (the next).
    engine::Input::TapAt(engine::Input::ScreenCenterOf(*Named(CutOutMaskController::MaskButtonName)));
    Frames(3);
    engine::Time::SetTimeScale(0.f);
    EXPECT_FALSE(On(finger)) << "the tap finger goes at once";
    EXPECT_TRUE(On(Mask())) << "the spotlight stays a moment";
    Frames(8);
    engine::Time::SetTimeScale(1.f);
    ASSERT_EQ(tutorial->steps(), (std::vector<std::string>{"throw", "buy", "merge"}));
    ASSERT_NE(tutorial->secondObject(), nullptr);
    EXPECT_FALSE(On(Mask()));
    EXPECT_TRUE(On(finger));
    EXPECT_TRUE(finger->isDragging());
    EXPECT_EQ(finger->mergeTutorialText()->text(), TutorialController::MergeText);
    EXPECT_EQ(finger->startPos(), &tutorial->firstObject()->transform());
    EXPECT_EQ(finger->endPos(), &tutorial->secondObject()->transform());

    Wait(0.5f);
    Drag(tutorial->firstObject()->gameObject(), finger->endTarget());
    Wait(0.5f);
    EXPECT_EQ(tutorial->steps(), (std::vector<std::string>{"throw", "buy", "merge", "done"}));
    EXPECT_FALSE(On(finger));
    EXPECT_TRUE(thrower->gameObject().activeInHierarchy());
    EXPECT_FALSE(GameSession::Of(*world).IsTutorialState());

    // A later throw is an ordinary one: no buy step again, nothing hidden, dragging kept.
    TapOn(thrower->gameObject());
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Throw);
    Wait(20.f);
    EXPECT_EQ(tutorial->steps().size(), 4u);
    EXPECT_TRUE(Named(IncrementalCanvasController::BuyHarpoonButtonName)->activeInHierarchy());
}

// The first tutorial hook gone before the purchase: the tutorial ends and gives back what it
// took, instead of leaving the spotlight up.
TEST_F(FirstRunTutorialTest, WithoutAHookToPointAtTheMergeStepEndsCleanly) {
    Build();
    Frames(8);
    Wait(0.3f);
    TapOn(Buttons()->GetThrowButton()->gameObject());
    ASSERT_TRUE(WaitForStep("buy", 60.f));
    Wait(0.4f);
    GiveHookMoney();
    Tutorial()->firstObject()->DestroyThis();
    TapOn(*Named(CutOutMaskController::MaskButtonName));
    Frames(8);
    EXPECT_EQ(Tutorial()->steps().back(), "ended");
    EXPECT_FALSE(On(Mask()));
    EXPECT_FALSE(On(TutorialCanvasController::Instance()));
    EXPECT_TRUE(Buttons()->GetThrowButton()->gameObject().activeInHierarchy());
    EXPECT_TRUE(GameSession::Of(*world).IsDragEnable());
}

}  // namespace
