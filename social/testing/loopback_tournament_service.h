#pragma once
// The tournaments of the loopback social server, for tests: schedules and states, joined
// players, boards, finished results with their claims, scores (one or a batch) and matches.
// Attach it to a server with Attach; it answers the "/tournament..." endpoints. A score for a
// tournament that is not running is refused as the backend does: status 400 with the code
// in the body ({"error_code": 4003, "msg": "Tournament has ended"}). The joined list names
// each tournament by "id", as the backend's older replies do.
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "social/testing/loopback_social_server.h"

namespace social_testing {

class LoopbackTournamentService {
public:
    using Json = nlohmann::ordered_json;
    using Response = LoopbackSocialServer::Response;
    using Pair = std::pair<int, int>;

    void Attach(LoopbackSocialServer& server);

    // --- tournaments ---
    void SetServerTime(int64_t t);
    // Adds or replaces (by id) a tournament: state 0 pending, 1 running, 2 completed.
    void SetTournament(int id, int scheduleId, int64_t start, int64_t end, int state);
    void RemoveTournament(int id);
    // A finished tournament of this social id, listed in its results.
    void AddResult(const std::string& socialId, int id, int scheduleId, int64_t start, int64_t end);
    // A row of another player on a tournament's board.
    void AddBoardRow(int id, int scheduleId, Json row);
    std::optional<int> ScoreOf(int id, int scheduleId, const std::string& socialId) const;
    std::vector<Pair> Claims() const;

private:
    static Response Ok(const Json& body) { return LoopbackSocialServer::Json(200, body); }
    static Response Fail(int code, const std::string& message);

    const Json* Find(int id, int scheduleId) const;
    Json Board(const Pair& p) const;
    static Pair PairOf(const Json& body) { return {body.value("tournament_id", 0), body.value("schedule_id", 0)}; }

    // Why a score for this pair is refused; nothing when it may be added.
    std::optional<Response> Refusal(const Pair& p, const std::string& socialId) const;

    std::optional<Response> Route(const std::string& endpoint, const Json& body, Json& player);

    std::optional<Response> Tournament(const std::string& endpoint, const Json& body, Json& player);

    mutable std::mutex mu_;
    int64_t serverTime_ = 1700000000;
    std::vector<Json> tournaments_;
    std::map<std::string, std::vector<Json>> results_;  // by social id
    std::map<Pair, std::map<std::string, Json>> boards_;  // rows by social id
    std::map<Pair, std::vector<Json>> matches_;
    std::vector<Pair> claims_;
};

}  // namespace social_testing
