#pragma once
// One team as the client sees it, built from the service's team record by TeamService, and
// its operations at the service. Join, update and kick bring the team up to date from the
// reply; every other operation leaves it as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"
#include "social/team/team_member.h"
#include "social/team/team_records.h"

// Sent to and received from the service as its number.
enum class TeamType : int32_t { OPEN = 0, CLOSED = 1 };

class Team {
public:
    std::string id;
    std::string name;
    int32_t stars = 0;
    int32_t capacity = 50;
    int32_t size = 0;
    std::string description;
    int32_t teamScore = 0;  // nothing sets it
    int32_t requiredLevel = 0;
    int32_t weeklyHelps = 0;
    TeamType type = TeamType::OPEN;
    int32_t badgeId = 0;
    std::vector<TeamMember> members;
    int32_t count = 0;  // the reply's online count; the number of members is `size`
    std::string country;
    std::shared_ptr<::TeamStat> TeamStat;  // the received record itself

    // The members (roles MEMBER, COLEADER, LEADER) in list order; join requesters left out.
    std::vector<TeamMember> GetTeamMembers() const;
    // Whether the locally stored player is listed with a member role (ids compared exactly).
    bool IsMember() const;

    // At the service. They answer false (an empty list for the join requests) on a failed
    // request, logged under "Team"; a reply that does not convert fails the task with
    // TeamRecordError. The team must outlive the tasks of join, update and kick.
    engine::Task<bool> JoinAsync();
    engine::Task<bool> LeaveAsync();
    engine::Task<bool> UpdateTeamInfoAsync(std::string name, int32_t capacity, int32_t requiredLevel,
                                           TeamType teamType, std::string description, int32_t badgeId);
    engine::Task<bool> KickMemberAsync(const TeamMember& member);
    engine::Task<std::vector<TeamMember>> GetJoinRequestsAsync();
    engine::Task<bool> AcceptJoinRequestAsync(std::string requestingSocialId);
    engine::Task<bool> RejectJoinRequestAsync(std::string requestingSocialId);
    engine::Task<bool> IncrementStatAsync(int32_t incrementValue, std::string statId);
};
