/*
 * Runs a small HTTP or HTTPS server on the loopback interface for tests, with one background
 * thread doing all its network work. Each accepted connection serves a single request: an optional
 * TLS handshake, a read, a recorded copy of the request, then an answer or a staged failure, and a
 * close. The test thread and the network thread meet only in a mutex-guarded State, which is read
 * afresh for each request. A connection has no fixed owner and lives through the shared pointers
 * held by its pending callbacks.
 */
#include "engine/testing/loopback_http_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace engine {

// Builds a P-256 key and a certificate signed with that same key, and returns both as PEM text.
// The steps wrapped in check throw runtime_error on failure, and the smart pointers then release
// the OpenSSL objects.
TestCertificate MakeSelfSignedCertificate(const std::string& host) {
    auto check = [](bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
    };
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key");
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    check(cert != nullptr, "certificate");
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert.get(), 2);

    // A random serial: several servers in one process each make their own "localhost".
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // With the top bit cleared the number stays positive within its 16 bytes when encoded; a first
    // byte of 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(BN_bin2bn(serial, sizeof serial, nullptr), BN_free);
    check(bn && BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get())), "serial");

    // Valid from one hour ago until 24 hours ahead, so a client clock that runs slightly behind
    // still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject here. The "hash" extension is computed from the
    // subject's public key, so the key must have been set before this point.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    std::string san = "DNS:" + host;
    const std::pair<int, const char*> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"}, {NID_subject_key_identifier, "hash"}, {NID_subject_alt_name, san.c_str()}};
    for (auto [nid, value] : extensions) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        check(ext != nullptr, "extension");
        // X509_add_ext stores a copy, so the local extension is freed on each round.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers every field set above, so signing has to come last.
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

    auto toPem = [&](auto write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        check(bio && write(bio.get()), "pem");
        char* data = nullptr;
        // The pointer leads into the BIO's own buffer; the text is copied into a string before the
        // BIO is freed.
        long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<size_t>(size));
    };
    TestCertificate out;
    out.certificatePem = toPem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()) == 1; });
    out.privateKeyPem = toPem(
        [&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    return out;
}

// Compares names without regard to case and returns the first match. A missing header and an empty
// one both give an empty string.
std::string LoopbackHttpServer::Request::header(std::string_view name) const {
    for (auto& [n, v] : headers) {
        if (boost::beast::iequals(n, boost::beast::string_view(name.data(), name.size()))) return v;
    }
    return {};
}

namespace {

using Request = LoopbackHttpServer::Request;
using Response = LoopbackHttpServer::Response;
using Handler = LoopbackHttpServer::Handler;

// Shared by the server and its connections. The test thread writes the settings while the network
// thread reads them, so each access takes mu.
struct State {
    mutable std::mutex mu;
    std::vector<Request> requests;
    Handler handler;
    bool serverError = false;
    bool drop = false;
    std::chrono::milliseconds delay{0};
    // Silent connections, kept open until the server goes.
    std::vector<std::shared_ptr<void>> silent;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // timer_ takes the socket's executor in the initializer list, before the body moves the socket
    // away. Exactly one of tls_ and tcp_ is filled, and the other methods rely on that.
    Connection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls, std::shared_ptr<State> state)
        : state_(std::move(state)), timer_(socket.get_executor()) {
        if (tls) {
            tls_.emplace(std::move(socket), *tls);
        } else {
            tcp_.emplace(std::move(socket));
        }
    }

    // The callbacks call shared_from_this, so the object must already be owned by a shared_ptr
    // here, not started from its constructor.
    void Start() {
        if (!tls_) return Read();
        tls_->async_handshake(boost::asio::ssl::stream_base::server,
                              [self = shared_from_this()](boost::beast::error_code ec) {
                                  if (ec) return self->Close();
                                  self->Read();
                              });
    }

private:
    // The two streams have different types, so f must be a generic callable that compiles for
    // both.
    template <class F> void WithStream(F&& f) {
        if (tls_) {
            f(*tls_);
        } else {
            f(*tcp_);
        }
    }

    void Read() {
        WithStream([&](auto& s) {
            // The read goes on after this call returns, so the buffer and the request are members,
            // and the captured self keeps them alive.
            boost::beast::http::async_read(s, buffer_, request_,
                                           [self = shared_from_this()](boost::beast::error_code ec, size_t) {
                                               if (ec) return self->Close();
                                               self->OnRequest();
                                           });
        });
    }

    void OnRequest() {
        Request r;
        r.method = std::string(request_.method_string());
        r.target = std::string(request_.target());
        for (auto& f : request_) r.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
        r.body = request_.body();
        Handler handler;
        bool serverError, drop;
        std::chrono::milliseconds delay;
        {
            std::lock_guard lk(state_->mu);
            // Recorded before the drop check, so a request whose connection is dropped still
            // counts.
            state_->requests.push_back(r);
            // The settings are copied so that the handler runs without the lock; it may then call
            // the server's own setters or requests() without deadlocking on mu.
            handler = state_->handler;
            serverError = state_->serverError;
            drop = state_->drop;
            delay = state_->delay;
        }
        if (drop) return Close();

        Response answer;
        // The forced error takes precedence over the handler, which is not called. With neither,
        // the default Response is sent.
        if (serverError) {
            answer.status = 500;
            answer.body = "server error";
        } else if (handler) {
            answer = handler(r);
        }
        if (answer.mode == Response::Mode::Silent) {
            std::lock_guard lk(state_->mu);
            // No asynchronous operation is pending any more, so without this reference the
            // connection would be destroyed and its socket closed, which the client would notice.
            state_->silent.push_back(shared_from_this());
            return;
        }
        if (answer.mode == Response::Mode::Reset) return Reset();
        response_.result(static_cast<unsigned>(answer.status));
        response_.version(11);
        // insert adds rather than replaces, so a handler can send the same header name more than
        // once.
        for (auto& [name, value] : answer.headers) response_.insert(name, value);
        response_.keep_alive(false);
        response_.body() = std::move(answer.body);
        // Derives the length header from the body, so it must follow the body's assignment.
        response_.prepare_payload();

        if (delay.count() <= 0) return Write();
        // Waiting on a timer instead of sleeping leaves the only network thread free for other
        // connections. Silent and reset answers have already returned and ignore the delay.
        timer_.expires_after(delay);
        timer_.async_wait([self = shared_from_this()](boost::beast::error_code ec) {
            if (ec) return self->Close();
            self->Write();
        });
    }

    void Write() {
        WithStream([&](auto& s) {
            boost::beast::http::async_write(s, response_,
                                            [self = shared_from_this()](boost::beast::error_code, size_t) {
                                                self->Close();
                                            });
        });
    }

    void Reset() {
        auto& socket = tls_ ? boost::beast::get_lowest_layer(*tls_).socket() : tcp_->socket();
        boost::system::error_code ignored;
        // Linger switched on with a zero timeout makes close abort the TCP connection with a reset
        // instead of ending it in the normal way.
        socket.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        socket.close(ignored);
    }

    void Close() {
        auto& socket = tls_ ? boost::beast::get_lowest_layer(*tls_).socket() : tcp_->socket();
        boost::system::error_code ignored;
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    std::shared_ptr<State> state_;
    boost::asio::steady_timer timer_;
    std::optional<boost::beast::tcp_stream> tcp_;
    std::optional<boost::beast::ssl_stream<boost::beast::tcp_stream>> tls_;
    boost::beast::flat_buffer buffer_;
    boost::beast::http::request<boost::beast::http::string_body> request_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
};

}  // namespace

struct LoopbackHttpServer::Impl {
    explicit Impl(bool tls) : state(std::make_shared<State>()) {
        namespace asio = boost::asio;
        if (tls) {
            certificate = MakeSelfSignedCertificate("localhost");
            tlsContext.emplace(asio::ssl::context::tls_server);
            tlsContext->use_certificate_chain(asio::buffer(certificate.certificatePem));
            tlsContext->use_private_key(asio::buffer(certificate.privateKeyPem), asio::ssl::context::pem);
        }
        // Port 0 lets the system choose a free port, so servers can run side by side; the real
        // number is read back after binding.
        asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
        acceptor.open(at.protocol());
        acceptor.bind(at);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        // An accept must be pending before the thread starts, because io.run returns as soon as it
        // has no work.
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    ~Impl() {
        // Connections still open (delayed answers) are closed unanswered.
        boost::asio::post(io, [this] {
            boost::system::error_code ignored;
            acceptor.close(ignored);
            io.stop();
        });
        // After the join no other thread touches the members, so they can be torn down.
        thread.join();
        std::lock_guard lk(state->mu);
        // A silent connection holds the State that holds it. Clearing the list breaks that cycle,
        // and does so while the io_context its socket depends on still exists.
        state->silent.clear();
    }

    void Accept() {
        acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            if (ec) return;  // closed on shutdown
            auto* tls = tlsContext ? &*tlsContext : nullptr;
            std::make_shared<Connection>(std::move(socket), tls, state)->Start();
            // Each accept takes one connection, so the next must be requested here.
            Accept();
        });
    }

    std::shared_ptr<State> state;
    TestCertificate certificate;
    // Before the io_context: connections it still owns at shutdown use it.
    std::optional<boost::asio::ssl::context> tlsContext;
    boost::asio::io_context io{1};
    boost::asio::ip::tcp::acceptor acceptor{io};
    uint16_t port = 0;
    std::thread thread;
};

