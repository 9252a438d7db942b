#pragma once
// The runner's host of the social layer: installed only when a social URL is set
// (SocialSettings::hostStartsSocial), it starts Social with the production configuration
// once per process, as soon as the SDK core runs, and adds the dump key "social"; it runs
// the script's team and leaderboard commands (TeamScriptSession, LeaderboardHost).
#include <string>

#include "engine/component.h"

class SocialHost : public engine::Component {
public:
    static constexpr const char* DumpKey = "social";

    // The last Init outcome ("" while waiting, "ok", or the failure's text).
    static const std::string& lastOutcome();
    // The player's start has answered (online or from the stored player): script commands
    // that need the player's card wait for it.
    static bool HasStarted();
    // Back to a process that has not started the layer (tests).
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
