/*
 * Plays the social service for tests: it checks and records requests and answers them from memory
 * or with a scripted reply. Handle receives each request and holds the mutex to the end, so the
 * helpers it calls here take no lock themselves. A signed request passes the checks first, then
 * scripted replies, then Route, which tries its own endpoints, the attached routes and last the
 * teams. Tests prepare players, inbox items and honors through the public methods and read the
 * recorded requests back under the same mutex.
 */
#include "social/testing/loopback_social_server.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace social_testing {

namespace {

// Header names compare without regard to ASCII case.
bool SameName(const std::string& a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    // The casts matter: std::tolower is undefined for negative values other than EOF, and a plain
    // char may be negative.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// http_ is built from options_.tls, so options_ must be declared before it in the class: members
// are initialised in declaration order, whatever this list says.
LoopbackSocialServer::LoopbackSocialServer(Options options) : options_(std::move(options)), http_(options_.tls) {
    http_.SetHandler([this](const engine::LoopbackHttpServer::Request& r) { return Handle(r); });
}

// Without the final slash, a path that starts with one can be appended.
std::string LoopbackSocialServer::url() const {
    std::string u = http_.url("/");
    u.pop_back();
    return u;
}

// The reply stays in force for later requests to the endpoint until another replaces it or
// ClearScript removes it. It does not spare a request its checks: a badly signed POST still gets
// 401.
void LoopbackSocialServer::Answer(const std::string& endpoint, int status, std::string body) {
    Script(endpoint, Response{status, {{"Content-Type", "application/json"}}, std::move(body), Mode::Answer});
}

void LoopbackSocialServer::AnswerMalformed(const std::string& endpoint, int status) {
    // The text breaks off inside an array, so the status arrives intact but the body cannot be
    // parsed.
    Answer(endpoint, status, "{\"items\": [1,");
}

void LoopbackSocialServer::AnswerNothing(const std::string& endpoint) {
    Script(endpoint, Response{200, {}, "", Mode::Silent});
}

void LoopbackSocialServer::AnswerReset(const std::string& endpoint) {
    Script(endpoint, Response{200, {}, "", Mode::Reset});
}

// Routes are tried in the order added, and the first to return a response wins. They run while mu_
// is held, so a route must not call back into the methods here that lock it.
void LoopbackSocialServer::AddRoutes(ExtraRoutes routes) {
    std::lock_guard lk(mu_);
    extraRoutes_.push_back(std::move(routes));
}

void LoopbackSocialServer::ClearScript(const std::string& endpoint) {
    std::lock_guard lk(mu_);
    scripted_.erase(endpoint);
}

void LoopbackSocialServer::AddPlayer(const std::string& userId, nlohmann::ordered_json player) {
    std::lock_guard lk(mu_);
    players_[userId] = std::move(player);
}

std::optional<nlohmann::ordered_json> LoopbackSocialServer::PlayerOf(const std::string& userId) const {
    std::lock_guard lk(mu_);
    auto it = players_.find(userId);
    if (it == players_.end()) return std::nullopt;
    return it->second;
}

void LoopbackSocialServer::AddInboxItem(const std::string& ownerSocialId, nlohmann::ordered_json item) {
    std::lock_guard lk(mu_);
    item["owner_social_id"] = ownerSocialId;
    inbox_[ownerSocialId].push_back(std::move(item));
}

// Ids come in the order they were marked; marking one twice lists it twice.
std::vector<int> LoopbackSocialServer::ReadInboxIds() const {
    std::lock_guard lk(mu_);
    return read_;
}

void LoopbackSocialServer::AddHonor(nlohmann::ordered_json honor) {
    std::lock_guard lk(mu_);
    honors_.push_back(std::move(honor));
}

std::vector<LoopbackSocialServer::Seen> LoopbackSocialServer::requests() const {
    std::lock_guard lk(mu_);
    return seen_;
}

size_t LoopbackSocialServer::requestCount(const std::string& endpoint) const {
    std::lock_guard lk(mu_);
    size_t n = 0;
    // Recorded paths include the kApi prefix, so it is added here and callers pass just
    // "/team/search". Refused requests count too, as Handle records them before it refuses.
    for (auto& s : seen_) n += s.path == std::string(kApi) + endpoint;
    return n;
}

int LoopbackSocialServer::failedChecks() const {
    std::lock_guard lk(mu_);
    return failedChecks_;
}

// HMAC-SHA256 over the body, as lower-case hex. The 32 bytes give 64 characters, and the zero
// padding in the format matters: byte 10 must come out as 0a.
std::string LoopbackSocialServer::Sign(const std::string& body, const std::string& secret) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &size);
    std::string hex;
    char buf[3];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        hex += buf;
    }
    return hex;
}

