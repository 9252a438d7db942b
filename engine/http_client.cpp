/*
 * Sends HTTP and HTTPS requests from one background thread and hands each result to a
 * MainThreadQueue. Send parses and checks the request on the caller's thread, then posts a Session
 * to the io_context; the Session resolves, connects, shakes hands for https, writes and reads, and
 * Finish closes it with a single result. That result travels through the Done closure to the
 * queue, where the callback runs if the client still exists. The register of sessions and, once
 * the thread runs, the TLS context belong to the network thread, so other threads reach them by
 * asio::post. Destruction first cuts off delivery, then aborts the sessions, stops the loop and
 * joins the thread.
 */
#include "engine/http_client.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cctype>
#include <charconv>
#include <future>
#include <map>
#include <thread>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Millis = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes above 0x7f from reaching std::tolower as negative values, for which
        // its behaviour is undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The characters HTTP allows in methods and header names. Spaces, colons and line breaks fail, so
// a name cannot run into the rest of its line.
bool IsTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!IsTokenChar(c)) return false;
    }
    return true;
}

// Goes by whether asio can parse the text. The host arrives without brackets, since ParseHttpUrl
// strips them, so "::1" counts as an address.
bool IsIpLiteral(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// Host and port as they appear in URLs, logs and the Host header.
std::string Authority(const HttpUrl& u, bool alwaysPort) {
    // A colon in the host means an IPv6 literal, as ParseHttpUrl refuses one in a name. The
    // brackets keep it apart from the port: host ::1 with port 8080 becomes [::1]:8080.
    std::string out = u.host.find(':') != std::string::npos ? "[" + u.host + "]" : u.host;
    bool defaultPort = u.port == (u.tls ? 443 : 80);
    if (alwaysPort || !defaultPort) out += ":" + std::to_string(u.port);
    return out;
}

// Why a request cannot be sent as given; empty when it can. CR or LF in a header would let
// a caller's data write extra headers.
std::string CheckRequest(const HttpRequest& r) {
    if (!IsToken(r.method)) return "invalid request: bad method";
    for (auto& [name, value] : r.headers) {
        if (!IsToken(name)) return "invalid request: bad header name";
        // The explicit length of 3 keeps the NUL in the search set; without it the set would end
        // at the line feed.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "invalid request: bad header value";
    }
    return {};
}

void LogResult(const std::string& what, const HttpResponse& r, Millis elapsed) {
    // The choice rests on error alone, so a response with status 404 is logged as info; a warning
    // means that no usable response came back.
    if (r.error.empty()) {
        Log::Info("http " + what + " -> " + std::to_string(r.status) + " (" + std::to_string(elapsed.count()) + " ms)");
    } else {
        Log::Warning("http " + what + " failed: " + r.error + " (" + std::to_string(elapsed.count()) + " ms)");
    }
}

}  // namespace

// Returns the first match when a name repeats. An absent header and one with an empty value both
// give an empty string.
std::string HttpResponse::header(std::string_view name) const {
    for (auto& [n, v] : headers) {
        if (EqualsNoCase(n, name)) return v;
    }
    return {};
}

std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<HttpUrl> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Checked before any splitting, so no space or line break can get into the request line by
        // way of the target.
        if (u <= 0x20 || u == 0x7f) return fail("space or control character");
    }
    HttpUrl out;
    size_t sep = url.find("://");
    if (sep == std::string_view::npos) return fail("missing scheme");
    std::string_view scheme = url.substr(0, sep);
    if (EqualsNoCase(scheme, "http")) {
        out.tls = false;
        out.port = 80;
    } else if (EqualsNoCase(scheme, "https")) {
        out.tls = true;
        out.port = 443;
    } else {
        return fail("unsupported scheme");
    }

    std::string_view rest = url.substr(sep + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) return fail("user info is not supported");

    std::string_view host;
    std::optional<std::string_view> portText;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("unclosed IPv6 literal");
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("text after the host");
            portText = after.substr(1);
        }
        // Only the alphabet is checked here; whether the literal is well formed shows at the
        // resolve step.
        for (char c : host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return fail("bad IPv6 literal");
        }
    } else {
        // Without a colon rfind gives npos, and substr then keeps the whole authority as the host.
        size_t colon = authority.rfind(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
        for (char c : host) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_')
                return fail("bad character in host");
        }
    }
    if (host.empty()) return fail("missing host");
    out.host = std::string(host);

    if (portText) {
        // from_chars stops at the first character that is not a digit, so the end pointer must be
        // compared too: 8080x stops early, 70000 is out of range and 000080 is too long, and all
        // three are refused.
        unsigned value = 0;
        auto [end, ec] = std::from_chars(portText->data(), portText->data() + portText->size(), value);
        if (portText->empty() || portText->size() > 5 || ec != std::errc() || end != portText->data() + portText->size() ||
            value == 0 || value > 65535)
            return fail("bad port");
        out.port = static_cast<uint16_t>(value);
    }

    // The fragment belongs to the client and is never sent.
    tail = tail.substr(0, tail.find('#'));
    out.target = tail.empty() || tail.front() == '?' ? "/" + std::string(tail) : std::string(tail);
    return out;
}

