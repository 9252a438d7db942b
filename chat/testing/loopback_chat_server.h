#pragma once
// A chat server on loopback for tests (plain "ws://" or TLS "wss://"), on its own thread. It
// speaks the chat protocol: the handshake (recorded with its target and Authorization
// header), channels joined by "connect", "new_message", "request_help", "send_help" and
// "history_requested" answered with acknowledgements and broadcast to the channel, or per
// type with a denial or nothing at all. It can refuse the upgrade (403), drop the connection
// before answering, hold handshakes until released, send any text to every client (split
// into several frames if asked) or binary data, close every connection with or without a
// status, and drop them all.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/loopback_http_server.h"

namespace chat_testing {

struct LoopbackChatOptions {
    bool tls = false;
};

class LoopbackChatServer {
public:
    using Options = LoopbackChatOptions;
    enum class Reply { Ack, Silent, Deny };
    struct Handshake {
        std::string target;
        std::string authorization;
    };

    explicit LoopbackChatServer(Options options = {}) : options_(options) {
        namespace asio = boost::asio;
        if (options_.tls) {
            certificate_ = engine::MakeSelfSignedCertificate("localhost");
            tls_.emplace(asio::ssl::context::tls_server);
            tls_->use_certificate_chain(asio::buffer(certificate_.certificatePem));
            tls_->use_private_key(asio::buffer(certificate_.privateKeyPem), asio::ssl::context::pem);
        }
        asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(at.protocol());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind(at);
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        Accept();
        thread_ = std::thread([this] { io_.run(); });
    }

    ~LoopbackChatServer() {
        boost::asio::post(io_, [this] {
            stopping_ = true;
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            for (auto& s : sessions_) s->Abort();
            for (auto& t : held_) t->cancel();
        });
        // Every operation ends with its socket, so the thread runs out of work by itself and
        // no handler still holds a stream when the io_context goes.
        thread_.join();
        sessions_.clear();
        held_.clear();
    }
    LoopbackChatServer(const LoopbackChatServer&) = delete;
    LoopbackChatServer& operator=(const LoopbackChatServer&) = delete;

    // "ws://127.0.0.1:port" or "wss://localhost:port" (the certificate's name).
    std::string base() const {
        return std::string(options_.tls ? "wss://localhost:" : "ws://127.0.0.1:") + std::to_string(port_);
    }
    uint16_t port() const { return port_; }
    const std::string& certificatePem() const { return certificate_.certificatePem; }

    // ---- what the server saw ----
    std::vector<Handshake> handshakes() const {
        std::lock_guard lk(mu_);
        return handshakes_;
    }
    // Every envelope received, in arrival order.
    std::vector<nlohmann::json> received() const {
        std::lock_guard lk(mu_);
        return received_;
    }
    size_t receivedCount() const {
        std::lock_guard lk(mu_);
        return received_.size();
    }
    size_t openConnections() const {
        std::lock_guard lk(mu_);
        return open_;
    }
    size_t acceptedConnections() const {
        std::lock_guard lk(mu_);
        return accepted_;
    }

    // ---- how it answers ----
    void SetReply(const std::string& type, Reply reply, std::string denyReason = "not allowed") {
        std::lock_guard lk(mu_);
        replies_[type] = {reply, std::move(denyReason)};
    }
    // The upgrade is answered 403.
    void SetRefuse(bool on) {
        std::lock_guard lk(mu_);
        refuse_ = on;
    }
    // The connection is closed after the upgrade request, unanswered.
    void SetDropHandshakes(bool on) {
        std::lock_guard lk(mu_);
        dropHandshakes_ = on;
    }
    // Upgrades wait this long, or until ReleaseHandshakes.
    void SetHandshakeDelay(std::chrono::milliseconds delay) {
        std::lock_guard lk(mu_);
        handshakeDelay_ = delay;
    }
    void ReleaseHandshakes() {
        SetHandshakeDelay(std::chrono::milliseconds(0));
        boost::asio::post(io_, [this] {
            for (auto& t : held_) t->cancel();
            held_.clear();
        });
    }
    // A message already in a channel's history (oldest first).
    void AddHistory(const std::string& channel, nlohmann::json message) {
        std::lock_guard lk(mu_);
        history_[channel].push_back(std::move(message));
    }

