#pragma once
// The chat of the player's team: binds the one chat connection to the team's channel
// ("team_" + team id), keeps the channel's messages in chat order and reports through events.
// Only GetCurrentTeamChatAsync makes managers; one manager is current, and a replaced one is
// closed (unsubscribed from the connection), so no two managers handle a channel. The channel
// is initialised by sending "connect" once the connection is open, and again after every
// reconnection. Main thread only.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/core/chat_client.h"
#include "chat/model/chat_message.h"
#include "engine/event.h"
#include "engine/task.h"

class Team;

class TeamChatManager : public std::enable_shared_from_this<TeamChatManager> {
public:
    static constexpr double kHistoryTimeoutSeconds = 10;  // of game (scaled) time

    // The manager of the player's team, or null when the player is in no team or on a failure.
    static engine::Task<std::shared_ptr<TeamChatManager>> GetCurrentTeamChatAsync();
    // The current manager, if any.
    static std::shared_ptr<TeamChatManager> Current();
    // As in a new process (tests): the current manager is closed and forgotten.
    static void Reset();

    ~TeamChatManager();
    TeamChatManager(const TeamChatManager&) = delete;
    TeamChatManager& operator=(const TeamChatManager&) = delete;

    engine::Event<const std::shared_ptr<ChatMessage>&> OnNewMessage;
    engine::Event<const std::shared_ptr<ChatMessage>&> OnMessageUpdate;
    engine::Event<const std::shared_ptr<ChatMessage>&> OnMessageDelete;
    engine::Event<bool> OnChatAvailableStatusChanged;
    engine::Event<const std::string&, const std::string&> OnError;  // title, message
    engine::Event<const std::shared_ptr<TextMessage>&> OnTextMessageReceived;
    engine::Event<const std::shared_ptr<HelpMessage>&> OnHelpMessageReceived;
    engine::Event<const std::shared_ptr<RewardMessage>&> OnRewardMessageReceived;
    engine::Event<const std::shared_ptr<JoinRequestMessage>&> OnJoinRequestMessageReceived;
    engine::Event<const std::shared_ptr<JoinAcceptMessage>&> OnJoinAcceptMessageReceived;
    engine::Event<const std::shared_ptr<JoinRejectMessage>&> OnJoinRejectMessageReceived;
    engine::Event<> OnPlayerKicked;

    // One page of history (the newest `limit` before fromMessageId) merged into the list,
    // followed by the team's join requests for a leader or co-leader. Empty when not connected
    // or while another load runs; a time-out or the caller's cancellation fails the task with
    // TaskCanceledError.
    engine::Task<std::vector<std::shared_ptr<ChatMessage>>> GetHistoryAsync(
        int32_t limit = 100, std::string fromMessageId = "", engine::CancellationToken cancellation = {});

    // Each sends one message on the channel and waits for its acknowledgement; failures are
    // OnError reports, a cancellation fails the task with TaskCanceledError.
    engine::Task<void> SendTextMessageAsync(std::string text, engine::CancellationToken cancellation = {});
    engine::Task<void> RequestHelpAsync(int32_t requested, engine::CancellationToken cancellation = {});
    engine::Task<void> SendHelpAsync(std::string targetMessageId, engine::CancellationToken cancellation = {});

    const std::string& channelId() const { return channelId_; }
    const std::string& socialId() const { return socialId_; }
    bool isInitialized() const { return isInitialized_; }
    bool isClosed() const { return closed_; }
    const std::vector<std::shared_ptr<ChatMessage>>& messages() const { return messages_; }
    const std::set<std::string>& helpedMessageIds() const { return helpedMessageIds_; }

    // Chat order: join requests after every other message, each group by ordinal id.
    static void SortInChatOrder(std::vector<std::shared_ptr<ChatMessage>>& messages);

private:
    struct Private {};

public:
    // Only through GetCurrentTeamChatAsync.
    explicit TeamChatManager(Private);

private:
    static engine::Task<std::shared_ptr<TeamChatManager>> GetTeamChatAsync();
    static engine::Task<std::shared_ptr<TeamChatManager>> EntryAsync();
    void Subscribe(ChatClient& client);
    // Unsubscribes from the connection; the list stays for whoever still holds the manager.
    void Close();

    engine::Task<void> InitializeChannelAsync();
    void HandleDrovmarkChatConnectionStatus(bool connected);
    void HandleConnectionStatusChanged(const ConnectionStatusEventArgs& args);
    void HandleChatClientError(const ErrorEventArgs& args);
    void HandleRequestDenied(const RequestDeniedEventArgs& args);
    void HandleMessageCreated(const MessageCreatedEventArgs& args);
    void HandleMessageUpdated(const MessageUpdatedEventArgs& args);
    void HandleMessageDeleted(const MessageDeletedEventArgs& args);
    void RaiseTyped(const std::shared_ptr<ChatMessage>& message, bool updated);
    std::shared_ptr<ChatMessage> Convert(const MessageContentPayload* payload) const;
    bool Connected() const;

    engine::Task<std::vector<std::shared_ptr<ChatMessage>>> GetJoinRequestsInParallel();
    engine::Task<void> RefreshJoinRequestsAsync();
    bool IsLeader(const Team& team) const;
    // The listed message of that requester (keeping its id), or a new one.
    std::shared_ptr<JoinRequestMessage> JoinRequestFor(const TeamMember& member) const;

    // The texts one sending operation reports with.
    struct SendTexts {
        const char* noAck;
        const char* canceled;
        const char* failure;
    };
    // True when the server acknowledged; every other outcome but a cancellation is reported.
    engine::Task<bool> SendReportedAsync(SendTexts texts, std::string type, nlohmann::ordered_json payload,
                                         engine::CancellationToken cancellation);

    std::string socialId_;
    std::string teamId_;
    std::string channelId_;
    std::string chatContextKey_;
    std::vector<std::shared_ptr<ChatMessage>> messages_;
    std::set<std::string> helpedMessageIds_;
    bool isInitialized_ = false;
    bool isLoadingHistory_ = false;
    bool isInitializingChannel_ = false;
    bool closed_ = false;
    // Cancelled by Close: a history load still waiting ends.
    engine::CancellationTokenSource closing_;
    engine::EventTokens tokens_;
};
