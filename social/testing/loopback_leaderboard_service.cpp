/*
 * Answers leaderboard requests for the loopback server out of boards held in memory. Attach hands
 * the server a callback into Route, so this object must stay alive while the server can still call
 * it. Route returns no value for a path it does not handle, and the server then tries its other
 * routes. One mutex guards the boards, because tests can set and read them while requests come in.
 */
#include "social/testing/loopback_leaderboard_service.h"

namespace social_testing {

void LoopbackLeaderboardService::Attach(LoopbackSocialServer& server) {
    server.AddRoutes([this](const std::string& endpoint, const Json& body, Json& player) {
        return Route(endpoint, body, player);
    });
}

void LoopbackLeaderboardService::SetLeaderboard(int id, std::vector<Json> rows, int64_t next) {
    std::lock_guard lk(mu_);
    boards_[id] = {std::move(rows), next};
}

std::optional<int> LoopbackLeaderboardService::ScoreOf(int id, const std::string& socialId) const {
    std::lock_guard lk(mu_);
    auto b = boards_.find(id);
    if (b == boards_.end()) return std::nullopt;
    for (auto& r : b->second.rows)
        if (r.value("social_id", "") == socialId) return r.value("score", 0);
    return std::nullopt;
}

// The row is appended on first contact, even by a read, and rows are not sorted. The reference
// holds only until the rows grow, so Route uses it under the lock.
LoopbackLeaderboardService::Json& LoopbackLeaderboardService::Own(Board& b, const Json& player) {
    std::string me = player.value("social_id", "");
    for (auto& r : b.rows)
        if (r.value("social_id", "") == me) return r;
    b.rows.push_back(LoopbackSocialServer::BoardRow(player, 0));
    return b.rows.back();
}

bool LoopbackLeaderboardService::IsScorePath(const std::string& endpoint, std::string& id) {
    const std::string head = "/leaderboard/", tail = "/score";
    // The size test demands an id in the middle: "/leaderboard/12/score" gives 12,
    // "/leaderboard//score" is refused.
    if (endpoint.size() <= head.size() + tail.size() || endpoint.rfind(head, 0) != 0 ||
        endpoint.compare(endpoint.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    id = endpoint.substr(head.size(), endpoint.size() - head.size() - tail.size());
    return true;
}

std::optional<LoopbackLeaderboardService::Response> LoopbackLeaderboardService::Route(const std::string& endpoint,
                                                                                  const Json& body, Json& player) {
    if (endpoint.rfind("/leaderboard", 0) != 0) return std::nullopt;
    std::lock_guard lk(mu_);
    int id = body.value("leaderboard_id", 0);
    if (endpoint == "/leaderboard/get_user") return Ok(Own(boards_[id], player));
    if (endpoint == "/leaderboard/get_board_ext") {
        Board& b = boards_[id];
        Json rows = Json::array();
        for (auto& r : b.rows) rows.push_back(r);
        Json records{{"next", b.next}, {"records", rows}};
        return Ok({{"country", player.value("country", "")}, {"global", records}, {"local", records}});
    }
    if (std::string pathId; IsScorePath(endpoint, pathId)) {
        // Path and body must name the same id. The check precedes boards_[id], which would create
        // a missing board.
        if (pathId != std::to_string(id)) return LoopbackSocialServer::Error(404, 404, "no such leaderboard");
        Json& row = Own(boards_[id], player);
        int score = body.value("score", 0);
        // With 10 stored and 5 sent, incr gives 15; another operation gives 5.
        row["score"] = body.value("operation", "") == "incr" ? row.value("score", 0) + score : score;
        return Ok(row);
    }
    return std::nullopt;
}

}  // namespace social_testing
