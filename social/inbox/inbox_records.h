/*
 * Defines what the inbox sends and receives and how it maps to JSON. The macros tie the C++ names
 * to the server's keys, while InboxResponse has its own pair of functions because its list may be
 * missing.
 */
#pragma once
// The inbox's requests and replies.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "social/team/team_records.h"
#include "social/transport/social_base_data.h"

// The envelope alone (written as a SocialBaseData).
struct GetInboxRequest : SocialBaseData {};

struct MarkAsReadRequest : SocialBaseData {
    int32_t Id = 0;
};
SOCIAL_REQUEST_RECORD(MarkAsReadRequest, (Id, "id"))

struct InboxItem {
    int32_t Id = 0;
    std::string OwnerSocialId;
    std::string SenderSocialId;
    PlayerInfo SenderPlayerInfo;
    std::string Metadata;   // passed through unread
    std::string CreatedAt;  // passed through unread
};
JSON_RECORD_NAMED(InboxItem, (Id, "id"), (OwnerSocialId, "owner_social_id"), (SenderSocialId, "sender_social_id"),
                  (SenderPlayerInfo, "sender_player_info"), (Metadata, "metadata"), (CreatedAt, "created_at"))

struct InboxResponse {
    std::vector<InboxItem> Items;  // a null or absent "items" reads as none
};
template <engine::json_detail::JsonValue J>
void to_json(J& j, const InboxResponse& v) {
    // An empty inbox is still written with an "items" array, which from_json reads back as none.
    j = J::object();
    j["items"] = v.Items;
}
template <engine::json_detail::JsonValue J>
void from_json(const J& j, InboxResponse& v) {
    // The shape is checked before the lookup, so that a reply that is no object does not pass for
    // an empty inbox.
    engine::json_detail::RequireObject(j);
    auto it = j.find("items");
    // Items stays as the caller passed it, which is empty only for a fresh record.
    if (it == j.end() || it->is_null()) return;
    engine::json_detail::ReadField(j, "items", v.Items);
}

class InboxOperationException : public std::runtime_error {
public:
    explicit InboxOperationException(const std::string& message) : std::runtime_error(message) {}
    InboxOperationException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    // Null when the one-argument constructor was used; test it before std::rethrow_exception,
    // which must not be given a null pointer.
    std::exception_ptr inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};