LoopbackSocialServer::Response LoopbackSocialServer::Json(int status, const nlohmann::ordered_json& body) {
    return Response{status, {{"Content-Type", "application/json"}}, body.dump(), Mode::Answer};
}

LoopbackSocialServer::Response LoopbackSocialServer::Error(int status, int code, const std::string& message) {
    return Json(status, {{"error_code", code}, {"msg", message}});
}

nlohmann::ordered_json LoopbackSocialServer::BoardRow(const nlohmann::ordered_json& player, int score) {
    return {{"player_name", player.value("player_name", "")}, {"country", player.value("country", "")},
            {"social_id", player.value("social_id", "")},     {"profile_picture", player.value("profile_picture", "")},
            {"status", player.value("status", 0)},           {"badge", player.value("badge", 0)},
            {"score", score},                                 {"server_id", player.value("server_id", 0)}};
}

void LoopbackSocialServer::Script(const std::string& endpoint, Response r) {
    std::lock_guard lk(mu_);
    scripted_[endpoint] = std::move(r);
}

std::string LoopbackSocialServer::Check(const engine::LoopbackHttpServer::Request& r) const {
    if (r.method != "POST") return "method " + r.method;
    static const char* kOrder[] = {"Content-Type", "Content-Encoding", "Authorization", "GameID"};
    std::vector<std::pair<std::string, std::string>> four;
    for (auto& [name, value] : r.headers) {
        for (const char* want : kOrder)
            if (SameName(name, want)) four.emplace_back(want, value);
    }
    // Other headers are ignored. Four entries alone do not prove that each came once: Content-Type
    // twice and no GameID also makes four, but then the second entry is not Content-Encoding and
    // the order test refuses it.
    if (four.size() != 4) return "expected the four headers once each";
    for (size_t i = 0; i < 4; ++i)
        if (four[i].first != kOrder[i]) return "headers out of order";
    if (four[0].second != "application/json") return "content type";
    if (four[1].second != "gzip") return "content encoding";
    if (four[2].second != Sign(r.body, options_.gameSecret)) return "bad signature";
    if (four[3].second != options_.gameId) return "unknown game";
    return {};
}

LoopbackSocialServer::Response LoopbackSocialServer::Handle(const engine::LoopbackHttpServer::Request& r) {
    std::lock_guard lk(mu_);
    Seen seen{r.method, r.target, r.headers, r.body, false};
    std::string target = r.target;
    if (target == "/" && r.method == "GET") {  // the health check: no body, no headers
        seen.passedChecks = true;
        seen_.push_back(std::move(seen));
        if (auto it = scripted_.find("/"); it != scripted_.end()) return it->second;
        return Json(200, {{"status", "ok"}});
    }
    std::string problem = Check(r);
    seen.passedChecks = problem.empty();
    // Recorded before a refusal, so tests can also look at requests that failed their checks.
    seen_.push_back(seen);
    if (!problem.empty()) {
        ++failedChecks_;
        return Error(401, 401, problem);
    }
    std::string api = kApi;
    if (target.rfind(api, 0) != 0) return Error(404, 404, "no such endpoint");
    std::string endpoint = target.substr(api.size());
    std::string scriptKey = ScriptKey(endpoint);
    // Scripts come before parsing, so a scripted endpoint answers even when the body is not JSON.
    if (auto it = scripted_.find(scriptKey); it != scripted_.end()) return it->second;
    // With exceptions off, bad JSON yields a discarded value. That is no object, so it ends in the
    // 400 below, as an array would.
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(r.body, nullptr, false);
    if (!body.is_object()) return Error(400, 400, "body is not a JSON object");
    return Route(endpoint, body);
}

// One script serves the detail path of every player: "/player/social-3/detail" gets the key with
// {socialId}. The size test keeps out "/player/detail", where head and tail would share the middle
// slash.
std::string LoopbackSocialServer::ScriptKey(const std::string& endpoint) {
    const std::string head = "/player/", tail = "/detail";
    if (endpoint.rfind(head, 0) == 0 && endpoint.size() > head.size() + tail.size() &&
        endpoint.compare(endpoint.size() - tail.size(), tail.size(), tail) == 0)
        return head + "{socialId}" + tail;
    return endpoint;
}

