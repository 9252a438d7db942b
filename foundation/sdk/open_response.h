/*
 * Turns the answer's JSON into plain structs and back. Structs made of plain values and vectors
 * leave the conversion to JSON_RECORD; those that hold optionals have a hand-written to_json and
 * from_json, which keep an empty optional out of the text. Both directions start at OpenResponse
 * and pass the sections through WriteOptional and ReadOptional, down to the units of a post-bid
 * chain. A member added to a hand-written struct needs a line in both functions, under the same
 * key.
 */
#pragma once
// What the publisher backend answers to the open request at start-up, besides the remote
// values (those are the ConfigResponse part of the same document, see drovmark_core.h).
// Any section may be absent; absent sections stay empty optionals.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"

// The terms-of-service state the loader's consent pop-up shows.
struct ComplianceTosResponse {
    bool required = false;
    std::string version;
    std::string url;
};
JSON_RECORD(ComplianceTosResponse, required, version, url)

struct AdConfigParameter {
    std::string key;
    std::string value;
};
JSON_RECORD(AdConfigParameter, key, value)

// One unit of a post-bid chain.
struct PostbidUnitConfig {
    bool enabled = false;
    double multiplier = 1.0;
    int32_t max_retry = 1;
    int32_t max_consecutive_fail_cycles = 0;
    int32_t order = 0;
};
JSON_RECORD(PostbidUnitConfig, enabled, multiplier, max_retry, max_consecutive_fail_cycles, order)

struct PostbidChainConfig {
    bool enabled = false;
    bool disable_unit_after_consecutive_fail_cycles = false;
    // Optional so that a unit that was not sent differs from one sent with enabled false; code
    // that uses a unit has to test the optional first.
    std::optional<PostbidUnitConfig> adunit_a;
    std::optional<PostbidUnitConfig> adunit_b;
    std::optional<PostbidUnitConfig> adunit_c;
};

struct AdConfig {
    bool bidfloor_enabled = false;
    bool bidfloor_int_enabled = false;
    bool bidfloor_rw_enabled = false;
    bool bidfloor_test_flow_enabled = false;
    bool ad_callback_logs = false;
    std::optional<PostbidChainConfig> postbid_interstitial;
    std::optional<PostbidChainConfig> postbid_rewarded;
    std::vector<AdConfigParameter> parameters;
};

struct InternalConfig {
    bool ads_disabled = false;
    bool dynamic_events_enabled = false;
};
JSON_RECORD(InternalConfig, ads_disabled, dynamic_events_enabled)

struct SegmentCategory {
    std::string name;
    int32_t category_id = 0;
    std::string condition;  // empty: always
};
JSON_RECORD(SegmentCategory, name, category_id, condition)

struct SegmentGroup {
    std::string name;
    int32_t segment_id = 0;
    std::vector<SegmentCategory> categories;
};
JSON_RECORD(SegmentGroup, name, segment_id, categories)

struct SegmentConfig {
    std::vector<SegmentGroup> segments;
};
JSON_RECORD(SegmentConfig, segments)

struct OpenResponse {
    bool gdpr_required = false;
    std::optional<ComplianceTosResponse> tos;
    std::optional<AdConfig> ad_config;
    std::optional<InternalConfig> internal_config;
    std::optional<SegmentConfig> segment_config;
};

namespace open_response_detail {

// Leaves the key out when v is empty instead of writing null, so an empty section is still empty
// when the text is read again. The caller must have made j an object first.
template <class J, class T>
void WriteOptional(J& j, const char* name, const std::optional<T>& v) {
    if (v) j[name] = *v;
}

// A null section reads as absent.
template <class J, class T>
void ReadOptional(const J& j, const char* name, std::optional<T>& out) {
    // On a missing or null key, out keeps what it held. Reading into a struct that was filled
    // before therefore leaves its old section in place; start from a fresh one to get only what j
    // holds.
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    // Read into a local that starts from T's defaults (multiplier 1.0 for a PostbidUnitConfig), so
    // a failure halfway leaves out as it was.
    T value{};
    try {
        engine::json_detail::ReadValue(*it, value);
    } catch (const std::exception& e) {
        // Puts the section's name before the reason: a failure with text X inside tos is thrown on
        // as "tos": X. Sections such as adunit_a and adunit_b share one type, so the inner text
        // alone need not tell them apart.
        throw engine::JsonError(std::string("\"") + name + "\": " + e.what());
    }
    out = std::move(value);
}

}  // namespace open_response_detail

