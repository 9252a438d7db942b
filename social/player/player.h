/*
 * Holds a player in three shapes and maps each to its wire names. Player is the full record, read
 * from replies and kept in the store; FillBaseData carries its shared part into a BoardPlayer, and
 * PlayerUpdateRequest takes the part that an update sends. Player has handwritten JSON functions
 * because of its null texts, while the row and the request use field lists. A new field has to be
 * added in each shape, copy and list that should carry it.
 */
#pragma once
// The social player record, the leaderboard row and the two player requests.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/json_record.h"
#include "social/team/team_records.h"
#include "social/transport/social_base_data.h"

struct Player {
    std::string playerName;
    std::string country;
    std::string socialId;
    std::string profilePicture;
    std::string content;
    int32_t status = 0;
    int32_t badge = 0;
    int32_t serverId = 0;
    std::shared_ptr<TeamResponse> team;  // shared by clones

    // Every field copied; the team record is the same object.
    Player Clone() const { return *this; }
};
// The service sends a player without a picture (or other text) as null: it reads as "".
template <engine::json_detail::JsonValue J>
void to_json(J& j, const Player& v) {
    j = J::object();
    j["player_name"] = v.playerName;
    j["country"] = v.country;
    j["social_id"] = v.socialId;
    j["profile_picture"] = v.profilePicture;
    j["content"] = v.content;
    j["status"] = v.status;
    j["badge"] = v.badge;
    j["server_id"] = v.serverId;
    to_json(j["team"], v.team);
}
template <engine::json_detail::JsonValue J>
void from_json(const J& j, Player& v) {
    engine::json_detail::RequireObject(j);
    // A null clears whatever the string already held; a missing key is left to ReadField, like the
    // number fields below.
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_null()) {
            out.clear();
        } else {
            engine::json_detail::ReadField(j, key, out);
        }
    };
    text("player_name", v.playerName);
    text("country", v.country);
    text("social_id", v.socialId);
    text("profile_picture", v.profilePicture);
    text("content", v.content);
    engine::json_detail::ReadField(j, "status", v.status);
    engine::json_detail::ReadField(j, "badge", v.badge);
    engine::json_detail::ReadField(j, "server_id", v.serverId);
    engine::json_detail::ReadField(j, "team", v.team);
}

struct BoardPlayer {
    std::string playerName;
    std::string country;
    std::string socialId;
    std::string profilePicture;
    int32_t status = 0;
    int32_t badge = 0;
    int32_t score = 0;
    int32_t serverId = 0;

    // Every field but the score.
    void FillBaseData(const Player& p);
    // Lets a row take fresh details from another row without losing its own score.
    void FillBaseData(const BoardPlayer& p);
    BoardPlayer Clone() const { return *this; }
};
JSON_RECORD_NAMED(BoardPlayer, (playerName, "player_name"), (country, "country"), (socialId, "social_id"),
                  (profilePicture, "profile_picture"), (status, "status"), (badge, "badge"), (score, "score"),
                  (serverId, "server_id"))

// The envelope alone (written as a SocialBaseData).
struct PlayerRequest : SocialBaseData {};

// Takes over five of Player's fields; country, socialId, serverId, and team are left behind.
struct PlayerUpdateRequest : SocialBaseData {
    std::string playerName;
    std::string profilePicture;
    std::string content;
    int32_t status = 0;
    int32_t badge = 0;

    PlayerUpdateRequest() = default;
    explicit PlayerUpdateRequest(const Player& p)
        : playerName(p.playerName), profilePicture(p.profilePicture), content(p.content), status(p.status),
          badge(p.badge) {}
};
// Only fields listed here are written, so a member added to the struct and its constructor is not
// sent until it is named here too.
SOCIAL_REQUEST_RECORD(PlayerUpdateRequest, (playerName, "player_name"), (profilePicture, "profile_picture"),
                      (content, "content"), (status, "status"), (badge, "badge"))
