#include "foundation/vesk_game_manager.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/vesk_pref_adapter.h"

namespace {
// The level is read many times a frame: its key's text is made at load, not at each read.
const std::string kLevelKey = VeskGameManager::LevelSaveString;
}  // namespace

// A negative stored index (a damaged or edited save) is the first level, shown and played.
int VeskGameManager::GetLevelIndex() { return std::clamp(VeskPrefAdapter::GetInt(kLevelKey, 0), 0, kMaxLevelIndex); }

int VeskGameManager::GetLevel() { return GetLevelIndex() + 1; }

std::string VeskGameManager::GetLevelString() { return "level_" + std::to_string(GetLevel()); }

void VeskGameManager::SaveLevel(int targetLevel) {
    if (engine::Application::isEditor() && !ShouldSaveProgress) {
        engine::Log::Info("ShouldSaveProgress is false. Saving is disabled.");
        return;
    }
    VeskPrefAdapter::SetInt(kLevelKey, targetLevel);
    VeskPrefAdapter::Save();
}

void VeskGameManager::SkipLevel() {
    SaveLevel(GetLevelIndex() + 1);
    OnLevelInitialized();
}

void VeskGameManager::PreviousLevel() {
    SaveLevel(std::max(GetLevelIndex() - 1, 0));
    OnLevelInitialized();
}

void VeskGameManager::JumpToLevel(int targetLevel) {
    SaveLevel(std::max(targetLevel, 0));
    OnLevelInitialized();
}

void VeskGameManager::RestartLevel() { OnLevelInitialized(); }
