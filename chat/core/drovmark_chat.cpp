/*
 * Keeps one process-wide chat connection alive through a single static State that the functions
 * here read and change. ConnectAsync builds the transport and client if needed, makes the URL, and
 * waits for ConnectInternalAsync, which turns the client's status event into a result or an
 * exception. The same event also reaches HandleChatClientConnectionStatusChanged, which tells
 * subscribers and starts StartReconnectionLoopAsync after a loss; that loop calls ConnectAsync
 * again after each delay. The flags isConnecting and isAttemptingReconnection keep these paths
 * from overlapping. Coroutines remember the generation they began in and compare it after a wait,
 * because Reset may have replaced the state meanwhile.
 */
#include "chat/core/drovmark_chat.h"

#include <fmt/format.h>

#include <algorithm>

#include "chat/core/chat_timeout.h"
#include "chat/core/native_web_socket_client.h"
#include "chat/util/jwt_helper.h"
#include "chat/wire/chat_wire.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "social/endpoints/social_const.h"
#include "social/player/social.h"
#include "social/transport/generic_response_ops.h"
#include "social/transport/social_exceptions.h"

namespace {

constexpr const char* kTag = "DrovmarkChat";

void Info(const std::string& m) { DrovmarkLog::Log(kTag, m); }
void Error(const std::string& m) { DrovmarkLog::LogError(kTag, m); }
const char* Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

// Reset assigns over this same object, so a State& held across a co_await stays valid but may show
// newer contents. That is why coroutines compare generation instead of relying on the reference.
DrovmarkChat::State& DrovmarkChat::state() {
    static State s;
    return s;
}

WebSocketState DrovmarkChat::ConnectionState() {
    auto& client = state().chatClient;
    return client ? client->ConnectionState() : WebSocketState::Closed;
}

// Doubles by shifting: attempt 1 gives 2000 << 0 = 2000, attempt 4 gives 16000, and attempt 5
// gives 32000, cut to 30000. The clamp keeps the shift between 0 and 20, so an attempt of 0 counts
// as the first and a large one cannot overflow the 64-bit value before the cap applies.
int DrovmarkChat::ReconnectionDelayMs(int attempt) {
    int64_t delay = static_cast<int64_t>(ReconnectionBaseDelayMs) << std::clamp(attempt - 1, 0, 20);
    return static_cast<int>(std::min<int64_t>(delay, ReconnectionMaxDelayMs));
}

std::string DrovmarkChat::GetChatUrl() {
    return GenericResponseOps::IsProductionEnvironment() ? SocialConst::Get().ChatEp : SocialConstDev::Get().ChatEp;
}

void DrovmarkChat::Reset() {
    auto& s = state();
    // Read before State{} puts the counter back to 0. If a coroutine started at generation 2, it
    // finds 3 after its wait and leaves the new state alone.
    int generation = s.generation + 1;
    // Their waits end (on the next frames) instead of staying suspended for ever.
    if (s.connectionCts) s.connectionCts->Cancel();
    if (s.reconnectionCts) s.reconnectionCts->Cancel();
    // Subscriptions go before Dispose, so a status change raised during disposal cannot reach the
    // handler and start a reconnection.
    s.tokens.Clear();
    if (s.chatClient) s.chatClient->Dispose();
    s = State{};
    s.generation = generation;
}

// Reports failure only through isInitialized, which ConnectAsync reads again after the call. It
// also returns without building anything while a connect or a reconnection is under way.
void DrovmarkChat::InitializeWebSocket() {
    auto& s = state();
    Info("Initialize called");
    if (s.isInitialized) {
        Info("Already initialized");
        return;
    }
    if (s.isConnecting || s.isAttemptingReconnection) {
        Info("Initialization, connection, or reconnection already in progress");
        return;
    }
    try {
        s.explicitDisconnect = false;
        Info("Creating WebSocket client instance...");
        s.nativeClient = std::make_shared<NativeWebSocketClient>();
        // The subscriptions last as long as s.tokens holds them; CleanUp and Reset end them
        // together.
        s.tokens += s.nativeClient->OnError.Subscribe([](const std::string& m) { Error("Native WebSocket error: " + m); });
        Info("Creating ChatClient instance...");
        s.chatClient = std::make_shared<ChatClient>(s.nativeClient);
        s.tokens += s.chatClient->ConnectionStatusChanged.Subscribe(
            [](const ConnectionStatusEventArgs& e) { HandleChatClientConnectionStatusChanged(e); });
        s.tokens += s.chatClient->ErrorOccurred.Subscribe([](const ErrorEventArgs& e) {
            Error(fmt::format("ChatClient Error: {0} - {1}. Current State: {2}", e.Title, e.Message,
                              ToString(ConnectionState())));
        });
        // Set last, so an exception from any step above leaves it false and CleanUp drops the
        // half-built objects.
        s.isInitialized = true;
        Info("Initialized successfully");
    } catch (const std::exception& e) {
        Error(std::string("Initialization failed: ") + e.what());
        CleanUp();
    }
}

// Releases the client and transport but leaves the connect flags, cancellation sources and
// generation as they are; Reset is the one that clears those. The client may be null here if its
// construction failed.
void DrovmarkChat::CleanUp() {
    auto& s = state();
    Info("Cleaning up resources");
    s.tokens.Clear();
    if (s.chatClient) s.chatClient->Dispose();
    s.chatClient.reset();
    s.nativeClient.reset();
    s.isInitialized = false;
}

// Every outcome is a bool: false covers a failed setup, a connect already running, a time-out, a
// cancellation and an error, and the log tells them apart.
engine::Task<bool> DrovmarkChat::ConnectAsync() {
    auto& s = state();
    Info("ConnectAsync called");
    if (!s.isInitialized) {
        Info("ConnectAsync: Not initialized, initializing now");
        InitializeWebSocket();
        if (!s.isInitialized) {
            Error("ConnectAsync: Initialization failed");
            co_return false;
        }
    }
    s.explicitDisconnect = false;
    // The loop's own calls arrive with this flag set, so they keep its token and its attempt
    // count. Any other call ends a leftover loop and starts the count from zero.
    if (!s.isAttemptingReconnection) {
        if (s.reconnectionCts) s.reconnectionCts->Cancel();
        s.reconnectionAttempts = 0;
    }
    if (s.isConnecting) {
        Info("ConnectAsync: Connection already in progress.");
        co_return false;
    }
    if (ConnectionState() == WebSocketState::Open) {
        Info("ConnectAsync: Already connected.");
        co_return true;
    }
    // Set before the first co_await, so a second call made while this one waits is turned away
    // above.
    s.isConnecting = true;
    // An attempt that timed out may still be waiting in ConnectInternalAsync; cancelling its
    // source ends that wait before a new attempt subscribes.
    if (s.connectionCts) s.connectionCts->Cancel();
    s.connectionCts = std::make_shared<engine::CancellationTokenSource>();
    // Local copies keep the source and the client alive through the wait even if Reset drops them
    // from the state.
    auto connectionCts = s.connectionCts;
    const int generation = s.generation;
    auto client = s.chatClient;

    std::string url;
    std::string socialId;
    try {
        Player player = Social::Instance().GetPlayer();
        if (player.socialId.empty()) {
            Error("ConnectAsync: Player social ID is empty.");
            throw std::logic_error("Player social ID is empty for ConnectAsync.");
        }
        DrovmarkCore* core = DrovmarkCore::Instance();
        if (!core) throw std::logic_error("The SDK core is not running.");
        std::string token = JwtHelper::GenerateJwtToken(core->userId, core->gameID, core->gameSecret);
        socialId = player.socialId;
        url = ChatSocketUrl(GetChatUrl(), socialId, token);
        // The URL carries the signed token, so the log gets the form made by ChatUrlForLog and not
        // the URL itself.
        Info("Connecting to WebSocket: " + ChatUrlForLog(url));
    } catch (const std::exception& e) {
        Error(std::string("ConnectAsync: Pre-connection error: ") + e.what());
        // This return skips the clearing at the end of the function. Left set, the flag would make
        // later calls answer that a connection is already in progress.
        s.isConnecting = false;
        co_return false;
    }

    bool result = false;
    ChatTimeout timeout(ConnectTimeoutSeconds);
    auto linked = engine::CancellationTokenSource::CreateLinked({timeout.Token(), connectionCts->Token()});
    // The wait is abandoned at the time-out; the connect itself goes on.
    engine::TaskCompletionSource<> waitEnd;
    ConnectInternalAsync(client, url, socialId).Then([waitEnd](const engine::Task<void>& t) mutable {
        if (t.IsFaulted()) {
            waitEnd.TrySetException(t.Exception());
        } else {
            waitEnd.TrySetResult();
        }
    });
    // Either the end of the connect or the linked token settles waitEnd. The Try calls let
    // whichever comes second pass without effect.
    int registration = linked.Token().Register([waitEnd]() mutable { waitEnd.TrySetCanceled(); });
    try {
        co_await waitEnd.task();
        // An open connection counts only if no Reset came during the wait; otherwise it would
        // belong to a later state.
        if (generation == state().generation && ConnectionState() == WebSocketState::Open) {
            Info("ConnectAsync: Connection successful.");
            result = true;
        } else {
            Error(fmt::format("ConnectAsync: ConnectInternalAsync completed but state is {0}.", ToString(ConnectionState())));
        }
    } catch (const engine::TaskCanceledError& e) {
        // The linked token does not say which source fired, so each one is asked, the time-out
        // first.
        if (timeout.IsCancellationRequested()) {
            Error("ConnectAsync: Connection attempt timed out.");
        } else if (connectionCts->IsCancellationRequested()) {
            Info("ConnectAsync: Connection attempt cancelled by system/caller.");
        } else {
            Error(std::string("ConnectAsync: Connection attempt cancelled: ") + e.what());
        }
    } catch (const std::exception& e) {
        Error(std::string("ConnectAsync: Error during connection attempt: ") + e.what() + " - ");
    }
    linked.Token().Unregister(registration);
    // After a Reset the flag may already belong to a newer connect, so an older attempt must not
    // clear it.
    if (generation == state().generation) state().isConnecting = false;
    co_return result;
}

// The caller passes the social id as authToken; the signed token travels in the URL.
engine::Task<void> DrovmarkChat::ConnectInternalAsync(std::shared_ptr<ChatClient> client, std::string url,
                                                      std::string authToken) {
    engine::TaskCompletionSource<bool> reported;
    // A connection attempt given up (a later one, a reset) ends this wait too.
    auto attempt = state().connectionCts;
    int registration = attempt ? attempt->Token().Register([reported]() mutable { reported.TrySetCanceled(); }) : 0;
    auto reason = std::make_shared<std::string>();
    // The handler needs its own subscription in order to end it, but it is built before that
    // subscription exists. A shared, initially empty token solves this and is filled in by the
    // assignment below.
    auto once = std::make_shared<engine::EventToken>();
    *once = client->ConnectionStatusChanged.Subscribe([reported, reason, once](const ConnectionStatusEventArgs& e) mutable {
        *reason = e.Reason;
        // The reason is stored before the result, so it is in place when the waiter resumes and
        // puts it in the exception text.
        reported.TrySetResult(e.IsConnected);
        once->Reset();
    });
    try {
        // The subscription is already in place, so a status raised while the client is still
        // connecting is not missed.
        co_await client->ConnectAsync(url, authToken);
        // A refused or failed connect reports only its error: the wait ends with it, not at the
        // time-out.
        if (client->ConnectionState() == WebSocketState::Closed) reported.TrySetResult(false);
        bool connected = co_await reported.task();
        if (!connected) {
            throw ConnectionException(fmt::format(
                "ConnectInternalAsync: WebSocket connection failed. Reason from ChatClient: {0}", *reason));
        }
        Info("ConnectInternalAsync: Connection reported as successful by ChatClient.");
        if (attempt) attempt->Token().Unregister(registration);
    } catch (const std::exception& e) {
        once->Reset();
        if (attempt) attempt->Token().Unregister(registration);
        Error(std::string("ConnectInternalAsync: Exception: ") + e.what());
        // Rethrown so that the continuation in ConnectAsync passes the error to its wait.
        throw;
    }
}

void DrovmarkChat::HandleChatClientConnectionStatusChanged(const ConnectionStatusEventArgs& e) {
    auto& s = state();
    Info(fmt::format("HandleChatClientConnectionStatusChanged: IsConnected={0}, Reason='{1}'. Current State: {2}, "
                     "ExplicitDisconnect: {3}",
                     Bool(e.IsConnected), e.Reason, ToString(ConnectionState()), Bool(s.explicitDisconnect)));
    // The flags are tested after subscribers have run, so one that has begun a connect by then
    // keeps the loop from starting.
    OnConnectionStatusChanged.Invoke(e.IsConnected);
    if (e.IsConnected) {
        s.isAttemptingReconnection = false;
        s.reconnectionAttempts = 0;
        if (s.reconnectionCts) s.reconnectionCts->Cancel();
        Info("Connection established. Reconnection process reset.");
    } else if (s.isInitialized && !s.isConnecting && !s.isAttemptingReconnection && !s.explicitDisconnect) {
        // Reached for the loss of an established connection. A failure during a connect takes the
        // last branch instead, since the result of ConnectAsync already reports it.
        Info("Connection lost. Initiating reconnection process due to ChatClient status change.");
        s.reconnectionAttempts = 0;
        // Must be set before the loop starts, because ConnectAsync uses it to recognise the loop's
        // calls.
        s.isAttemptingReconnection = true;
        StartReconnectionLoopAsync();
    } else {
        Info(fmt::format("Skipping reconnection. Initialized={0}, Connecting={1}, AttemptingRec={2}, ExplicitDisc={3}",
                         Bool(s.isInitialized), Bool(s.isConnecting), Bool(s.isAttemptingReconnection),
                         Bool(s.explicitDisconnect)));
    }
}

engine::Task<void> DrovmarkChat::StartReconnectionLoopAsync() {
    auto& s = state();
    const int generation = s.generation;
    if (s.reconnectionCts) s.reconnectionCts->Cancel();
    auto cts = std::make_shared<engine::CancellationTokenSource>();
    s.reconnectionCts = cts;
    auto token = cts->Token();
    Info("Starting Reconnection Loop.");
    auto open = [] { return ConnectionState() == WebSocketState::Open; };
    try {
        while (state().reconnectionAttempts < MaxReconnectionAttempts) {
            if (token.IsCancellationRequested()) break;
            if (open() || s.explicitDisconnect || s.isConnecting) {
                Info(fmt::format("Reconnection loop stopping: Open={0}, ExplicitDisconnect={1}, IsConnecting={2}",
                                 Bool(open()), Bool(s.explicitDisconnect), Bool(s.isConnecting)));
                break;
            }
            // Counted before the wait, so ReconnectionAttempts() includes the attempt still
            // pending. Five failures mean 2 + 4 + 8 + 16 + 30 = 60 seconds of delay, plus the time
            // the connects take.
            int n = ++s.reconnectionAttempts;
            int delay = ReconnectionDelayMs(n);
            Info(fmt::format("Reconnection attempt {0}/{1}. Waiting {2}ms.", n, MaxReconnectionAttempts, delay));
            co_await engine::DelayRealtime(delay / 1000.0, token);
            if (generation != state().generation) co_return;
            // Checked again because up to 30 seconds have passed, in which a caller may have
            // connected or begun to.
            if (token.IsCancellationRequested() || open() || s.explicitDisconnect || s.isConnecting) {
                Info(fmt::format("Reconnection loop stopping after delay: Cancelled={0}, Open={1}, ExplicitDisconnect={2}, "
                                 "IsConnecting={3}",
                                 Bool(token.IsCancellationRequested()), Bool(open()), Bool(s.explicitDisconnect),
                                 Bool(s.isConnecting)));
                break;
            }
            Info(fmt::format("Reconnection Loop: Attempting ConnectAsync (attempt {0}).", n));
            bool ok = co_await ConnectAsync();
            if (generation != state().generation) co_return;
            if (ok) {
                Info("Reconnection Loop: ConnectAsync reported success.");
                break;
            }
            Info(fmt::format("Reconnection Loop: ConnectAsync attempt {0} failed.", n));
        }
    } catch (const engine::TaskCanceledError&) {
        Info("Reconnection delay task was cancelled.");
    } catch (const std::exception& e) {
        Error(std::string("Error in reconnection loop: ") + e.what());
    }
    if (generation != state().generation || s.reconnectionCts != cts) co_return;  // a later loop owns the flags
    s.isAttemptingReconnection = false;
    // A success on the fifth attempt does not count as giving up: the status handler has already
    // set the count to 0.
    if (s.reconnectionAttempts >= MaxReconnectionAttempts)
        Error("Max reconnection attempts reached. Stopping reconnection process.");
}
