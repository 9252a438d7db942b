#pragma once
// The team service's requests and replies. Replies read a null field as absent, so a field
// the service leaves out or sends as null keeps its default; a member's player info and the
// team's stat record stay null then (the conversions to Team and TeamMember check for them).
#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "social/transport/social_base_data.h"

namespace team_records_detail {
template <engine::json_detail::JsonValue J, class T>
void ReadNullable(const J& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    engine::json_detail::ReadField(j, name, out);
}
}  // namespace team_records_detail

struct PlayerInfo;
struct TeamStat;
struct TeamResponse;

#define TEAM_NULLABLE_READ(p) TEAM_NULLABLE_READ_I p
#define TEAM_NULLABLE_READ_I(f, name) ::team_records_detail::ReadNullable(j, name, v.f);
// As JSON_RECORD_NAMED, but null fields read as absent.
#define TEAM_REPLY_RECORD(Type, ...) ENGINE_JR_DEFINE(Type, ENGINE_JR_WRITE_NAMED, TEAM_NULLABLE_READ, __VA_ARGS__)

struct PlayerInfo {
    std::string PlayerName;
    std::string ProfilePicture;
    int32_t Status = 0;
    int32_t Badge = 0;
    std::string Country;
    std::string Level;
};
TEAM_REPLY_RECORD(PlayerInfo, (PlayerName, "player_name"), (ProfilePicture, "profile_picture"), (Status, "status"),
                  (Badge, "badge"), (Country, "country"), (Level, "level"))

struct Objective {
    std::string Id;
    std::string Name;
    std::string Description;
    int64_t Value = 0;
    int64_t Goal = 0;
    int64_t EndDate = 0;
};
TEAM_REPLY_RECORD(Objective, (Id, "id"), (Name, "name"), (Description, "description"), (Value, "value"),
                  (Goal, "goal"), (EndDate, "end_date"))

struct TeamStat {
    std::vector<Objective> PreviousObjectives;
    std::vector<Objective> CurrentObjectives;
};
TEAM_REPLY_RECORD(TeamStat, (PreviousObjectives, "previous_stats"), (CurrentObjectives, "current_stats"))

struct TeamMemberResponse {
    int32_t Helps = 0;
    std::shared_ptr<::PlayerInfo> PlayerInfo;  // null when the service sent none
    int32_t Role = 0;
    int32_t Score = 0;
    std::string SocialId;
    std::string TeamId;
};
TEAM_REPLY_RECORD(TeamMemberResponse, (Helps, "helps"), (PlayerInfo, "player_info"), (Role, "role"),
                  (Score, "score"), (SocialId, "social_id"), (TeamId, "team_id"))

struct TeamResponse {
    int32_t Badge = 0;
    int32_t Capacity = 0;
    std::string Description;
    std::string Name;
    int32_t RequiredLevel = 0;
    int32_t ServerId = 0;
    int32_t Size = 0;
    int32_t Stars = 0;
    std::string TeamId;
    std::vector<TeamMemberResponse> TeamMembers;
    int32_t TeamType = 0;
    int32_t WeeklyHelps = 0;
    int32_t OnlineCount = 0;
    std::string Country;
    std::shared_ptr<::TeamStat> TeamStat;  // null when the service sent none
};
TEAM_REPLY_RECORD(TeamResponse, (Badge, "badge"), (Capacity, "capacity"), (Description, "description"),
                  (Name, "name"), (RequiredLevel, "required_level"), (ServerId, "server_id"), (Size, "size"),
                  (Stars, "stars"), (TeamId, "team_id"), (TeamMembers, "team_members"), (TeamType, "team_type"),
                  (WeeklyHelps, "weekly_helps"), (OnlineCount, "online_count"), (Country, "country"),
                  (TeamStat, "team_stat"))

// The records held by shared pointer (a player's copies share its team): written as null
// when absent, read as absent from null.
template <class T>
concept SharedTeamRecord = std::same_as<T, TeamResponse> || std::same_as<T, PlayerInfo> || std::same_as<T, TeamStat>;
template <engine::json_detail::JsonValue J, SharedTeamRecord T>
void to_json(J& j, const std::shared_ptr<T>& v) {
    if (v) {
        to_json(j, *v);
    } else {
        j = nullptr;
    }
}
template <engine::json_detail::JsonValue J, SharedTeamRecord T>
void from_json(const J& j, std::shared_ptr<T>& v) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    auto record = std::make_shared<T>();
    from_json(j, *record);
    v = std::move(record);
}

// Bare JSON arrays.
using TeamsListResponse = std::vector<TeamResponse>;
using JoinRequestsResponse = std::vector<TeamMemberResponse>;
using PlayerJoinRequestsResponse = std::vector<TeamMemberResponse>;

// A reply that does not convert into a Team or TeamMember (no record, a member without
// player info). Never a TeamOperationException: only the service raises those.
class TeamRecordError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- requests: the envelope, then their own fields ---
struct SuggestTeamsRequest : SocialBaseData {
    int64_t Level = 0;
};
SOCIAL_REQUEST_RECORD(SuggestTeamsRequest, (Level, "level"))

struct SearchTeamsRequest : SocialBaseData {
    std::string Search;
};
SOCIAL_REQUEST_RECORD(SearchTeamsRequest, (Search, "search"))

struct GetTeamRequest : SocialBaseData {
    std::string TeamId;
};
SOCIAL_REQUEST_RECORD(GetTeamRequest, (TeamId, "team_id"))

struct CreateTeamRequest : SocialBaseData {
    int32_t Badge = 0;
    int32_t Capacity = 0;
    std::string Name;
    int32_t RequiredLevel = 0;
    int32_t TeamType = 0;
    std::string Description;
};
SOCIAL_REQUEST_RECORD(CreateTeamRequest, (Badge, "badge"), (Capacity, "capacity"), (Name, "name"),
                      (RequiredLevel, "required_level"), (TeamType, "team_type"), (Description, "description"))

struct UpdateTeamRequest : SocialBaseData {
    int32_t Badge = 0;
    int32_t Capacity = 0;
    std::string Description;
    std::string Name;
    int32_t RequiredLevel = 0;
    int32_t TeamType = 0;
};
SOCIAL_REQUEST_RECORD(UpdateTeamRequest, (Badge, "badge"), (Capacity, "capacity"), (Description, "description"),
                      (Name, "name"), (RequiredLevel, "required_level"), (TeamType, "team_type"))

struct JoinTeamRequest : SocialBaseData {
    std::string TeamId;
};
SOCIAL_REQUEST_RECORD(JoinTeamRequest, (TeamId, "team_id"))

// The envelope alone (written as a SocialBaseData).
struct LeaveTeamRequest : SocialBaseData {};
struct JoinRequestsRequest : SocialBaseData {};
struct PlayerJoinRequestsRequest : SocialBaseData {};

// One request record for every "act on this player" endpoint.
struct TargetMemberRequest : SocialBaseData {
    std::string TargetSocialId;
};
SOCIAL_REQUEST_RECORD(TargetMemberRequest, (TargetSocialId, "target_social_id"))
struct PromoteMemberRequest : TargetMemberRequest {};
struct DemoteMemberRequest : TargetMemberRequest {};
struct KickMemberRequest : TargetMemberRequest {};
struct AcceptJoinRequest : TargetMemberRequest {};
struct RejectJoinRequest : TargetMemberRequest {};

struct IncrementStatRequest : SocialBaseData {
    int32_t IncrementValue = 0;
    std::string StatId;
};
SOCIAL_REQUEST_RECORD(IncrementStatRequest, (IncrementValue, "incr_val"), (StatId, "stat_meta_id"))
