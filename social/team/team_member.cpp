/*
 * Converts a service record into a member and runs promotion and demotion for it. Both start the
 * service call with the member's id and hand the task to RunMemberOp, which reduces the outcome to
 * true or false.
 */
#include "social/team/team_member.h"

#include "foundation/sdk/drovmark_log.h"
#include "social/team/team_service.h"
#include "social/transport/social_exceptions.h"

bool IsMemberRole(TeamMemberRole role) {
    return role == TeamMemberRole::MEMBER || role == TeamMemberRole::COLEADER || role == TeamMemberRole::LEADER;
}

TeamMember TeamMember::FromServerModel(const TeamMemberResponse& serverModel) {
    // The player info is a pointer that may be null and is dereferenced for three fields below.
    if (!serverModel.PlayerInfo)
        throw TeamRecordError("the member record of " + serverModel.SocialId + " has no player info");
    TeamMember m;
    m.id = serverModel.SocialId;
    m.name = serverModel.PlayerInfo->PlayerName;
    m.score = serverModel.Score;
    m.helps = serverModel.Helps;
    // The number is cast unchecked: a 7 becomes a role equal to no enumerator, for which
    // IsMemberRole answers false.
    m.role = static_cast<TeamMemberRole>(serverModel.Role);
    m.badge = serverModel.PlayerInfo->Badge;
    m.profilePicture = serverModel.PlayerInfo->ProfilePicture;
    return m;
}

Player TeamMember::GetProfile() const {
    Player p;
    p.playerName = name;
    p.socialId = id;
    p.badge = badge;
    p.profilePicture = profilePicture;
    p.status = 1;
    return p;
}

namespace {
// The service call has started (and copied the id) before this waits on it.
engine::Task<bool> RunMemberOp(engine::Task<std::optional<TeamResponse>> op, std::string failureText) {
    std::string message;
    try {
        // Awaited for success or failure only; the returned team is dropped.
        co_await op;
        co_return true;
    } catch (const TeamOperationException& e) {
        message = e.what();
    }
    DrovmarkLog::LogError("TeamMember", failureText + message);
    co_return false;
}
}  // namespace

engine::Task<bool> TeamMember::PromoteMemberAsync() const {
    return RunMemberOp(TeamService::PromoteMemberAsync(id), "Failed to promote member: ");
}

engine::Task<bool> TeamMember::DemoteMemberAsync() const {
    return RunMemberOp(TeamService::DemoteMemberAsync(id), "Failed to demote member: ");
}
