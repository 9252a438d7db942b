/*
 * Runs HttpClient over real sockets on the local machine and checks the status, headers, body or
 * error its callback receives, then which URLs ParseHttpUrl takes and refuses. Results wait in the
 * main-thread queue until a frame drains it, so the fixture's Fetch sends a request and steps the
 * world until the callback has run. Tests about timing or lifetime call Send themselves and watch
 * the queue's pending count, inFlight and a call counter. Most tests loop over a table of cases,
 * and SCOPED_TRACE names the failing one.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/loopback_http_server.h"
#include "engine/world.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Searching backwards from position 0 can match only at the start, so the rest of s is not
// scanned. An empty prefix matches every string, which is why a case expecting no error compares
// with "" instead.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// A port nothing listens on: bound once, then released.
uint16_t ClosedPort() {
    // Port 0 lets the system pick a free port. The number is read while the acceptor is still
    // open; leaving the function closes it.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return a.local_endpoint().port();
}

// Listens but never accepts: the kernel completes the TCP handshake, then nothing is ever said.
struct SilentListener {
    SilentListener() { acceptor.listen(); }
    uint16_t port() const { return acceptor.local_endpoint().port(); }
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor{io, {boost::asio::ip::make_address("127.0.0.1"), 0}};
};

class HttpClientTest : public ::testing::Test {
protected:
    // Sends and steps the world until the callback ran; nullopt if it never did.
    std::optional<HttpResponse> Fetch(HttpClient& c, HttpRequest request) {
        std::optional<HttpResponse> got;
        int calls = 0;
        c.Send(std::move(request), [&](HttpResponse r) {
            ++calls;
            got = std::move(r);
        });
        if (!StepUntil(world, [&] { return calls > 0; })) return std::nullopt;
        // Two more frames give a wrongly repeated callback the chance to run before the count is
        // checked.
        world.StepFrames(2);
        EXPECT_EQ(calls, 1);
        return got;
    }
    std::optional<HttpResponse> Fetch(HttpRequest request) { return Fetch(*client, std::move(request)); }

    World world;
    LoopbackHttpServer server;
    // HttpClient can be neither copied nor moved, so in_place constructs it inside the optional.
    // It comes after world because a client made without a queue takes the current World's.
    std::optional<HttpClient> client{std::in_place};
};

TEST_F(HttpClientTest, RoundTripsMethodHeadersAndBody) {
    struct Case {
        const char* method;
        std::string body;
        const char* contentType;
    };
    const Case cases[] = {
        {"GET", "", ""},
        {"POST", R"({"event":"level_start","level":3})", "application/json"},
        {"PUT", "plain words", "text/plain"},
        {"DELETE", "", ""},
    };
    // The reply repeats the method and body the server received, so both directions can be
    // checked. Status 201 shows that the code is passed on and that ok() accepts more than 200.
    server.SetHandler([](const LoopbackHttpServer::Request& r) {
        return LoopbackHttpServer::Response{201, {{"X-Echo-Method", r.method}, {"Content-Type", "text/plain"}},
                                            "got:" + r.body};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        HttpRequest req;
        req.method = c.method;
        req.url = server.url("/v1/events?app=throwline&n=2");
        req.headers = {{"X-Trace", "a"}, {"X-Trace", "b"}};
        if (*c.contentType) req.headers.emplace_back("Content-Type", c.contentType);
        req.body = c.body;
        size_t before = server.requestCount();

        auto r = Fetch(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->error, "");
        EXPECT_EQ(r->status, 201);
        EXPECT_TRUE(r->ok());
        EXPECT_EQ(r->body, "got:" + c.body);
        EXPECT_EQ(r->header("x-echo-method"), c.method);
        EXPECT_EQ(r->header("content-type"), "text/plain");

        auto reqs = server.requests();
        ASSERT_EQ(reqs.size(), before + 1);
        const auto& seen = reqs.back();
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.target, "/v1/events?app=throwline&n=2");
        EXPECT_EQ(seen.body, c.body);
        EXPECT_EQ(seen.header("Host"), "127.0.0.1:" + std::to_string(server.port()));
        EXPECT_EQ(seen.header("Connection"), "close");
        EXPECT_EQ(seen.header("Content-Type"), c.contentType);
        if (!c.body.empty()) {
            EXPECT_EQ(seen.header("Content-Length"), std::to_string(c.body.size()));
        }
        std::vector<std::string> traces;
        for (auto& [n, v] : seen.headers) {
            if (n == "X-Trace") traces.push_back(v);
        }
        EXPECT_EQ(traces, (std::vector<std::string>{"a", "b"})) << "repeated headers keep their order";
    }
}

TEST_F(HttpClientTest, CallbackRunsOnTheMainThreadOnlyWhenTheFrameDrainsTheQueue) {
    server.SetHandler([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{200, {}, "ok"}; });
    int calls = 0;
    std::thread::id ranOn;
    HttpRequest req;
    req.url = server.url("/config");
    client->Send(req, [&](HttpResponse r) {
        ++calls;
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(r.body, "ok");
    });
    EXPECT_EQ(client->inFlight(), 1u);

    // Wait for the network thread to hand the result over, without stepping the world.
    auto& queue = world.mainThreadQueue();
    auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (queue.pending() == 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(queue.pending(), 1u);
    EXPECT_EQ(calls, 0) << "results wait for the frame loop";
    // Having the response is not enough to lower the count: it drops once the callback has run.
    EXPECT_EQ(client->inFlight(), 1u);

    world.Step(1.f / 60.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(HttpClientTest, ReportsServerAndTransportFailures) {
    enum class Target { Server, ClosedPort, SilentTls };
    struct Case {
        const char* name;
        std::function<void(LoopbackHttpServer&)> setUp;
        Target target;
        std::chrono::milliseconds timeout;
        int status;
        const char* errorPrefix;  // "" means a transport success
    };
    // The two cases that cannot finish by themselves get 200 ms, so they end quickly with a
    // timeout; the others get 5 s, so that the limit does not hide the result under test. A 500 or
    // a 302 is a transport success: error stays empty, yet ok() is false because the status lies
    // outside 200 to 299.
    const Case cases[] = {
        {"server error", [](LoopbackHttpServer& s) { s.SetServerError(true); }, Target::Server, 5s, 500, ""},
        {"redirect is not followed",
         [](LoopbackHttpServer& s) {
             s.SetHandler([](const LoopbackHttpServer::Request&) {
                 return LoopbackHttpServer::Response{302, {{"Location", "/elsewhere"}}, ""};
             });
         },
         Target::Server, 5s, 302, ""},
        {"dropped connection", [](LoopbackHttpServer& s) { s.SetDropConnections(true); }, Target::Server, 5s, 0,
         "read: "},
        {"never answers", [](LoopbackHttpServer& s) { s.SetDelay(1h); }, Target::Server, 200ms, 0, "timeout"},
        {"connection refused", [](LoopbackHttpServer&) {}, Target::ClosedPort, 5s, 0, "connect: "},
        {"silent during the TLS handshake", [](LoopbackHttpServer&) {}, Target::SilentTls, 200ms, 0, "timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer s;
        c.setUp(s);
        SilentListener silent;
        HttpRequest req;
        switch (c.target) {
            case Target::Server: req.url = s.url("/x"); break;
            case Target::ClosedPort: req.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"; break;
            case Target::SilentTls: req.url = "https://127.0.0.1:" + std::to_string(silent.port()) + "/x"; break;
        }
        req.timeout = c.timeout;

        auto r = Fetch(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_FALSE(r->ok());
        if (*c.errorPrefix) {
            EXPECT_TRUE(StartsWith(r->error, c.errorPrefix)) << r->error;
        } else {
            EXPECT_EQ(r->error, "");
        }
        // The dropped and the unanswered request still count as one, since they reached the
        // server; with the other two targets nothing is sent to s.
        EXPECT_EQ(s.requestCount(), c.target == Target::Server ? 1u : 0u);
        EXPECT_EQ(client->inFlight(), 0u);
    }
}

TEST_F(HttpClientTest, ParsesUrls) {
    struct Good {
        const char* url;
        bool tls;
        const char* host;
        uint16_t port;
        const char* target;
    };
    // Between them these show the normalising steps: the scheme is matched without case, a missing
    // port becomes 443 or 80, a missing path becomes "/" even when a query follows ("?q=1" gives
    // "/?q=1"), IPv6 brackets are stripped and a fragment is dropped. 65535 is the highest port
    // there is.
    const Good good[] = {
        {"http://127.0.0.1:8080/a/b?x=1&y=2", false, "127.0.0.1", 8080, "/a/b?x=1&y=2"},
        {"https://cfg.example.net", true, "cfg.example.net", 443, "/"},
        {"HTTP://host?q=1", false, "host", 80, "/?q=1"},
        {"https://[::1]:9443/p#frag", true, "::1", 9443, "/p"},
        {"http://host:65535/", false, "host", 65535, "/"},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.url);
        std::string why;
        auto u = ParseHttpUrl(g.url, &why);
        ASSERT_TRUE(u) << why;
        EXPECT_EQ(u->tls, g.tls);
        EXPECT_EQ(u->host, g.host);
        EXPECT_EQ(u->port, g.port);
        EXPECT_EQ(u->target, g.target);
    }
    // Ports must lie in 1 to 65535, so 0 and 65536 test both edges. A space or CR LF has to be
    // refused because the target goes into the request line, where it would end the target early
    // or start a new header.
    const char* bad[] = {
        "",
        "127.0.0.1:80/x",
        "ftp://host/x",
        "http://",
        "http:///path",
        "http://host:/x",
        "http://host:0/x",
        "http://host:65536/x",
        "http://host:80a/x",
        "http://user:pw@host/x",
        "http://[::1/x",
        "http://a:b:c/x",
        "http://host/a b",
        "http://host/x\r\nX-Evil: 1",
    };
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        // Declared inside the loop so that a reason left by an earlier URL cannot satisfy the
        // check.
        std::string why;
        EXPECT_FALSE(ParseHttpUrl(b, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(HttpClientTest, RejectsUnsendableRequestsThroughTheCallback) {
    struct Case {
        const char* name;
        const char* method;
        std::string url;
        HttpHeaders headers;
        const char* errorPrefix;
    };
    // Apart from the first, the cases use a valid server URL, so the refusal must come from the
    // method or the header. The first URL lacks the colon after http.
    const Case cases[] = {
        {"malformed url", "GET", "http//127.0.0.1/x", {}, "invalid url: "},
        {"header injection", "GET", server.url("/"), {{"X-Id", "1\r\nX-Evil: 1"}}, "invalid request: "},
        {"bad header name", "GET", server.url("/"), {{"Bad Name", "1"}}, "invalid request: "},
        {"bad method", "GE T", server.url("/"), {}, "invalid request: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest req;
        req.method = c.method;
        req.url = c.url;
        req.headers = c.headers;
        int calls = 0;
        HttpResponse got;
        client->Send(req, [&](HttpResponse r) {
            ++calls;
            got = std::move(r);
        });
        EXPECT_EQ(calls, 0) << "never inside Send";
        EXPECT_EQ(client->inFlight(), 1u);
        // One step with no waiting is enough only if the refusal is already queued when Send
        // returns.
        world.Step(1.f / 60.f);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(got.status, 0);
        EXPECT_TRUE(StartsWith(got.error, c.errorPrefix)) << got.error;
        EXPECT_EQ(client->inFlight(), 0u);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, TlsVerifiesTheCertificateAndTheHostName) {
    LoopbackHttpServer tls(true);
    tls.SetHandler([](const LoopbackHttpServer::Request& r) {
        return LoopbackHttpServer::Response{200, {}, "secure " + r.target};
    });
    struct Case {
        const char* name;
        bool trustTestCa;
        const char* host;
        bool succeeds;
    };
    // Each failing case changes one thing from the first: either the CA is not trusted, or it is
    // trusted but the certificate does not cover the host in the URL. A failure therefore points
    // to the chain check or to the name check.
    const Case cases[] = {
        {"trusted", true, "localhost", true},
        {"unknown certificate authority", false, "localhost", false},
        {"host name mismatch", true, "127.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A client keeps the certificates added to it, so sharing one would carry the trust from
        // the first case into the second.
        HttpClient https;
        if (c.trustTestCa) {
            ASSERT_TRUE(https.AddTrustedCertificate(tls.certificatePem()));
        }
        size_t before = tls.requestCount();
        HttpRequest req;
        req.url = std::string("https://") + c.host + ":" + std::to_string(tls.port()) + "/profile?id=7";

        auto r = Fetch(https, req);
        ASSERT_TRUE(r);
        if (c.succeeds) {
            EXPECT_TRUE(r->ok()) << r->error;
            EXPECT_EQ(r->body, "secure /profile?id=7");
            EXPECT_EQ(tls.requestCount(), before + 1);
        } else {
            EXPECT_EQ(r->status, 0);
            EXPECT_TRUE(StartsWith(r->error, "tls: ")) << r->error;
            EXPECT_EQ(tls.requestCount(), before) << "nothing is sent to an unverified peer";
        }
    }
}

TEST_F(HttpClientTest, RejectsATrustedCertificateThatIsNotPem) {
    std::string why;
    EXPECT_FALSE(client->AddTrustedCertificate("not a certificate", &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingCallbacks) {
    struct Case {
        const char* name;
        bool serverAnswers;  // false: still on the wire; true: already queued for the main thread
    };
    const Case cases[] = {{"request on the wire", false}, {"result queued", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer s;
        if (!c.serverAnswers) s.SetDelay(1h);
        auto doomed = std::make_unique<HttpClient>();
        int calls = 0;
        HttpRequest req;
        req.url = s.url("/slow");
        for (int i = 0; i < 3; ++i) doomed->Send(req, [&](HttpResponse) { ++calls; });
        // One more still resolving or connecting when the client goes.
        req.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
        doomed->Send(req, [&](HttpResponse) { ++calls; });

        auto& queue = world.mainThreadQueue();
        auto giveUp = std::chrono::steady_clock::now() + 5s;
        // With answers, four results must be queued: three replies plus the refused connection.
        // Without them, three requests at the server prove that those are on the wire, while the
        // fourth may be in any state, even already queued.
        auto ready = [&] { return c.serverAnswers ? queue.pending() == 4 : s.requestCount() == 3; };
        while (!ready() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(ready());

        doomed.reset();
        world.StepFrames(3);
        EXPECT_EQ(calls, 0);
        // The queued entries were drained without reaching their callbacks, so none is left behind
        // for a later frame.
        EXPECT_EQ(queue.pending(), 0u);
    }
}

}  // namespace
}  // namespace engine
