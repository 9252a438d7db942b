#pragma once
// The game's one HTTP/1.1 client. Requests run on a network thread owned by the client;
// every result comes back through the main-thread queue, so callbacks run inside the frame
// loop (end of frame) and never on the network thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/main_thread_queue.h"

namespace engine {

// Ordered, duplicates allowed; names are kept as written.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;  // "http://host[:port]/path?query" or "https://..."
    HttpHeaders headers;
    std::string body;
    // Covers resolve, connect, TLS handshake, write and read together.
    std::chrono::milliseconds timeout{30000};
};

struct HttpResponse {
    int status = 0;  // 0 when no response was read
    HttpHeaders headers;
    std::string body;
    // Empty on a transport success. Otherwise one of:
    //   "invalid url: ...", "invalid request: ...", "timeout",
    //   "resolve: ...", "connect: ...", "tls: ...", "write: ...", "read: ...", "cancelled"
    std::string error;

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // First header with that name, compared without case; empty when absent.
    std::string header(std::string_view name) const;
};

struct HttpUrl {
    bool tls = false;
    std::string host;  // IPv6 literals without brackets
    uint16_t port = 0;
    std::string target;  // path and query, at least "/"
};

// nullopt and a reason in *error for anything but an absolute http(s) URL.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* error = nullptr);

inline constexpr std::string_view kHttpTimeoutError = "timeout";
// Bodies larger than this fail with a read error rather than exhausting memory.
inline constexpr size_t kHttpMaxResponseBytes = 16u * 1024u * 1024u;

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    // nullptr means the current World's queue.
    explicit HttpClient(std::shared_ptr<MainThreadQueue> queue = nullptr);
    // Requests still running are cancelled and their callbacks dropped, including results
    // already queued for the main thread but not yet drained.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Trusts the CA certificates in a PEM text in addition to the system ones, for requests
    // sent from now on. False (with a reason) when the PEM holds no valid certificate.
    bool AddTrustedCertificate(std::string_view pem, std::string* error = nullptr);

    // onDone runs exactly once, on the main thread, from the queue's Drain; never inside Send.
    // The only exception is the client being destroyed first.
    void Send(HttpRequest request, Callback onDone);

    // Requests sent whose callback has not run yet.
    size_t inFlight() const { return shared_->inFlight.load(); }

private:
    struct Impl;
    struct Shared {
        std::atomic<size_t> inFlight{0};
    };

    std::shared_ptr<MainThreadQueue> queue_;
    // Owned only by the client: queued results hold it weakly and drop themselves when it is gone.
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
