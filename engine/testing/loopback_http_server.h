#pragma once
// An HTTP/1.1 server on 127.0.0.1 (any free port) for tests of code that talks HTTP. It runs
// on its own thread, records every request in arrival order and answers through a handler;
// it can also answer 500, answer late, drop the connection unanswered, keep it open without
// ever answering, or reset it (per answer, through Response::mode). With TLS on it
// serves a self-signed certificate for "localhost" made when the server starts.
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
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/http_client.h"
#include "engine/world.h"

namespace engine {

struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
};

// A self-signed EC P-256 certificate for CN and DNS name `host`, valid from an hour ago for a day.
inline TestCertificate MakeSelfSignedCertificate(const std::string& host) {
    auto check = [](bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
    };
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key");
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    check(cert != nullptr, "certificate");
    X509_set_version(cert.get(), 2);

    // A random serial: several servers in one process each make their own "localhost".
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7f;
    std::unique_ptr<BIGNUM, decltype(&BN_free)> bn(BN_bin2bn(serial, sizeof serial, nullptr), BN_free);
    check(bn && BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get())), "serial");

    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    check(X509_set_pubkey(cert.get(), key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    std::string san = "DNS:" + host;
    const std::pair<int, const char*> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"}, {NID_subject_key_identifier, "hash"}, {NID_subject_alt_name, san.c_str()}};
    for (auto [nid, value] : extensions) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        check(ext != nullptr, "extension");
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

    auto toPem = [&](auto write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        check(bio && write(bio.get()), "pem");
        char* data = nullptr;
        long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<size_t>(size));
    };
    TestCertificate out;
    out.certificatePem = toPem([&](BIO* b) { return PEM_write_bio_X509(b, cert.get()) == 1; });
    out.privateKeyPem = toPem(
        [&](BIO* b) { return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    return out;
}

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        HttpHeaders headers;
        std::string body;
        // First header with that name, compared without case; empty when absent.
        std::string header(std::string_view name) const {
            for (auto& [n, v] : headers) {
                if (boost::beast::iequals(n, boost::beast::string_view(name.data(), name.size()))) return v;
            }
            return {};
        }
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

    explicit LoopbackHttpServer(bool tls = false) : state_(std::make_shared<State>()) {
        namespace asio = boost::asio;
        if (tls) {
            certificate_ = MakeSelfSignedCertificate("localhost");
            tlsContext_.emplace(asio::ssl::context::tls_server);
            tlsContext_->use_certificate_chain(asio::buffer(certificate_.certificatePem));
            tlsContext_->use_private_key(asio::buffer(certificate_.privateKeyPem), asio::ssl::context::pem);
        }
        asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(at.protocol());
        acceptor_.bind(at);
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        Accept();
        thread_ = std::thread([this] { io_.run(); });
    }

    ~LoopbackHttpServer() {
        // Connections still open (delayed answers) are closed unanswered.
        boost::asio::post(io_, [this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            io_.stop();
        });
        thread_.join();
        std::lock_guard lk(state_->mu);
        state_->silent.clear();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return port_; }
    bool tls() const { return tlsContext_.has_value(); }
    // TLS URLs name "localhost" so the certificate matches; plain ones use the address.
    std::string url(std::string_view path = "/") const {
        return std::string(tls() ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(port_) + std::string(path);
    }
    // The self-signed certificate to trust (TLS only).
    const std::string& certificatePem() const { return certificate_.certificatePem; }

    std::vector<Request> requests() const {
        std::lock_guard lk(state_->mu);
        return state_->requests;
    }
    size_t requestCount() const {
        std::lock_guard lk(state_->mu);
        return state_->requests.size();
    }

    // Runs on the server thread, once per request. The default answers 200 with an empty body.
    void SetHandler(Handler handler) {
        std::lock_guard lk(state_->mu);
        state_->handler = std::move(handler);
    }
    // Answers 500 instead of calling the handler.
    void SetServerError(bool on) {
        std::lock_guard lk(state_->mu);
        state_->serverError = on;
    }
    // Waits this long after a request before answering; a long delay means "never answers".
    void SetDelay(std::chrono::milliseconds delay) {
        std::lock_guard lk(state_->mu);
        state_->delay = delay;
    }
    // Records the request, then closes the connection without answering.
    void SetDropConnections(bool on) {
        std::lock_guard lk(state_->mu);
        state_->drop = on;
    }

private:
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
        Connection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls, std::shared_ptr<State> state)
            : state_(std::move(state)), timer_(socket.get_executor()) {
            if (tls) {
                tls_.emplace(std::move(socket), *tls);
            } else {
                tcp_.emplace(std::move(socket));
            }
        }

        void Start() {
            if (!tls_) return Read();
            tls_->async_handshake(boost::asio::ssl::stream_base::server,
                                  [self = shared_from_this()](boost::beast::error_code ec) {
                                      if (ec) return self->Close();
                                      self->Read();
                                  });
        }

    private:
        template <class F> void WithStream(F&& f) {
            if (tls_) {
                f(*tls_);
            } else {
                f(*tcp_);
            }
        }

        void Read() {
            WithStream([&](auto& s) {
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
                state_->requests.push_back(r);
                handler = state_->handler;
                serverError = state_->serverError;
                drop = state_->drop;
                delay = state_->delay;
            }
            if (drop) return Close();

            Response answer;
            if (serverError) {
                answer.status = 500;
                answer.body = "server error";
            } else if (handler) {
                answer = handler(r);
            }
            if (answer.mode == Response::Mode::Silent) {
                std::lock_guard lk(state_->mu);
                state_->silent.push_back(shared_from_this());
                return;
            }
            if (answer.mode == Response::Mode::Reset) return Reset();
            response_.result(static_cast<unsigned>(answer.status));
            response_.version(11);
            for (auto& [name, value] : answer.headers) response_.insert(name, value);
            response_.keep_alive(false);
            response_.body() = std::move(answer.body);
            response_.prepare_payload();

            if (delay.count() <= 0) return Write();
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

    void Accept() {
        acceptor_.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            if (ec) return;  // closed on shutdown
            auto* tls = tlsContext_ ? &*tlsContext_ : nullptr;
            std::make_shared<Connection>(std::move(socket), tls, state_)->Start();
            Accept();
        });
    }

    std::shared_ptr<State> state_;
    TestCertificate certificate_;
    // Before the io_context: connections it still owns at shutdown use it.
    std::optional<boost::asio::ssl::context> tlsContext_;
    boost::asio::io_context io_{1};
    boost::asio::ip::tcp::acceptor acceptor_{io_};
    uint16_t port_ = 0;
    std::thread thread_;
};

// Steps the world a frame at a time (sleeping a millisecond between frames, so other threads
// progress) until done() holds; false when it still does not after `limit` of wall time.
inline bool StepUntil(World& world, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        world.Step(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace engine
