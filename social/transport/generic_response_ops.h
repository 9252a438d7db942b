#pragma once
// The base of every social operations class: the request body, the reply handling and the
// environment whose endpoint table a request is sent to.
#include <functional>
#include <optional>
#include <string>

#include "engine/http_client.h"
#include "engine/json_record.h"
#include "social/endpoints/social_config.h"
#include "social/endpoints/social_const.h"
#include "social/transport/generic_response.h"
#include "social/transport/social_utils.h"

class GenericResponseOps {
public:
    // The environment of the configuration Social holds now.
    static DrovmarkEnvironment CurrentEnvironment();
    static bool IsProductionEnvironment();
    // Production's table in Production, else development's; read afresh for every request.
    static const SocialEndpointTable& Endpoints();

    // Compact JSON, members in declaration order under their wire names.
    template <class T>
    static std::string PrepareBodyJson(const T& data) {
        return engine::ToJsonText(data);
    }

    // No reply: onError("Response is null"); 201: onResponse with no record; 200: with the
    // record; anything else: onError(errorMessage). Absent callbacks are skipped.
    template <class T>
    static void HandleResponse(const GenericResponse<T>* response,
                               const std::function<void(const std::optional<T>&)>& onResponse,
                               const std::function<void(const std::string&)>& onError) {
        if (!response) {
            if (onError) onError("Response is null");
        } else if (response->responseCode == 201) {
            if (onResponse) onResponse(std::nullopt);
        } else if (response->responseCode == 200) {
            if (onResponse) onResponse(response->data);
        } else if (onError) {
            onError(response->errorMessage);
        }
    }

    // error(code, message) of the reply's error body.
    static void HandleErrorResponse(const engine::HttpResponse& request,
                                    const std::function<void(int64_t, const std::string&)>& error) {
        TournamentErrorResponse e = SocialUtils::GetTournamentErrorResponse(request);
        if (error) error(e.ErrorCode, e.Message);
    }
};
