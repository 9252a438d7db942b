/*
 * Builds a signed JSON request, sends it inside a routine that waits for the reply, and starts
 * such routines on the SDK core. GenericNetworkManager supplies the typed side: it copies the
 * core's id and secret once at construction, signs through CreateRequest, and gives Send a
 * callback that logs the reply and then dispatches it. Caller callbacks go through RunCallback, so
 * an exception from one of them does not reach the routine.
 */
#include "social/transport/generic_network_manager.h"

#include <memory>

#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/utils.h"
#include "social/endpoints/social_settings.h"
#include "social/transport/social_http.h"

namespace social_transport {

namespace {
constexpr const char* kFilter = "WEB_REQUEST";
}

engine::HttpRequest CreateRequest(const std::string& url, const std::string& body, bool isPut,
                                  const std::string& gameId, const std::string& gameSecret, int timeoutSeconds) {
    engine::HttpRequest r;
    r.method = isPut ? "PUT" : "POST";
    r.url = url;
    r.body = body;
    // The service expects exactly these, in this order; the body itself is not compressed.
    r.headers = {{"Content-Type", "application/json"},
                 {"Content-Encoding", "gzip"},
                 {"Authorization", Utils::SignString(body, gameSecret)},
                 {"GameID", gameId}};
    // Zero and negative values take the configured bound: with a bound of 1, a time-out of 0
    // becomes 1 s, while 5 stays 5 s.
    int seconds = timeoutSeconds > 0 ? timeoutSeconds : SocialSettings::Current().timeoutBoundSeconds;
    r.timeout = std::chrono::seconds(seconds);
    return r;
}

void LogRequest(const std::string& url, const std::string& body, const engine::HttpResponse& response) {
    DrovmarkLog::Log(kFilter, "URL: " + url);
    DrovmarkLog::Log(kFilter, "BODY:" + SocialUtils::MaskedBody(body));
    DrovmarkLog::Log(kFilter, "RES CODE:" + std::to_string(response.status));
    // When the client reports an error, the status line is the last one.
    if (response.error.empty()) DrovmarkLog::Log(kFilter, "RES BODY:" + response.body);
}

engine::Routine Send(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> onFinished) {
    struct Pending {
        bool done = false;
        engine::HttpResponse response;
    };
    // Shared with the client's callback, so a late reply still has a place to land if the routine
    // is destroyed first.
    auto pending = std::make_shared<Pending>();
    SocialHttp::Current().client().Send(std::move(request), [pending](engine::HttpResponse r) {
        pending->response = std::move(r);
        // Set after the reply is stored, since a true flag lets the routine go on and read it.
        pending->done = true;
    });
    engine::WaitUntil finished{[pending] { return pending->done; }};
    co_await finished;
    onFinished(pending->response);
}

void RunCallback(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kFilter, std::string("A request callback threw: ") + e.what());
    } catch (...) {
        DrovmarkLog::LogError(kFilter, "A request callback threw");
    }
}

void StartOnCore(engine::Routine routine, const OnError& onError) {
    if (DrovmarkCore* core = DrovmarkCore::Instance()) {
        core->StartRoutine(std::move(routine));
        return;
    }
    DrovmarkLog::LogError(kFilter, "No SDK core runs the request");
    // Runs before StartOnCore returns, so the caller must be ready for onError at once.
    if (onError) RunCallback([&] { onError("The SDK core is not running"); });
}

std::string CoreGameId() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    return core ? core->gameID : std::string();
}

std::string CoreGameSecret() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    return core ? core->gameSecret : std::string();
}

}  // namespace social_transport
