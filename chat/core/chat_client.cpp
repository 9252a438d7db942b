/*
 * Joins a transport's callbacks to typed chat events, and outgoing messages to transport sends.
 * The two directions meet in MessageAcknowledged: HandleAck raises it, and a SendCoreAsync that
 * waits for an answer listens to it. SendCoreAsync serves direct calls and the queue drain alike,
 * and either parks a message in pendingMessages_ or sends it. HandleOpen starts the drain, which
 * takes from the front and puts failed messages at the back. Coroutines can outlive the client, so
 * after a wait they look at a weak copy of alive_ before they touch members.
 */
#include "chat/core/chat_client.h"

#include <cstdio>

#include "chat/core/chat_timeout.h"
#include "engine/time.h"
#include "foundation/sdk/drovmark_log.h"

namespace {

constexpr const char* kTag = "ChatClient";

void Info(const std::string& m) { DrovmarkLog::Log(kTag, m); }
void Error(const std::string& m) { DrovmarkLog::LogError(kTag, m); }

double RealNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Bytes 7B 22 69 give "7B-22-69". The cut at ten bytes keeps the log line short however large the
// message is.
std::string HexPrefix(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < 10; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        if (i > 0) out += '-';
        out += pair;
    }
    return out;
}

// The limit includes the dots: with 50, a longer text keeps 47 bytes plus "...". The limit must be
// at least 3, or the subtraction wraps around.
std::string Shortened(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, limit - 3) + "...";
}

