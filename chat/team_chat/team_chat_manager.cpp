/*
 * Keeps one current chat manager per process and turns the connection's events into changes of its
 * message list and events of its own. A request for the manager waits its turn, makes sure of the
 * connection, looks up the team and then reuses the current manager or builds another. Building
 * stores the team id in the shared statics, where the constructor reads it, subscribes the
 * handlers, and then sends "connect" as a separate step. From then on each message event is
 * filtered by channel, converted, put into the list and announced, while kicks, join requests and
 * acceptances take their own routes.
 */
#include "chat/team_chat/team_chat_manager.h"

#include <algorithm>
#include <stdexcept>

#include "chat/core/drovmark_chat.h"
#include "foundation/sdk/drovmark_log.h"
#include "social/player/social.h"
#include "social/team/team_manager.h"
#include "social/team/team_service.h"

namespace {

constexpr const char* kTag = "TeamChatManager";

struct Statics {
    std::string teamId;
    // Held by the one call that is inside EntryAsync; the others wait in GetCurrentTeamChatAsync
    // until it is cleared.
    bool isInitializing = false;
    std::shared_ptr<TeamChatManager> instance;
};

Statics& S() {
    static Statics s;
    return s;
}

bool IsJoinRequest(const ChatMessage& m) { return m.Type == ChatMessageType::JOIN_REQUEST; }

// A record without a type gives an empty string, which matches none of the special types and so
// goes on to conversion.
std::string TypeOf(const MessageContentPayload& record) {
    return record.payloadType ? ChatLower(*record.payloadType) : std::string();
}

// The player a kick or a join acceptance is about.
std::string TargetOf(const MessageContentPayload& record, const std::string& type) {
    // Every type but "kick" reads the joinAccept part, so the result has a meaning only for the
    // two types the caller tests it with. A missing part gives an empty id.
    if (!record.specificPayload) return "";
    const auto& data = type == "kick" ? record.specificPayload->kick : record.specificPayload->joinAccept;
    return data ? data->targetSocialId : "";
}

}  // namespace

std::shared_ptr<TeamChatManager> TeamChatManager::Current() { return S().instance; }

void TeamChatManager::Reset() {
    auto& s = S();
    // Closed before it is forgotten, because another holder's shared_ptr can keep the manager
    // alive, and its handlers with it.
    if (s.instance) s.instance->Close();
    s = Statics{};
}

void TeamChatManager::SortInChatOrder(std::vector<std::shared_ptr<ChatMessage>>& messages) {
    std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
        bool ja = IsJoinRequest(*a), jb = IsJoinRequest(*b);
        // When just one of the two is a join request, a goes first exactly if b is the request. A
        // text with id "b" therefore precedes a request with id "a", although "a" is the smaller
        // id.
        if (ja != jb) return jb;
        return a->ID < b->ID;
    });
}

engine::Task<std::shared_ptr<TeamChatManager>> TeamChatManager::GetCurrentTeamChatAsync() {
    auto& s = S();
    // Waiters do not share the running call's result. Each one runs EntryAsync in its turn and
    // normally finds the manager that was just made, as long as the team is the same.
    while (s.isInitializing) {
        auto frame = engine::Delay(0, true);
        co_await frame;
    }
    // No co_await stands between the test above and this line, so on the main thread two waiters
    // cannot both get through.
    s.isInitializing = true;
    std::shared_ptr<TeamChatManager> result;
    try {
        auto entry = EntryAsync();
        result = co_await entry;
    } catch (const std::exception& e) {
        // The exception ends here so that the flag below is still cleared; left set, it would keep
        // later callers waiting in the loop.
        DrovmarkLog::LogError(kTag, std::string("Error in GetCurrentTeamChatAsync: ") + e.what());
        result = nullptr;
    }
    S().isInitializing = false;
    co_return result;
}

