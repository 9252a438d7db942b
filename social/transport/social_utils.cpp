/*
 * Turns failed replies into error records and one-line texts, and makes request bodies fit for
 * logging. Both paths catch the parser's failure, so a malformed body still yields something to
 * show.
 */
#include "social/transport/social_utils.h"

#include <fmt/format.h>

#include "engine/json_record.h"

TournamentErrorResponse SocialUtils::GetTournamentErrorResponse(const engine::HttpResponse& request) {
    TournamentErrorResponse out;
    try {
        nlohmann::ordered_json j = engine::ParseOrderedJson(request.body);
        if (j.is_null()) {
            out.Message = "Error code is null";
            return out;
        }
        engine::json_detail::ReadValue(j, out);
    } catch (const std::exception& e) {
        // When the parser throws on an empty body, the result matches that of a JSON null and not
        // the parse-error case below.
        if (request.body.empty()) {
            out.Message = "Error code is null";
            return out;
        }
        out.ErrorCode = -1;
        out.Message = std::string("Error parsing response, error: ") + e.what();
    }
    return out;
}

std::string SocialUtils::DescribeErrorResponse(const engine::HttpResponse& request) {
    TournamentErrorResponse e = GetTournamentErrorResponse(request);
    return fmt::format("Error {}: {}", e.ErrorCode, e.Message);
}

std::string SocialUtils::MaskedBody(const std::string& body) {
    nlohmann::ordered_json j;
    try {
        j = engine::ParseOrderedJson(body);
    } catch (const engine::JsonError&) {
        j = nullptr;
    }
    // Text that failed to parse was set to null above, so it ends here together with arrays and
    // plain values.
    if (!j.is_object()) return "<" + std::to_string(body.size()) + " bytes>";
    for (const char* key : {"idfa", "idfv", "adid"}) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string() && !it->get<std::string>().empty()) *it = "***";
    }
    return engine::json_detail::Dump(j);
}
