#pragma once
// One member of a team, or one player who asked to join it, as the client sees them.
#include <cstdint>
#include <string>

#include "engine/task.h"
#include "social/player/player.h"
#include "social/team/team_records.h"

// Received from the service as its number.
enum class TeamMemberRole : int32_t { REQUESTED = 0, MEMBER = 1, COLEADER = 2, LEADER = 3 };

// True for MEMBER, COLEADER and LEADER: a join requester, or a role the client does not know,
// is no member.
bool IsMemberRole(TeamMemberRole role);

class TeamMember {
public:
    std::string id;  // the member's social id
    std::string name;
    int32_t score = 0;
    int32_t helps = 0;
    TeamMemberRole role = TeamMemberRole::REQUESTED;
    int32_t badge = 0;
    std::string profilePicture;

    // Throws TeamRecordError for a record without player info.
    static TeamMember FromServerModel(const TeamMemberResponse& serverModel);
    // The member as a player record; its status is always 1.
    Player GetProfile() const;

    // At the service; they answer false on a failure (logged under "TeamMember") and leave
    // `role` as it is: the team shows the change once it is fetched again.
    engine::Task<bool> PromoteMemberAsync() const;
    engine::Task<bool> DemoteMemberAsync() const;
};