engine::Task<std::shared_ptr<TeamChatManager>> TeamChatManager::EntryAsync() {
    auto& s = S();
    if (!DrovmarkChat::IsInitialized()) {
        auto connect = DrovmarkChat::ConnectAsync();
        co_await connect;
    }
    auto myTeam = TeamManager::GetMyTeamId();
    std::string teamId = co_await myTeam;
    // The same team is not enough: a manager whose "connect" failed, or whose connection dropped,
    // has isInitialized_ false and is replaced too. Moving from team "7" to team "9" fails on the
    // id and leads to a manager for "team_9".
    if (s.instance && teamId == s.teamId && s.instance->isInitialized_) co_return s.instance;
    // Has to be set before GetTeamChatAsync, since the constructor takes the team id from here and
    // not as an argument.
    s.teamId = teamId;
    if (teamId.empty()) {
        DrovmarkLog::Log(kTag, "Player is not in a team");
        co_return nullptr;
    }
    // The manager it replaces lets go of the connection first, so no channel has two.
    if (s.instance) s.instance->Close();
    // If this throws, s.instance is still the closed manager. Close has cleared its
    // isInitialized_, so the reuse test fails and the next call builds a new one.
    auto make = GetTeamChatAsync();
    auto manager = co_await make;
    s.instance = manager;
    co_return manager;
}

engine::Task<std::shared_ptr<TeamChatManager>> TeamChatManager::GetTeamChatAsync() {
    std::shared_ptr<TeamChatManager> manager;
    try {
        manager = std::make_shared<TeamChatManager>(Private{});
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kTag, std::string("Error creating team chat manager: ") + e.what());
        throw;
    }
    // Cannot be part of the constructor: it calls shared_from_this, which works only once a
    // shared_ptr owns the object. A failed "connect" does not throw but leaves isInitialized()
    // false, so the manager is returned either way and tries again on the next connected status.
    auto init = manager->InitializeChannelAsync();
    co_await init;
    co_return manager;
}

TeamChatManager::TeamChatManager(Private) {
    teamId_ = S().teamId;
    channelId_ = "team_" + teamId_;
    chatContextKey_ = channelId_;
    socialId_ = Social::Instance().GetPlayer().socialId;
    DrovmarkLog::Log(kTag, "Initializing team chat for team " + teamId_);
    ChatClient* client = DrovmarkChat::Client();
    // Thrown before anything is subscribed; GetTeamChatAsync logs it and passes it on, and the
    // outermost call turns it into null.
    if (!client) throw std::logic_error("The chat client is not created.");
    Subscribe(*client);
}

TeamChatManager::~TeamChatManager() { tokens_.Clear(); }

// The handlers capture a plain this, so the tokens must be cleared before the object goes. History
// answers are not subscribed here: GetHistoryAsync listens for them during a load.
void TeamChatManager::Subscribe(ChatClient& client) {
    tokens_ += client.ConnectionStatusChanged.Subscribe(
        [this](const ConnectionStatusEventArgs& e) { HandleConnectionStatusChanged(e); });
    tokens_ += client.ErrorOccurred.Subscribe([this](const ErrorEventArgs& e) { HandleChatClientError(e); });
    tokens_ += client.RequestDenied.Subscribe([this](const RequestDeniedEventArgs& e) { HandleRequestDenied(e); });
    tokens_ += client.MessageCreated.Subscribe([this](const MessageCreatedEventArgs& e) { HandleMessageCreated(e); });
    tokens_ += client.MessageUpdated.Subscribe([this](const MessageUpdatedEventArgs& e) { HandleMessageUpdated(e); });
    tokens_ += client.MessageDeleted.Subscribe([this](const MessageDeletedEventArgs& e) { HandleMessageDeleted(e); });
    tokens_ += DrovmarkChat::OnConnectionStatusChanged.Subscribe(
        [this](bool connected) { HandleDrovmarkChatConnectionStatus(connected); });
}

void TeamChatManager::Close() {
    // Set so that an InitializeChannelAsync still waiting for its send does not mark the manager
    // initialised afterwards.
    closed_ = true;
    isInitialized_ = false;
    tokens_.Clear();
    closing_.Cancel();
}

bool TeamChatManager::Connected() const {
    return isInitialized_ && DrovmarkChat::Client() && DrovmarkChat::ConnectionState() == WebSocketState::Open;
}

