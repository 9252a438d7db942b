#pragma once
// The leaderboards of the loopback social server, for tests: each board's rows and its
// "next" schedule time, the player's own row made (score 0) on its first request, and the
// score endpoint's "set" and "incr". Attach it to a server with Attach; it answers the
// "/leaderboard..." endpoints. The board is sent as stored, in the same rows for "global"
// and "local".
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

class LoopbackLeaderboardService {
public:
    using Json = nlohmann::ordered_json;
    using Response = LoopbackSocialServer::Response;

    void Attach(LoopbackSocialServer& server);

    // The board's rows in the order sent, and "next" (0: no schedule).
    void SetLeaderboard(int id, std::vector<Json> rows, int64_t next = 0);
    std::optional<int> ScoreOf(int id, const std::string& socialId) const;

private:
    struct Board {
        std::vector<Json> rows;
        int64_t next = 0;
    };

    static Response Ok(const Json& body) { return LoopbackSocialServer::Json(200, body); }

    static Json& Own(Board& b, const Json& player);

    // Whether the path is "/leaderboard/{id}/score", with the id's text.
    static bool IsScorePath(const std::string& endpoint, std::string& id);

    std::optional<Response> Route(const std::string& endpoint, const Json& body, Json& player);

    mutable std::mutex mu_;
    std::map<int, Board> boards_;
};

}  // namespace social_testing
