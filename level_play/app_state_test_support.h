#pragma once
// The app state every level-play test starts from and leaves behind: app version 1.0, no
// remote values, no saved preferences, and the play mode read afresh.
#include <map>
#include <string>

#include "engine/application.h"
#include "foundation/game_constants.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"

namespace app_state {

inline void Fresh() {
    engine::Application::SetVersion("1.0");
    RemoteConfig::GetInstance().Clear();
    GameConstants::ForgetShredderMode();
    VeskPrefAdapter::DeleteAll();
}

inline void Restore() {
    RemoteConfig::GetInstance().Clear();
    GameConstants::ForgetShredderMode();
    VeskPrefAdapter::DeleteAll();
    engine::Application::SetVersion("0.1.0");
}

// Remote values of app version 1.0 ("car_particle_enable" and the like).
inline void SetRemote(const std::map<std::string, std::string>& versioned) {
    std::map<std::string, std::string> values;
    for (const auto& [k, v] : versioned) values[k + "_v1.0"] = v;
    RemoteConfig::GetInstance().SetValues(values);
}

}  // namespace app_state