engine::Task<void> TeamChatManager::InitializeChannelAsync() {
    // Keeps the manager alive across the co_await, as the connection handler starts this task
    // without keeping it or the manager.
    auto self = shared_from_this();
    const std::string& ch = channelId_;
    // A connected status can arrive while the first "connect" is still being sent; the second
    // attempt then ends here without a report.
    if (isInitializingChannel_) {
        DrovmarkLog::Log(chatContextKey_, "Channel initialization for " + ch + " already in progress.");
        co_return;
    }
    isInitializingChannel_ = true;
    ChatClient* client = DrovmarkChat::Client();
    if (client && !closed_ && DrovmarkChat::ConnectionState() == WebSocketState::Open) {
        std::string failure;
        bool failed = false;
        try {
            DrovmarkLog::Log(chatContextKey_, "Attempting to send 'connect' for channel: " + ch + ".");
            auto send = client->SendMessageAsync(ch, chat_types::kConnect, ToJson(ConnectPayload{}), false);
            // The result is not read: initialised means that the send ended without an exception,
            // not that a reply was seen.
            co_await send;
        } catch (const std::exception& e) {
            failed = true;
            failure = e.what();
        }
        if (failed) {
            isInitialized_ = false;
            OnChatAvailableStatusChanged.Invoke(false);
            OnError.Invoke("Initialization Error", "Failed to connect to chat channel " + ch + ". Reason: " + failure);
            DrovmarkLog::LogError(chatContextKey_, "Failed to send 'connect' for channel " + ch + ": " + failure);
        } else if (!closed_) {
            // closed_ is tested again after the wait, because Close may have run meanwhile and a
            // closed manager must stay uninitialised.
            isInitialized_ = true;
            OnChatAvailableStatusChanged.Invoke(true);
            DrovmarkLog::Log(chatContextKey_, "Channel 'connect' sent successfully for " + ch + ". Marked as initialized.");
        }
    } else {
        isInitialized_ = false;
        OnChatAvailableStatusChanged.Invoke(false);
        OnError.Invoke("Connection Error", "Chat service not connected for channel initialization.");
        DrovmarkLog::Log(chatContextKey_, "Cannot initialize channel " + ch + ", DrovmarkChat is not open. State: " +
                                              ToString(DrovmarkChat::ConnectionState()));
    }
    // Reached after success and failure alike, so that the next connected status can try again.
    isInitializingChannel_ = false;
}

void TeamChatManager::HandleDrovmarkChatConnectionStatus(bool connected) {
    const std::string head = "DrovmarkChat connected. TeamChatManager (channel: " + channelId_;
    if (connected && !isInitialized_) {
        DrovmarkLog::Log(chatContextKey_, head + ") is not initialized. Attempting to initialize channel.");
        // Not awaited, so the handler returns at once; the outcome is told through
        // OnChatAvailableStatusChanged and OnError.
        InitializeChannelAsync();
        return;
    }
    if (connected) {
        OnChatAvailableStatusChanged.Invoke(true);
        DrovmarkLog::Log(chatContextKey_, head + ") was already initialized.");
        return;
    }
    // Chosen before the flag is cleared, otherwise the log would say "already" each time.
    const char* ending = isInitialized_ ? ") marked as not initialized." : ") was already not initialized.";
    isInitialized_ = false;
    OnChatAvailableStatusChanged.Invoke(false);
    DrovmarkLog::Log(chatContextKey_, "DrovmarkChat disconnected. TeamChatManager (channel: " + channelId_ + ending);
}

void TeamChatManager::HandleConnectionStatusChanged(const ConnectionStatusEventArgs& args) {
    // This handler clears the flag but never sets it. After a drop, a connected event still
    // reports false here; true follows once "connect" has been sent again.
    if (!args.IsConnected) isInitialized_ = false;
    OnChatAvailableStatusChanged.Invoke(args.IsConnected && isInitialized_);
}

// Not filtered by channel, unlike denials and messages: an error of the connection concerns
// whoever uses it.
void TeamChatManager::HandleChatClientError(const ErrorEventArgs& args) { OnError.Invoke(args.Title, args.Message); }

void TeamChatManager::HandleRequestDenied(const RequestDeniedEventArgs& args) {
    if (args.ChannelId != channelId_) return;
    OnError.Invoke("Request Denied", args.DenialInfo.reason);
}

std::shared_ptr<ChatMessage> TeamChatManager::Convert(const MessageContentPayload* payload) const {
    return ConvertPayloadToChatMessage(payload, helpedMessageIds_, chatContextKey_);
}

