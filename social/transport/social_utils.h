#pragma once
// Helpers of the social transport.
#include <string>

#include "engine/http_client.h"
#include "social/transport/generic_response.h"

class SocialUtils {
public:
    // The error body of a failed request: code 0 and "Error code is null" without a body,
    // -1 and "Error parsing response, error: " + the parser's text when it is not one.
    static TournamentErrorResponse GetTournamentErrorResponse(const engine::HttpResponse& request);
    // "Error {code}: {message}" of that error body.
    static std::string DescribeErrorResponse(const engine::HttpResponse& request);
    // A request body fit for the log: the device and advertising ids masked; a body that is
    // not a JSON object is shown by its size only.
    static std::string MaskedBody(const std::string& body);
};
