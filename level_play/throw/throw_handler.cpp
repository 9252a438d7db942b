/*
 * Drives the hooks of each column in two phases: OnThrow sends them off at once, and OnPull waits,
 * then pulls the lane's objects before the hooks. The completion flag is shared by the columns:
 * OnThrow clears it, and a pull sets it once its pause is over.
 */
#include "level_play/throw/throw_handler.h"

#include "engine/log.h"
#include "foundation/game_constants.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_column_data.h"
#include "level_play/throw/throw_manager.h"
#include "presentation/camera_manager.h"

ThrowHandler::ThrowHandler(const ThrowConfig& /*config*/)
    : _waitForSeconds(GameConstants::IsShredderMode() ? 1.f : 0.5f) {}

void ThrowHandler::OnThrow(const std::shared_ptr<ThrowColumnData>& column) {
    _allHooksThrowCompleted = false;
    for (int i = 0; i < column->HookCount(); ++i)
        if (auto* hook = column->HookAt(i)) hook->Throw(column);
}

// The column is taken by value so that the routine keeps it alive across the wait, even if the
// manager clears its list.
engine::Routine ThrowHandler::OnPull(std::shared_ptr<ThrowColumnData> column, bool isFinished) {
    co_await engine::WaitForSeconds{_waitForSeconds};
    const bool shredder = GameConstants::IsShredderMode();
    if (shredder || !isFinished)
        if (auto* camera = CameraManager::Instance()) camera->SetCamera(VeskCameraType::Shredder, 1.f);
    _allHooksThrowCompleted = true;
    if (shredder) OnShredderPull.Invoke();
    // One object's failure is logged; the rest of the lane and the hooks still go.
    for (const auto& entry : column->LevelObjectList) {
        // Objects can disappear during the pause, so each entry is checked again here.
        LevelObject* object = entry.get();
        if (!object) continue;
        engine::LogExceptions(
            [&] {
                if (shredder) {
                    if (object->IsDestroyed() && object->IsHooked()) object->Pull();
                } else if (object->IsHooked() && object->IsLevelEnd()) {
                    object->OnShredder(0.5f);
                }
            },
            "level object pull");
    }
    for (int i = 0; i < column->HookCount(); ++i)
        if (auto* hook = column->HookAt(i)) hook->Pull();
}

void ThrowHandler::ResetThrow() {
    auto* manager = ThrowManager::Instance();
    if (!manager) return;
    // Each tip is guarded separately, so one failed reset does not stop the others.
    for (auto* tip : manager->AllTips()) engine::LogExceptions([tip] { tip->ResetTip(); }, "tip reset");
}
