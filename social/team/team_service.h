#pragma once
// The team client's service layer: one TeamApi call per operation, the server's records
// turned into Team objects, and the three team events. A failure is logged under
// "TeamService" and raised as a TeamOperationException that names the operation, the
// failure kept inside (GetMyTeamIdAsync and IsServerHealthyAsync answer "" and false).
//
// Create, join and leave raise their events only for a reply that converts into a Team, and
// before their task completes. A subscriber that throws is logged and skipped: the server
// has done the work, so the operation still succeeds and the later events still go out.
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/task.h"
#include "social/player/player.h"
#include "social/team/team.h"
#include "social/team/team_records.h"

class TeamService {
public:
    inline static engine::Event<> OnTeamJoined;
    inline static engine::Event<> OnTeamLeft;
    inline static engine::Event<> OnTeamCreated;

    using TeamReply = engine::Task<std::optional<TeamResponse>>;

    static engine::Task<std::optional<Player>> GetPlayerAsync();
    static engine::Task<std::string> GetMyTeamIdAsync();
    // An empty term: the suggested teams; any other term (even a blank one) searches.
    static engine::Task<std::vector<TeamResponse>> GetTeamsAsync(std::string searchTerm);
    static TeamReply GetTeamAsync(std::string teamId);
    static TeamReply CreateTeamAsync(std::string name, int32_t capacity, int32_t requiredLevel, TeamType teamType,
                                     int32_t badge, std::string description);
    static TeamReply JoinTeamAsync(std::string teamId);
    static TeamReply LeaveTeamAsync();
    static TeamReply UpdateTeamAsync(std::string name, int32_t capacity, int32_t requiredLevel, int32_t teamType,
                                     std::string description, int32_t badge);
    static TeamReply PromoteMemberAsync(std::string targetSocialId);
    static TeamReply DemoteMemberAsync(std::string targetSocialId);
    static TeamReply KickMemberAsync(std::string targetSocialId);
    static engine::Task<std::vector<TeamMember>> GetJoinRequestsAsync();
    // The ids of the teams the local player has asked to join.
    static engine::Task<std::vector<std::string>> GetPlayerJoinRequestsAsync();
    static engine::Task<void> AcceptJoinRequestAsync(std::string targetSocialId);
    static engine::Task<void> RejectJoinRequestAsync(std::string targetSocialId);
    static engine::Task<void> IncrementStatAsync(int32_t incrementValue, std::string statId);
    static engine::Task<bool> IsServerHealthyAsync();

    // Throw TeamRecordError for an absent record or a member without player info.
    static Team FromTeamResponse(const std::optional<TeamResponse>& response);
    // Replaces the settings and the members; keeps id, count, country, TeamStat and
    // teamScore. The whole record is checked first: on a throw the team is as it was.
    static void UpdateFromResponse(const std::optional<TeamResponse>& response, Team& team);

    // For the team chat: the events without a request.
    static void TriggerTeamJoined() { OnTeamJoined.Invoke(); }
    static void TriggerTeamLeft() { OnTeamLeft.Invoke(); }
};
