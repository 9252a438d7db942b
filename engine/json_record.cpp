#include "engine/json_record.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Thrown from the parser's callback, which sees each value's depth before it nests further.
struct TooDeep {};

template <class J>
J ParseLimited(std::string_view text) {
    try {
        // An array or object starting at depth d (the outermost at 0) is the (d + 1)th level.
        return J::parse(text, [](int depth, nlohmann::json::parse_event_t event, const J&) {
            using E = nlohmann::json::parse_event_t;
            if ((event == E::array_start || event == E::object_start) && depth >= kMaxJsonDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        throw JsonError("the text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(e.what(), e.byte);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
}

}  // namespace

nlohmann::json ParseJson(std::string_view text) { return ParseLimited<nlohmann::json>(text); }

nlohmann::ordered_json ParseOrderedJson(std::string_view text) { return ParseLimited<nlohmann::ordered_json>(text); }

nlohmann::json ParseJsonOrDiscarded(std::string_view text) {
    try {
        return ParseJson(text);
    } catch (const JsonError&) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace engine

namespace engine::json_detail {

double ShortFloat(float f) {
    if (!std::isfinite(f)) return f;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    // Decimal to double to float can round twice; fall back to the exact widening then.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::json_detail
