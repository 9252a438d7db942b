#include "foundation/sdk/params.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

template <class V>
bool Store(ParamMap<V>& map, const std::string& key, V value, const char* typeName) {
    if (!map.Contains(key) && map.size() >= static_cast<size_t>(Params::MaxParameterCount)) {
        engine::Log::Error("You cannot set more than " + std::to_string(Params::MaxParameterCount) + " " + typeName +
                           " values for event parameters.");
        return false;
    }
    map.Put(key, std::move(value));
    return true;
}

template <class V>
nlohmann::ordered_json ToJson(const ParamMap<V>& map) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [k, v] : map) j[k] = v;
    return j;
}

}  // namespace

Params& Params::Set(const std::string& key, const std::string& value) {
    Store(stringVals, key, value, "string");
    return *this;
}

Params& Params::Set(const std::string& key, int value) {
    Store(intVals, key, value, "int");
    return *this;
}

Params& Params::Set(const std::string& key, double value) {
    Store(doubleVals, key, value, "double");
    return *this;
}

std::string Params::ToString() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["stringVals"] = ToJson(stringVals);
    j["intVals"] = ToJson(intVals);
    j["doubleVals"] = ToJson(doubleVals);
    j["customData"] = customData;
    // Parameter texts come from the game; never let a stray byte make logging throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
