#pragma once
// The remote value document the SDK core receives from its open request (or stored from the
// last one): a user tag and parallel lists of remote names and their texts.
//   {"tag": "group_b", "data": {"keys": ["sound_enable"], "values": ["true"]}}
#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"

struct RemoteParameters {
    std::vector<std::string> keys;
    // Parallel to keys. The backend writes null for a name it knows but has no value for;
    // such a name is present in the store and reads as the caller's default.
    std::vector<std::optional<std::string>> values;
};

struct ConfigResponse {
    std::string tag;
    RemoteParameters data;
};

template <engine::json_detail::JsonValue J>
void to_json(J& j, const RemoteParameters& v) {
    j = J::object();
    j["keys"] = v.keys;
    J values = J::array();
    for (auto& value : v.values) {
        if (value)
            values.push_back(*value);
        else
            values.push_back(nullptr);
    }
    j["values"] = std::move(values);
}

template <engine::json_detail::JsonValue J>
void from_json(const J& j, RemoteParameters& v) {
    engine::json_detail::RequireObject(j);
    engine::json_detail::ReadField(j, "keys", v.keys);
    auto it = j.find("values");
    if (it == j.end()) return;
    if (!it->is_array()) throw engine::JsonError(std::string("\"values\": expected an array, got ") + it->type_name());
    v.values.clear();
    for (auto& value : *it) {
        if (value.is_null())
            v.values.emplace_back(std::nullopt);
        else if (value.is_string())
            v.values.emplace_back(value.template get<std::string>());
        else
            throw engine::JsonError(std::string("\"values\": expected a string or null, got ") + value.type_name());
    }
}

JSON_RECORD(ConfigResponse, tag, data)
