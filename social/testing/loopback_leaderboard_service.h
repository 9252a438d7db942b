#pragma once
// The leaderboards of the loopback social server, for tests: each board's rows and its
// "next" schedule time, the player's own row made (score 0) on its first request, and the
// score endpoint's "set" and "incr". Attach it to a server with Attach; it answers the
// "/leaderboard..." endpoints. The board is sent as stored, in the same rows for "global"
// and "local".
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "social/testing/loopback_social_server.h"

namespace social_testing {

class LoopbackLeaderboardService {
public:
    using Json = nlohmann::ordered_json;
    using Response = LoopbackSocialServer::Response;

    void Attach(LoopbackSocialServer& server) {
        server.AddRoutes([this](const std::string& endpoint, const Json& body, Json& player) {
            return Route(endpoint, body, player);
        });
    }

    // The board's rows in the order sent, and "next" (0: no schedule).
    void SetLeaderboard(int id, std::vector<Json> rows, int64_t next = 0) {
        std::lock_guard lk(mu_);
        boards_[id] = {std::move(rows), next};
    }
    std::optional<int> ScoreOf(int id, const std::string& socialId) const {
        std::lock_guard lk(mu_);
        auto b = boards_.find(id);
        if (b == boards_.end()) return std::nullopt;
        for (auto& r : b->second.rows)
            if (r.value("social_id", "") == socialId) return r.value("score", 0);
        return std::nullopt;
    }

private:
    struct Board {
        std::vector<Json> rows;
        int64_t next = 0;
    };

    static Response Ok(const Json& body) { return LoopbackSocialServer::Json(200, body); }

    static Json& Own(Board& b, const Json& player) {
        std::string me = player.value("social_id", "");
        for (auto& r : b.rows)
            if (r.value("social_id", "") == me) return r;
        b.rows.push_back(LoopbackSocialServer::BoardRow(player, 0));
        return b.rows.back();
    }

    // Whether the path is "/leaderboard/{id}/score", with the id's text.
    static bool IsScorePath(const std::string& endpoint, std::string& id) {
        const std::string head = "/leaderboard/", tail = "/score";
        if (endpoint.size() <= head.size() + tail.size() || endpoint.rfind(head, 0) != 0 ||
            endpoint.compare(endpoint.size() - tail.size(), tail.size(), tail) != 0)
            return false;
        id = endpoint.substr(head.size(), endpoint.size() - head.size() - tail.size());
        return true;
    }

    std::optional<Response> Route(const std::string& endpoint, const Json& body, Json& player) {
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
            if (pathId != std::to_string(id)) return LoopbackSocialServer::Error(404, 404, "no such leaderboard");
            Json& row = Own(boards_[id], player);
            int score = body.value("score", 0);
            row["score"] = body.value("operation", "") == "incr" ? row.value("score", 0) + score : score;
            return Ok(row);
        }
        return std::nullopt;
    }

    mutable std::mutex mu_;
    std::map<int, Board> boards_;
};

}  // namespace social_testing
