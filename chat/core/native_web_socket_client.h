#pragma once
// The WebSocket transport over Boost.Beast. Socket work runs on the client's own network
// thread (as the HTTP client's does); every outcome comes back through the main-thread queue,
// so events and task continuations run inside the frame loop. "wss://" is verified as the
// HTTP client verifies "https://" (system CAs plus added ones, the host name, SNI); "ws://"
// is plain. The state is the only field both threads read, under a lock.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "chat/core/web_socket_client.h"
#include "engine/main_thread_queue.h"

class NativeWebSocketClient : public IWebSocketClient {
public:
    static constexpr size_t kReceiveBufferSize = 8192;
    // Close-handshake and opening-handshake bound, so a silent peer cannot hold a socket for ever.
    static constexpr int kHandshakeTimeoutSeconds = 30;

    // nullptr means the current World's queue.
    explicit NativeWebSocketClient(std::shared_ptr<engine::MainThreadQueue> queue = nullptr);
    // Closes the socket unannounced; outcomes still queued are dropped.
    ~NativeWebSocketClient() override;
    NativeWebSocketClient(const NativeWebSocketClient&) = delete;
    NativeWebSocketClient& operator=(const NativeWebSocketClient&) = delete;

    // Trusted by every client made from now on (tests' loopback certificates).
    static bool AddTrustedCertificate(std::string_view pem);
    static void ClearTrustedCertificates();

    WebSocketState State() const override;
    // Never fails towards the caller: a failure is OnError("Connection Failed: ...").
    engine::Task<void> ConnectAsync(std::string url, engine::HttpHeaders headers) override;
    engine::Task<void> CloseAsync() override;
    // Fails with std::logic_error "WebSocket is not open. State: ..." unless open.
    engine::Task<void> SendTextAsync(std::string data) override;

    // Close reason names of the status codes.
    static std::string CloseStatusName(int code);

private:
    struct Net;
    class Connection;

    void SetState(WebSocketState s);
    // Returns false when the state was already Closed.
    bool MarkClosed();
    engine::Task<void> HandleCloseAsync(std::string reason);
    void OnLoopEnded(const std::shared_ptr<Connection>& conn, bool byClient, const std::string& reason);
    void OnMessageBytes(const std::vector<uint8_t>& bytes);
    std::string PlatformStateName() const;

    std::shared_ptr<engine::MainThreadQueue> queue_;
    mutable std::mutex stateLock_;
    WebSocketState state_ = WebSocketState::Closed;
    // Main thread only.
    std::shared_ptr<Connection> conn_;
    bool everConnected_ = false;
    // Read by outcomes queued for the main thread: gone means the client is.
    std::shared_ptr<NativeWebSocketClient*> alive_;
    // Shared with the connections, which may outlive the client in a task's frame.
    std::shared_ptr<Net> net_;
};
