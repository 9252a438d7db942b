#pragma once
// A social service on loopback for tests (plain or TLS, over engine::LoopbackHttpServer). It
// checks every request as the real service would: POST, the four headers in order
// (Content-Type, Content-Encoding, Authorization, GameID), the game id, and the body's
// HMAC-SHA256 signature computed here on its own; a request that fails a check is answered
// 401 with an error body and counted. It keeps players (by the envelope's user_id), inbox
// items and honors in memory and speaks the player, inbox and honor wall endpoints, plus
// the host root as the health check. Per endpoint (its path after "/proxy/api/v1", as
// "/player") it can be told to answer a given status and body, a malformed body, nothing
// (the connection stays open) or a reset; "/" scripts the health check. Later features add
// their endpoints to Route. The team endpoints are LoopbackTeamService's (teams()).
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/loopback_http_server.h"
#include "social/testing/loopback_team_service.h"

namespace social_testing {

struct LoopbackSocialOptions {
    bool tls = false;
    std::string gameId = "game-7";
    std::string gameSecret = "secret-7";
};

class LoopbackSocialServer {
public:
    using Response = engine::LoopbackHttpServer::Response;
    using Mode = Response::Mode;
    using Options = LoopbackSocialOptions;

    // One request as the server saw it.
    struct Seen {
        std::string method;
        std::string path;  // the target as sent (still percent-encoded)
        engine::HttpHeaders headers;
        std::string body;
        bool passedChecks = false;
    };

    static constexpr const char* kApi = "/proxy/api/v1";

    explicit LoopbackSocialServer(Options options = {});

    // The service's host ("http://127.0.0.1:port" or "https://localhost:port").
    std::string url() const;
    const std::string& certificatePem() const { return http_.certificatePem(); }
    const Options& options() const { return options_; }

    // --- scripted answers, per endpoint path after the API base ("/player", "/honorwall") ---
    void Answer(const std::string& endpoint, int status, std::string body);
    void AnswerMalformed(const std::string& endpoint, int status = 200);
    void AnswerNothing(const std::string& endpoint);
    void AnswerReset(const std::string& endpoint);
    // Endpoints of a later feature, kept in that feature's own loopback file: the handler
    // answers the endpoints it knows (nothing for the others). It runs under the server's
    // lock with the request's body and the envelope's player (made on first use).
    using ExtraRoutes = std::function<std::optional<Response>(const std::string& endpoint,
                                                              const nlohmann::ordered_json& body,
                                                              nlohmann::ordered_json& player)>;
    void AddRoutes(ExtraRoutes routes);

    // Back to the service's own answers.
    void ClearScript(const std::string& endpoint);

    // --- the service's data ---
    // The player for an envelope user id; made on its first /player request otherwise.
    void AddPlayer(const std::string& userId, nlohmann::ordered_json player);
    std::optional<nlohmann::ordered_json> PlayerOf(const std::string& userId) const;
    void AddInboxItem(const std::string& ownerSocialId, nlohmann::ordered_json item);
    std::vector<int> ReadInboxIds() const;
    // An honor the service can grant; granted ones are listed on the granting player's wall.
    void AddHonor(nlohmann::ordered_json honor);

    // The team endpoints' teams, members and objectives.
    LoopbackTeamService& teams() { return teams_; }

    std::vector<Seen> requests() const;
    size_t requestCount(const std::string& endpoint) const;
    int failedChecks() const;

    static std::string Sign(const std::string& body, const std::string& secret);

    static Response Json(int status, const nlohmann::ordered_json& body);
    static Response Error(int status, int code, const std::string& message);
    // A board row (tournament or leaderboard) of this player with this score.
    static nlohmann::ordered_json BoardRow(const nlohmann::ordered_json& player, int score);

private:
    void Script(const std::string& endpoint, Response r);
    // Why the request fails the service's checks; empty when it passes.
    std::string Check(const engine::LoopbackHttpServer::Request& r) const;
    Response Handle(const engine::LoopbackHttpServer::Request& r);
    // "/player/<id>/detail" is scripted as "/player/{socialId}/detail".
    static std::string ScriptKey(const std::string& endpoint);
    static std::string Decode(const std::string& s);
    nlohmann::ordered_json& PlayerFor(const nlohmann::ordered_json& envelope);
    Response Route(const std::string& endpoint, const nlohmann::ordered_json& body);

    Options options_;
    mutable std::mutex mu_;
    std::vector<Seen> seen_;
    int failedChecks_ = 0;
    std::map<std::string, Response> scripted_;
    std::map<std::string, nlohmann::ordered_json> players_;  // by user id
    std::map<std::string, std::vector<nlohmann::ordered_json>> inbox_;  // by owner social id
    std::vector<int> read_;
    std::vector<nlohmann::ordered_json> honors_;
    std::map<std::string, std::vector<nlohmann::ordered_json>> granted_;  // by social id
    std::vector<ExtraRoutes> extraRoutes_;
    LoopbackTeamService teams_;
    // Last: it stops (joining its thread) before the state above goes.
    engine::LoopbackHttpServer http_;
};

}  // namespace social_testing
