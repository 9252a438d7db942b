/*
 * Runs a small WebSocket chat server on a loopback port, with one background thread for all its
 * I/O. An accepted socket becomes a session that reads the HTTP upgrade, applies the configured
 * refusal, drop or delay, and then loops over incoming JSON envelopes. Each envelope is recorded,
 * answered according to the reply set for its type, and where it changes a record, broadcast to
 * the sessions of that channel. Settings, counters, history and recorded traffic are shared with
 * the test thread under mu_. Sessions and held timers belong to the server thread, so public calls
 * that touch them post their work to it.
 */
#include "chat/testing/loopback_chat_server.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <set>
#include <thread>

namespace chat_testing {

// Hides the stream type, so plain and TLS sessions fit in one list. The server fills channels on
// "connect" and consults it when broadcasting.
struct ChatSessionBase {
    virtual ~ChatSessionBase() = default;
    // With frames above 1 the message is split into fragments, which exercises reassembly in the
    // client.
    virtual void Send(const std::string& data, size_t frames, bool binary) = 0;
    virtual void Close(const boost::beast::websocket::close_reason& reason) = 0;
    virtual void Abort() = 0;
    std::string socialId;
    std::set<std::string> channels;
};

// Members are destroyed in reverse order, so the timers, sessions and acceptor go before the
// io_context they are bound to. Keep io declared ahead of them.
struct LoopbackChatServer::Net {
    std::optional<boost::asio::ssl::context> tls;
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor{io};
    std::thread thread;
    // Server thread only.
    std::vector<std::shared_ptr<ChatSessionBase>> sessions;
    // Timers of delayed handshakes, kept here so that ReleaseHandshakes and the destructor can end
    // the waits early.
    std::vector<std::shared_ptr<boost::asio::steady_timer>> held;
    // Covers an accept that had already succeeded when the acceptor was closed: its handler still
    // runs, and must not add a session after the others were aborted.
    bool stopping = false;
};

// One client connection. Each pending operation holds a shared_ptr to the session, so it lives at
// least until its last handler has run. All handlers run on the server thread, so its own fields
// need no lock.
template <class Stream>
class ChatSession : public ChatSessionBase, public std::enable_shared_from_this<ChatSession<Stream>> {
public:
    // Passes on what the stream needs: the socket alone for plain TCP, the socket and the TLS
    // context for TLS.
    template <class... A>
    ChatSession(LoopbackChatServer& server, A&&... a) : server_(server), ws_(std::forward<A>(a)...) {}

    // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
    // session. TLS needs its own handshake before the HTTP request can be read.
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

