/*
 * Turns channel records and pending team members into the message objects the chat shows.
 * ConvertPayloadToChatMessage lower-cases the record's type and lets BuildKind pick the class and
 * fill its own fields, then adds the id, times and sender that the kinds have in common; a null
 * from BuildKind ends the conversion with null. BuildJoinRequestMessage needs no record and takes
 * its id and times from the engine's clock. Calls share nothing but constants.
 */
#include "chat/model/chat_message.h"

#include <chrono>
#include <exception>

#include "engine/clock.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

// Ticks from 0001-01-01 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

// Matched exactly, case included: "SYSTEM-ADMIN" is an ordinary sender.
const std::set<std::string> kAdminSenders{"dashboard-admin", "system-admin"};

// An admin is named by its id even when the record gives a name, so "system-admin" sent with the
// name "Eve" still shows as "system-admin".
std::shared_ptr<TeamMember> SenderOf(const MessageContentPayload& p) {
    auto sender = std::make_shared<TeamMember>();
    sender->id = p.senderId;
    sender->profilePicture = p.senderProfilePicture;
    if (kAdminSenders.count(p.senderId)) {
        sender->name = p.senderId;
    } else {
        sender->name = p.senderName.empty() ? "Unknown" : p.senderName;
    }
    return sender;
}

// Message must derive from MemberActionMessage; its constructor has already set Type, so the same
// copying serves accept, reject and kick.
template <class Message>
std::shared_ptr<Message> MemberAction(const std::optional<MemberActionData>& data) {
    if (!data) return nullptr;
    auto m = std::make_shared<Message>();
    m->SocialId = data->socialId;
    m->PlayerName = data->playerName;
    m->ProfilePicture = data->profilePicture;
    m->TargetSocialId = data->targetSocialId;
    m->TargetPlayerName = data->targetPlayerName;
    m->TargetProfilePicture = data->targetProfilePicture;
    return m;
}

// Expects type in lower case already. Null means either an unknown type or a known one whose
// optional member is absent; a text that is present but empty still builds a message.
std::shared_ptr<ChatMessage> BuildKind(const std::string& type, const MessagePayload& content, const std::string& id,
                                       const std::set<std::string>& helpedMessageIds) {
    if (type == "text") {
        if (!content.textMessage) return nullptr;
        auto m = std::make_shared<TextMessage>();
        m->Text = *content.textMessage;
        return m;
    }
    if (type == "help_request") {
        if (!content.helpRequest) return nullptr;
        auto m = std::make_shared<HelpMessage>(content.helpRequest->requested);
        m->Received = content.helpRequest->received;
        m->Senders = content.helpRequest->senders.value_or(std::vector<std::string>{});
        // The mark comes from the caller's id set, not from the senders in the record.
        if (helpedMessageIds.count(id)) m->Help();
        return m;
    }
    if (type == "reward") {
        if (!content.reward) return nullptr;
        auto m = std::make_shared<RewardMessage>();
        m->RewardId = content.reward->rewardId;
        m->MaxReceiver = content.reward->maxReceiver;
        m->Receivers = content.reward->receivers.value_or(std::vector<std::string>{});
        return m;
    }
    if (type == "join_request") {
        if (!content.joinRequest) return nullptr;
        auto m = std::make_shared<JoinRequestMessage>();
        m->RequestingSocialId = content.joinRequest->socialId;
        m->RequestingPlayerName = content.joinRequest->playerName;
        m->RequestingProfilePicture = content.joinRequest->profilePicture;
        return m;
    }
    if (type == "join_accept") return MemberAction<JoinAcceptMessage>(content.joinAccept);
    if (type == "join_reject") return MemberAction<JoinRejectMessage>(content.joinReject);
    if (type == "kick") return MemberAction<KickMessage>(content.kick);
    return nullptr;
}

}  // namespace

const char* ToString(ChatMessageType type) {
    switch (type) {
        case ChatMessageType::TEXT: return "TEXT";
        case ChatMessageType::HELP: return "HELP";
        case ChatMessageType::REWARD: return "REWARD";
        case ChatMessageType::JOIN_REQUEST: return "JOIN_REQUEST";
        case ChatMessageType::JOIN_ACCEPT: return "JOIN_ACCEPT";
        case ChatMessageType::TEAM_UPDATES: return "TEAM_UPDATES";
        case ChatMessageType::JOIN_REJECT: return "JOIN_REJECT";
        case ChatMessageType::KICK: return "KICK";
    }
    // Reached by a value cast from outside the enumeration. With no default label in the switch,
    // compilers can warn when a new kind lacks its case.
    return "UNKNOWN";
}

int64_t UtcNowTicks() {
    auto since = engine::Clock::UtcNow().time_since_epoch();
    // A tick is 100 ns, so anything finer is dropped. One second after the epoch: 1000000000 / 100
    // = 10000000, which gives 621355968010000000.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::shared_ptr<ChatMessage> ConvertPayloadToChatMessage(const MessageContentPayload* payload,
                                                         const std::set<std::string>& helpedMessageIds,
                                                         const std::string& contextKey) {
    if (!payload) return nullptr;
    try {
        if (!payload->payloadType || !payload->specificPayload) return nullptr;
        auto message = BuildKind(ChatLower(*payload->payloadType), *payload->specificPayload, payload->id,
                                 helpedMessageIds);
        if (!message) return nullptr;
        message->ID = payload->id;
        message->CreatedAt = payload->createdAt;
        message->UpdatedAt = payload->updatedAt;
        message->Sender = SenderOf(*payload);
        return message;
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(contextKey, std::string("Error converting payload to chat message: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<JoinRequestMessage> BuildJoinRequestMessage(const TeamMember& member) {
    auto m = std::make_shared<JoinRequestMessage>();
    // The clock is read here and again for each time below, so the three values can differ
    // slightly. Building twice for one member gives a new id once the clock has moved; to find
    // duplicates, compare RequestingSocialId, not ID.
    m->ID = "join_request_" + member.id + "_" + std::to_string(UtcNowTicks());
    m->RequestingSocialId = member.id;
    m->RequestingPlayerName = member.name;
    m->RequestingProfilePicture = member.profilePicture;
    m->CreatedAt = UtcNowTicks();
    m->UpdatedAt = UtcNowTicks();
    m->Sender = std::make_shared<TeamMember>();
    m->Sender->id = member.id;
    m->Sender->name = member.name;
    return m;
}
