#pragma once
// The team client's facade for a host and the team chat. It answers an empty list, an empty
// Team, "" or false on a failure (logged under "TeamManager"); only CreateTeam raises the
// failure again. Its events relay TeamService's, from its first use on (an operation or a
// subscription).
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/task.h"
#include "social/team/team.h"

class TeamManager {
public:
    // Capacity of every team created here.
    static constexpr int32_t kCreatedTeamCapacity = 50;

    static engine::EventToken SubscribeTeamJoined(std::function<void()> fn);
    static engine::EventToken SubscribeTeamLeft(std::function<void()> fn);
    static engine::EventToken SubscribeTeamCreated(std::function<void()> fn);

    static engine::Task<std::vector<Team>> SuggestedTeams();
    // An empty term gives the suggested teams.
    static engine::Task<std::vector<Team>> Search(std::string term);
    static engine::Task<Team> CreateTeam(std::string name, int32_t badge, std::string description, TeamType type,
                                         int32_t requiredLevel);
    static engine::Task<Team> GetTeam(std::string teamId);
    static engine::Task<std::string> GetMyTeamId();
    static engine::Task<std::vector<std::string>> GetMyJoinRequests();
    static engine::Task<bool> IsUserOnline();

    // Whether the relays are in; back to a process that has not used the manager (tests).
    static bool relaysInstalled();
    static void Reset();

private:
    static void EnsureRelays();
    static engine::Event<>& OnTeamJoined();
    static engine::Event<>& OnTeamLeft();
    static engine::Event<>& OnTeamCreated();
};
