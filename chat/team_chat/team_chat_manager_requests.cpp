// The team chat manager's requests: history pages, the team's join requests, and sending.
#include <algorithm>
#include <cctype>
#include <map>

#include "chat/core/chat_timeout.h"
#include "chat/core/drovmark_chat.h"
#include "chat/team_chat/team_chat_manager.h"
#include "foundation/sdk/drovmark_log.h"
#include "social/team/team_manager.h"

namespace {

constexpr const char* kTag = "TeamChatManager";

using MessageList = std::vector<std::shared_ptr<ChatMessage>>;

// An empty text counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The history of the channel, or nothing for a history of another one.
MessageList CollectHistory(const HistoryDeliveredPayload& history, const std::set<std::string>& helped,
                           const std::string& contextKey) {
    // The channel is compared by the handler in GetHistoryAsync before it calls this. Records that
    // convert to null are left out, and the order of delivery is kept.
    MessageList collected;
    for (const MessageContentPayload& record : history.messages) {
        // Join requests come from the team, not from the chat's history.
        if (record.payloadType && ChatLower(*record.payloadType) == "join_request") continue;
        if (auto m = ConvertPayloadToChatMessage(&record, helped, contextKey)) collected.push_back(m);
    }
    return collected;
}

}  // namespace

bool TeamChatManager::IsLeader(const Team& team) const {
    for (const TeamMember& m : team.GetTeamMembers())
        if (m.id == socialId_ && (m.role == TeamMemberRole::COLEADER || m.role == TeamMemberRole::LEADER)) return true;
    return false;
}

std::shared_ptr<JoinRequestMessage> TeamChatManager::JoinRequestFor(const TeamMember& member) const {
    // Reusing the listed object keeps its id, by which the merge in GetHistoryAsync recognises it
    // and does not add it again.
    for (const auto& m : messages_) {
        auto listed = std::dynamic_pointer_cast<JoinRequestMessage>(m);
        if (listed && listed->RequestingSocialId == member.id) return listed;
    }
    return BuildJoinRequestMessage(member);
}

