/*
 * Keeps the service in a function-local static, built on the first Service call; Reset destroys
 * it, invalidating references handed out earlier.
 */
#include "social/tournament/tournament_manager.h"

namespace {
std::unique_ptr<TournamentManagerService>& Slot() {
    static std::unique_ptr<TournamentManagerService> service;
    return service;
}
}  // namespace

TournamentManagerService& TournamentManager::Service() {
    if (!Slot()) Slot() = std::make_unique<TournamentManagerService>();
    return *Slot();
}

void TournamentManager::Reset() { Slot().reset(); }
