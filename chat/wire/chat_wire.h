#pragma once
// The chat server's wire: the socket URL, the envelopes in both directions and every payload
// record. One JSON object per text message. Writing is compact, in member order, with absent
// (null) members left out; reading ignores unknown members and lets absent or null members
// keep their defaults.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- handshake ----

// base + "/ws/dq?social_id=" + id + "&token=" + token, both values percent-encoded so an id
// or token can never add a parameter.
std::string ChatSocketUrl(std::string_view chatBase, std::string_view socialId, std::string_view token);
// The URL as logs show it: the token parameter's value left out.
std::string ChatUrlForLog(std::string_view url);
// A new random GUID, 36 characters, lower case, hyphenated.
std::string NewChatMessageId();

namespace chat_types {
inline constexpr const char* kMessageCreated = "message_created";
inline constexpr const char* kMessageUpdated = "message_updated";
inline constexpr const char* kMessageDeleted = "message_deleted";
inline constexpr const char* kAcked = "acked";
inline constexpr const char* kDenied = "denied";
inline constexpr const char* kHistoryDelivered = "history_delivered";

inline constexpr const char* kConnect = "connect";
inline constexpr const char* kNewMessage = "new_message";
inline constexpr const char* kHistoryRequested = "history_requested";
inline constexpr const char* kRequestHelp = "request_help";
inline constexpr const char* kSendHelp = "send_help";
}  // namespace chat_types

// ASCII lower case: the server's type names are ASCII, and this never depends on a locale.
std::string ChatLower(std::string_view text);

// ---- incoming records ----

struct HelpRequestData {
    int32_t requested = 0;
    int32_t received = 0;
    std::optional<std::vector<std::string>> senders;
};

struct RewardData {
    std::string rewardId;
    int32_t maxReceiver = 0;
    std::optional<std::vector<std::string>> receivers;
};

struct JoinRequestData {
    std::string socialId;
    std::string playerName;
    std::string profilePicture;
};

// The acting player and the player concerned: join accept, join reject and kick.
struct MemberActionData {
    std::string socialId;
    std::string playerName;
    std::string profilePicture;
    std::string targetSocialId;
    std::string targetPlayerName;
    std::string targetProfilePicture;
};
using JoinAcceptData = MemberActionData;
using JoinRejectData = MemberActionData;
using KickData = MemberActionData;

struct MessagePayload {
    std::optional<std::string> textMessage;
    std::optional<HelpRequestData> helpRequest;
    std::optional<RewardData> reward;
    std::optional<JoinRequestData> joinRequest;
    std::optional<JoinAcceptData> joinAccept;
    std::optional<JoinRejectData> joinReject;
    std::optional<KickData> kick;
};

struct MessageContentPayload {
    std::string id;
    std::string senderId;
    std::string senderName;
    std::string senderProfilePicture;
    std::optional<std::string> payloadType;
    std::optional<MessagePayload> specificPayload;
    int64_t createdAt = 0;
    int64_t updatedAt = 0;
    int64_t version = 0;
    std::optional<int64_t> deletedAt;  // none: not deleted
};

struct AckPayloadWrapper {
    std::optional<std::string> payloadType;
    nlohmann::json payload;  // the acknowledged result, untyped; null when absent
    std::string sourceEventId;
};

struct HistoryDeliveredPayload {
    std::vector<MessageContentPayload> messages;
    bool hasMore = false;
};

struct DeletedMessagePayload {
    std::string id;
};

struct DeniedPayload {
    std::string reason;
    std::string sourceEventId;
};

// Reading throws nlohmann::json::exception on a member of the wrong type or a value that is
// not an object.
void from_json(const nlohmann::json& j, HelpRequestData& v);
void from_json(const nlohmann::json& j, RewardData& v);
void from_json(const nlohmann::json& j, JoinRequestData& v);
void from_json(const nlohmann::json& j, MemberActionData& v);
void from_json(const nlohmann::json& j, MessagePayload& v);
void from_json(const nlohmann::json& j, MessageContentPayload& v);
void from_json(const nlohmann::json& j, AckPayloadWrapper& v);
void from_json(const nlohmann::json& j, HistoryDeliveredPayload& v);
void from_json(const nlohmann::json& j, DeletedMessagePayload& v);
void from_json(const nlohmann::json& j, DeniedPayload& v);

// The server's envelope. The payload stays untyped until its type is known.
struct IncomingMessageWrapper {
    std::string id;
    std::string type;
    std::string channel;
    nlohmann::json payload;  // an object, or null when absent
};
// Throws nlohmann::json::exception for text that is not JSON, a value that is not an object,
// a member of the wrong type, or a payload that is not an object.
IncomingMessageWrapper ParseIncomingMessage(std::string_view text);

// ---- outgoing records ----

struct ConnectPayload {};
struct NewMessagePayload {
    std::string body;
};
struct HistoryRequestedPayload {
    std::optional<std::string> fromMessageId;
    int32_t limit = 0;
    std::optional<std::string> requestId;
};
struct RequestHelpPayload {
    int32_t requested = 0;
};
struct SendHelpPayload {
    std::string targetMessageId;
};

nlohmann::ordered_json ToJson(const ConnectPayload& v);
nlohmann::ordered_json ToJson(const NewMessagePayload& v);
nlohmann::ordered_json ToJson(const HistoryRequestedPayload& v);
nlohmann::ordered_json ToJson(const RequestHelpPayload& v);
nlohmann::ordered_json ToJson(const SendHelpPayload& v);

// {"id","type","channel","payload"} as one compact text. Throws nlohmann::json::exception
// when a text is not valid UTF-8.
std::string WriteOutgoingMessage(std::string_view id, std::string_view type, std::string_view channel,
                                 const nlohmann::ordered_json& payload);
