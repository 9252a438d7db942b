// What the tournament run tests read of a run: tournament 4 of the dump's "social" key, and a
// service address nothing listens at.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "social/testing/loopback_social_server.h"

namespace tournament_run {

inline const nlohmann::json& Tournament4(const nlohmann::json& dump) {
    static const nlohmann::json none;
    if (!dump.is_object()) return none;
    for (auto& t : dump["social"]["tournaments"]["list"])
        if (t["id"] == 4) return t;
    return none;
}

inline std::string DeadUrl() {
    social_testing::LoopbackSocialServer gone;
    return gone.url();  // nothing listens there once it is gone
}

}  // namespace tournament_run