    // Beast allows one write at a time on a stream. Only the message that finds the queue empty
    // starts writing; the others wait until WriteDone reaches them.
    void Send(const std::string& data, size_t frames, bool binary) override {
        writes_.push_back(Write{data, frames, binary});
        if (writes_.size() == 1) WriteNext();
    }
    void Close(const boost::beast::websocket::close_reason& reason) override {
        // Before the upgrade is complete there is no WebSocket to close, so such sessions are left
        // alone.
        if (!open_) return;
        ws_.async_close(reason, [self = this->shared_from_this()](boost::beast::error_code) {});
    }
    // Closes the TCP socket with no close frame or TLS shutdown. Pending operations then fail,
    // which ends the read loop and releases their hold on the session.
    void Abort() override {
        boost::beast::error_code ignored;
        boost::beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    // The queue owns the bytes until the write is over, since Asio buffers only refer to them. A
    // deque keeps its front element in place while others are pushed at the back.
    struct Write {
        std::string data;
        size_t frames;
        bool binary;
        size_t sent = 0;
        size_t framesSent = 0;
    };

    void ReadRequest() {
        // The request is read here instead of by the WebSocket accept, so that its target and
        // authorization can be recorded and it can be refused as plain HTTP.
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
            // The settings are copied in one go and the lock is released before any I/O starts. A
            // later change affects only handshakes that have not been read yet.
            std::lock_guard lk(server_.mu_);
            server_.handshakes_.push_back({std::string(request_.target()), std::string(request_[http::field::authorization])});
            delay = server_.handshakeDelay_;
            refuse = server_.refuse_;
            drop = server_.dropHandshakes_;
        }
        // Dropping wins over refusing when both are set. The handshake has been recorded in either
        // case.
        if (drop) return Abort();
        if (refuse) {
            // Shared with the handler because the response must outlive the asynchronous write.
            auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, 11);
            res->body() = "refused";
            res->prepare_payload();
            http::async_write(ws_.next_layer(), *res, [self = this->shared_from_this(), res](boost::beast::error_code, size_t) {
                self->Abort();
            });
            return;
        }
        socialId = LoopbackChatServer::QueryValue(std::string(request_.target()), "social_id");
        if (delay.count() > 0) {
            auto timer = std::make_shared<boost::asio::steady_timer>(server_.net_->io, delay);
            server_.net_->held.push_back(timer);
            // The error code is ignored on purpose: a cancelled wait also continues with the
            // upgrade, which is how ReleaseHandshakes lets clients in early. During shutdown the
            // socket is already closed, so the upgrade just fails.
            timer->async_wait([self = this->shared_from_this(), timer](boost::beast::error_code) { self->Upgrade(); });
            return;
        }
        Upgrade();
    }

    void Upgrade() {
        // Answers the request that was already read. The session counts as open only after this
        // succeeds, so refused and dropped clients never enter the counters.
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
            // Without emptying the buffer, the next message would be appended to this one and
            // parsed together with it.
            self->in_.consume(self->in_.size());
            self->server_.OnEnvelope(*self, text);
            // The next read starts after the envelope has been handled, so one client's envelopes
            // are processed in the order sent.
            self->Read();
        });
    }

    void Ended() {
        // Ensures that a session lowers the open count at most once. The accepted count is never
        // lowered.
        if (!open_) return;
        open_ = false;
        std::lock_guard lk(server_.mu_);
        server_.open_--;
    }

    void WriteNext() {
        auto& w = writes_.front();
        // The text or binary choice belongs to the stream, so it is set again for each queued
        // message.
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
        // The last frame takes the remainder of the division. Ten bytes in 3 frames give pieces of
        // 3, 3 and 4.
        size_t n = (w.frames - w.framesSent <= 1) ? w.data.size() - at : std::min(piece, w.data.size() - at);
        // Data shorter than the frame count runs out early: 2 bytes in 5 frames become two
        // one-byte frames, the second one final.
        bool fin = at + n >= w.data.size();
        ws_.async_write_some(fin, boost::asio::buffer(w.data.data() + at, n),
                             [self = this->shared_from_this(), n, fin](boost::beast::error_code ec, size_t) {
                                 auto& cur = self->writes_.front();
                                 cur.sent += n;
                                 cur.framesSent++;
                                 // A failed write also finishes the message; otherwise it would
                                 // stay at the front and block the queue.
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
    // Separate from buffer_, which served the HTTP request, so message text starts from an empty
    // buffer.
    boost::beast::flat_buffer in_;
    boost::beast::http::request<boost::beast::http::string_body> request_;
    std::deque<Write> writes_;
    bool open_ = false;

};

LoopbackChatServer::LoopbackChatServer(Options options) : options_(options), net_(std::make_unique<Net>()) {
    namespace asio = boost::asio;
    if (options_.tls) {
        // The certificate is made for localhost, which is why base() uses that name for TLS and
        // the numeric address otherwise.
        certificate_ = engine::MakeSelfSignedCertificate("localhost");
        net_->tls.emplace(asio::ssl::context::tls_server);
        net_->tls->use_certificate_chain(asio::buffer(certificate_.certificatePem));
        net_->tls->use_private_key(asio::buffer(certificate_.privateKeyPem), asio::ssl::context::pem);
    }
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the real number is
    // read back after binding.
    asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), 0);
    net_->acceptor.open(at.protocol());
    net_->acceptor.set_option(asio::socket_base::reuse_address(true));
    net_->acceptor.bind(at);
    net_->acceptor.listen();
    port_ = net_->acceptor.local_endpoint().port();
    // Must come before the thread starts: run() returns at once when the io_context has no work.
    Accept();
    net_->thread = std::thread([this] { net_->io.run(); });
}

