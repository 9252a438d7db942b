/*
 * Binds the wall's handler to its level object without running the base class's Initialize.
 */
#include "level_play/objects/unbreakable_level_object_handler.h"

#include "level_play/objects/level_object.h"

void UnbreakableLevelObjectHandler::Initialize(LevelObject& levelObject) { _levelObject = &levelObject; }
