/*
 * Translates between chat records and their JSON text. Incoming text passes through
 * ParseIncomingMessage, which reads the envelope and takes the payload over as an object; the
 * from_json overloads turn such objects into typed records, calling one another for nested ones.
 * Outgoing payloads are built by ToJson and wrapped by WriteOutgoingMessage. Input of the wrong
 * shape throws nlohmann's exceptions, while absent or null members are tolerated. The remaining
 * functions make the socket address, its form for logs, message ids and lower-case text.
 */
#include "chat/wire/chat_wire.h"

#include <openssl/rand.h>

#include <random>

#include "engine/json_record.h"

namespace {

using json = nlohmann::json;

// Appends to out. Everything but the unreserved characters is escaped byte by byte, so "a&b"
// becomes "a%26b" and can't start a new query parameter.
void PercentEncode(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : value) {
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
}

// Absent and null members keep the field's default.
const json* Member(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

void Read(const json& j, const char* key, std::string& out) {
    if (auto* m = Member(j, key)) out = m->get<std::string>();
}
void Read(const json& j, const char* key, bool& out) {
    if (auto* m = Member(j, key)) out = m->get<bool>();
}
// bool is kept out because it has its own overload. The integer check matters since get would
// silently cut 1.5 to 1.
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
void Read(const json& j, const char* key, T& out) {
    if (auto* m = Member(j, key)) {
        if (!m->is_number_integer()) throw json::type_error::create(302, std::string(key) + " is not an integer", m);
        out = engine::json_detail::ReadInteger<T>(*m);
    }
}
// An absent or null member leaves the optional as it was. Integers and strings go through the
// overloads above to keep their checks; other types use get, which finds their from_json. The
// value is completed first, so a throw leaves out untouched.
template <class T>
void Read(const json& j, const char* key, std::optional<T>& out) {
    if (auto* m = Member(j, key)) {
        T value{};
        if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string>) {
            Read(j, key, value);
        } else {
            value = m->get<T>();
        }
        out = std::move(value);
    }
}

// Without this check an array or a string would pass as an empty record, because find on a
// non-object reports nothing found and every field would keep its default.
void RequireObject(const json& j) {
    if (!j.is_object()) throw json::type_error::create(302, "a chat record must be an object, not " + std::string(j.type_name()), &j);
}

}  // namespace

std::string ChatSocketUrl(std::string_view chatBase, std::string_view socialId, std::string_view token) {
    std::string url(chatBase);
    url += "/ws/dq?social_id=";
    PercentEncode(url, socialId);
    url += "&token=";
    PercentEncode(url, token);
    return url;
}

std::string ChatUrlForLog(std::string_view url) {
    std::string out(url);
    size_t query = out.find('?');
    if (query == std::string::npos) return out;
    size_t at = query;
    while (at != std::string::npos && at < out.size()) {
        size_t name = at + 1;
        // When the text ends in "?" or "&", name equals the size; compare accepts that position
        // and simply doesn't match.
        if (out.compare(name, 6, "token=") == 0) {
            size_t valueStart = name + 6;
            size_t valueEnd = out.find('&', valueStart);
            out.erase(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
            // The erase moved the next "&" back to valueStart, so the search resumes there.
            at = out.find('&', valueStart);
        } else {
            at = out.find('&', name);
        }
    }
    return out;
}

std::string NewChatMessageId() {
    unsigned char b[16];
    // RAND_bytes returns 1 on success only; otherwise the buffer is filled from random_device, one
    // call per byte.
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<unsigned char>(rd());
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 0xf];
    }
    return out;
}

// Changes ASCII letters only, whatever the locale; UTF-8 bytes and the length stay as they are.
std::string ChatLower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void from_json(const json& j, HelpRequestData& v) {
    RequireObject(j);
    Read(j, "requested", v.requested);
    Read(j, "received", v.received);
    Read(j, "senders", v.senders);
}

void from_json(const json& j, RewardData& v) {
    RequireObject(j);
    Read(j, "reward_id", v.rewardId);
    Read(j, "max_receiver", v.maxReceiver);
    Read(j, "receivers", v.receivers);
}

void from_json(const json& j, JoinRequestData& v) {
    RequireObject(j);
    Read(j, "social_id", v.socialId);
    Read(j, "player_name", v.playerName);
    Read(j, "profile_picture", v.profilePicture);
}

