/*
 * Pairs plain structs with the code that turns them into JSON and back, through record macros or,
 * where the shape is irregular, hand-written templates. Requests build on BaseTournamentRequest,
 * which supplies the tournament and schedule ids that together identify one run; replies are
 * independent structs with defaulted members. TournamentRepository fills the requests' inner
 * records, PlayerScore and ScoreUpdate, and hands the reply types to its callers and to the data
 * store. A member and its entry in the record line have to be changed together.
 */
#pragma once
// The tournament requests and replies under their wire names. Ids are 32-bit, dates Unix
// seconds in 64 bits; the state goes as its number.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "foundation/sdk/base_data.h"
#include "social/player/player.h"
#include "social/transport/social_base_data.h"

// The explicit numbers are part of the wire format: exchanging Running and Completed would make a
// 1 from the server read as a finished tournament.
enum class TournamentState : int32_t { Pending = 0, Running = 1, Completed = 2 };

// The SDK's base record for the session, "drovmark_id" carrying the record's own user id.
struct GeneralTournamentRequest : BaseData {
    GeneralTournamentRequest();
};
JSON_RECORD(GeneralTournamentRequest, DROVMARK_BASE_DATA_FIELDS)

struct BaseTournamentRequest : SocialBaseData {
    int32_t tournament_id = 0;
    int32_t schedule_id = 0;
};
// Each pair is a member and its JSON key. Derived requests that add fields list both ids again in
// their own record line.
SOCIAL_REQUEST_RECORD(BaseTournamentRequest, (tournament_id, "tournament_id"), (schedule_id, "schedule_id"))

struct TournamentRequest : BaseTournamentRequest {};
struct TournamentListMatchesRequest : BaseTournamentRequest {};
// Claiming sends the same two ids over the envelope.
struct TournamentFinishRequest : BaseTournamentRequest {};

struct TournamentJoinRequest : BaseTournamentRequest {
    int32_t segment_id = 0;
};
SOCIAL_REQUEST_RECORD(TournamentJoinRequest, (tournament_id, "tournament_id"), (schedule_id, "schedule_id"),
                      (segment_id, "segment_id"))

struct TournamentAddScoreRequest : BaseTournamentRequest {
    int32_t score = 0;
    // A score sent on its own counts as online by default, whereas PlayerScore below defaults to
    // false because it describes scores that waited in the offline queue.
    bool online = true;
};
SOCIAL_REQUEST_RECORD(TournamentAddScoreRequest, (tournament_id, "tournament_id"), (schedule_id, "schedule_id"),
                      (score, "score"), (online, "online"))

struct PlayerScore {
    int32_t score = 0;
    // When the score was made, not when it is sent. The offline sync copies the queue entry's
    // timestamp here, so one batch can carry different dates.
    int64_t date = 0;
    bool online = false;
};
JSON_RECORD(PlayerScore, score, date, online)

struct TournamentAddScoresRequest : BaseTournamentRequest {
    // One entry per queued score, not a sum: queued 10, 20 and 30 travel as three records.
    std::vector<PlayerScore> player_scores;
};
SOCIAL_REQUEST_RECORD(TournamentAddScoresRequest, (tournament_id, "tournament_id"), (schedule_id, "schedule_id"),
                      (player_scores, "player_scores"))

struct ScoreUpdate {
    std::string social_id;
    int32_t score = 0;
    // Declaring the constructor below suppresses the implicit default one, so it is restored here
    // to let an empty update be created and then filled.
    ScoreUpdate() = default;
    // Takes the id by value and moves it into place, so a temporary string is not copied a second
    // time.
    ScoreUpdate(std::string socialId, int32_t s) : social_id(std::move(socialId)), score(s) {}
};
JSON_RECORD(ScoreUpdate, social_id, score)

struct TournamentAddMatchRequest : BaseTournamentRequest {
    std::vector<ScoreUpdate> score_updates;  // empty when none is given
};
SOCIAL_REQUEST_RECORD(TournamentAddMatchRequest, (tournament_id, "tournament_id"), (schedule_id, "schedule_id"),
                      (score_updates, "score_updates"))

struct TournamentData {
    int32_t id = 0;
    int32_t schedule_id = 0;
    int64_t start_date = 0;
    int64_t end_date = 0;
    // Member order matters as well as the names, because the struct is also built by position as
    // id, schedule, start, end, state.
    TournamentState state = TournamentState::Pending;
};
JSON_RECORD(TournamentData, id, schedule_id, start_date, end_date, state)

