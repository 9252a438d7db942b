/*
 * Drives the camera editor in a small world built from code: a camera rig, four screens and the
 * hidden editor. Drags go straight to the handles' OnDrag, and results are read from the camera
 * and the canvases. The handles exist only after the editor has woken and built them, so each test
 * calls Show first. The expected numbers rest on the default Multiplier and on the starting view
 * that SetUp gives the camera.
 */
#include "dev_tools/camera/debug_camera_settings_canvas_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/world.h"
#include "level_play/app_state_test_support.h"
#include "presentation/camera_manager.h"
#include "presentation/screen_parts.h"
#include "presentation/virtual_camera_controller.h"

namespace {

class CameraEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_state::Fresh();
        world = std::make_unique<engine::World>();
        auto* rig = world->CreateGameObject("CameraManager")->AddComponent<CameraManager>();
        auto* camGo = world->CreateGameObject("InGameCamera");
        cam = camGo->AddComponent<engine::VirtualCamera>();
        auto* controller = camGo->AddComponent<VirtualCameraController>();
        controller->SetVirtualCamera(cam);
        rig->SetMainVirtualCamera(controller);
        cam->SetFollowOffset({0.f, 10.f, -8.f});
        camGo->transform().SetEulerAngles({40.f, 0.f, 0.f});
        root = world->CreateGameObject("Screens");
        for (const char* name : {"SafeArea", "---UI---", "TopBarCanvas", "SuccessCanvas"}) {
            auto* go = world->CreateGameObject(name, &root->transform());
            go->AddComponent<engine::Canvas>();
        }
        // One screen starts switched off, so the close test can tell restoring the earlier state
        // from switching everything on.
        world->FindByName("SuccessCanvas")->GetComponent<engine::Canvas>()->SetEnabled(false);
        editor = ScreenParts::HiddenScreenObject(*world, root->transform(), "DebugCameraSettingsCanvas")
                     ->AddComponent<DebugCameraSettingsCanvasController>();
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while the test's app state is still
        // in place.
        world.reset();
        app_state::Restore();
    }
    bool On(const char* name) { return world->FindByName(name)->GetComponent<engine::Canvas>()->enabled(); }
    void Drag(const char* handle, glm::vec2 delta) {
        engine::PointerEventData data;
        data.delta = delta;
        world->FindByName(handle)->GetComponent<InGameCameraDragging>()->OnDrag(data);
    }

    std::unique_ptr<engine::World> world;
    engine::VirtualCamera* cam = nullptr;
    engine::GameObject* root = nullptr;
    DebugCameraSettingsCanvasController* editor = nullptr;
};

TEST_F(CameraEditorTest, HandlesMoveAndTurnTheCameraByTheMultiplier) {
    editor->Show();
    const glm::vec3 right = cam->transform().right(), up = cam->transform().up();
    Drag("BotSlider", {100.f, 0.f});
    const glm::vec3 moved = cam->followOffset() - glm::vec3(0.f, 10.f, -8.f);
    EXPECT_NEAR(glm::length(moved - right), 0.f, 1e-4f) << "10 x 0.001 x 100 = one unit to the right";
    Drag("RightSlider", {0.f, 50.f});
    // The second slider adds 50 x 0.01 = 0.5 along up, on top of the unit already moved right.
    EXPECT_NEAR(glm::length(cam->followOffset() - glm::vec3(0.f, 10.f, -8.f) - right - 0.5f * up), 0.f, 1e-4f);
    Drag("CircleHandle", {10.f, 0.f});
    // 7.5 x 10 x 0.01 = 0.75 degrees of yaw; the next drag takes 5 x 10 x 0.01 = 0.5 off the pitch
    // of 40.
    EXPECT_NEAR(cam->transform().eulerAngles().y, 0.75f, 1e-3f);
    Drag("CircleHandle", {0.f, 10.f});
    EXPECT_NEAR(cam->transform().eulerAngles().x, 39.5f, 1e-3f);
    EXPECT_FALSE(editor->positionText()->text().empty());
}

TEST_F(CameraEditorTest, LoadNeedsASaveAndResetGoesBackToTheFirstView) {
    editor->Show();
    Drag("BotSlider", {100.f, 0.f});
    const glm::vec3 afterMove = cam->followOffset();
    editor->Load();
    EXPECT_EQ(cam->followOffset(), afterMove) << "nothing saved: Load does nothing";
    editor->Save();
    Drag("LeftSlider", {0.f, 300.f});
    editor->Load();
    EXPECT_NEAR(glm::length(cam->followOffset() - afterMove), 0.f, 1e-4f);
    // Show ran before the Save, so the first view is still the one from SetUp, not the saved one.
    editor->Reset();
    EXPECT_EQ(cam->followOffset(), glm::vec3(0.f, 10.f, -8.f));
    EXPECT_NEAR(cam->transform().eulerAngles().x, 40.f, 1e-3f);
}

TEST_F(CameraEditorTest, CloseBringsBackExactlyTheScreensThatWereOn) {
    editor->Show();
    // Show exempts these two names, so they stay on while the editor is open.
    EXPECT_TRUE(On("SafeArea"));
    EXPECT_TRUE(On("---UI---"));
    EXPECT_FALSE(On("TopBarCanvas"));
    editor->Close();
    EXPECT_TRUE(On("TopBarCanvas"));
    EXPECT_FALSE(On("SuccessCanvas")) << "it was off before the editor opened";
}

}  // namespace