    // ---- pushed by the server ----
    void SendToAll(std::string text, size_t frames = 1) {
        boost::asio::post(io_, [this, text = std::move(text), frames] {
            for (auto& s : sessions_) s->Send(text, frames, false);
        });
    }
    void SendBinaryToAll(std::string bytes) {
        boost::asio::post(io_, [this, bytes = std::move(bytes)] {
            for (auto& s : sessions_) s->Send(bytes, 1, true);
        });
    }
    // A close frame with that status and reason, or an empty one without a status.
    void CloseAll(std::optional<int> status, std::string reason = "") {
        boost::asio::post(io_, [this, status, reason] {
            namespace ws = boost::beast::websocket;
            ws::close_reason cr;
            if (status) cr = ws::close_reason(static_cast<ws::close_code>(*status), reason);
            for (auto& s : sessions_) s->Close(cr);
        });
    }
    // Every connection cut, nothing announced.
    void DropAll() {
        boost::asio::post(io_, [this] {
            for (auto& s : sessions_) s->Abort();
        });
    }

private:
    struct SessionBase {
        virtual ~SessionBase() = default;
        virtual void Send(const std::string& data, size_t frames, bool binary) = 0;
        virtual void Close(const boost::beast::websocket::close_reason& reason) = 0;
        virtual void Abort() = 0;
        std::string socialId;
        std::set<std::string> channels;
    };

    template <class Stream>
    class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
    public:
        template <class... A>
        Session(LoopbackChatServer& server, A&&... a) : server_(server), ws_(std::forward<A>(a)...) {}

        void Start() {
            if constexpr (std::is_same_v<Stream, boost::beast::tcp_stream>) {
                ReadRequest();
            } else {
                ws_.next_layer().async_handshake(boost::asio::ssl::stream_base::server,
                                                 [self = this->shared_from_this()](boost::beast::error_code ec) {
                                                     if (!ec) self->ReadRequest();
                                                 });
            }
        }

        void Send(const std::string& data, size_t frames, bool binary) override {
            writes_.push_back(Write{data, frames, binary});
            if (writes_.size() == 1) WriteNext();
        }
        void Close(const boost::beast::websocket::close_reason& reason) override {
            if (!open_) return;
            ws_.async_close(reason, [self = this->shared_from_this()](boost::beast::error_code) {});
        }
        void Abort() override {
            boost::beast::error_code ignored;
            boost::beast::get_lowest_layer(ws_).socket().close(ignored);
        }

    private:
        struct Write {
            std::string data;
            size_t frames;
            bool binary;
            size_t sent = 0;
            size_t framesSent = 0;
        };

        void ReadRequest() {
            boost::beast::http::async_read(ws_.next_layer(),
                                           buffer_, request_,
                                           [self = this->shared_from_this()](boost::beast::error_code ec, size_t) {
                                               if (!ec) self->OnRequest();
                                           });
        }

        void OnRequest() {
            namespace http = boost::beast::http;
            std::chrono::milliseconds delay;
            bool refuse, drop;
            {
                std::lock_guard lk(server_.mu_);
                server_.handshakes_.push_back({std::string(request_.target()), std::string(request_[http::field::authorization])});
                delay = server_.handshakeDelay_;
                refuse = server_.refuse_;
                drop = server_.dropHandshakes_;
            }
            if (drop) return Abort();
            if (refuse) {
                auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, 11);
                res->body() = "refused";
                res->prepare_payload();
                http::async_write(ws_.next_layer(), *res, [self = this->shared_from_this(), res](boost::beast::error_code, size_t) {
                    self->Abort();
                });
                return;
            }
            socialId = QueryValue(std::string(request_.target()), "social_id");
            if (delay.count() > 0) {
                auto timer = std::make_shared<boost::asio::steady_timer>(server_.io_, delay);
                server_.held_.push_back(timer);
                timer->async_wait([self = this->shared_from_this(), timer](boost::beast::error_code) { self->Upgrade(); });
                return;
            }
            Upgrade();
        }

        void Upgrade() {
            ws_.async_accept(request_, [self = this->shared_from_this()](boost::beast::error_code ec) {
                if (ec) return;
                self->open_ = true;
                {
                    std::lock_guard lk(self->server_.mu_);
                    self->server_.open_++;
                    self->server_.accepted_++;
                }
                self->Read();
            });
        }