// The network side of the client. Entries in live are weak because a session is kept alive by the
// handlers of its pending operations, and it goes away by itself once the last of them is done.
struct HttpClient::Impl {
    using Done = std::function<void(HttpResponse, Millis)>;
    class Session;

    // Declared first so it outlives the streams the io_context may still own on shutdown.
    // Once the thread runs, only the network thread touches it.
    ssl::context tls{ssl::context::tls_client};
    // Reading the system bundle costs tens of milliseconds, so it waits for the first https request.
    bool systemCasLoaded = false;
    // Running sessions, touched on the network thread only.
    std::map<uint64_t, std::weak_ptr<Session>> live;
    uint64_t nextId = 0;
    // The hint of 1 promises that a single thread runs this context; a second one calling run()
    // would break it.
    asio::io_context io{1};
    // Keeps run() from returning while no request is pending; without it the thread could end
    // before the first Send.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
};

// One request on one connection, driven by the network thread from Start to Finish.
class HttpClient::Impl::Session : public std::enable_shared_from_this<Session> {
public:
    // Runs on the thread that called Send, so it only prepares the request and leaves the
    // connection and the shared register to Start. The deadline counts from Send, so time spent
    // waiting for the network thread uses up part of the timeout.
    Session(Impl& impl, HttpUrl url, HttpRequest request, SteadyClock::time_point started, Done done)
        : impl_(impl),
          url_(std::move(url)),
          started_(started),
          deadline_(started + request.timeout),
          done_(std::move(done)),
          resolver_(impl.io),
          resolveTimer_(impl.io) {
        // Beast's verb setter throws on unknown, so a method it has no enumerator for is stored as
        // text instead.
        http::verb verb = http::string_to_verb(request.method);
        if (verb == http::verb::unknown) {
            req_.method_string(request.method);
        } else {
            req_.method(verb);
        }
        req_.target(url_.target);
        req_.version(11);
        // insert keeps repeated names as separate fields, while set replaces. A caller's own Host
        // therefore stands, but a caller's Connection gives way to "close", which Finish relies
        // on.
        for (auto& [name, value] : request.headers) req_.insert(name, value);
        if (req_.find(http::field::host) == req_.end()) req_.set(http::field::host, Authority(url_, false));
        req_.set(http::field::connection, "close");
        req_.body() = std::move(request.body);
        // Works out Content-Length from the body, so it has to come after the body is in place.
        req_.prepare_payload();
        parser_.body_limit(kHttpMaxResponseBytes);
        // A response to HEAD may announce a length but carries no body; without skip the parser
        // would wait for bytes that never come.
        if (verb == http::verb::head) parser_.skip(true);
    }

    // Runs on the network thread. Registration happens here because weak_from_this needs a
    // shared_ptr that already owns the session, which is not yet so in the constructor, and
    // because live belongs to this thread.
    void Start() {
        id_ = impl_.nextId++;
        impl_.live[id_] = weak_from_this();
        if (url_.tls) {
            // On failure SetUpTls has already finished the session and delivered the error, so
            // nothing is left to do.
            if (!SetUpTls()) return;
        } else {
            tcp_.emplace(impl_.io);
        }
        // The stream deadline only starts with connect, so the resolve gets its own timer.
        resolveTimer_.expires_at(deadline_);
        // A cancelled wait comes back with an error and is ignored. Capturing self keeps the
        // session alive while the wait is pending.
        resolveTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->OnResolveTimeout();
        });
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                beast::bind_front_handler(&Session::OnResolve, shared_from_this()));
    }

    // Reached from the client's destructor, after shared_ is reset, so the result is dropped at
    // the queue and the callback does not run.
    void Abort() {
        HttpResponse r;
        r.error = "cancelled";
        Finish(std::move(r));
    }