// An exception_ptr shows its type only by being thrown again. The pointer must not be null, so
// callers ask only after something was caught.
bool IsCancellation(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const engine::TaskCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

ChatClient::ChatClient(std::shared_ptr<IWebSocketClient> webSocketClient) : webSocketClient_(std::move(webSocketClient)) {
    // Tests the member, since the parameter has been moved from. It must come before the first
    // Subscribe, which goes through the pointer; a throw here also means the destructor never
    // runs.
    if (!webSocketClient_) throw std::invalid_argument("webSocketClient");
    // The handlers hold a bare this, so these subscriptions must end before the client does;
    // Dispose clears them.
    transportTokens_ += webSocketClient_->OnOpen.Subscribe([this] { HandleOpen(); });
    transportTokens_ += webSocketClient_->OnClose.Subscribe([this](const std::string& r) { HandleClose(r); });
    transportTokens_ += webSocketClient_->OnError.Subscribe([this](const std::string& m) { HandleError(m); });
    transportTokens_ += webSocketClient_->OnMessage.Subscribe(
        [this](const std::vector<uint8_t>& bytes) { HandleWebSocketMessage(bytes); });
}

ChatClient::~ChatClient() { Dispose(); }

engine::Task<void> ChatClient::ConnectAsync(std::string url, std::string authToken) {
    // In a coroutine this throw does not reach the caller at the call: it is stored in the task
    // and appears when the result is read.
    if (url.empty()) throw std::invalid_argument("url");
    if (authToken.empty()) throw std::invalid_argument("authToken");
    Info("ConnectAsync called with URL: " + ChatUrlForLog(url));
    if (webSocketClient_->State() == WebSocketState::Open) {
        Info("Already connected.");
        co_return;
    }
    // The local copy keeps the transport alive while the connect runs, even if the client is
    // destroyed meanwhile. Nothing after the await touches a member, so no alive_ check is needed;
    // the "connected" status comes from HandleOpen.
    auto transport = webSocketClient_;
    engine::HttpHeaders headers;
    headers.emplace_back("Authorization", "Bearer " + authToken);
    co_await transport->ConnectAsync(url, std::move(headers));
}

engine::Task<void> ChatClient::DisconnectAsync() {
    // A transport still connecting passes this test and is closed too.
    auto state = webSocketClient_->State();
    if (state == WebSocketState::Closed || state == WebSocketState::Closing) co_return;
    std::weak_ptr<bool> alive = alive_;
    auto transport = webSocketClient_;
    std::string failure;
    try {
        co_await transport->CloseAsync();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty() || alive.expired()) co_return;
    Error("Disconnection error - " + failure);
    RaiseError("Disconnection Error", failure);
    RaiseStatus(false, "Disconnection Exception");
}

engine::Task<std::optional<AckPayloadWrapper>> ChatClient::SendMessageAsync(std::string channelId, std::string messageType,
                                                                            nlohmann::ordered_json payload, bool waitForAck,
                                                                            engine::CancellationToken cancellationToken) {
    if (channelId.empty()) throw std::invalid_argument("channelId");
    if (messageType.empty()) throw std::invalid_argument("messageType");
    // Only a JSON null counts as missing; an empty object is a valid payload.
    if (payload.is_null()) throw std::invalid_argument("payload");
    PendingMessage message{channelId, messageType, std::move(payload), NewChatMessageId()};
    co_return co_await SendCoreAsync(std::move(message), waitForAck, std::move(cancellationToken));
}

engine::Task<std::optional<AckPayloadWrapper>> ChatClient::SendCoreAsync(PendingMessage message, bool waitForAck,
                                                                         engine::CancellationToken token) {
    // Copied out first, because the queue branch moves the message away and still logs its type
    // and channel.
    const std::string id = message.messageId;
    const std::string channelId = message.channelId;
    const std::string messageType = message.messageType;
    auto state = webSocketClient_->State();
    if (state != WebSocketState::Open) {
        pendingMessages_.push_back(std::move(message));
        Info("WebSocket not open, message queued: " + messageType + " to " + channelId);
        // Only a log line: the queue has no upper bound, and the 51st message is the first to be
        // reported.
        if (pendingMessages_.size() > kLargeQueue)
            Info("Pending messages queue is large: " + std::to_string(pendingMessages_.size()) + " messages");
        // While connecting or closing, the message is queued without an error event. The caller
        // gets no acknowledgement in either case, even with waitForAck.
        if (state == WebSocketState::Closed)
            RaiseError("Send Error", "Not connected to the server. Message queued for delivery after reconnection.");
        co_return std::nullopt;
    }

    // Everything needed after a suspension is taken into locals now, since the client may be gone
    // when the coroutine resumes.
    std::weak_ptr<bool> alive = alive_;
    auto transport = webSocketClient_;
    engine::CancellationToken disposing = disposing_.Token();
    engine::TaskCompletionSource<AckPayloadWrapper> ack;
    engine::EventToken ackToken;
    std::string text;
    try {
        // Done before subscribing and sending, so a payload that cannot be written leaves nothing
        // to undo.
        text = WriteOutgoingMessage(id, messageType, channelId, message.payload);
    } catch (const nlohmann::json::exception& e) {
        Error(std::string("JSON Serialization Error - ") + e.what());
        RaiseError("Serialization Error", e.what());
        throw;
    }
    Info("Sending " + messageType + " to " + channelId + " with ID: " + id);
    if (waitForAck) {
        // Subscribed before the send: the acknowledgement may come before the send completes.
        ackToken = MessageAcknowledged.Subscribe([ack, channelId, id](const MessageAcknowledgedEventArgs& e) mutable {
            Info("Received ack for channel " + e.ChannelId + ", client message ID: " + e.AckInfo.sourceEventId +
                 ", message ID: " + id);
            if (e.ChannelId == channelId && e.AckInfo.sourceEventId == id) ack.TrySetResult(e.AckInfo);
        });
    }

    std::exception_ptr failure;
    try {
        co_await transport->SendTextAsync(text);
    } catch (...) {
        // Stored instead of handled here, so that failed sends and failed waits share the handling
        // below.
        failure = std::current_exception();
    }
    if (!failure && !waitForAck) co_return std::nullopt;

    // Left empty until the send has gone through: the ten seconds count from then, and a slow send
    // does not use them up.
    std::optional<ChatTimeout> timeout;
    int registration = 0;
    engine::CancellationTokenSource linked;
    if (!failure) {
        timeout.emplace(kAckTimeoutSeconds);
        // Three things can end the wait: the caller's token, the time-out and Dispose. Each
        // cancels the linked source, which cancels ack, so the await below throws. An
        // acknowledgement that came during the send has already completed ack, and the await
        // returns it.
        linked = engine::CancellationTokenSource::CreateLinked({token, timeout->Token(), disposing});
        registration = linked.Token().Register([ack]() mutable { ack.TrySetCanceled(); });
        try {
            AckPayloadWrapper result = co_await ack.task();
            linked.Token().Unregister(registration);
            if (!alive.expired()) Info("Successfully received ack for message ID: " + id);
            co_return result;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The three causes all look like the same cancellation, so the tokens are asked. If the caller
    // cancelled as well, the caller's cancellation wins over the time-out. After a failed send,
    // timeout is empty and this is false.
    const bool timedOut = timeout && timeout->IsCancellationRequested() && !token.IsCancellationRequested();
    // With the client gone there is nobody to report to: no log and no event, only the failure for
    // whoever awaits the task.
    if (alive.expired()) std::rethrow_exception(failure);
    ackToken.Reset();

    // A time-out becomes its own exception type and raises no ErrorOccurred; the caller learns of
    // it from the task alone.
    if (IsCancellation(failure) && timedOut) {
        Error("Acknowledgment timed out for message ID: " + id);
        Error("Timeout waiting for acknowledgment for message ID: " + id);
        throw ChatAckTimeoutError();
    }
    // A cancellation is wanted by someone, so it passes on without a log line or an error event.
    if (!IsCancellation(failure)) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Error("Failed to send message - " + what);
        RaiseError("Send Error", what);
    }
    std::rethrow_exception(failure);
}

bool ChatClient::RequeueFailed(PendingMessage message) {
    message.failedAttempts++;
    if (message.failedAttempts >= kMaxQueuedSendAttempts) {
        Error("Dropped queued message after " + std::to_string(message.failedAttempts) + " failed sends: " +
              message.messageType + " to " + message.channelId);
        return false;
    }
    // The shift doubles the delay: the first failure gives 0.5 * 1 s, the fourth 0.5 * 8 = 4 s.
    // The fifth never gets here.
    message.notBefore = RealNow() + kRetryBaseSeconds * static_cast<double>(1 << (message.failedAttempts - 1));
    // Goes to the back, so a failed message loses its place to those queued after it.
    pendingMessages_.push_back(std::move(message));
    return true;
}

engine::Task<void> ChatClient::ProcessPendingMessagesAsync(engine::CancellationToken token) {
    // One drain at a time. A second opening during a drain returns here, and the running loop
    // carries on with the queue.
    if (processingPendingMessages_) co_return;
    processingPendingMessages_ = true;
    std::weak_ptr<bool> alive = alive_;
    try {
        // Checked anew each round, because the connection may close or the queue change during the
        // waits. What is left stays queued for the next opening.
        while (!token.IsCancellationRequested() && !pendingMessages_.empty() &&
               webSocketClient_->State() == WebSocketState::Open) {
            // Only the front is looked at, so a message waiting for its retry also holds back
            // those behind it.
            double wait = pendingMessages_.front().notBefore - RealNow();
            if (wait > 0) {
                co_await engine::DelayRealtime(wait, token);
                if (alive.expired()) co_return;
                // Back to the loop condition rather than on to the send, as the connection may
                // have closed during the wait.
                continue;
            }
            PendingMessage message = std::move(pendingMessages_.front());
            pendingMessages_.pop_front();
            Info("Sending queued message: " + message.messageType + " to " + message.channelId);
            // A new id: the server may have seen the old one.
            message.messageId = NewChatMessageId();
            // SendCoreAsync consumes the message, so this copy, with its failure count, is what
            // can go back into the queue.
            PendingMessage retry = message;
            std::exception_ptr failure;
            try {
                // Asks for no acknowledgement: a queued message counts as delivered once the
                // transport has taken it.
                co_await SendCoreAsync(std::move(message), false, {});
            } catch (...) {
                failure = std::current_exception();
            }
            if (alive.expired()) co_return;
            // A cancelled send is no failure of the message: it goes back uncounted and the drain
            // stops.
            if (failure && IsCancellation(failure)) {
                pendingMessages_.push_back(std::move(retry));
                break;
            }
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    Error(std::string("Error sending queued message: ") + e.what());
                }
                RequeueFailed(std::move(retry));
            }
            // Spaces out sends after failures too. A retry's notBefore is already set by then, so
            // these 50 ms are part of its delay and not added to it.
            co_await engine::DelayRealtime(kDrainSpacingSeconds, token);
            if (alive.expired()) co_return;
        }
    } catch (const engine::TaskCanceledError&) {
    } catch (const std::exception& e) {
        if (!alive.expired()) Error(std::string("Error processing pending messages: ") + e.what());
    }
    // Reached by normal end, cancellation and error alike. If the flag stayed set, no later
    // opening could drain the queue.
    if (!alive.expired()) processingPendingMessages_ = false;
}

