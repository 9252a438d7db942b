#pragma once
// The chat protocol over one transport: connects with a bearer header, sends envelopes with
// an optional wait for the server's acknowledgement, keeps what cannot go yet in a queue
// drained at every opening, and raises one typed event per incoming message kind. Failures
// are error events with a title and a message. Main thread only.
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "chat/core/web_socket_client.h"
#include "chat/wire/chat_wire.h"
#include "engine/event.h"
#include "engine/task.h"

struct ConnectionStatusEventArgs {
    bool IsConnected = false;
    std::string Reason;
};
struct ErrorEventArgs {
    std::string Title;
    std::string Message;
};
struct MessageCreatedEventArgs {
    std::string ChannelId;
    MessageContentPayload Message;
};
struct MessageUpdatedEventArgs {
    std::string ChannelId;
    MessageContentPayload Message;
};
struct MessageDeletedEventArgs {
    std::string ChannelId;
    DeletedMessagePayload DeletionInfo;
};
struct HistoryReceivedEventArgs {
    std::string ChannelId;
    HistoryDeliveredPayload History;
};
struct MessageAcknowledgedEventArgs {
    std::string ChannelId;
    AckPayloadWrapper AckInfo;
};
struct RequestDeniedEventArgs {
    std::string ChannelId;
    DeniedPayload DenialInfo;
};

// The server sent no acknowledgement in time.
class ChatAckTimeoutError : public std::runtime_error {
public:
    ChatAckTimeoutError() : std::runtime_error("Server acknowledgment timed out") {}
};

struct PendingMessage {
    std::string channelId;
    std::string messageType;
    nlohmann::ordered_json payload;
    std::string messageId;
    // Failed sends from the queue so far, and the real time before which it is not retried.
    int failedAttempts = 0;
    double notBefore = 0;
};

class ChatClient {
public:
    // On real time, so a paused game (time scale 0) still times out and drains.
    static constexpr double kAckTimeoutSeconds = 10;
    static constexpr double kDrainSpacingSeconds = 0.05;
    static constexpr size_t kLargeQueue = 50;
    // A queued message that keeps failing waits 0.5, 1, 2, 4 s between tries and is dropped
    // at the fifth failure.
    static constexpr int kMaxQueuedSendAttempts = 5;
    static constexpr double kRetryBaseSeconds = 0.5;

    // Throws std::invalid_argument("webSocketClient") without a transport.
    explicit ChatClient(std::shared_ptr<IWebSocketClient> webSocketClient);
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    engine::Event<const ConnectionStatusEventArgs&> ConnectionStatusChanged;
    engine::Event<const ErrorEventArgs&> ErrorOccurred;
    engine::Event<const MessageCreatedEventArgs&> MessageCreated;
    engine::Event<const MessageUpdatedEventArgs&> MessageUpdated;
    engine::Event<const MessageDeletedEventArgs&> MessageDeleted;
    engine::Event<const HistoryReceivedEventArgs&> HistoryReceived;
    engine::Event<const MessageAcknowledgedEventArgs&> MessageAcknowledged;
    engine::Event<const RequestDeniedEventArgs&> RequestDenied;

    WebSocketState ConnectionState() const { return webSocketClient_->State(); }
    IWebSocketClient& transport() { return *webSocketClient_; }

    // Empty url or token: std::invalid_argument naming it.
    engine::Task<void> ConnectAsync(std::string url, std::string authToken);
    engine::Task<void> DisconnectAsync();
    // The acknowledgement when waitForAck and the message went out on an open connection;
    // none otherwise (not open: queued). A payload of null is missing. A send that fails on
    // an open connection fails towards the caller and is not queued again.
    engine::Task<std::optional<AckPayloadWrapper>> SendMessageAsync(std::string channelId, std::string messageType,
                                                                    nlohmann::ordered_json payload, bool waitForAck,
                                                                    engine::CancellationToken cancellationToken = {});
    void Dispose();

    size_t pendingCount() const { return pendingMessages_.size(); }
    const std::deque<PendingMessage>& pendingMessages() const { return pendingMessages_; }

private:
    engine::Task<std::optional<AckPayloadWrapper>> SendCoreAsync(PendingMessage message, bool waitForAck,
                                                                 engine::CancellationToken token);
    engine::Task<void> ProcessPendingMessagesAsync(engine::CancellationToken token);
    // False when the message has failed too often and is dropped.
    bool RequeueFailed(PendingMessage message);
    void HandleOpen();
    void HandleClose(const std::string& reason);
    void HandleError(const std::string& message);
    void HandleWebSocketMessage(const std::vector<uint8_t>& bytes);
    void ProcessMessageByType(const IncomingMessageWrapper& message);
    void HandleAck(const std::string& channel, const nlohmann::json& payload);
    void RaiseStatus(bool connected, const std::string& reason);
    void RaiseError(const std::string& title, const std::string& message);

    std::shared_ptr<IWebSocketClient> webSocketClient_;
    bool disposed_ = false;
    std::deque<PendingMessage> pendingMessages_;
    bool processingPendingMessages_ = false;
    engine::EventTokens transportTokens_;
    // Outlives nothing: coroutines still waiting check it before touching the client.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Cancelled by Dispose: ends the acknowledgement waits and the queue's drain.
    engine::CancellationTokenSource disposing_;
};
