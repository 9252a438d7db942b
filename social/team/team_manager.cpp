/*
 * Wraps TeamService for callers that want Team values and plain answers instead of exceptions. The
 * operations and subscriptions go through EnsureRelays first, which links the service's events to
 * the manager's own once. An operation then awaits the service inside a try block, logs in the
 * handler through LogFailure and falls out to its empty answer. The flag and the tokens below are
 * shared by all of them, and Reset clears both.
 */
#include "social/team/team_manager.h"

#include "foundation/sdk/drovmark_log.h"
#include "social/team/team_service.h"

namespace {
bool g_relays = false;
// Subscriptions to the service's events, kept together so that Reset can drop them at once.
engine::EventTokens g_relayTokens;

void LogFailure(const std::string& text) {
    std::string message;
    try {
        // Raises the exception being handled again to read its text, so this must be called from
        // inside a catch block; with no current exception a bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    DrovmarkLog::LogError("TeamManager", text + message);
}

// Takes the term by value: the coroutine frame needs its own copy, as the caller's string may be
// gone after a suspension.
engine::Task<std::vector<Team>> ListTeams(std::string term) {
    try {
        auto call = TeamService::GetTeamsAsync(term);
        auto records = co_await call;
        std::vector<Team> teams;
        teams.reserve(records.size());
        // One record that does not convert throws out of the loop, and the teams already converted
        // are lost with it.
        for (const TeamResponse& r : records) teams.push_back(TeamService::FromTeamResponse(r));
        co_return teams;
    } catch (...) {
        LogFailure("Error getting suggested teams: ");
    }
    co_return std::vector<Team>{};
}
}  // namespace

engine::Event<>& TeamManager::OnTeamJoined() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& TeamManager::OnTeamLeft() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& TeamManager::OnTeamCreated() {
    static engine::Event<> e;
    return e;
}

void TeamManager::EnsureRelays() {
    // Without this check a second call would add a second set of relays, and each subscriber would
    // hear every event twice.
    if (g_relays) return;
    g_relays = true;
    g_relayTokens += TeamService::OnTeamJoined.Subscribe([] { OnTeamJoined().Invoke(); });
    g_relayTokens += TeamService::OnTeamLeft.Subscribe([] { OnTeamLeft().Invoke(); });
    g_relayTokens += TeamService::OnTeamCreated.Subscribe([] { OnTeamCreated().Invoke(); });
}

bool TeamManager::relaysInstalled() { return g_relays; }

void TeamManager::Reset() {
    // Tokens and flag go together: clearing only the flag would let the next use subscribe on top
    // of the old relays.
    g_relayTokens.Clear();
    g_relays = false;
    OnTeamJoined().Clear();
    OnTeamLeft().Clear();
    OnTeamCreated().Clear();
}

engine::EventToken TeamManager::SubscribeTeamJoined(std::function<void()> fn) {
    EnsureRelays();
    return OnTeamJoined().Subscribe(std::move(fn));
}
engine::EventToken TeamManager::SubscribeTeamLeft(std::function<void()> fn) {
    EnsureRelays();
    return OnTeamLeft().Subscribe(std::move(fn));
}
engine::EventToken TeamManager::SubscribeTeamCreated(std::function<void()> fn) {
    EnsureRelays();
    return OnTeamCreated().Subscribe(std::move(fn));
}

engine::Task<std::vector<Team>> TeamManager::SuggestedTeams() {
    EnsureRelays();
    return ListTeams("");
}

engine::Task<std::vector<Team>> TeamManager::Search(std::string term) {
    EnsureRelays();
    return ListTeams(std::move(term));
}

engine::Task<Team> TeamManager::CreateTeam(std::string name, int32_t badge, std::string description, TeamType type,
                                           int32_t requiredLevel) {
    EnsureRelays();
    std::exception_ptr failure;
    try {
        auto call = TeamService::CreateTeamAsync(name, kCreatedTeamCapacity, requiredLevel, type, badge, description);
        auto reply = co_await call;
        co_return TeamService::FromTeamResponse(reply);
    } catch (...) {
        LogFailure("Error creating team: ");
        // LogFailure catches what it raises again, so the current exception here is still the
        // original one.
        failure = std::current_exception();
    }
    // Reached only through the handler, since the try block returns on success, so the pointer is
    // never null here.
    std::rethrow_exception(failure);
}

engine::Task<Team> TeamManager::GetTeam(std::string teamId) {
    EnsureRelays();
    try {
        auto call = TeamService::GetTeamAsync(teamId);
        auto reply = co_await call;
        co_return TeamService::FromTeamResponse(reply);
    } catch (...) {
        LogFailure("Error getting team: ");
    }
    // A default Team still carries a capacity; an empty id is what marks it as no answer.
    co_return Team{};
}

engine::Task<std::string> TeamManager::GetMyTeamId() {
    EnsureRelays();
    try {
        co_return co_await TeamService::GetMyTeamIdAsync();
    } catch (...) {
        LogFailure("Error getting my team ID: ");
    }
    // The same answer as for a player without a team, so callers cannot tell the two apart.
    co_return std::string();
}

engine::Task<std::vector<std::string>> TeamManager::GetMyJoinRequests() {
    EnsureRelays();
    try {
        co_return co_await TeamService::GetPlayerJoinRequestsAsync();
    } catch (...) {
        LogFailure("Error getting my join requests : ");
    }
    co_return std::vector<std::string>{};
}

engine::Task<bool> TeamManager::IsUserOnline() {
    EnsureRelays();
    try {
        co_return co_await TeamService::IsServerHealthyAsync();
    } catch (...) {
        LogFailure("Error checking online status: ");
    }
    co_return false;
}