void ChatClient::HandleOpen() {
    // Raised before the drain starts, so what a subscriber sends from this event goes out ahead of
    // the queued messages.
    RaiseStatus(true, "");
    ProcessPendingMessagesAsync(disposing_.Token());
}

void ChatClient::HandleClose(const std::string& reason) { RaiseStatus(false, reason); }

void ChatClient::HandleError(const std::string& message) {
    RaiseError("WebSocket Error", message);
    auto state = webSocketClient_->State();
    // When the transport is already closing or closed, only the error is raised and the "down"
    // status is left to HandleClose.
    if (state != WebSocketState::Closed && state != WebSocketState::Closing) RaiseStatus(false, "WebSocket Error Occurred");
}

void ChatClient::RaiseStatus(bool connected, const std::string& reason) {
    ConnectionStatusChanged.Invoke(ConnectionStatusEventArgs{connected, reason});
}

void ChatClient::RaiseError(const std::string& title, const std::string& message) {
    ErrorOccurred.Invoke(ErrorEventArgs{title, message});
}

void ChatClient::HandleWebSocketMessage(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Error("Received empty message");
        return;
    }
    Info("Received message bytes (first 10): " + HexPrefix(bytes));
    std::string text(bytes.begin(), bytes.end());
    IncomingMessageWrapper message;
    try {
        // The empty case has returned above, so front and back exist. The test is strict: even a
        // space before the brace rejects the text, with a log line and no error event.
        if (text.front() != '{' || text.back() != '}') {
            Error("Received non-JSON message: " + Shortened(text, 50));
            return;
        }
        Info("Received: " + Shortened(text, 200));
        message = ParseIncomingMessage(text);
    } catch (const nlohmann::json::exception& e) {
        Error(std::string("JSON Deserialization Error - ") + e.what());
        RaiseError("Message Parse Error", e.what());
        return;
    } catch (const std::exception& e) {
        Error(std::string("Error handling received message - ") + e.what());
        RaiseError("Message Handling Error", e.what());
        return;
    }
    if (message.type.empty()) {
        Error("Received message with missing type");
        return;
    }
    if (message.channel.empty()) {
        Error("Received message with missing channel");
        return;
    }
    // A separate try, so that a good envelope with a bad payload is only logged, while a broken
    // envelope above raises ErrorOccurred.
    try {
        ProcessMessageByType(message);
    } catch (const std::exception& e) {
        Error("Error processing message of type " + message.type + ": " + e.what());
    }
}

