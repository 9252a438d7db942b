#pragma once
// The team chat's messages as the client shows them: one kind per record type of the channel,
// plus join requests read from the team. Plain in-memory records, built only by the team chat
// manager; they are never stored or sent.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/wire/chat_wire.h"
#include "social/team/team_member.h"

// TEAM_UPDATES is a value of the wire's enumeration, but no message of that kind is built.
enum class ChatMessageType : int32_t {
    TEXT = 0,
    HELP = 1,
    REWARD = 2,
    JOIN_REQUEST = 3,
    JOIN_ACCEPT = 4,
    TEAM_UPDATES = 5,
    JOIN_REJECT = 6,
    KICK = 7
};
const char* ToString(ChatMessageType type);

class ChatMessage {
public:
    virtual ~ChatMessage() = default;

    std::string ID;
    std::shared_ptr<TeamMember> Sender;
    ChatMessageType Type = ChatMessageType::TEXT;
    // The server's times as received; ticks (100 ns since 0001-01-01 UTC) for join requests.
    int64_t CreatedAt = 0;
    int64_t UpdatedAt = 0;

protected:
    explicit ChatMessage(ChatMessageType type) : Type(type) {}
};

class TextMessage : public ChatMessage {
public:
    TextMessage() : ChatMessage(ChatMessageType::TEXT) {}
    std::string Text;
};

class HelpMessage : public ChatMessage {
public:
    explicit HelpMessage(int32_t requestedAmount) : ChatMessage(ChatMessageType::HELP), Max(requestedAmount) {}
    int32_t Max = 0;
    int32_t Received = 0;
    std::vector<std::string> Senders;
    bool IsHelpedByMe = false;

    void Help() { IsHelpedByMe = true; }
};

class RewardMessage : public ChatMessage {
public:
    RewardMessage() : ChatMessage(ChatMessageType::REWARD) {}
    std::string RewardId;
    int32_t MaxReceiver = 0;
    std::vector<std::string> Receivers;
};

class JoinRequestMessage : public ChatMessage {
public:
    JoinRequestMessage() : ChatMessage(ChatMessageType::JOIN_REQUEST) {}
    std::string RequestingSocialId;
    std::string RequestingPlayerName;
    std::string RequestingProfilePicture;
};

// The acting player and the player concerned, as the record names them.
class MemberActionMessage : public ChatMessage {
public:
    std::string SocialId;
    std::string PlayerName;
    std::string ProfilePicture;
    std::string TargetSocialId;
    std::string TargetPlayerName;
    std::string TargetProfilePicture;

protected:
    using ChatMessage::ChatMessage;
};

class JoinAcceptMessage : public MemberActionMessage {
public:
    JoinAcceptMessage() : MemberActionMessage(ChatMessageType::JOIN_ACCEPT) {}
};

class JoinRejectMessage : public MemberActionMessage {
public:
    JoinRejectMessage() : MemberActionMessage(ChatMessageType::JOIN_REJECT) {}
};

class KickMessage : public MemberActionMessage {
public:
    KickMessage() : MemberActionMessage(ChatMessageType::KICK) {}
};

// Ticks of the device's UTC clock: 100 ns units counted from 0001-01-01 00:00:00 UTC.
int64_t UtcNowTicks();

// A message for a channel record, or null for a record of an unknown type or without the
// member its type needs. A help request whose id is in helpedMessageIds is marked helped.
// A failure is logged under contextKey and gives null.
std::shared_ptr<ChatMessage> ConvertPayloadToChatMessage(const MessageContentPayload* payload,
                                                         const std::set<std::string>& helpedMessageIds,
                                                         const std::string& contextKey);

// A pending join request of the team as a message; its id carries the time it was built.
std::shared_ptr<JoinRequestMessage> BuildJoinRequestMessage(const TeamMember& member);