// Raises at most one typed event. Join requests and acceptances get theirs only on an update,
// because HandleMessageCreated deals with new ones before they come this far.
void TeamChatManager::RaiseTyped(const std::shared_ptr<ChatMessage>& message, bool updated) {
    if (auto m = std::dynamic_pointer_cast<TextMessage>(message)) OnTextMessageReceived.Invoke(m);
    else if (auto m = std::dynamic_pointer_cast<HelpMessage>(message)) OnHelpMessageReceived.Invoke(m);
    else if (auto m = std::dynamic_pointer_cast<RewardMessage>(message)) OnRewardMessageReceived.Invoke(m);
    else if (auto m = std::dynamic_pointer_cast<JoinRejectMessage>(message)) OnJoinRejectMessageReceived.Invoke(m);
    else if (!updated) return;
    else if (auto m = std::dynamic_pointer_cast<JoinRequestMessage>(message)) OnJoinRequestMessageReceived.Invoke(m);
    else if (auto m = std::dynamic_pointer_cast<JoinAcceptMessage>(message)) OnJoinAcceptMessageReceived.Invoke(m);
}

void TeamChatManager::HandleMessageCreated(const MessageCreatedEventArgs& args) {
    if (args.ChannelId != channelId_) return;
    try {
        // The match below also asks for a non-empty social id: a record without a target yields
        // "", and two empty ids would be equal, making the kick look like this player's.
        const std::string type = TypeOf(args.Message);
        // A kick or an acceptance about another member changes nothing for this player.
        const bool aboutMe = !socialId_.empty() && TargetOf(args.Message, type) == socialId_;
        if (type == "kick") {
            if (!aboutMe) return;
            OnPlayerKicked.Invoke();
            TeamService::TriggerTeamLeft();
            return;
        }
        if (type == "join_request") {
            // The record serves only as a signal. The requests themselves are fetched from the
            // team, and for a member who is no leader or co-leader the refresh ends without a
            // change.
            RefreshJoinRequestsAsync();
            return;
        }
        if (type == "join_accept") {
            if (aboutMe) TeamService::TriggerTeamJoined();
            return;
        }
        auto message = Convert(&args.Message);
        if (!message) return;
        for (const auto& m : messages_)
            if (m->ID == message->ID) return;
        // A message whose id is already listed, for example from a history page, has returned
        // above without an event. Sorting comes before the events, so listeners find the list
        // complete and in order.
        messages_.push_back(message);
        SortInChatOrder(messages_);
        OnNewMessage.Invoke(message);
        RaiseTyped(message, false);
        // The rejection is listed as a message, and the refresh then takes out requests that are
        // no longer pending.
        if (message->Type == ChatMessageType::JOIN_REJECT) RefreshJoinRequestsAsync();
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(chatContextKey_, std::string("Error handling message created: ") + e.what());
    }
}

void TeamChatManager::HandleMessageUpdated(const MessageUpdatedEventArgs& args) {
    if (args.ChannelId != channelId_) return;
    try {
        DrovmarkLog::Log(chatContextKey_, "Message updated: " + args.Message.id);
        auto message = Convert(&args.Message);
        if (!message) return;
        auto it = std::find_if(messages_.begin(), messages_.end(), [&](const auto& m) { return m->ID == message->ID; });
        // A known id gets the new object in the old one's place, so holders of the old pointer
        // must take the new one from OnMessageUpdate. An unknown id is added, still with
        // OnMessageUpdate and not OnNewMessage.
        if (it != messages_.end()) {
            *it = message;
        } else {
            messages_.push_back(message);
            std::stable_sort(messages_.begin(), messages_.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
        }
        OnMessageUpdate.Invoke(message);
        RaiseTyped(message, true);
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(chatContextKey_, std::string("Error handling message updated: ") + e.what());
    }
}

void TeamChatManager::HandleMessageDeleted(const MessageDeletedEventArgs& args) {
    if (args.ChannelId != channelId_) return;
    try {
        DrovmarkLog::Log(chatContextKey_, "Message deleted: " + args.DeletionInfo.id);
        auto it = std::find_if(messages_.begin(), messages_.end(),
                               [&](const auto& m) { return m->ID == args.DeletionInfo.id; });
        if (it == messages_.end()) return;
        // Copied before the erase, which makes the iterator invalid; the listeners still need the
        // message.
        auto removed = *it;
        messages_.erase(it);
        OnMessageDelete.Invoke(removed);
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(chatContextKey_, std::string("Error handling message deleted: ") + e.what());
    }
}