std::string LoopbackSocialServer::Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Both digits must be there and be hex, or std::stoi could throw or misread. "%20" becomes
        // a space, while "%zz" or a "%2" at the end is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

nlohmann::ordered_json& LoopbackSocialServer::PlayerFor(const nlohmann::ordered_json& envelope) {
    std::string userId = envelope.value("user_id", "");
    auto it = players_.find(userId);
    if (it == players_.end()) {
        // Counted before the insert: with one player stored, the next unknown user becomes "Player
        // 2" with the id social-2.
        int n = static_cast<int>(players_.size()) + 1;
        it = players_
                 .emplace(userId, nlohmann::ordered_json{{"player_name", "Player " + std::to_string(n)},
                                                         {"country", "NL"},
                                                         {"social_id", "social-" + std::to_string(n)},
                                                         {"profile_picture", ""},
                                                         {"content", ""},
                                                         {"status", 0},
                                                         {"badge", 0},
                                                         {"server_id", 1},
                                                         {"team", nullptr}})
                 .first;
    }
    return it->second;
}

LoopbackSocialServer::Response LoopbackSocialServer::Route(const std::string& endpoint,
                                                         const nlohmann::ordered_json& body) {
    if (endpoint == "/player") {
        auto& p = PlayerFor(body);
        if (auto team = teams_.TeamFieldOf(p.value("social_id", ""))) p["team"] = *team;
        return Json(200, p);
    }
    if (endpoint == "/player/save") {
        auto& p = PlayerFor(body);
        // Only these five can be changed by a save; an absent key leaves the stored value.
        for (const char* key : {"player_name", "profile_picture", "content", "status", "badge"})
            if (body.contains(key)) p[key] = body[key];
        return Json(200, p);
    }
    if (ScriptKey(endpoint) == "/player/{socialId}/detail") {
        // 8 and 7 are the lengths of "/player/" and "/detail". Of "/player/s%2D1/detail", 20
        // characters long, 5 remain, and they decode to s-1.
        std::string id = Decode(endpoint.substr(8, endpoint.size() - 8 - 7));
        for (auto& [user, p] : players_)
            if (p.value("social_id", "") == id) return Json(200, p);
        return Error(404, 404, "player not found");
    }
    if (endpoint == "/inbox/get") {
        std::string owner = PlayerFor(body).value("social_id", "");
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        // read_ keeps ids without an owner, so item ids must be unique across all inboxes.
        for (auto& item : inbox_[owner])
            if (std::find(read_.begin(), read_.end(), item.value("id", 0)) == read_.end()) items.push_back(item);
        return Json(200, {{"items", items}});
    }
    if (endpoint == "/inbox/mark_as_read") {
        std::string owner = PlayerFor(body).value("social_id", "");
        int id = body.value("id", 0);
        for (auto& item : inbox_[owner]) {
            if (item.value("id", 0) != id) continue;
            read_.push_back(id);
            return Json(200, nlohmann::ordered_json::object());
        }
        return Error(404, 404, "inbox item not found");
    }
    if (endpoint == "/honorwall") {
        std::string owner = PlayerFor(body).value("social_id", "");
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (auto& h : granted_[owner]) list.push_back(h);
        return Json(200, list);
    }
    if (endpoint == "/honorwall/grant") {
        auto& p = PlayerFor(body);
        int id = body.value("id", 0);
        // The stored honor serves as a template: a copy is stamped with the player and a fixed
        // time, so the original can be granted again unchanged.
        for (auto& h : honors_) {
            if (h.value("id", 0) != id) continue;
            nlohmann::ordered_json granted = h;
            granted["social_id"] = p.value("social_id", "");
            granted["player_name"] = p.value("player_name", "");
            granted["unlocked_at"] = 1700000000;
            granted_[p.value("social_id", "")].push_back(granted);
            return Json(200, nlohmann::ordered_json::object());
        }
        return Error(404, 404, "honor not found");
    }
    // These come after the endpoints above and before the teams, so an attached route can take
    // over a team path but not "/player".
    for (auto& routes : extraRoutes_)
        if (auto answer = routes(endpoint, body, PlayerFor(body))) return *answer;
    if (auto team = teams_.Route(endpoint, body, PlayerFor(body))) return Json(team->status, team->body);
    return Error(404, 404, "no such endpoint");
}

}  // namespace social_testing
