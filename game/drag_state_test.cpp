// Switching dragging off in the game scene while a finger holds a board object.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "game/flow_test_support.h"
#include "merge_board/board_script_commands.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_event_so.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_templates.h"

namespace {

class DragStateTest : public flow_test::FlowTest {
protected:
    // The first hook of the board and its cell.
    std::pair<Grid*, DragNDropObjectController*> FirstHook() const {
        // Takes the first cell in the board's order whose object has a drag controller; empty
        // cells are passed over.
        for (Grid* cell : GridManager::Instance()->gridController()->AllGrids())
            if (auto* obj = cell->GetCurrentDragObjectController()) return {cell, obj};
        return {nullptr, nullptr};
    }
    static glm::vec2 PressPoint(const DragNDropObjectController& obj) {
        const glm::vec2 centre = engine::Input::ScreenCenterOf(obj.gameObject());
        // The centre on screen may miss the object's collider, so points 20, 40 and 60 pixels
        // further up are tried too. A hit counts only if it belongs to this object, not to
        // something in front of it.
        for (float dy : {0.f, 20.f, 40.f, 60.f}) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(engine::Camera::main()->ScreenPointToRay(centre + glm::vec2(0.f, dy)), hit) &&
                hit.transform()->IsChildOf(&obj.transform()))
                return centre + glm::vec2(0.f, dy);
        }
        // Marks the test as failed but does not stop it, so the centre is returned as a usable
        // point.
        ADD_FAILURE() << "nothing presses " << obj.gameObject().name();
        return centre;
    }
};

TEST_F(DragStateTest, SwitchingDragOffDropsTheHeldObjectAtOnceAndThenNothingMoves) {
    // PressPoint casts its rays through the main camera, so a camera must exist before it is
    // called.
    CreateBoardCamera(*world);
    StartGame();
    world->Step(kFrame);
    auto [home, hook] = FirstHook();
    ASSERT_NE(hook, nullptr);
    const glm::vec3 homePos = hook->transform().position();
    int releases = 0;
    tokens += DragObjectEventSo::Shared()->AddListenerMouseUp([&](DragObjectUtilities*) { ++releases; });

    // Held over the lane beyond the board, where no cell lies.
    const glm::vec2 start = PressPoint(*hook);
    engine::Input::InjectPointerDown(0, start);
    world->Step(kFrame);
    engine::Input::InjectPointerMove(0, start + glm::vec2(0.f, 400.f));
    world->Step(kFrame);
    world->Step(kFrame);
    // Proves that the hook really left its cell; otherwise finding it at homePos later would show
    // nothing.
    ASSERT_NE(hook->transform().position(), homePos);

    // No frame is stepped before the checks, so the drop has to happen inside this call.
    gm->SetDragEnable(false);
    EXPECT_EQ(releases, 1) << "dropped through the release resolution at once";
    EXPECT_EQ(home->GetCurrentDragObjectController(), hook);
    EXPECT_EQ(hook->transform().position(), homePos);

    // For the input system the finger is still down, so a move and a release still arrive after
    // the forced drop.
    engine::Input::InjectPointerMove(0, start + glm::vec2(0.f, 200.f));
    world->Step(kFrame);
    engine::Input::InjectPointerUp(0, start + glm::vec2(0.f, 200.f));
    world->Step(kFrame);
    EXPECT_EQ(hook->transform().position(), homePos) << "drag frames move nothing while dragging is off";
    EXPECT_EQ(releases, 1) << "and the release raises nothing";

    // Switching it on again raises nothing either: the old flag was off.
    gm->SetDragEnable(true);
    EXPECT_EQ(releases, 1);
}

}  // namespace