LoopbackChatServer::~LoopbackChatServer() {
    // Posted because sessions and timers may be touched only on the server thread while it is
    // running.
    boost::asio::post(net_->io, [this] {
        net_->stopping = true;
        boost::system::error_code ignored;
        net_->acceptor.close(ignored);
        for (auto& s : net_->sessions) s->Abort();
        // A pending wait would otherwise keep run(), and so the join below, busy until its delay
        // had passed.
        for (auto& t : net_->held) t->cancel();
    });
    // Every operation ends with its socket, so the thread runs out of work by itself and
    // no handler still holds a stream when the io_context goes.
    net_->thread.join();
    net_->sessions.clear();
    net_->held.clear();
}

std::string LoopbackChatServer::base() const {
    return std::string(options_.tls ? "wss://localhost:" : "ws://127.0.0.1:") + std::to_string(port_);
}

// Returns a copy taken under the lock, so the caller can inspect it while the server thread goes
// on adding entries.
std::vector<LoopbackChatServer::Handshake> LoopbackChatServer::handshakes() const {
    std::lock_guard lk(mu_);
    return handshakes_;
}

std::vector<nlohmann::json> LoopbackChatServer::received() const {
    std::lock_guard lk(mu_);
    return received_;
}

size_t LoopbackChatServer::receivedCount() const {
    std::lock_guard lk(mu_);
    return received_.size();
}

size_t LoopbackChatServer::openConnections() const {
    std::lock_guard lk(mu_);
    return open_;
}

size_t LoopbackChatServer::acceptedConnections() const {
    std::lock_guard lk(mu_);
    return accepted_;
}

// Replaces the reply for one envelope type from the next envelope on. The reason is used only by
// Reply::Deny.
void LoopbackChatServer::SetReply(const std::string& type, Reply reply, std::string denyReason) {
    std::lock_guard lk(mu_);
    replies_[type] = {reply, std::move(denyReason)};
}

void LoopbackChatServer::SetRefuse(bool on) {
    std::lock_guard lk(mu_);
    refuse_ = on;
}

void LoopbackChatServer::SetDropHandshakes(bool on) {
    std::lock_guard lk(mu_);
    dropHandshakes_ = on;
}

void LoopbackChatServer::SetHandshakeDelay(std::chrono::milliseconds delay) {
    std::lock_guard lk(mu_);
    handshakeDelay_ = delay;
}

void LoopbackChatServer::ReleaseHandshakes() {
    // The delay goes to zero first. A handshake that had just read the old value has stored its
    // timer by the time the posted cancel runs, so none is left waiting.
    SetHandshakeDelay(std::chrono::milliseconds(0));
    boost::asio::post(net_->io, [this] {
        for (auto& t : net_->held) t->cancel();
        net_->held.clear();
    });
}

// Appends without broadcasting. History treats the list as oldest first, so messages must be added
// in that order.
void LoopbackChatServer::AddHistory(const std::string& channel, nlohmann::json message) {
    std::lock_guard lk(mu_);
    history_[channel].push_back(std::move(message));
}

// Sends the text as it is to all sessions, whatever their channel, so tests can also deliver
// malformed envelopes.
void LoopbackChatServer::SendToAll(std::string text, size_t frames) {
    boost::asio::post(net_->io, [this, text = std::move(text), frames] {
        for (auto& s : net_->sessions) s->Send(text, frames, false);
    });
}

