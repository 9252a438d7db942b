#include "engine/json_record.h"

#include <charconv>
#include <cmath>

namespace engine::json_detail {

nlohmann::ordered_json Parse(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
}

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