private:
    // Runs f on the stream in use; f must be generic, since the plain and the TLS stream are
    // unrelated types. Start has to have created one of them first.
    template <class F> void WithStream(F&& f) {
        if (tls_) {
            f(*tls_);
        } else {
            f(*tcp_);
        }
    }
    // The TCP layer in either case: connect, deadlines and close apply there, not to the TLS layer
    // above it.
    beast::tcp_stream& Lowest() { return tls_ ? beast::get_lowest_layer(*tls_) : *tcp_; }

    bool SetUpTls() {
        if (!impl_.systemCasLoaded) {
            // Set before the attempt, so a failed load is not repeated for later requests.
            impl_.systemCasLoaded = true;
            // Without them only added certificates verify; the handshake reports the rest.
            beast::error_code ignored;
            impl_.tls.set_default_verify_paths(ignored);
        }
        tls_.emplace(impl_.io, impl_.tls);
        beast::error_code ec;
        tls_->set_verify_mode(ssl::verify_peer, ec);
        // verify_peer alone would accept a valid certificate issued for some other host; this ties
        // the certificate to the host in the URL.
        if (!ec) tls_->set_verify_callback(ssl::host_name_verification(url_.host), ec);
        // SNI carries names only, never addresses.
        if (!ec && !IsIpLiteral(url_.host) && !SSL_set_tlsext_host_name(tls_->native_handle(), url_.host.c_str())) {
            // OpenSSL reports this failure through its own error queue, so it is turned into an
            // error_code for the common path below.
            ec = beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category());
        }
        if (ec) {
            Fail("tls", ec);
            return false;
        }
        return true;
    }

    // A wait that expired just before the resolve completed can still arrive here after cancel().
    // The deadline has passed by then, so a timeout is still the right result.
    void OnResolveTimeout() {
        if (finished_) return;
        HttpResponse r;
        r.error = std::string(kHttpTimeoutError);
        Finish(std::move(r));
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        resolveTimer_.cancel();
        if (finished_) return;
        if (ec) return Fail("resolve", ec);
        // The deadline stays on the stream for later operations, so connect, handshake, write and
        // read share what is left of one timeout instead of getting a fresh one each.
        Lowest().expires_at(deadline_);
        Lowest().async_connect(results, beast::bind_front_handler(&Session::OnConnect, shared_from_this()));
    }

    void OnConnect(beast::error_code ec, const tcp::endpoint&) {
        if (finished_) return;
        if (ec) return Fail("connect", ec);
        if (tls_) {
            tls_->async_handshake(ssl::stream_base::client,
                                  beast::bind_front_handler(&Session::OnHandshake, shared_from_this()));
        } else {
            Write();
        }
    }

    void OnHandshake(beast::error_code ec) {
        if (finished_) return;
        if (ec) return Fail("tls", ec);
        Write();
    }

    void Write() {
        WithStream([&](auto& s) {
            // The operation refers to req_ until its handler runs, so the request is a member and
            // the handler holds the session.
            http::async_write(s, req_, beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
        });
    }

    void OnWrite(beast::error_code ec, size_t) {
        if (finished_) return;
        if (ec) return Fail("write", ec);
        WithStream([&](auto& s) {
            // Reading into the parser, not into a bare message, is what applies the body limit and
            // the HEAD setting from the constructor.
            http::async_read(s, buffer_, parser_, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
        });
    }

    void OnRead(beast::error_code ec, size_t) {
        if (finished_) return;
        if (ec) return Fail("read", ec);
        auto& msg = parser_.get();
        HttpResponse r;
        r.status = static_cast<int>(msg.result_int());
        // Names and values are views into the message, which dies with the session, so they are
        // copied. Repeated headers stay separate entries, in the order received.
        for (auto& f : msg) r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
        r.body = std::move(msg.body());
        Finish(std::move(r));
    }

    void Fail(std::string_view phase, beast::error_code ec) {
        HttpResponse r;
        // An expired stream deadline gets the same text as a resolve timeout, so callers can
        // compare with one constant whatever the phase. Other errors carry the phase in front, as
        // in "connect: ...".
        if (ec == beast::error::timeout) {
            r.error = std::string(kHttpTimeoutError);
        } else {
            r.error = std::string(phase) + ": " + ec.message();
        }
        Finish(std::move(r));
    }

    // The first outcome wins; handlers that complete later see finished_ and stop.
    void Finish(HttpResponse r) {
        if (finished_) return;
        finished_ = true;
        // Harmless during shutdown as well: the destructor has emptied the map by then, and
        // erasing an absent id does nothing.
        impl_.live.erase(id_);
        resolver_.cancel();
        resolveTimer_.cancel();
        // Connection: close, so no TLS close_notify round trip: the response is complete.
        if (tcp_ || tls_) {
            beast::error_code ignored;
            // The stream may exist without being connected, as after a failed resolve, so an error
            // from shutdown is expected and ignored.
            Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
            Lowest().close();
        }
        done_(std::move(r), std::chrono::duration_cast<Millis>(SteadyClock::now() - started_));
    }

    Impl& impl_;
    HttpUrl url_;
    SteadyClock::time_point started_;
    SteadyClock::time_point deadline_;
    Done done_;
    uint64_t id_ = 0;
    bool finished_ = false;

    tcp::resolver resolver_;
    asio::steady_timer resolveTimer_;
    // Start fills one of these two according to url_.tls; tls_ being set is what marks the session
    // as https from then on.
    std::optional<beast::tcp_stream> tcp_;
    std::optional<beast::ssl_stream<beast::tcp_stream>> tls_;
    http::request<http::string_body> req_;
    beast::flat_buffer buffer_;
    http::response_parser<http::string_body> parser_;
};

// A null queue selects the one of World::Current(). The TLS options are set before the thread
// starts, while no other thread can be using the context.
HttpClient::HttpClient(std::shared_ptr<MainThreadQueue> queue)
    : queue_(queue ? std::move(queue) : World::Current().mainThreadQueuePtr()),
      shared_(std::make_shared<Shared>()),
      impl_(std::make_unique<Impl>()) {
    beast::error_code ec;
    // Rules out everything older than TLS 1.2.
    impl_->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                               ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                           ec);
    impl_->tls.set_verify_mode(ssl::verify_peer, ec);
    impl_->thread = std::thread([io = &impl_->io] { io->run(); });
}

