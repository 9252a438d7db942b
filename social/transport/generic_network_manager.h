#pragma once
// One signed social request. PostWithResponseSocial returns a routine that the caller starts
// on the SDK core object (StartOnCore): it sends the request through the social client,
// checks once a frame whether it has finished, and reports exactly one outcome:
//   connection or data-processing error (time-out included)   onError(the client's text)
//   status 400 or above                                        onFailedResponse(the reply);
//                                      without one, onError("Error {code}: {message}")
//   a body that is not JSON for T                              onError(the parser's text)
//   any other reply                                            onResponse(GenericResponse<T>)
// A callback that throws is logged; it never leads to a second outcome. A time-out of 0
// ("none") is bounded by SocialSettings::timeoutBoundSeconds, so no request waits forever.
// Four WEB_REQUEST log lines tell the URL, the body (device and advertising ids masked), the
// status and the reply; headers (the signature, the game id) are never logged.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/http_client.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "social/transport/generic_response.h"
#include "social/transport/social_utils.h"

namespace social_transport {

using OnError = std::function<void(const std::string&)>;
using OnFailedResponse = std::function<void(const engine::HttpResponse&)>;

engine::HttpRequest CreateRequest(const std::string& url, const std::string& body, bool isPut,
                                  const std::string& gameId, const std::string& gameSecret, int timeoutSeconds);
void LogRequest(const std::string& url, const std::string& body, const engine::HttpResponse& response);
// Sends on the current world's social client and hands the finished reply to onFinished.
engine::Routine Send(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> onFinished);
// Runs a caller's callback; what it throws is logged, never passed on.
void RunCallback(const std::function<void()>& fn);
// Starts the routine on the SDK core object; without a core, onError hears why at once.
void StartOnCore(engine::Routine routine, const OnError& onError);
// Copies of the SDK core's game id and secret (empty without a core).
std::string CoreGameId();
std::string CoreGameSecret();

template <class T>
std::optional<T> ParseBody(const std::string& body) {
    if constexpr (std::is_same_v<T, UnreadBody>) {
        return std::nullopt;
    } else {
        if (body.empty()) return std::nullopt;
        nlohmann::ordered_json j = engine::ParseOrderedJson(body);
        if (j.is_null()) return std::nullopt;
        T out{};
        engine::json_detail::ReadValue(j, out);
        return out;
    }
}

}  // namespace social_transport

template <class T>
class GenericNetworkManager {
public:
    using OnResponse = std::function<void(const GenericResponse<T>&)>;

    GenericNetworkManager()
        : _gameID(social_transport::CoreGameId()), _gameSecret(social_transport::CoreGameSecret()) {}

    engine::Routine PostWithResponseSocial(const std::string& url, const std::string& bodyJsonString,
                                           OnResponse onResponse, social_transport::OnError onError, int timeout,
                                           bool isPut = false,
                                           social_transport::OnFailedResponse onFailedResponse = {}) const {
        return social_transport::Send(
            CreateRequest(url, bodyJsonString, isPut, timeout),
            [url, bodyJsonString, onResponse, onError, onFailedResponse](const engine::HttpResponse& r) {
                LogRequest(url, r, bodyJsonString);
                ProcessResponseSocial(r, onResponse, onError, bodyJsonString, onFailedResponse);
            });
    }

    engine::HttpRequest CreateRequest(const std::string& url, const std::string& bodyJsonString, bool isPut,
                                      int timeout = 0) const {
        return social_transport::CreateRequest(url, bodyJsonString, isPut, _gameID, _gameSecret, timeout);
    }

    static void LogRequest(const std::string& url, const engine::HttpResponse& request,
                           const std::string& bodyJsonString) {
        social_transport::LogRequest(url, bodyJsonString, request);
    }

    static void ProcessResponseSocial(const engine::HttpResponse& request, const OnResponse& onResponse,
                                      const social_transport::OnError& onError, const std::string& /*body*/,
                                      const social_transport::OnFailedResponse& onFailedResponse) {
        using social_transport::RunCallback;
        auto error = [&](const std::string& text) {
            if (onError) RunCallback([&] { onError(text); });
        };
        if (!request.error.empty()) return error(request.error);
        if (request.status >= 400) {
            if (onFailedResponse) return RunCallback([&] { onFailedResponse(request); });
            return error(SocialUtils::DescribeErrorResponse(request));
        }
        GenericResponse<T> reply;
        try {
            reply = GenericResponse<T>(request.status, "", false, false, social_transport::ParseBody<T>(request.body));
        } catch (const std::exception& e) {
            return error(e.what());
        }
        if (onResponse) RunCallback([&] { onResponse(reply); });
    }

private:
    std::string _gameID;
    std::string _gameSecret;
};