// The two flags are written even when false, while a unit's key appears only if that unit is set.
// A default chain therefore gives just the two flags.
template <engine::json_detail::JsonValue J>
void to_json(J& j, const PostbidChainConfig& v) {
    j = J::object();
    j["enabled"] = v.enabled;
    j["disable_unit_after_consecutive_fail_cycles"] = v.disable_unit_after_consecutive_fail_cycles;
    open_response_detail::WriteOptional(j, "adunit_a", v.adunit_a);
    open_response_detail::WriteOptional(j, "adunit_b", v.adunit_b);
    open_response_detail::WriteOptional(j, "adunit_c", v.adunit_c);
}
template <engine::json_detail::JsonValue J>
void from_json(const J& j, PostbidChainConfig& v) {
    engine::json_detail::RequireObject(j);
    engine::json_detail::ReadField(j, "enabled", v.enabled);
    engine::json_detail::ReadField(j, "disable_unit_after_consecutive_fail_cycles",
                                   v.disable_unit_after_consecutive_fail_cycles);
    open_response_detail::ReadOptional(j, "adunit_a", v.adunit_a);
    open_response_detail::ReadOptional(j, "adunit_b", v.adunit_b);
    open_response_detail::ReadOptional(j, "adunit_c", v.adunit_c);
}

template <engine::json_detail::JsonValue J>
void to_json(J& j, const AdConfig& v) {
    j = J::object();
    j["bidfloor_enabled"] = v.bidfloor_enabled;
    j["bidfloor_int_enabled"] = v.bidfloor_int_enabled;
    j["bidfloor_rw_enabled"] = v.bidfloor_rw_enabled;
    j["bidfloor_test_flow_enabled"] = v.bidfloor_test_flow_enabled;
    j["ad_callback_logs"] = v.ad_callback_logs;
    open_response_detail::WriteOptional(j, "postbid_interstitial", v.postbid_interstitial);
    open_response_detail::WriteOptional(j, "postbid_rewarded", v.postbid_rewarded);
    // A plain vector, not an optional, so the key is written even for an empty list.
    j["parameters"] = v.parameters;
}
// Fields go straight into v in this order, so a throw midway leaves v partly filled. When AdConfig
// is read as a section, ReadOptional hides that by handing over only a complete value.
template <engine::json_detail::JsonValue J>
void from_json(const J& j, AdConfig& v) {
    engine::json_detail::RequireObject(j);
    engine::json_detail::ReadField(j, "bidfloor_enabled", v.bidfloor_enabled);
    engine::json_detail::ReadField(j, "bidfloor_int_enabled", v.bidfloor_int_enabled);
    engine::json_detail::ReadField(j, "bidfloor_rw_enabled", v.bidfloor_rw_enabled);
    engine::json_detail::ReadField(j, "bidfloor_test_flow_enabled", v.bidfloor_test_flow_enabled);
    engine::json_detail::ReadField(j, "ad_callback_logs", v.ad_callback_logs);
    open_response_detail::ReadOptional(j, "postbid_interstitial", v.postbid_interstitial);
    open_response_detail::ReadOptional(j, "postbid_rewarded", v.postbid_rewarded);
    engine::json_detail::ReadField(j, "parameters", v.parameters);
}

template <engine::json_detail::JsonValue J>
void to_json(J& j, const OpenResponse& v) {
    j = J::object();
    j["gdpr_required"] = v.gdpr_required;
    open_response_detail::WriteOptional(j, "tos", v.tos);
    open_response_detail::WriteOptional(j, "ad_config", v.ad_config);
    open_response_detail::WriteOptional(j, "internal_config", v.internal_config);
    open_response_detail::WriteOptional(j, "segment_config", v.segment_config);
}
// One bad section throws and stops the rest: a failure in ad_config leaves tos already read, and
// internal_config and segment_config untouched. Do not use v after an exception.
template <engine::json_detail::JsonValue J>
void from_json(const J& j, OpenResponse& v) {
    engine::json_detail::RequireObject(j);
    engine::json_detail::ReadField(j, "gdpr_required", v.gdpr_required);
    open_response_detail::ReadOptional(j, "tos", v.tos);
    open_response_detail::ReadOptional(j, "ad_config", v.ad_config);
    open_response_detail::ReadOptional(j, "internal_config", v.internal_config);
    open_response_detail::ReadOptional(j, "segment_config", v.segment_config);
}
