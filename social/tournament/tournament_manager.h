#pragma once
// The static entry of the tournament client: it owns the one TournamentManagerService and
// forwards to it. Nothing in the game starts it; a host calls Init.
#include <cstdint>
#include <functional>
#include <memory>

#include "social/tournament/tournament_manager_service.h"

class TournamentManager {
public:
    static TournamentManagerService& Service();
    // A new service, as in a new process (tests).
    static void Reset();

    static void Init(std::function<void()> onInitialized) { Service().Init(std::move(onInitialized)); }
    static const TournamentManagerService::TournamentList* GetTournaments() { return Service().GetTournaments(); }
    static std::shared_ptr<Tournament> GetTournamentById(int32_t id) { return Service().GetTournamentById(id); }
    static std::shared_ptr<TournamentResult> GetTournamentResultById(int32_t id) {
        return Service().GetTournamentResultById(id);
    }
    static int64_t GetServerTime() { return Service().GetServerTime(); }
    static void IsOnline(std::function<void(bool)> onResult) { Service().IsOnline(std::move(onResult)); }
    static engine::Event<>& OnTournamentsUpdated() { return Service().OnTournamentsUpdated; }
};
