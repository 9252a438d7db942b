/*
 * Links a kind to its object and completes the default shredder step within the call.
 */
#include "level_play/objects/level_object_handler_base.h"

#include "level_play/objects/level_object.h"

void LevelObjectHandlerBase::Initialize(LevelObject& levelObject) { _levelObject = &levelObject; }

void LevelObjectHandlerBase::OnShredder(float, std::function<void()> onFinish) {
    // Calling an empty std::function would throw.
    if (onFinish) onFinish();
}
