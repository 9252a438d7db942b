/*
 * Answers the tournament endpoints of the loopback server from memory. Attach registers a handler;
 * a request then passes through Route, which takes the lock, to Tournament, which picks the reply
 * by endpoint. Tests seed and inspect the same containers through the public methods, which lock
 * for themselves, while the private helpers expect the lock to be held already. A player counts as
 * joined to an id and schedule pair when the board of that pair has a row under the player's
 * social id.
 */
#include "social/testing/loopback_tournament_service.h"

#include <algorithm>

namespace social_testing {

void LoopbackTournamentService::Attach(LoopbackSocialServer& server) {
    // The handler keeps a raw pointer to this object, so the service must live for as long as the
    // server may call it.
    server.AddRoutes([this](const std::string& endpoint, const Json& body, Json& player) {
        return Route(endpoint, body, player);
    });
}

void LoopbackTournamentService::SetServerTime(int64_t t) {
    std::lock_guard lk(mu_);
    serverTime_ = t;
}

void LoopbackTournamentService::SetTournament(int id, int scheduleId, int64_t start, int64_t end, int state) {
    std::lock_guard lk(mu_);
    Json t{{"id", id}, {"schedule_id", scheduleId}, {"start_date", start}, {"end_date", end}, {"state", state}};
    // The match is on id alone, so an id holds one schedule at a time. After SetTournament(5, 1,
    // ...) and then SetTournament(5, 2, ...), Find(5, 1) returns null, though a board already made
    // for (5, 1) stays.
    for (auto& held : tournaments_)
        if (held["id"] == id) {
            held = t;
            return;
        }
    tournaments_.push_back(t);
}

void LoopbackTournamentService::RemoveTournament(int id) {
    std::lock_guard lk(mu_);
    // Boards, matches and results are left in place, so ScoreOf still answers for a removed
    // tournament while joins and scores for it are refused.
    std::erase_if(tournaments_, [&](const Json& t) { return t["id"] == id; });
}

void LoopbackTournamentService::AddResult(const std::string& socialId, int id, int scheduleId, int64_t start,
                                          int64_t end) {
    std::lock_guard lk(mu_);
    // State 2 is completed. The entry goes to the player's results and not to tournaments_, and a
    // repeated call adds a second entry.
    results_[socialId].push_back(
        {{"id", id}, {"schedule_id", scheduleId}, {"start_date", start}, {"end_date", end}, {"state", 2}});
}

void LoopbackTournamentService::AddBoardRow(int id, int scheduleId, Json row) {
    std::lock_guard lk(mu_);
    boards_[{id, scheduleId}][row.value("social_id", "")] = std::move(row);
}

std::optional<int> LoopbackTournamentService::ScoreOf(int id, int scheduleId, const std::string& socialId) const {
    std::lock_guard lk(mu_);
    auto b = boards_.find({id, scheduleId});
    if (b == boards_.end()) return std::nullopt;
    auto r = b->second.find(socialId);
    if (r == b->second.end()) return std::nullopt;
    // A row without a score reads as 0, so an empty optional means that the board or the row is
    // missing.
    return r->second.value("score", 0);
}

std::vector<LoopbackTournamentService::Pair> LoopbackTournamentService::Claims() const {
    std::lock_guard lk(mu_);
    // Returns a copy made under the lock, in order of arrival, so a test can walk it while further
    // claims come in.
    return claims_;
}

LoopbackTournamentService::Response LoopbackTournamentService::Fail(int code, const std::string& message) {
    return LoopbackSocialServer::Error(400, code, message);
}

// The pointer leads into tournaments_, so it may be used only while the lock is held and the
// vector is unchanged.
const LoopbackTournamentService::Json* LoopbackTournamentService::Find(int id, int scheduleId) const {
    for (auto& t : tournaments_)
        if (t["id"] == id && t["schedule_id"] == scheduleId) return &t;
    return nullptr;
}

LoopbackTournamentService::Json LoopbackTournamentService::Board(const Pair& p) const {
    std::vector<Json> rows;
    if (auto b = boards_.find(p); b != boards_.end())
        for (auto& [id, row] : b->second) rows.push_back(row);
    // Rows leave the map in social id order and the stable sort keeps that order for ties: a with
    // 10, b with 30 and c with 10 come out as b, a, c. A pair without a board gives an empty list.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& a, const Json& b) { return a.value("score", 0) > b.value("score", 0); });
    return {{"board_players", rows}};
}

std::optional<LoopbackTournamentService::Response> LoopbackTournamentService::Refusal(const Pair& p,
                                                                                   const std::string& socialId) const {
    const Json* t = Find(p.first, p.second);
    // State is checked before membership, so a player who never joined a finished tournament gets
    // 4003, and 4010 appears only for a running one.
    if (!t || (*t)["state"] != 1) return Fail(4003, "Tournament has ended");
    auto b = boards_.find(p);
    if (b == boards_.end() || !b->second.count(socialId)) return Fail(4010, "Tournament not joined");
    return std::nullopt;
}

std::optional<LoopbackTournamentService::Response> LoopbackTournamentService::Route(const std::string& endpoint,
                                                                                 const Json& body, Json& player) {
    // Held until the reply is built. The mutex is not recursive, so code below this point must not
    // call the public methods that lock, such as ScoreOf.
    std::lock_guard lk(mu_);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (endpoint.rfind("/tournament", 0) == 0) return Tournament(endpoint, body, player);
    return std::nullopt;
}

std::optional<LoopbackTournamentService::Response> LoopbackTournamentService::Tournament(const std::string& endpoint,
                                                                                      const Json& body,
                                                                                      Json& player) {
    std::string me = player.value("social_id", "");
    // Ids absent from the body become 0; endpoints that need no pair ignore the result.
    Pair p = PairOf(body);
    if (endpoint == "/tournament/all") return Ok({{"server_time", serverTime_}, {"tournaments", tournaments_}});
    if (endpoint == "/tournament/mine") {
        // Made an array explicitly so that a player without tournaments gets [] and not null.
        Json list = Json::array();
        for (auto& [pair, rows] : boards_)
            if (rows.count(me)) list.push_back({{"id", pair.first}, {"schedule_id", pair.second}});
        return Ok({{"tournaments", list}});
    }
    if (endpoint == "/tournament/result") {
        Json list = Json::array();
        for (auto& r : results_[me]) list.push_back(r);
        return Ok({{"tournaments", list}});
    }
    if (endpoint == "/tournament/result/claim") {
        // The pair is recorded without being compared with results_, and a second claim of it is
        // recorded again.
        claims_.push_back(p);
        return Ok(Json::object());
    }
    if (endpoint == "/tournament/get_board") return Ok(Board(p));
    if (endpoint == "/tournament/join") {
        const Json* t = Find(p.first, p.second);
        if (!t || (*t)["state"] != 1) return Fail(4003, "Tournament has ended");
        auto& rows = boards_[p];
        // Joining again keeps the row and its score. A row seeded for this player by AddBoardRow
        // is kept in the same way.
        if (!rows.count(me)) rows[me] = LoopbackSocialServer::BoardRow(player, 0);
        return Ok(Board(p));
    }
    if (endpoint == "/tournament/score") {
        if (auto refused = Refusal(p, me)) return refused;
        int score = body.value("score", 0);
        // Refusal has shown that the row exists, so the lookups add nothing here. A row at 30 with
        // a score of 12 becomes 42.
        boards_[p][me]["score"] = boards_[p][me].value("score", 0) + score;
        return Ok({{"added_score", score}});
    }
    if (endpoint == "/tournament/scores") {
        if (auto refused = Refusal(p, me)) return refused;
        int total = 0;
        // The batch becomes one addition: entries of 5 and 7 raise the row by 12. A missing or
        // empty list adds 0 and still succeeds.
        for (auto& s : body.value("player_scores", Json::array())) total += s.value("score", 0);
        boards_[p][me]["score"] = boards_[p][me].value("score", 0) + total;
        return Ok({{"added_score", total}});
    }
    if (endpoint == "/tournament/add_match") {
        // Game ids count from 1 within each pair, taken from the list size before the append.
        // Neither state nor membership is checked here.
        matches_[p].push_back({{"game_id", static_cast<int>(matches_[p].size()) + 1},
                               {"server_id", 1},
                               {"tournament_id", p.first},
                               {"schedule_id", p.second},
                               {"metadata", ""},
                               {"score_updates", body.value("score_updates", Json::array())},
                               {"created_at", "2026-01-01T00:00:00Z"}});
        return Ok(Json::object());
    }
    if (endpoint == "/tournament/list_matches") {
        Json list = Json::array();
        for (auto& m : matches_[p]) list.push_back(m);
        return Ok(list);
    }
    return std::nullopt;
}

}  // namespace social_testing
