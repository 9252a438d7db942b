#pragma once
// The team endpoints, one method a request, through the awaitable social request (time-out:
// remote "team_base_timeout", default 30 s), plus the health check. Holds no state; each
// call takes the endpoint table in force.
#include <optional>

#include "engine/task.h"
#include "social/player/player.h"
#include "social/team/team_records.h"
#include "social/transport/generic_response_ops.h"

class TeamOps : public GenericResponseOps {
public:
    using TeamReply = engine::Task<std::optional<TeamResponse>>;

    engine::Task<std::optional<Player>> GetPlayerAsync() const;
    // "level" is the SDK's current level.
    engine::Task<std::optional<TeamsListResponse>> SuggestTeamsAsync() const;
    engine::Task<std::optional<TeamsListResponse>> SearchTeamsAsync(const std::string& searchTerm) const;
    TeamReply GetTeamAsync(const std::string& teamId) const;
    TeamReply CreateTeamAsync(const CreateTeamRequest& request) const;
    TeamReply JoinTeamAsync(const JoinTeamRequest& request) const;
    TeamReply LeaveTeamAsync(const LeaveTeamRequest& request) const;
    TeamReply UpdateTeamAsync(const UpdateTeamRequest& request) const;
    TeamReply PromoteMemberAsync(const PromoteMemberRequest& request) const;
    TeamReply DemoteMemberAsync(const DemoteMemberRequest& request) const;
    TeamReply KickMemberAsync(const KickMemberRequest& request) const;
    engine::Task<std::optional<JoinRequestsResponse>> GetJoinRequestsAsync(const JoinRequestsRequest& request) const;
    engine::Task<std::optional<PlayerJoinRequestsResponse>> GetPlayerJoinRequestsAsync(
        const PlayerJoinRequestsRequest& request) const;
    // These read the reply as a team record and drop it: a body that is not one fails them.
    engine::Task<void> AcceptJoinRequestAsync(const AcceptJoinRequest& request) const;
    engine::Task<void> RejectJoinRequestAsync(const RejectJoinRequest& request) const;
    engine::Task<void> IncrementStat(const IncrementStatRequest& request) const;
    // A plain GET of the health check endpoint (no body, headers or signature; time-out:
    // remote "team_health_check_timeout", default 5 s). Never fails: false when unhealthy.
    engine::Task<bool> IsServerHealthyAsync() const;

private:
    template <class T, class Request>
    static engine::Task<std::optional<T>> MakeRequestAsync(const std::string& url, const Request& data);
};
