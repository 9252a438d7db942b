#pragma once
// The team service's reply records, as the player record (its "team") and the inbox (its
// sender's card) carry them.
// Partial: the team requests, TeamOps and TeamApi come with the team client.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json_record.h"

struct PlayerInfo {
    std::string PlayerName;
    std::string ProfilePicture;
    int32_t Status = 0;
    int32_t Badge = 0;
    std::string Country;
    std::string Level;
};
JSON_RECORD_NAMED(PlayerInfo, (PlayerName, "player_name"), (ProfilePicture, "profile_picture"), (Status, "status"),
                  (Badge, "badge"), (Country, "country"), (Level, "level"))

struct Objective {
    std::string Id;
    std::string Name;
    std::string Description;
    int64_t Value = 0;
    int64_t Goal = 0;
    int64_t EndDate = 0;
};
JSON_RECORD_NAMED(Objective, (Id, "id"), (Name, "name"), (Description, "description"), (Value, "value"),
                  (Goal, "goal"), (EndDate, "end_date"))

struct TeamStat {
    std::vector<Objective> PreviousObjectives;
    std::vector<Objective> CurrentObjectives;
};
JSON_RECORD_NAMED(TeamStat, (PreviousObjectives, "previous_stats"), (CurrentObjectives, "current_stats"))

struct TeamMemberResponse {
    int32_t Helps = 0;
    ::PlayerInfo PlayerInfo;
    int32_t Role = 0;
    int32_t Score = 0;
    std::string SocialId;
    std::string TeamId;
};
JSON_RECORD_NAMED(TeamMemberResponse, (Helps, "helps"), (PlayerInfo, "player_info"), (Role, "role"),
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
    ::TeamStat TeamStat;
};
JSON_RECORD_NAMED(TeamResponse, (Badge, "badge"), (Capacity, "capacity"), (Description, "description"),
                  (Name, "name"), (RequiredLevel, "required_level"), (ServerId, "server_id"), (Size, "size"),
                  (Stars, "stars"), (TeamId, "team_id"), (TeamMembers, "team_members"), (TeamType, "team_type"),
                  (WeeklyHelps, "weekly_helps"), (OnlineCount, "online_count"), (Country, "country"),
                  (TeamStat, "team_stat"))

// A shared team record (a player's copies share it): null when absent.
template <engine::json_detail::JsonValue J>
void to_json(J& j, const std::shared_ptr<TeamResponse>& v) {
    if (v) {
        to_json(j, *v);
    } else {
        j = nullptr;
    }
}
template <engine::json_detail::JsonValue J>
void from_json(const J& j, std::shared_ptr<TeamResponse>& v) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    auto team = std::make_shared<TeamResponse>();
    from_json(j, *team);
    v = std::move(team);
}