engine::Task<MessageList> TeamChatManager::GetHistoryAsync(int32_t limit, std::string fromMessageId,
                                                          engine::CancellationToken cancellation) {
    auto self = shared_from_this();
    if (!Connected()) {
        OnError.Invoke("Connection Error", "Not connected to chat");
        co_return MessageList{};
    }
    if (isLoadingHistory_) co_return MessageList{};
    // Once this is set, each way out has to pass the reset near the end. That is why errors are
    // only noted in the try block and acted on after it.
    isLoadingHistory_ = true;
    ChatClient* client = DrovmarkChat::Client();
    engine::TaskCompletionSource<MessageList> completion;
    // Subscribed before the request goes out, so an answer that arrives while the send is still
    // waiting is kept in the completion. The handler holds its own copy of the completion, which
    // leads to the same task.
    engine::EventToken handler = client->HistoryReceived.Subscribe([this, completion](const HistoryReceivedEventArgs& e) mutable {
        if (e.ChannelId != channelId_) return;
        try {
            completion.TrySetResult(CollectHistory(e.History, helpedMessageIds_, chatContextKey_));
        } catch (...) {
            // Hands the error to the waiting load instead of letting it escape into the code that
            // raises the event.
            completion.TrySetException(std::current_exception());
        }
    });
    MessageList history;
    bool canceled = false, failed = false;
    std::string failure;
    try {
        HistoryRequestedPayload request{fromMessageId, limit, NewChatMessageId()};
        auto send = client->SendMessageAsync(channelId_, chat_types::kHistoryRequested, ToJson(request), false);
        // Started before the send is awaited, so both run side by side. Its own failures end as an
        // empty list and do not spoil the history.
        auto joinRequests = GetJoinRequestsInParallel();
        co_await send;
        // On game time, so a paused or scaled game waits as long as it plays.
        ChatTimeout timer(kHistoryTimeoutSeconds, false);
        // The timer is created after the send, so a send of 3 seconds still leaves the full 10 for
        // the answer. Whichever of the three sources fires first cancels the completion and so
        // ends the wait.
        auto timeout = engine::CancellationTokenSource::CreateLinked({cancellation, closing_.Token(), timer.Token()});
        int registration = timeout.Token().Register([completion]() mutable { completion.TrySetCanceled(); });
        auto delivered = completion.task();
        try {
            history = co_await delivered;
        } catch (const engine::TaskCanceledError&) {
            DrovmarkLog::Log(kTag, "History request timed out");
            timeout.Token().Unregister(registration);
            throw;
        }
        timeout.Token().Unregister(registration);
        MessageList joins = co_await joinRequests;
        history.insert(history.end(), joins.begin(), joins.end());
        // Each message is checked against the growing list, so an id that occurs twice in the page
        // is added once. No OnNewMessage is raised for history; the caller works with the returned
        // page.
        for (const auto& m : history) {
            bool listed = std::any_of(messages_.begin(), messages_.end(), [&](const auto& l) { return l->ID == m->ID; });
            if (listed) continue;
            messages_.push_back(m);
            auto help = std::dynamic_pointer_cast<HelpMessage>(m);
            // Covers help that was sent while its message was not listed: SendHelpAsync has kept
            // the id, and the message is marked when a page brings it in.
            if (help && helpedMessageIds_.count(help->ID)) help->Help();
        }
        SortInChatOrder(messages_);
    } catch (const engine::TaskCanceledError& e) {
        canceled = true;
        failure = e.what();
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    // The handler captures this and belongs to one load only, so it goes before the task ends,
    // whatever the outcome.
    handler.Reset();
    isLoadingHistory_ = false;
    if (canceled) {
        DrovmarkLog::Log(kTag, "History request canceled: " + failure);
        throw engine::TaskCanceledError();
    }
    if (failed) {
        OnError.Invoke("History Error", "Failed to get message history: " + failure);
        co_return MessageList{};
    }
    co_return history;
}

engine::Task<MessageList> TeamChatManager::GetJoinRequestsInParallel() {
    auto self = shared_from_this();
    MessageList result;
    try {
        auto fetch = TeamManager::GetTeam(teamId_);
        Team team = co_await fetch;
        if (!team.id.empty() && IsLeader(team)) {
            auto pending = team.GetJoinRequestsAsync();
            std::vector<TeamMember> requests = co_await pending;
            for (const TeamMember& m : requests) result.push_back(JoinRequestFor(m));
        }
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kTag, std::string("Error fetching join requests: ") + e.what());
        // An error halfway through gives no requests at all, not a part of them.
        result.clear();
    }
    co_return result;
}

engine::Task<void> TeamChatManager::RefreshJoinRequestsAsync() {
    auto self = shared_from_this();
    try {
        auto fetch = TeamManager::GetTeam(teamId_);
        Team team = co_await fetch;
        // Returns before the list is touched. The team and the role are read anew for each
        // refresh, as a role can change while the manager lives.
        if (teamId_.empty() || socialId_.empty() || team.id.empty() || !IsLeader(team)) co_return;
        auto pending = team.GetJoinRequestsAsync();
        std::vector<TeamMember> requests = co_await pending;
        // Replaced in one step after the fetch, keeping each requester's message and id, so
        // overlapping refreshes and history loads never list a request twice.
        std::map<std::string, std::shared_ptr<JoinRequestMessage>> before;
        // From here to the sort there is no co_await, so no other handler can see the list without
        // its requests.
        for (const auto& m : messages_)
            if (auto j = std::dynamic_pointer_cast<JoinRequestMessage>(m)) before.emplace(j->RequestingSocialId, j);
        std::erase_if(messages_, [](const auto& m) { return m->Type == ChatMessageType::JOIN_REQUEST; });
        MessageList added;
        std::set<std::string> seen;
        // With A and B listed and B, C, C pending, A is dropped, B keeps its message, and C is
        // added once. Only C lands in added and raises events.
        for (const TeamMember& member : requests) {
            if (!seen.insert(member.id).second) continue;
            auto it = before.find(member.id);
            auto message = it != before.end() ? it->second : BuildJoinRequestMessage(member);
            messages_.push_back(message);
            if (it == before.end()) added.push_back(message);
        }
        SortInChatOrder(messages_);
        // The events come after the sort and run over a separate list, so a listener that changes
        // messages_ does not disturb this loop.
        for (const auto& m : added) {
            OnNewMessage.Invoke(m);
            OnJoinRequestMessageReceived.Invoke(std::static_pointer_cast<JoinRequestMessage>(m));
        }
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(chatContextKey_, std::string("Error refreshing join requests: ") + e.what());
    }
}

