#pragma once
// The envelope of every social request: the SDK's BaseData, filled at construction for the
// SDK's current session, plus the request id. Records that add fields declare them with
//   struct MarkAsReadRequest : SocialBaseData { int32_t Id = 0; };
//   SOCIAL_REQUEST_RECORD(MarkAsReadRequest, (Id, "id"))
// which writes the envelope's members first, then these under their wire names.
#include <cstdint>

#include "engine/json_record.h"
#include "foundation/sdk/base_data.h"

struct SocialBaseData : BaseData {
    int64_t requestId = 0;  // "request_id": Unix time in ms at construction

    SocialBaseData();
};

template <engine::json_detail::JsonValue J>
void to_json(J& j, const SocialBaseData& v) {
    to_json(j, static_cast<const BaseData&>(v));
    engine::json_detail::WriteField(j, "request_id", v.requestId);
}

template <engine::json_detail::JsonValue J>
void from_json(const J& j, SocialBaseData& v) {
    from_json(j, static_cast<BaseData&>(v));
    engine::json_detail::ReadField(j, "request_id", v.requestId);
}

#define SOCIAL_REQUEST_RECORD(Type, ...)                                     \
    template <::engine::json_detail::JsonValue J>                            \
    void to_json(J& j, const Type& v) {                                      \
        to_json(j, static_cast<const SocialBaseData&>(v));                   \
        ENGINE_JR_FOR_EACH(ENGINE_JR_WRITE_NAMED, __VA_ARGS__)               \
    }                                                                        \
    template <::engine::json_detail::JsonValue J>                            \
    void from_json(const J& j, Type& v) {                                    \
        from_json(j, static_cast<SocialBaseData&>(v));                       \
        ENGINE_JR_FOR_EACH(ENGINE_JR_READ_NAMED, __VA_ARGS__)                \
    }
