#pragma once
// The process's one chat connection: builds the transport and the chat client on first use,
// connects with the local player's social id and a signed token, bounds the connect with a
// time-out, relays connection changes as a boolean event, and reconnects with a growing delay
// when the connection is lost. The time-out and the delays run on real time, so they hold
// while the game's time scale is 0. Main thread only; never throws to its caller.
#include <memory>
#include <string>

#include "chat/core/chat_client.h"
#include "engine/event.h"
#include "engine/task.h"

class DrovmarkChat {
public:
    static constexpr int MaxReconnectionAttempts = 5;
    static constexpr int ReconnectionBaseDelayMs = 2000;
    static constexpr int ReconnectionMaxDelayMs = 30000;
    static constexpr double ConnectTimeoutSeconds = 15;

    // True when the connection is open at the end.
    static engine::Task<bool> ConnectAsync();

    static ChatClient* Client() { return state().chatClient.get(); }
    static WebSocketState ConnectionState();
    static bool IsInitialized() { return state().isInitialized; }
    static bool IsAttemptingReconnection() { return state().isAttemptingReconnection; }
    static int ReconnectionAttempts() { return state().reconnectionAttempts; }

    // Raised for every connection change of the chat client, before reconnection reacts.
    inline static engine::Event<bool> OnConnectionStatusChanged;

    // The delay before attempt n (from 1): base x 2^(n-1), capped.
    static int ReconnectionDelayMs(int attempt);
    // The chat base of the social environment in force.
    static std::string GetChatUrl();

    // As in a new process (tests): the client and transport are dropped, the flags cleared.
    static void Reset();

private:
    struct State {
        std::shared_ptr<ChatClient> chatClient;
        std::shared_ptr<IWebSocketClient> nativeClient;
        bool isInitialized = false;
        bool isConnecting = false;
        std::shared_ptr<engine::CancellationTokenSource> connectionCts;
        bool isAttemptingReconnection = false;
        int reconnectionAttempts = 0;
        std::shared_ptr<engine::CancellationTokenSource> reconnectionCts;
        bool explicitDisconnect = false;
        engine::EventTokens tokens;
        // Bumped by Reset, so work of an earlier process's state stops.
        int generation = 0;
    };
    static State& state();

    static void InitializeWebSocket();
    static void CleanUp();
    static engine::Task<void> ConnectInternalAsync(std::shared_ptr<ChatClient> client, std::string url,
                                                   std::string authToken);
    static void HandleChatClientConnectionStatusChanged(const ConnectionStatusEventArgs& e);
    static engine::Task<void> StartReconnectionLoopAsync();
};