void LoopbackChatServer::SendBinaryToAll(std::string bytes) {
    boost::asio::post(net_->io, [this, bytes = std::move(bytes)] {
        for (auto& s : net_->sessions) s->Send(bytes, 1, true);
    });
}

void LoopbackChatServer::CloseAll(std::optional<int> status, std::string reason) {
    boost::asio::post(net_->io, [this, status, reason] {
        namespace ws = boost::beast::websocket;
        // A default close_reason carries no code, so without a status the close frame has an empty
        // body.
        ws::close_reason cr;
        if (status) cr = ws::close_reason(static_cast<ws::close_code>(*status), reason);
        for (auto& s : net_->sessions) s->Close(cr);
    });
}

void LoopbackChatServer::DropAll() {
    boost::asio::post(net_->io, [this] {
        for (auto& s : net_->sessions) s->Abort();
    });
}

// Finds a query parameter and decodes it; the first match wins and a missing name gives an empty
// string. In "/ws?a=1&social_id=s%2D1", the pair "a=1" is passed over and social_id yields "s-1".
std::string LoopbackChatServer::QueryValue(const std::string& target, const std::string& name) {
    size_t q = target.find('?');
    if (q == std::string::npos) return {};
    std::string query = target.substr(q + 1);
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        std::string pair = query.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Including "=" in the prefix keeps a longer name that merely starts with this one from
        // matching.
        if (pair.rfind(name + "=", 0) == 0) return Decode(pair.substr(name.size() + 1));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}
std::string LoopbackChatServer::Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two characters after it is copied unchanged.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

void LoopbackChatServer::Accept() {
    net_->acceptor.async_accept([this](boost::beast::error_code ec, boost::asio::ip::tcp::socket socket) {
        // Returning without calling Accept again ends the accept loop; closing the acceptor leads
        // here with an error.
        if (ec || net_->stopping) return;
        std::shared_ptr<ChatSessionBase> session;
        if (net_->tls) {
            auto s = std::make_shared<ChatSession<boost::beast::ssl_stream<boost::beast::tcp_stream>>>(*this, std::move(socket), *net_->tls);
            s->Start();
            session = s;
        } else {
            auto s = std::make_shared<ChatSession<boost::beast::tcp_stream>>(*this, std::move(socket));
            s->Start();
            session = s;
        }
        // The list keeps a session until the server is destroyed, even after its connection has
        // ended.
        net_->sessions.push_back(session);
        Accept();
    });
}

void LoopbackChatServer::OnEnvelope(ChatSessionBase& from, const std::string& text) {
    nlohmann::json env = nlohmann::json::parse(text, nullptr, false);
    // Parsing with exceptions off gives a discarded value for bad JSON, so malformed text is
    // ignored and not recorded either.
    if (!env.is_object()) return;
    std::string type = env.value("type", "");
    std::string channel = env.value("channel", "");
    std::string id = env.value("id", "");
    nlohmann::json payload = env.contains("payload") ? env["payload"] : nlohmann::json::object();
    std::pair<Reply, std::string> reply{Reply::Ack, ""};
    {
        // Recording comes before the reply is chosen, so silenced and denied envelopes count as
        // received. The block ends before the helpers below run, because they lock mu_ themselves.
        std::lock_guard lk(mu_);
        received_.push_back(env);
        if (auto it = replies_.find(type); it != replies_.end()) reply = it->second;
    }
    if (reply.first == Reply::Silent) return;
    if (reply.first == Reply::Deny) {
        // source_event_id repeats the id of the client's envelope, so the client can tell which
        // request was denied.
        SendTo(from, Envelope("denied", channel, {{"reason", reply.second}, {"source_event_id", id}}));
        return;
    }
    if (type == "connect") {
        // Only sessions that have connected to a channel receive its broadcasts.
        from.channels.insert(channel);
        SendTo(from, Ack(channel, "connect", nlohmann::json::object(), id));
    } else if (type == "new_message") {
        auto message = NewRecord(from, "text", {{"text_message", payload.value("body", "")}});
        Store(channel, message);
        // The acknowledgement is queued before the broadcast, so the sender learns that its
        // request succeeded before it sees the created record.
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
        // Null means no such help request is stored. The sender still gets its acknowledgement,
        // with a null payload, but there is nothing to broadcast.
        if (!updated.is_null()) Broadcast(channel, Envelope("message_updated", channel, updated));
    } else if (type == "history_requested") {
        SendTo(from, Ack(channel, "history_delivered", History(channel, payload), id));
    }
}

