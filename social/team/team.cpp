#include "social/team/team.h"

#include <algorithm>

#include "foundation/sdk/drovmark_log.h"
#include "social/player/social.h"
#include "social/team/team_service.h"
#include "social/transport/social_exceptions.h"

std::vector<TeamMember> Team::GetTeamMembers() const {
    std::vector<TeamMember> out;
    for (const TeamMember& m : members)
        if (IsMemberRole(m.role)) out.push_back(m);
    return out;
}

bool Team::IsMember() const {
    const std::string me = Social::Instance().GetPlayer().socialId;
    return std::any_of(members.begin(), members.end(),
                       [&](const TeamMember& m) { return m.id == me && IsMemberRole(m.role); });
}

namespace {

void LogTeamFailure(const std::string& text, const TeamOperationException& e) {
    DrovmarkLog::LogError("Team", text + e.what());
}

// Waits for a started service call; true on success, false (logged) on its failure. The
// reply, when `refresh` is given, updates that team; a conversion error passes on.
engine::Task<bool> Settle(engine::Task<std::optional<TeamResponse>> op, std::string failureText,
                          Team* refresh = nullptr) {
    std::optional<TeamResponse> reply;
    try {
        reply = co_await op;
    } catch (const TeamOperationException& e) {
        LogTeamFailure(failureText, e);
        co_return false;
    }
    if (refresh) TeamService::UpdateFromResponse(reply, *refresh);
    co_return true;
}

engine::Task<bool> SettleVoid(engine::Task<void> op, std::string failureText) {
    try {
        co_await op;
    } catch (const TeamOperationException& e) {
        LogTeamFailure(failureText, e);
        co_return false;
    }
    co_return true;
}

}  // namespace

engine::Task<bool> Team::JoinAsync() {
    return Settle(TeamService::JoinTeamAsync(id), "Failed to join team: ", this);
}

engine::Task<bool> Team::LeaveAsync() { return Settle(TeamService::LeaveTeamAsync(), "Failed to leave team: "); }

engine::Task<bool> Team::UpdateTeamInfoAsync(std::string name, int32_t capacity, int32_t requiredLevel,
                                             TeamType teamType, std::string description, int32_t badgeId) {
    return Settle(TeamService::UpdateTeamAsync(std::move(name), capacity, requiredLevel,
                                               static_cast<int32_t>(teamType), std::move(description), badgeId),
                  "Failed to update team info: ", this);
}

engine::Task<bool> Team::KickMemberAsync(const TeamMember& member) {
    return Settle(TeamService::KickMemberAsync(member.id), "Failed to kick member: ", this);
}

engine::Task<std::vector<TeamMember>> Team::GetJoinRequestsAsync() {
    auto op = TeamService::GetJoinRequestsAsync();
    try {
        co_return co_await op;
    } catch (const TeamOperationException& e) {
        LogTeamFailure("Failed to get join requests: ", e);
    }
    co_return std::vector<TeamMember>{};
}

engine::Task<bool> Team::AcceptJoinRequestAsync(std::string requestingSocialId) {
    return SettleVoid(TeamService::AcceptJoinRequestAsync(std::move(requestingSocialId)),
                      "Failed to accept join request: ");
}

engine::Task<bool> Team::RejectJoinRequestAsync(std::string requestingSocialId) {
    return SettleVoid(TeamService::RejectJoinRequestAsync(std::move(requestingSocialId)),
                      "Failed to reject join request: ");
}

engine::Task<bool> Team::IncrementStatAsync(int32_t incrementValue, std::string statId) {
    return SettleVoid(TeamService::IncrementStatAsync(incrementValue, std::move(statId)),
                      "Error incrementing objective: ");
}
