#pragma once
// Fills the team requests from plain arguments for TeamService. A failure while building
// (before the task exists) is logged under "TeamApi" and raised again (the health check
// answers false instead); failures of the request travel in the task.
#include <optional>
#include <string>

#include "engine/task.h"
#include "social/team/team_ops.h"

class TeamApi {
public:
    static TeamApi& Instance();

    // An empty term asks for the teams suggested for the player's level; any other searches.
    engine::Task<std::optional<TeamsListResponse>> ListTeamsAsync(const std::string& searchTerm);
    engine::Task<std::optional<Player>> GetPlayerAsync();
    TeamOps::TeamReply GetTeamAsync(const std::string& teamId);
    TeamOps::TeamReply CreateTeamAsync(const std::string& name, const std::string& description, int32_t capacity,
                                       int32_t requiredLevel, int32_t teamType, int32_t badge);
    TeamOps::TeamReply JoinTeamAsync(const std::string& teamId);
    TeamOps::TeamReply LeaveTeamAsync();
    TeamOps::TeamReply UpdateTeamAsync(const std::string& name, int32_t capacity, int32_t requiredLevel,
                                       int32_t teamType, const std::string& description, int32_t badge);
    TeamOps::TeamReply PromoteMemberAsync(const std::string& targetSocialId);
    TeamOps::TeamReply DemoteMemberAsync(const std::string& targetSocialId);
    TeamOps::TeamReply KickMemberAsync(const std::string& targetSocialId);
    engine::Task<std::optional<JoinRequestsResponse>> GetJoinRequestsAsync();
    engine::Task<std::optional<PlayerJoinRequestsResponse>> GetPlayerJoinRequestsAsync();
    engine::Task<void> AcceptJoinRequestAsync(const std::string& targetSocialId);
    engine::Task<void> RejectJoinRequestAsync(const std::string& targetSocialId);
    engine::Task<void> IncrementStat(int32_t incrementValue, const std::string& statId);
    engine::Task<bool> IsServerHealthyAsync();

private:
    TeamOps _teamOps;
};
