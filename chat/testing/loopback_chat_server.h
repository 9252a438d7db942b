#pragma once
// A chat server on loopback for tests (plain "ws://" or TLS "wss://"), on its own thread. It
// speaks the chat protocol: the handshake (recorded with its target and Authorization
// header), channels joined by "connect", "new_message", "request_help", "send_help" and
// "history_requested" answered with acknowledgements and broadcast to the channel, or per
// type with a denial or nothing at all. It can refuse the upgrade (403), drop the connection
// before answering, hold handshakes until released, send any text to every client (split
// into several frames if asked) or binary data, close every connection with or without a
// status, and drop them all.
// The Beast side lives in the .cpp, so the chat tests compile it once.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/loopback_http_server.h"

namespace chat_testing {

struct LoopbackChatOptions {
    bool tls = false;
};

struct ChatSessionBase;
template <class Stream>
class ChatSession;

class LoopbackChatServer {
public:
    using Options = LoopbackChatOptions;
    enum class Reply { Ack, Silent, Deny };
    struct Handshake {
        std::string target;
        std::string authorization;
    };

    explicit LoopbackChatServer(Options options = {});
    ~LoopbackChatServer();
    LoopbackChatServer(const LoopbackChatServer&) = delete;
    LoopbackChatServer& operator=(const LoopbackChatServer&) = delete;

    // "ws://127.0.0.1:port" or "wss://localhost:port" (the certificate's name).
    std::string base() const;
    uint16_t port() const { return port_; }
    const std::string& certificatePem() const { return certificate_.certificatePem; }

    // ---- what the server saw ----
    std::vector<Handshake> handshakes() const;
    // Every envelope received, in arrival order.
    std::vector<nlohmann::json> received() const;
    size_t receivedCount() const;
    size_t openConnections() const;
    size_t acceptedConnections() const;

    // ---- how it answers ----
    void SetReply(const std::string& type, Reply reply, std::string denyReason = "not allowed");
    // The upgrade is answered 403.
    void SetRefuse(bool on);
    // The connection is closed after the upgrade request, unanswered.
    void SetDropHandshakes(bool on);
    // Upgrades wait this long, or until ReleaseHandshakes.
    void SetHandshakeDelay(std::chrono::milliseconds delay);
    void ReleaseHandshakes();
    // A message already in a channel's history (oldest first).
    void AddHistory(const std::string& channel, nlohmann::json message);

    // ---- pushed by the server ----
    void SendToAll(std::string text, size_t frames = 1);
    void SendBinaryToAll(std::string bytes);
    // A close frame with that status and reason, or an empty one without a status.
    void CloseAll(std::optional<int> status, std::string reason = "");
    // Every connection cut, nothing announced.
    void DropAll();

private:
    template <class Stream>
    friend class ChatSession;
    // The io_context, acceptor, thread and sessions (server thread only).
    struct Net;

    static std::string QueryValue(const std::string& target, const std::string& name);
    static std::string Decode(const std::string& s);
    void Accept();
    // Server thread.
    void OnEnvelope(ChatSessionBase& from, const std::string& text);
    nlohmann::json NewRecord(const ChatSessionBase& from, const std::string& payloadType, nlohmann::json content);
    void Store(const std::string& channel, const nlohmann::json& message);
    nlohmann::json Help(const std::string& channel, const std::string& target, const std::string& helper);
    // The newest `limit` messages before from_message_id (or the end), oldest first.
    nlohmann::json History(const std::string& channel, const nlohmann::json& request);
    static std::string Envelope(const std::string& type, const std::string& channel, nlohmann::json payload);
    static std::string Ack(const std::string& channel, const std::string& payloadType, nlohmann::json result,
                           const std::string& sourceId);
    void SendTo(ChatSessionBase& to, const std::string& text);
    void Broadcast(const std::string& channel, const std::string& text);

    Options options_;
    engine::TestCertificate certificate_;
    uint16_t port_ = 0;
    std::unique_ptr<Net> net_;

    mutable std::mutex mu_;
    std::vector<Handshake> handshakes_;
    std::vector<nlohmann::json> received_;
    std::map<std::string, std::pair<Reply, std::string>> replies_;
    std::map<std::string, std::vector<nlohmann::json>> history_;
    bool refuse_ = false;
    bool dropHandshakes_ = false;
    std::chrono::milliseconds handshakeDelay_{0};
    size_t open_ = 0;
    size_t accepted_ = 0;
    int64_t nextMessage_ = 0;
};

}  // namespace chat_testing
