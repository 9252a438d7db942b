#pragma once
// An HTTP/1.1 server on 127.0.0.1 (any free port) for tests of code that talks HTTP. It runs
// on its own thread, records every request in arrival order and answers through a handler;
// it can also answer 500, answer late, drop the connection unanswered, keep it open without
// ever answering, or reset it (per answer, through Response::mode). With TLS on it
// serves a self-signed certificate for "localhost" made when the server starts.
// The Beast side lives in the .cpp, so the many tests that include this compile it once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http_client.h"
#include "engine/world.h"

namespace engine {

struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
};

// A self-signed EC P-256 certificate for CN and DNS name `host`, valid from an hour ago for a day.
TestCertificate MakeSelfSignedCertificate(const std::string& host);

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        HttpHeaders headers;
        std::string body;
        // First header with that name, compared without case; empty when absent.
        std::string header(std::string_view name) const;
    };
    struct Response {
        // Answer: the status, headers and body. Silent: the connection stays open unanswered
        // until the server goes. Reset: the connection is aborted (a TCP reset), unanswered.
        enum class Mode { Answer, Silent, Reset };
        int status = 200;
        HttpHeaders headers;
        std::string body;
        Mode mode = Mode::Answer;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(bool tls = false);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const;
    bool tls() const;
    // TLS URLs name "localhost" so the certificate matches; plain ones use the address.
    std::string url(std::string_view path = "/") const;
    // The self-signed certificate to trust (TLS only).
    const std::string& certificatePem() const;

    std::vector<Request> requests() const;
    size_t requestCount() const;

    // Runs on the server thread, once per request. The default answers 200 with an empty body.
    void SetHandler(Handler handler);
    // Answers 500 instead of calling the handler.
    void SetServerError(bool on);
    // Waits this long after a request before answering; a long delay means "never answers".
    void SetDelay(std::chrono::milliseconds delay);
    // Records the request, then closes the connection without answering.
    void SetDropConnections(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Steps the world a frame at a time (sleeping a millisecond between frames, so other threads
// progress) until done() holds; false when it still does not after `limit` of wall time.
bool StepUntil(World& world, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace engine
