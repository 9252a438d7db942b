#pragma once
// The runner's side of the tournament client: SocialHost starts it with the social layer,
// its script commands join tournaments, add scores and refresh boards, and its dump shows
// the tournaments with their joined marks, offline queues and stored boards.
#include <nlohmann/json.hpp>

class TournamentHost {
public:
    // TournamentManager::Init, once per process.
    static void Start();
    // tournament-join ID, tournament-score ID AMOUNT, tournament-board ID and
    // quit-when-tournaments-idle.
    static void RegisterScriptCommands();
    static nlohmann::ordered_json DumpState();
    // No request of the client or of a command is waiting for its reply.
    static bool IsIdle();
    // Back to a process that has not started it (tests).
    static void Reset();
};
