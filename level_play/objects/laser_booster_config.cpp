/*
 * Writes the laser settings to the log as one JSON text.
 */
#include "level_play/objects/laser_booster_config.h"

#include "engine/log.h"

void LaserBoosterConfig::DebugJson() const { engine::Log::Info("[LaserBoosterConfig] " + engine::ToJsonText(*this)); }