nlohmann::json LoopbackChatServer::NewRecord(const ChatSessionBase& from, const std::string& payloadType,
                                             nlohmann::json content) {
    std::lock_guard lk(mu_);
    // One counter serves all channels and also stands in for the timestamps, so records are
    // reproducible: the first has id "m1" and created_at 1.
    int64_t n = ++nextMessage_;
    return {{"id", "m" + std::to_string(n)}, {"sender", from.socialId}, {"sender_name", "Player " + from.socialId},
            {"sender_profile_picture", ""}, {"payload_type", payloadType}, {"payload", std::move(content)},
            {"created_at", n}, {"updated_at", n}, {"version", 1}, {"deleted_at", nullptr}};
}
void LoopbackChatServer::Store(const std::string& channel, const nlohmann::json& message) {
    std::lock_guard lk(mu_);
    history_[channel].push_back(message);
}
// Adds the helper to a stored help request and returns a copy of the updated record, or null when
// the id is unknown or names another kind. A first help takes received from 0 to 1 and version
// from 1 to 2.
nlohmann::json LoopbackChatServer::Help(const std::string& channel, const std::string& target, const std::string& helper) {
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
// Returns the page that ends just before from_message_id, oldest first. With m1 to m5 stored, from
// m4 and limit 2, end is 3 and begin is 1, giving m2 and m3 with has_more true.
nlohmann::json LoopbackChatServer::History(const std::string& channel, const nlohmann::json& request) {
    std::lock_guard lk(mu_);
    auto& all = history_[channel];
    // Without a starting id, or with one that is not stored, the page ends at the newest message.
    size_t end = all.size();
    if (request.contains("from_message_id")) {
        std::string from = request["from_message_id"].get<std::string>();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].value("id", "") == from) end = i;
    }
    // A missing or negative limit counts as 0 and gives an empty page.
    size_t limit = static_cast<size_t>(std::max(0, request.value("limit", 0)));
    size_t begin = end > limit ? end - limit : 0;
    nlohmann::json messages = nlohmann::json::array();
    for (size_t i = begin; i < end; ++i) messages.push_back(all[i]);
    return {{"messages", messages}, {"has_more", begin > 0}};
}

std::string LoopbackChatServer::Envelope(const std::string& type, const std::string& channel, nlohmann::json payload) {
    // Shared by all servers in the process, so envelope ids go on rising from one test to the
    // next.
    static int counter = 0;
    return nlohmann::json{{"id", "s" + std::to_string(++counter)}, {"type", type}, {"channel", channel}, {"payload", std::move(payload)}}
        .dump();
}
// payload_type says what is acknowledged and source_event_id which envelope it answers; the
// envelope's own id is a new one from the server.
std::string LoopbackChatServer::Ack(const std::string& channel, const std::string& payloadType, nlohmann::json result,
                                    const std::string& sourceId) {
    return Envelope("acked", channel,
                    {{"payload_type", payloadType}, {"payload", std::move(result)}, {"source_event_id", sourceId}});
}
void LoopbackChatServer::SendTo(ChatSessionBase& to, const std::string& text) { to.Send(text, 1, false); }
// Reaches the sender too if it has joined the channel. Runs on the server thread, since it walks
// the session list without a lock.
void LoopbackChatServer::Broadcast(const std::string& channel, const std::string& text) {
    for (auto& s : net_->sessions)
        if (s->channels.count(channel)) s->Send(text, 1, false);
}

}  // namespace chat_testing