// Has three outcomes: true for an acknowledgement, false after an OnError report, and
// TaskCanceledError for a cancellation, which is logged but not reported.
engine::Task<bool> TeamChatManager::SendReportedAsync(SendTexts texts, std::string type, nlohmann::ordered_json payload,
                                                      engine::CancellationToken cancellation) {
    auto self = shared_from_this();
    if (!Connected()) {
        OnError.Invoke("Connection Error", "Not connected to chat");
        co_return false;
    }
    std::optional<AckPayloadWrapper> ack;
    bool canceled = false, failed = false;
    std::string failure;
    try {
        auto send = DrovmarkChat::Client()->SendMessageAsync(channelId_, type, std::move(payload), true, cancellation);
        ack = co_await send;
    } catch (const engine::TaskCanceledError& e) {
        canceled = true;
        failure = e.what();
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    if (canceled) {
        DrovmarkLog::Log(kTag, texts.canceled + failure);
        throw engine::TaskCanceledError();
    }
    if (failed) {
        OnError.Invoke("Send Error", texts.failure + failure);
        co_return false;
    }
    // A send can end without an exception and still bring no acknowledgement; that counts as a
    // failure too.
    if (!ack) {
        OnError.Invoke("Send Error", texts.noAck);
        co_return false;
    }
    co_return true;
}

engine::Task<void> TeamChatManager::SendTextMessageAsync(std::string text, engine::CancellationToken cancellation) {
    auto self = shared_from_this();
    if (IsBlank(text)) {
        OnError.Invoke("Input Error", "Message cannot be empty");
        co_return;
    }
    // The struct holds bare pointers, which is sound across the waits because they point to string
    // literals.
    SendTexts texts{"Failed to receive acknowledgment from server", "SendTextMessageAsync canceled: ",
                    "Failed to send message. Reason: "};
    // The text goes out as typed, outer spaces included. Nothing is put into messages_ here; the
    // list grows from the connection's events and from history.
    auto send = SendReportedAsync(texts, chat_types::kNewMessage, ToJson(NewMessagePayload{text}), cancellation);
    co_await send;
}

engine::Task<void> TeamChatManager::RequestHelpAsync(int32_t requested, engine::CancellationToken cancellation) {
    auto self = shared_from_this();
    // Zero is refused like a negative amount, so 1 is the smallest request that is sent.
    if (requested <= 0) {
        OnError.Invoke("Input Error", "Help request amount must be positive");
        co_return;
    }
    SendTexts texts{"Failed to receive acknowledgment for help request", "RequestHelpAsync canceled: ",
                    "Failed to send help request. Reason: "};
    auto send = SendReportedAsync(texts, chat_types::kRequestHelp, ToJson(RequestHelpPayload{requested}), cancellation);
    co_await send;
}

// The id is taken by value because it is used again after the wait, when the caller's string may
// be gone.
engine::Task<void> TeamChatManager::SendHelpAsync(std::string targetMessageId, engine::CancellationToken cancellation) {
    auto self = shared_from_this();
    if (targetMessageId.empty()) {
        OnError.Invoke("Input Error", "Target message ID is required");
        co_return;
    }
    SendTexts texts{"Failed to receive acknowledgment for help", "SendHelpAsync canceled: ",
                    "Failed to send help. Reason: "};
    auto send = SendReportedAsync(texts, chat_types::kSendHelp, ToJson(SendHelpPayload{targetMessageId}), cancellation);
    bool acknowledged = co_await send;
    if (!acknowledged) co_return;
    // Recorded only after the acknowledgement, and even when the message is not listed, so that a
    // later history load can still mark it.
    helpedMessageIds_.insert(targetMessageId);
    // Searched after the wait, since messages may have come or gone meanwhile. A listed message of
    // another kind is left alone, and no event is raised.
    auto it = std::find_if(messages_.begin(), messages_.end(), [&](const auto& m) { return m->ID == targetMessageId; });
    if (it == messages_.end()) co_return;
    auto help = std::dynamic_pointer_cast<HelpMessage>(*it);
    if (!help) co_return;
    help->Help();
    OnMessageUpdate.Invoke(help);
    OnHelpMessageReceived.Invoke(help);
}
