/*
 * Creates the hidden idle screen at sorting order 5, and shows it without passing the caller's
 * callback on.
 */
#include "presentation/screens/idle_state_canvas.h"

#include "presentation/screen_parts.h"

void IdleStateCanvas::Show(ScreenCallback /*onAction*/) { CanvasController::Show(nullptr); }

IdleStateCanvas* IdleStateCanvas::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "IdleStateCanvas", 5);
    return go->AddComponent<IdleStateCanvas>();
}
