#pragma once
// The runner's team commands (team-create, team-suggest, team-join, team-leave, team-quit)
// and what the dump's "social" key shows of them. The commands run through TeamManager one
// at a time, in script order, once the social layer has started; after each, the player's
// team is fetched again, so the dump shows the service's view.
#include <nlohmann/json.hpp>

class TeamScriptSession {
public:
    static void RegisterScriptCommands();
    // Starts the next queued command when none runs (SocialHost, once a frame).
    static void Pump();
    // No command queued or running.
    static bool idle();
    // {"team": the player's team or null, "membership": team id, whether the local player
    // is a member, the manager's events heard, each command's outcome, the last suggestions}.
    static nlohmann::ordered_json Dump();
    static void Reset();
};
