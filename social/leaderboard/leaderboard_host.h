#pragma once
// The runner's side of the leaderboard: script commands that open a leaderboard by id, set
// or add to the player's score and hand out its board, run one at a time in script order
// once the social layer has started (SocialHost pumps them); the dump shows each opened
// leaderboard with its own row and the last board handed out.
#include <nlohmann/json.hpp>

class LeaderboardHost {
public:
    // leaderboard-init ID, leaderboard-set ID SCORE, leaderboard-add ID AMOUNT,
    // leaderboard-board ID and quit-when-leaderboards-idle.
    static void RegisterScriptCommands();
    // Starts the next queued command when none is waiting for its answer.
    static void Pump();
    static bool IsIdle();
    static nlohmann::ordered_json DumpState();
    // Back to a process that has opened none (tests).
    static void Reset();
};