HttpClient::~HttpClient() {
    // From here on, results already queued for the main thread find no client and drop.
    shared_.reset();
    asio::post(impl_->io, [impl = impl_.get()] {
        // Abort leads to Finish, which erases from impl->live and would invalidate the iterator of
        // this loop, so the loop walks a map that has been moved out.
        auto live = std::move(impl->live);
        impl->live.clear();
        for (auto& [id, weak] : live) {
            if (auto s = weak.lock()) s->Abort();
        }
        // Handlers of the aborted operations never run; the io_context destroys them.
        impl->io.stop();
    });
    // stop() makes run() return even though the work guard is still held. The join has to come
    // before impl_ is destroyed, since the thread uses its io_context.
    impl_->thread.join();
}

// Blocks until the network thread has added the certificate, which is why the closure may capture
// pem and the promise by reference. Called on the network thread itself, it would wait forever.
bool HttpClient::AddTrustedCertificate(std::string_view pem, std::string* error) {
    // Handed to the network thread, which owns the TLS context; handlers there are short.
    std::promise<beast::error_code> added;
    asio::post(impl_->io, [&] {
        beast::error_code ec;
        impl_->tls.add_certificate_authority(asio::buffer(pem.data(), pem.size()), ec);
        added.set_value(ec);
    });
    beast::error_code ec = added.get_future().get();
    if (ec && error) *error = ec.message();
    return !ec;
}

void HttpClient::Send(HttpRequest request, Callback onDone) {
    auto started = SteadyClock::now();
    // Refused requests count too. The matching decrement runs in the queued closure, so the number
    // covers results not yet delivered, not open connections.
    shared_->inFlight.fetch_add(1);

    std::string urlError;
    std::optional<HttpUrl> url = ParseHttpUrl(request.url, &urlError);
    // Logs name the method, host and path only: queries, headers and bodies may carry secrets.
    std::string what = request.method + " ";
    if (url) {
        what += Authority(*url, true) + url->target.substr(0, url->target.find('?'));
    } else {
        what += "(invalid url)";
    }

    // Holds the queue strongly but the client's state only weakly, so a late result neither
    // prolongs the client's life nor touches a dead one. Calling it moves the callback and the
    // text out, so it can be used just once.
    Impl::Done done = [queue = queue_, weak = std::weak_ptr<Shared>(shared_), cb = std::move(onDone),
                       what = std::move(what)](HttpResponse r, Millis elapsed) mutable {
        queue->Post([weak, cb = std::move(cb), r = std::move(r), what = std::move(what), elapsed]() mutable {
            auto shared = weak.lock();
            if (!shared) return;
            // Lowered before the callback runs, so a callback that looks at the count no longer
            // finds its own request in it.
            shared->inFlight.fetch_sub(1);
            LogResult(what, r, elapsed);
            if (cb) cb(std::move(r));
        });
    };

    std::string invalid = url ? CheckRequest(request) : "invalid url: " + urlError;
    if (!invalid.empty()) {
        HttpResponse r;
        // Refusals take the same way through the queue as network results, so Send does not call
        // the callback itself.
        r.error = std::move(invalid);
        done(std::move(r), Millis(0));
        return;
    }
    auto session = std::make_shared<Impl::Session>(*impl_, std::move(*url), std::move(request), started, std::move(done));
    // The posted closure owns the session until Start hands it on to the handlers of its first
    // operations.
    asio::post(impl_->io, [session] { session->Start(); });
}

}  // namespace engine