        void Read() {
            ws_.async_read(in_, [self = this->shared_from_this()](boost::beast::error_code ec, size_t) {
                if (ec) return self->Ended();
                std::string text = boost::beast::buffers_to_string(self->in_.data());
                self->in_.consume(self->in_.size());
                self->server_.OnEnvelope(*self, text);
                self->Read();
            });
        }

        void Ended() {
            if (!open_) return;
            open_ = false;
            std::lock_guard lk(server_.mu_);
            server_.open_--;
        }

        void WriteNext() {
            auto& w = writes_.front();
            ws_.binary(w.binary);
            if (w.frames <= 1) {
                ws_.async_write(boost::asio::buffer(w.data), [self = this->shared_from_this()](boost::beast::error_code, size_t) {
                    self->WriteDone();
                });
                return;
            }
            // One message in several frames: every piece but the last without FIN.
            size_t piece = std::max<size_t>(1, w.data.size() / w.frames);
            size_t at = w.sent;
            size_t n = (w.frames - w.framesSent <= 1) ? w.data.size() - at : std::min(piece, w.data.size() - at);
            bool fin = at + n >= w.data.size();
            ws_.async_write_some(fin, boost::asio::buffer(w.data.data() + at, n),
                                 [self = this->shared_from_this(), n, fin](boost::beast::error_code ec, size_t) {
                                     auto& cur = self->writes_.front();
                                     cur.sent += n;
                                     cur.framesSent++;
                                     if (fin || ec) return self->WriteDone();
                                     self->WriteNext();
                                 });
        }
        void WriteDone() {
            writes_.pop_front();
            if (!writes_.empty()) WriteNext();
        }

        LoopbackChatServer& server_;
        boost::beast::websocket::stream<Stream> ws_;
        boost::beast::flat_buffer buffer_;
        boost::beast::flat_buffer in_;
        boost::beast::http::request<boost::beast::http::string_body> request_;
        std::deque<Write> writes_;
        bool open_ = false;