void ChatClient::ProcessMessageByType(const IncomingMessageWrapper& message) {
    // Types are compared in lower case, so "ACKED" and "acked" are the same; the log for unknown
    // types keeps the received spelling.
    std::string type = ChatLower(message.type);
    const auto& p = message.payload;
    const std::string& channel = message.channel;
    if (type == chat_types::kMessageCreated) {
        // A missing payload is skipped silently. One of the wrong shape makes get throw, which
        // HandleWebSocketMessage catches.
        if (!p.is_null()) MessageCreated.Invoke(MessageCreatedEventArgs{channel, p.get<MessageContentPayload>()});
    } else if (type == chat_types::kMessageUpdated) {
        if (!p.is_null()) MessageUpdated.Invoke(MessageUpdatedEventArgs{channel, p.get<MessageContentPayload>()});
    } else if (type == chat_types::kMessageDeleted) {
        if (!p.is_null()) MessageDeleted.Invoke(MessageDeletedEventArgs{channel, p.get<DeletedMessagePayload>()});
    } else if (type == chat_types::kDenied) {
        if (!p.is_null()) RequestDenied.Invoke(RequestDeniedEventArgs{channel, p.get<DeniedPayload>()});
    } else if (type == chat_types::kAcked) {
        if (!p.is_null()) HandleAck(channel, p);
    } else {
        Info("Received unhandled message type: " + message.type);
    }
}

void ChatClient::HandleAck(const std::string& channel, const nlohmann::json& payload) {
    auto ack = payload.get<AckPayloadWrapper>();
    // History arrives wrapped in an acknowledgement. It returns before MessageAcknowledged, so it
    // never completes a waiting send.
    if (ack.payloadType && ChatLower(*ack.payloadType) == chat_types::kHistoryDelivered) {
        if (!ack.payload.is_null())
            HistoryReceived.Invoke(HistoryReceivedEventArgs{channel, ack.payload.get<HistoryDeliveredPayload>()});
        return;
    }
    MessageAcknowledged.Invoke(MessageAcknowledgedEventArgs{channel, std::move(ack)});
}

void ChatClient::Dispose() {
    // Lets an explicit Dispose be followed by the destructor, which calls it again.
    if (disposed_) return;
    disposed_ = true;
    // Every wait of this client ends (as a cancellation), so no task is left waiting on it.
    disposing_.Cancel();
    // Before the close, so that events caused by closing no longer reach this client: subscribers
    // get no final "down" status from Dispose.
    transportTokens_.Clear();
    auto state = webSocketClient_->State();
    if (state == WebSocketState::Open || state == WebSocketState::Connecting) webSocketClient_->CloseAsync();
    pendingMessages_.clear();
    // The only owning pointer to the flag, so every weak copy held by a coroutine expires here,
    // even if the object itself lives on.
    alive_.reset();
}
