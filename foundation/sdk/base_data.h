#pragma once
// The publisher SDK's request records. Every request body starts with the BaseData envelope;
// JSON keys are the field names, in declaration order (the backend reads them that way).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_record.h"

struct MirrorData {
    std::string key;
    std::string value;
};
JSON_RECORD(MirrorData, key, value)

struct BaseData {
    std::string platform = "android";
    std::string idfa;
    std::string idfv;
    std::string bundle;
    std::string lang;
    std::string app_version;
    std::string build_number;
    std::string device_cpu_arch;
    std::string os_version;
    std::string sdk_version;
    std::string kelvash_version;
    std::string device_model;
    std::string user_tag;
    int64_t create_date = 0;
    int64_t session_id = 0;
    int64_t real_session_id = 0;
    float real_time_since_start_up = 0.f;
    int64_t first_install_time = 0;
    int64_t install_time = 0;
    std::string timezone_offset;
    std::string user_id;
    std::string drovmark_id;
    std::string consent_status;
    int32_t order = 0;
    std::vector<MirrorData> mirror_data;
    std::string adid;
    std::string network_name;
    std::string campaign_name;
    std::string adgroup_name;
    std::string creative_name;
    double ua_cost = 0;
    std::string locale;

    // Fills every field but platform from the SDK core, the device and the clock, taking the
    // core's next event number. Never throws: a failure is logged and what was filled stays.
    void FillBaseData(int64_t sessionID);
};

// The envelope's fields in order, for records that extend it:
//   JSON_RECORD(MyRequest, DROVMARK_BASE_DATA_FIELDS, my_field)
#define DROVMARK_BASE_DATA_FIELDS                                                                                \
    platform, idfa, idfv, bundle, lang, app_version, build_number, device_cpu_arch, os_version, sdk_version,     \
        kelvash_version, device_model, user_tag, create_date, session_id, real_session_id,                       \
        real_time_since_start_up, first_install_time, install_time, timezone_offset, user_id, drovmark_id,       \
        consent_status, order, mirror_data, adid, network_name, campaign_name, adgroup_name, creative_name,      \
        ua_cost, locale

JSON_RECORD(BaseData, DROVMARK_BASE_DATA_FIELDS)

// One analytics event. The bag's entries fill the numbered slots of their type in order.
struct EventData : BaseData {
    static constexpr int SlotCount = 8;

    std::string type;
    int32_t level = 0;
    std::string level_id;
    int64_t level_time = 0;
    float ltv = 0.f;
    std::array<std::string, SlotCount> key_string{}, value_string{};
    std::array<std::string, SlotCount> key_int{};
    std::array<int32_t, SlotCount> value_int{};
    std::array<std::string, SlotCount> key_double{};
    std::array<double, SlotCount> value_double{};
    std::string custom_data;
};

// Written as key_string1, value_string1 ... key_string8, value_string8, then the int and
// double slots the same way, then custom_data.
template <engine::json_detail::JsonValue J>
void to_json(J& j, const EventData& v) {
    to_json(j, static_cast<const BaseData&>(v));
    j["type"] = v.type;
    j["level"] = v.level;
    j["level_id"] = v.level_id;
    j["level_time"] = v.level_time;
    j["ltv"] = v.ltv;
    auto slots = [&](const char* kind, const auto& keys, const auto& values) {
        for (int i = 0; i < EventData::SlotCount; ++i) {
            std::string n = std::to_string(i + 1);
            j[std::string("key_") + kind + n] = keys[i];
            j[std::string("value_") + kind + n] = values[i];
        }
    };
    slots("string", v.key_string, v.value_string);
    slots("int", v.key_int, v.value_int);
    slots("double", v.key_double, v.value_double);
    j["custom_data"] = v.custom_data;
}

template <engine::json_detail::JsonValue J>
void from_json(const J& j, EventData& v) {
    from_json(j, static_cast<BaseData&>(v));
    engine::json_detail::ReadField(j, "type", v.type);
    engine::json_detail::ReadField(j, "level", v.level);
    engine::json_detail::ReadField(j, "level_id", v.level_id);
    engine::json_detail::ReadField(j, "level_time", v.level_time);
    engine::json_detail::ReadField(j, "ltv", v.ltv);
    auto slots = [&](const char* kind, auto& keys, auto& values) {
        for (int i = 0; i < EventData::SlotCount; ++i) {
            std::string n = std::to_string(i + 1);
            engine::json_detail::ReadField(j, (std::string("key_") + kind + n).c_str(), keys[i]);
            engine::json_detail::ReadField(j, (std::string("value_") + kind + n).c_str(), values[i]);
        }
    };
    slots("string", v.key_string, v.value_string);
    slots("int", v.key_int, v.value_int);
    slots("double", v.key_double, v.value_double);
    engine::json_detail::ReadField(j, "custom_data", v.custom_data);
}

// One currency change.
struct TransactionData : BaseData {
    std::string type;
    int64_t amount = 0;
    int64_t final_amount = 0;
    std::string source;
    int32_t level = 0;
};
JSON_RECORD(TransactionData, DROVMARK_BASE_DATA_FIELDS, type, amount, final_amount, source, level)

// One app session; its start_time is the session id of the requests made during it.
struct SessionData : BaseData {
    int64_t start_time = 0;
    int64_t end_time = 0;
};
JSON_RECORD(SessionData, DROVMARK_BASE_DATA_FIELDS, start_time, end_time)

// Records of the SDK's own offer and social-button screens; the game does not read them.
struct ContainerData {
    float width = 0.f;
    float height = 0.f;
};
JSON_RECORD(ContainerData, width, height)

struct ComponentData {
    std::string type;
    std::string url;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    std::string characters;
    std::string action;
    float font_size = 0.f;
    std::string animation_url;
    std::string font_post_script_name;
    std::string stroke;
    float stroke_weight = 0.f;
    std::string fill;
    float rotation = 0.f;
    std::string name;
    std::string text_align_horizontal;
    std::string text_align_vertical;
    float real_w = 0.f;
    float real_h = 0.f;
};
JSON_RECORD(ComponentData, type, url, x, y, width, height, characters, action, font_size, animation_url,
            font_post_script_name, stroke, stroke_weight, fill, rotation, name, text_align_horizontal,
            text_align_vertical, real_w, real_h)

struct OfferUIData {
    ContainerData container;
    std::vector<ComponentData> components;
};
JSON_RECORD(OfferUIData, container, components)

struct SocialButtonData {
    std::string name;
    std::string url;
    bool active = false;
    int32_t reward = 0;
};
JSON_RECORD(SocialButtonData, name, url, active, reward)

struct SocialButtonList {
    std::vector<SocialButtonData> buttons;
};
JSON_RECORD(SocialButtonList, buttons)