struct TournamentsResponse {
    // Comes from the server on a good reply; the repository's fallback puts the device clock here
    // instead of a stored value.
    int64_t server_time = 0;
    std::vector<TournamentData> tournaments;
};
JSON_RECORD(TournamentsResponse, server_time, tournaments)

// A reply may name the tournament "id"; it is always written back as "tournament_id".
struct TournamentAndScheduleId {
    int32_t tournament_id = 0;
    int32_t schedule_id = 0;
};
template <engine::json_detail::JsonValue J>
void to_json(J& j, const TournamentAndScheduleId& v) {
    // Assigning a new object drops whatever j held before, so the result has just the two keys set
    // below.
    j = J::object();
    j["tournament_id"] = v.tournament_id;
    j["schedule_id"] = v.schedule_id;
}
template <engine::json_detail::JsonValue J>
void from_json(const J& j, TournamentAndScheduleId& v) {
    engine::json_detail::RequireObject(j);
    engine::json_detail::ReadField(j, "tournament_id", v.tournament_id);
    // Both spellings fill the same member, and "id" is read second, so the order decides which one
    // prevails if a reply carries both.
    engine::json_detail::ReadField(j, "id", v.tournament_id);
    engine::json_detail::ReadField(j, "schedule_id", v.schedule_id);
}

struct MyTournamentsResponse {
    std::vector<TournamentAndScheduleId> tournaments;
};
JSON_RECORD(MyTournamentsResponse, tournaments)

struct MyTournamentResultsResponse {
    std::vector<TournamentData> tournaments;
};
JSON_RECORD(MyTournamentResultsResponse, tournaments)

struct TournamentBoardResponse {
    std::vector<BoardPlayer> board_players;
};
JSON_RECORD(TournamentBoardResponse, board_players)

struct TournamentJoinResponse {
    // The same shape as the board reply but a type of its own, which keeps a join's board apart
    // from the one GetBoard stores.
    std::vector<BoardPlayer> board_players;
};
JSON_RECORD(TournamentJoinResponse, board_players)

struct TournamentAddScoreResponse {
    // The amount the server counted, which the repository reports to the caller in place of the
    // score that was sent.
    int32_t added_score = 0;
};
JSON_RECORD(TournamentAddScoreResponse, added_score)

struct TournamentBulkAddScoresResponse {
    int32_t added_score = 0;
};
JSON_RECORD(TournamentBulkAddScoresResponse, added_score)

// No members; any body reads as one.
struct TournamentFinishResponse {};
template <engine::json_detail::JsonValue J>
void to_json(J& j, const TournamentFinishResponse&) {
    // An explicit object makes the empty record go out as {} and not as a null value.
    j = J::object();
}
template <engine::json_detail::JsonValue J>
void from_json(const J&, TournamentFinishResponse&) {}

struct TournamentPlayerInfo {
    std::string player_name;
    std::string profile_picture;
    int32_t status = 0;
    int32_t badge = 0;
    std::string country;
    int32_t level = 0;
};
JSON_RECORD(TournamentPlayerInfo, player_name, profile_picture, status, badge, country, level)

struct TournamentScoreUpdateWithInfo {
    int32_t score = 0;
    std::string social_id;
    TournamentPlayerInfo player_info;
};
JSON_RECORD(TournamentScoreUpdateWithInfo, score, social_id, player_info)

struct TournamentMatchItem {
    int32_t game_id = 0;
    int32_t server_id = 0;
    int32_t tournament_id = 0;
    int32_t schedule_id = 0;
    std::string metadata;
    std::vector<TournamentScoreUpdateWithInfo> score_updates;
    // Kept as text, unlike the dates in the other records here, which are 64-bit numbers.
    std::string created_at;
};
JSON_RECORD(TournamentMatchItem, game_id, server_id, tournament_id, schedule_id, metadata, score_updates, created_at)

// The list-matches reply is a bare array.
using TournamentListMatchesResponse = std::vector<TournamentMatchItem>;

// The initial configuration's reply; nothing reads its two lists.
struct TournamentInitResponse {};
template <engine::json_detail::JsonValue J>
void to_json(J& j, const TournamentInitResponse&) {
    j = J::object();
}
template <engine::json_detail::JsonValue J>
void from_json(const J&, TournamentInitResponse&) {}
