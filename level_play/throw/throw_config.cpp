/*
 * Reads the throw settings from the remote table through DataManager.
 */
#include "level_play/throw/throw_config.h"

#include "foundation/data_manager.h"

ThrowConfig ThrowConfig::Load() { return DataManager::InitSerializable<ThrowConfig>(RemoteKey::THROW_CONFIG); }