        friend class LoopbackChatServer;
    };

    static std::string QueryValue(const std::string& target, const std::string& name) {
        size_t q = target.find('?');
        if (q == std::string::npos) return {};
        std::string query = target.substr(q + 1);
        size_t at = 0;
        while (at <= query.size()) {
            size_t end = query.find('&', at);
            std::string pair = query.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (pair.rfind(name + "=", 0) == 0) return Decode(pair.substr(name.size() + 1));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return {};
    }
    static std::string Decode(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    void Accept() {
        acceptor_.async_accept([this](boost::beast::error_code ec, boost::asio::ip::tcp::socket socket) {
            if (ec || stopping_) return;
            std::shared_ptr<SessionBase> session;
            if (tls_) {
                auto s = std::make_shared<Session<boost::beast::ssl_stream<boost::beast::tcp_stream>>>(*this, std::move(socket), *tls_);
                s->Start();
                session = s;
            } else {
                auto s = std::make_shared<Session<boost::beast::tcp_stream>>(*this, std::move(socket));
                s->Start();
                session = s;
            }
            sessions_.push_back(session);
            Accept();
        });
    }

    // Server thread.
    void OnEnvelope(SessionBase& from, const std::string& text) {
        nlohmann::json env = nlohmann::json::parse(text, nullptr, false);
        if (!env.is_object()) return;
        std::string type = env.value("type", "");
        std::string channel = env.value("channel", "");
        std::string id = env.value("id", "");
        nlohmann::json payload = env.contains("payload") ? env["payload"] : nlohmann::json::object();
        std::pair<Reply, std::string> reply{Reply::Ack, ""};
        {
            std::lock_guard lk(mu_);
            received_.push_back(env);
            if (auto it = replies_.find(type); it != replies_.end()) reply = it->second;
        }
        if (reply.first == Reply::Silent) return;
        if (reply.first == Reply::Deny) {
            SendTo(from, Envelope("denied", channel, {{"reason", reply.second}, {"source_event_id", id}}));
            return;
        }
        if (type == "connect") {
            from.channels.insert(channel);
            SendTo(from, Ack(channel, "connect", nlohmann::json::object(), id));
        } else if (type == "new_message") {
            auto message = NewRecord(from, "text", {{"text_message", payload.value("body", "")}});
            Store(channel, message);
            SendTo(from, Ack(channel, "new_message", message, id));
            Broadcast(channel, Envelope("message_created", channel, message));
        } else if (type == "request_help") {
            auto message = NewRecord(
                from, "help_request",
                {{"help_request", {{"requested", payload.value("requested", 0)}, {"received", 0}, {"senders", nlohmann::json::array()}}}});
            Store(channel, message);
            SendTo(from, Ack(channel, "request_help", message, id));
            Broadcast(channel, Envelope("message_created", channel, message));
        } else if (type == "send_help") {
            nlohmann::json updated = Help(channel, payload.value("target_message_id", ""), from.socialId);
            SendTo(from, Ack(channel, "send_help", updated, id));
            if (!updated.is_null()) Broadcast(channel, Envelope("message_updated", channel, updated));
        } else if (type == "history_requested") {
            SendTo(from, Ack(channel, "history_delivered", History(channel, payload), id));
        }
    }

    nlohmann::json NewRecord(const SessionBase& from, const std::string& payloadType, nlohmann::json content) {
        std::lock_guard lk(mu_);
        int64_t n = ++nextMessage_;
        return {{"id", "m" + std::to_string(n)}, {"sender", from.socialId}, {"sender_name", "Player " + from.socialId},
                {"sender_profile_picture", ""}, {"payload_type", payloadType}, {"payload", std::move(content)},
                {"created_at", n}, {"updated_at", n}, {"version", 1}, {"deleted_at", nullptr}};
    }
    void Store(const std::string& channel, const nlohmann::json& message) {
        std::lock_guard lk(mu_);
        history_[channel].push_back(message);
    }
    nlohmann::json Help(const std::string& channel, const std::string& target, const std::string& helper) {
        std::lock_guard lk(mu_);
        for (auto& m : history_[channel]) {
            if (m.value("id", "") != target || !m["payload"].contains("help_request")) continue;
            auto& h = m["payload"]["help_request"];
            h["received"] = h.value("received", 0) + 1;
            h["senders"].push_back(helper);
            m["version"] = m.value("version", 1) + 1;
            return m;
        }
        return nullptr;
    }
    // The newest `limit` messages before from_message_id (or the end), oldest first.
    nlohmann::json History(const std::string& channel, const nlohmann::json& request) {
        std::lock_guard lk(mu_);
        auto& all = history_[channel];
        size_t end = all.size();
        if (request.contains("from_message_id")) {
            std::string from = request["from_message_id"].get<std::string>();
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i].value("id", "") == from) end = i;
        }
        size_t limit = static_cast<size_t>(std::max(0, request.value("limit", 0)));
        size_t begin = end > limit ? end - limit : 0;
        nlohmann::json messages = nlohmann::json::array();
        for (size_t i = begin; i < end; ++i) messages.push_back(all[i]);
        return {{"messages", messages}, {"has_more", begin > 0}};
    }

    static std::string Envelope(const std::string& type, const std::string& channel, nlohmann::json payload) {
        static int counter = 0;
        return nlohmann::json{{"id", "s" + std::to_string(++counter)}, {"type", type}, {"channel", channel}, {"payload", std::move(payload)}}
            .dump();
    }
    static std::string Ack(const std::string& channel, const std::string& payloadType, nlohmann::json result,
                           const std::string& sourceId) {
        return Envelope("acked", channel,
                        {{"payload_type", payloadType}, {"payload", std::move(result)}, {"source_event_id", sourceId}});
    }
    void SendTo(SessionBase& to, const std::string& text) { to.Send(text, 1, false); }
    void Broadcast(const std::string& channel, const std::string& text) {
        for (auto& s : sessions_)
            if (s->channels.count(channel)) s->Send(text, 1, false);
    }

    Options options_;
    engine::TestCertificate certificate_;
    std::optional<boost::asio::ssl::context> tls_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_{io_};
    uint16_t port_ = 0;
    std::thread thread_;
    // Server thread only.
    std::vector<std::shared_ptr<SessionBase>> sessions_;
    std::vector<std::shared_ptr<boost::asio::steady_timer>> held_;
    bool stopping_ = false;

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
