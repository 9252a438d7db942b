/*
 * Fills request records from plain arguments and starts the matching call on the one TeamOps that
 * the process-wide instance holds. Most methods do this inside Guard, which covers only the step
 * up to the returned task. The task itself goes back unawaited, so a failure of the reply passes
 * through without a log line from here. The health check does without Guard, because it answers
 * false where the others raise.
 */
#include "social/team/team_api.h"

#include "foundation/sdk/drovmark_log.h"

// The function-local static is built on the first call, once even if several threads arrive
// together, and every caller then shares it.
TeamApi& TeamApi::Instance() {
    static TeamApi api;
    return api;
}

namespace {
// Runs build (which fills a request and starts its call); what it throws is logged with
// `text` and raised again.
template <class Build>
auto Guard(const std::string& text, Build&& build) -> decltype(build()) {
    // Covers the run of build() alone: the returned task leaves this block uninspected, so an
    // exception stored in it is seen by whoever awaits it.
    try {
        return build();
    } catch (const std::exception& e) {
        // The caller has already put any id into the text, so GetTeamAsync("t1") failing with "x"
        // logs "Error getting team t1: x".
        DrovmarkLog::LogError("TeamApi", text + e.what());
        // A bare throw keeps the original exception and its type; throwing e would slice it to
        // std::exception. Exceptions not derived from std::exception pass by unlogged.
        throw;
    }
}

// Compiles for the records that inherit TargetSocialId from TargetMemberRequest. The envelope
// fields keep what the default constructor gives them.
template <class Request>
Request Targeting(const std::string& targetSocialId) {
    Request r;
    r.TargetSocialId = targetSocialId;
    return r;
}

// Creating and updating a team send the same settings.
template <class Request>
Request TeamSettings(const std::string& name, const std::string& description, int32_t capacity, int32_t requiredLevel,
                     int32_t teamType, int32_t badge) {
    // Fields are set by name, since the two records declare them in different orders. The four
    // numbers share one type, so swapped arguments would compile without a warning.
    Request r;
    r.Badge = badge;
    r.Capacity = capacity;
    r.Name = name;
    r.RequiredLevel = requiredLevel;
    r.TeamType = teamType;
    r.Description = description;
    return r;
}
}  // namespace

engine::Task<std::optional<TeamsListResponse>> TeamApi::ListTeamsAsync(const std::string& searchTerm) {
    // Capturing by reference works because Guard runs the lambda before this method returns; a
    // stored lambda would outlive searchTerm.
    return Guard("Error listing teams: ", [&] {
        // Only a term of length zero takes the first branch: a single space is sent to the search
        // endpoint.
        return searchTerm.empty() ? _teamOps.SuggestTeamsAsync() : _teamOps.SearchTeamsAsync(searchTerm);
    });
}

engine::Task<std::optional<Player>> TeamApi::GetPlayerAsync() {
    return Guard("Error getting my team: ", [&] { return _teamOps.GetPlayerAsync(); });
}

TeamOps::TeamReply TeamApi::GetTeamAsync(const std::string& teamId) {
    return Guard("Error getting team " + teamId + ": ", [&] { return _teamOps.GetTeamAsync(teamId); });
}

TeamOps::TeamReply TeamApi::CreateTeamAsync(const std::string& name, const std::string& description, int32_t capacity,
                                            int32_t requiredLevel, int32_t teamType, int32_t badge) {
    return Guard("Error creating team: ", [&] {
        return _teamOps.CreateTeamAsync(
            TeamSettings<CreateTeamRequest>(name, description, capacity, requiredLevel, teamType, badge));
    });
}

TeamOps::TeamReply TeamApi::JoinTeamAsync(const std::string& teamId) {
    return Guard("Error joining team " + teamId + ": ", [&] {
        JoinTeamRequest r;
        // The id is copied into the record, so the request does not refer to the caller's string.
        r.TeamId = teamId;
        return _teamOps.JoinTeamAsync(r);
    });
}

TeamOps::TeamReply TeamApi::LeaveTeamAsync() {
    return Guard("Error leaving: ", [&] { return _teamOps.LeaveTeamAsync(LeaveTeamRequest{}); });
}

TeamOps::TeamReply TeamApi::UpdateTeamAsync(const std::string& name, int32_t capacity, int32_t requiredLevel,
                                            int32_t teamType, const std::string& description, int32_t badge) {
    return Guard("Error: ", [&] {
        // The parameters come in another order here than in CreateTeamAsync (description is fifth,
        // not second), so they are rearranged to suit TeamSettings.
        return _teamOps.UpdateTeamAsync(
            TeamSettings<UpdateTeamRequest>(name, description, capacity, requiredLevel, teamType, badge));
    });
}

TeamOps::TeamReply TeamApi::PromoteMemberAsync(const std::string& targetSocialId) {
    return Guard("Error: ", [&] { return _teamOps.PromoteMemberAsync(Targeting<PromoteMemberRequest>(targetSocialId)); });
}

TeamOps::TeamReply TeamApi::DemoteMemberAsync(const std::string& targetSocialId) {
    return Guard("Error demoting member: ",
                 [&] { return _teamOps.DemoteMemberAsync(Targeting<DemoteMemberRequest>(targetSocialId)); });
}

TeamOps::TeamReply TeamApi::KickMemberAsync(const std::string& targetSocialId) {
    return Guard("Error kicking member: ",
                 [&] { return _teamOps.KickMemberAsync(Targeting<KickMemberRequest>(targetSocialId)); });
}

engine::Task<std::optional<JoinRequestsResponse>> TeamApi::GetJoinRequestsAsync() {
    return Guard("Error getting join requests: ", [&] { return _teamOps.GetJoinRequestsAsync(JoinRequestsRequest{}); });
}

engine::Task<std::optional<PlayerJoinRequestsResponse>> TeamApi::GetPlayerJoinRequestsAsync() {
    return Guard("Error getting player join requests: ",
                 [&] { return _teamOps.GetPlayerJoinRequestsAsync(PlayerJoinRequestsRequest{}); });
}

engine::Task<void> TeamApi::AcceptJoinRequestAsync(const std::string& targetSocialId) {
    return Guard("Error accepting join request: ",
                 [&] { return _teamOps.AcceptJoinRequestAsync(Targeting<AcceptJoinRequest>(targetSocialId)); });
}

engine::Task<void> TeamApi::RejectJoinRequestAsync(const std::string& targetSocialId) {
    return Guard("Error rejecting join request: ",
                 [&] { return _teamOps.RejectJoinRequestAsync(Targeting<RejectJoinRequest>(targetSocialId)); });
}

engine::Task<void> TeamApi::IncrementStat(int32_t incrementValue, const std::string& statId) {
    return Guard("Error incrementing objective: ", [&] {
        IncrementStatRequest r;
        // Passed on as given: zero and negative values are not filtered out.
        r.IncrementValue = incrementValue;
        r.StatId = statId;
        return _teamOps.IncrementStat(r);
    });
}

engine::Task<bool> TeamApi::IsServerHealthyAsync() {
    try {
        // TeamOps turns exceptions from preparing and sending into false itself, so the handler
        // below sees only what escapes its try block.
        return _teamOps.IsServerHealthyAsync();
    } catch (const std::exception& e) {
        DrovmarkLog::LogError("TeamApi", std::string("Error checking server health: ") + e.what());
        engine::TaskCompletionSource<bool> unhealthy;
        // Completed before the task is handed out, so the caller gets an answer without any
        // request running.
        unhealthy.TrySetResult(false);
        return unhealthy.task();
    }
}
