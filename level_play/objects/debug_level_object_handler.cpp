/*
 * Recognises a level end by object type; without an object, false.
 */
#include "level_play/objects/debug_level_object_handler.h"

#include "level_play/objects/level_object.h"

bool DebugLevelObjectHandler::IsLevelEnd() {
    return _levelObject && _levelObject->GetObjectType() == ObjectType::LevelEnd;
}
