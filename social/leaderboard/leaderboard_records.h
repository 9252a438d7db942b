#pragma once
// The leaderboard's requests and replies under their wire names. A board's rows are shared
// pointers: the player's own row is placed into the cached lists as the same object, so a
// local score change shows there at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "social/player/player.h"
#include "social/transport/social_base_data.h"

enum class LeaderboardType : int32_t { Global = 0, Local = 1 };

using LeaderboardRow = std::shared_ptr<BoardPlayer>;

struct LeaderboardRecords {
    int64_t next = 0;  // Unix seconds of the next schedule; 0 on a board without one
    std::optional<std::vector<LeaderboardRow>> records;

    // The list, or a new empty one when the reply carried none.
    std::vector<LeaderboardRow> GetRecords() const { return records.value_or(std::vector<LeaderboardRow>{}); }
};
// Null rows and a null list read as absent.
template <engine::json_detail::JsonValue J>
void to_json(J& j, const LeaderboardRecords& v) {
    j = J::object();
    j["next"] = v.next;
    if (!v.records) {
        j["records"] = nullptr;
        return;
    }
    j["records"] = J::array();
    for (auto& row : *v.records)
        if (row) j["records"].push_back(*row);
}
template <engine::json_detail::JsonValue J>
void from_json(const J& j, LeaderboardRecords& v) {
    engine::json_detail::RequireObject(j);
    engine::json_detail::ReadField(j, "next", v.next);
    auto it = j.find("records");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw engine::JsonError(std::string("\"records\": expected an array, got ") + it->type_name());
    std::vector<LeaderboardRow> rows;
    for (auto& row : *it) {
        if (row.is_null()) continue;
        auto r = std::make_shared<BoardPlayer>();
        engine::json_detail::ReadValue(row, *r);
        rows.push_back(std::move(r));
    }
    v.records = std::move(rows);
}

struct LeaderboardContainer {
    std::string country;
    LeaderboardRecords global;
    LeaderboardRecords local;
};
JSON_RECORD_NAMED(LeaderboardContainer, (country, "country"), (global, "global"), (local, "local"))

struct BaseLeaderboardRequest : SocialBaseData {
    int32_t leaderboard_id = 0;
};
SOCIAL_REQUEST_RECORD(BaseLeaderboardRequest, (leaderboard_id, "leaderboard_id"))

// The own row's and the board's request.
struct LeaderboardRequest : BaseLeaderboardRequest {};

struct LeaderboardPlayerRequest : BaseLeaderboardRequest {
    int32_t score = 0;
    std::string operation;  // "set" or "incr"
};
SOCIAL_REQUEST_RECORD(LeaderboardPlayerRequest, (leaderboard_id, "leaderboard_id"), (score, "score"),
                      (operation, "operation"))

// Declared for the backend's configuration and old score replies; nothing sends or reads them.
struct LeaderboardConfigRequest : SocialBaseData {};
struct LeaderboardConfigResponse {
    int32_t global_leaderboard_id = 0;
};
JSON_RECORD_NAMED(LeaderboardConfigResponse, (global_leaderboard_id, "global_leaderboard_id"))
struct LeaderboardResponse {
    int32_t score = 0;
    int32_t status = 0;
    std::string social_id;
    std::string player_name;
    std::string profile_picture;
    std::string team_id;
    std::string team_name;
};
JSON_RECORD_NAMED(LeaderboardResponse, (score, "score"), (status, "status"), (social_id, "social_id"),
                  (player_name, "player_name"), (profile_picture, "profile_picture"), (team_id, "team_id"),
                  (team_name, "team_name"))