void from_json(const json& j, MemberActionData& v) {
    RequireObject(j);
    Read(j, "social_id", v.socialId);
    Read(j, "player_name", v.playerName);
    Read(j, "profile_picture", v.profilePicture);
    Read(j, "target_social_id", v.targetSocialId);
    Read(j, "target_player_name", v.targetPlayerName);
    Read(j, "target_profile_picture", v.targetProfilePicture);
}

// Reads whichever kinds are present and doesn't check that there is exactly one, or that it agrees
// with the record's payload_type.
void from_json(const json& j, MessagePayload& v) {
    RequireObject(j);
    Read(j, "text_message", v.textMessage);
    Read(j, "help_request", v.helpRequest);
    Read(j, "reward", v.reward);
    Read(j, "join_request", v.joinRequest);
    Read(j, "join_accept", v.joinAccept);
    Read(j, "join_reject", v.joinReject);
    Read(j, "kick", v.kick);
}

// Fields are filled in place, so a member of the wrong type throws with the earlier ones already
// set.
void from_json(const json& j, MessageContentPayload& v) {
    RequireObject(j);
    Read(j, "id", v.id);
    Read(j, "sender", v.senderId);
    Read(j, "sender_name", v.senderName);
    Read(j, "sender_profile_picture", v.senderProfilePicture);
    Read(j, "payload_type", v.payloadType);
    Read(j, "payload", v.specificPayload);
    Read(j, "created_at", v.createdAt);
    Read(j, "updated_at", v.updatedAt);
    Read(j, "version", v.version);
    Read(j, "deleted_at", v.deletedAt);
}

void from_json(const json& j, AckPayloadWrapper& v) {
    RequireObject(j);
    Read(j, "payload_type", v.payloadType);
    if (auto* m = Member(j, "payload")) {
        RequireObject(*m);
        v.payload = *m;
    }
    Read(j, "source_event_id", v.sourceEventId);
}

void from_json(const json& j, HistoryDeliveredPayload& v) {
    RequireObject(j);
    // The list is converted as a whole: one malformed message makes the entire history throw.
    if (auto* m = Member(j, "messages")) v.messages = m->get<std::vector<MessageContentPayload>>();
    Read(j, "has_more", v.hasMore);
}

void from_json(const json& j, DeletedMessagePayload& v) {
    RequireObject(j);
    Read(j, "id", v.id);
}

void from_json(const json& j, DeniedPayload& v) {
    RequireObject(j);
    Read(j, "reason", v.reason);
    Read(j, "source_event_id", v.sourceEventId);
}

IncomingMessageWrapper ParseIncomingMessage(std::string_view text) {
    json j;
    try {
        j = engine::ParseJson(text);
    } catch (const engine::JsonError& e) {
        // Rethrown as nlohmann's own parse error, with the byte position kept, so a caller can
        // catch json::exception for bad syntax and wrong shape alike.
        throw json::parse_error::create(101, e.byte(), e.what(), nullptr);
    }
    RequireObject(j);
    IncomingMessageWrapper out;
    Read(j, "id", out.id);
    Read(j, "type", out.type);
    Read(j, "channel", out.channel);
    if (auto* m = Member(j, "payload")) {
        RequireObject(*m);
        out.payload = *m;
    }
    return out;
}

nlohmann::ordered_json ToJson(const ConnectPayload&) { return nlohmann::ordered_json::object(); }

nlohmann::ordered_json ToJson(const NewMessagePayload& v) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["body"] = v.body;
    return j;
}

// Unset optionals are left out rather than written as null, so a request with only a limit of 20
// is {"limit":20}. Members appear in the order they are assigned here.
nlohmann::ordered_json ToJson(const HistoryRequestedPayload& v) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (v.fromMessageId) j["from_message_id"] = *v.fromMessageId;
    j["limit"] = v.limit;
    if (v.requestId) j["request_id"] = *v.requestId;
    return j;
}

nlohmann::ordered_json ToJson(const RequestHelpPayload& v) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["requested"] = v.requested;
    return j;
}

nlohmann::ordered_json ToJson(const SendHelpPayload& v) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["target_message_id"] = v.targetMessageId;
    return j;
}

std::string WriteOutgoingMessage(std::string_view id, std::string_view type, std::string_view channel,
                                 const nlohmann::ordered_json& payload) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["id"] = std::string(id);
    j["type"] = std::string(type);
    j["channel"] = std::string(channel);
    // A null payload is sent as {}, so the envelope carries an object even when there is nothing
    // to say.
    j["payload"] = payload.is_null() ? nlohmann::ordered_json::object() : payload;
    // dump throws a type_error if a string isn't valid UTF-8.
    return j.dump();
}