LoopbackHttpServer::LoopbackHttpServer(bool tls) : impl_(std::make_unique<Impl>(tls)) {}

LoopbackHttpServer::~LoopbackHttpServer() = default;

uint16_t LoopbackHttpServer::port() const { return impl_->port; }

bool LoopbackHttpServer::tls() const { return impl_->tlsContext.has_value(); }

std::string LoopbackHttpServer::url(std::string_view path) const {
    // The TLS form uses the host name because the certificate is issued to localhost. The path is
    // appended as it stands, so it needs its leading slash.
    return std::string(tls() ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(impl_->port) +
           std::string(path);
}

const std::string& LoopbackHttpServer::certificatePem() const { return impl_->certificate.certificatePem; }

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lk(impl_->state->mu);
    // Returns a copy made under the lock, which later requests do not change.
    return impl_->state->requests;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard lk(impl_->state->mu);
    return impl_->state->requests.size();
}

void LoopbackHttpServer::SetHandler(Handler handler) {
    std::lock_guard lk(impl_->state->mu);
    // Takes effect from the next request; one already past its copy of the settings keeps the old
    // handler.
    impl_->state->handler = std::move(handler);
}

void LoopbackHttpServer::SetServerError(bool on) {
    std::lock_guard lk(impl_->state->mu);
    impl_->state->serverError = on;
}

void LoopbackHttpServer::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lk(impl_->state->mu);
    impl_->state->delay = delay;
}

void LoopbackHttpServer::SetDropConnections(bool on) {
    std::lock_guard lk(impl_->state->mu);
    impl_->state->drop = on;
}

// Steps the world until done() holds, and returns false once the wall-clock limit has passed. A
// condition that already holds costs no step. World time advances by 1/60 second per round against
// a sleep of about a millisecond, so it can run well ahead of real time.
bool StepUntil(World& world, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        world.Step(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace engine
