/*
 * Waking destroys the whole game object, so other components on it go too.
 */
#include "dev_tools/capture/level_creator.h"

#include "engine/world.h"

void LevelCreator::Awake() { gameObject().world().Destroy(&gameObject()); }
