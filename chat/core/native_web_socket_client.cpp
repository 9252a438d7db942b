/*
 * Runs one WebSocket connection at a time for a client whose public methods are coroutines on the
 * main thread. Each method posts work to the network thread, where Connection goes through
 * resolve, connect, TLS and handshake, then a read loop and a write queue. Outcomes return as
 * strings, empty for success, which complete a TaskCompletionSource the coroutine awaits. After an
 * await the client may be destroyed or hold another connection, so the coroutines test a weak copy
 * of alive_ and compare conn_ before they touch members or raise events.
 */
#include "chat/core/native_web_socket_client.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "chat/wire/chat_wire.h"
#include "engine/world.h"
#include "foundation/sdk/drovmark_log.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kTag = "NativeWebSocketClient";

void Info(const std::string& m) { DrovmarkLog::Log(kTag, m); }
void Error(const std::string& m) { DrovmarkLog::LogError(kTag, m); }

// Shared by the whole process and not locked, so adding, clearing and constructing clients have to
// stay on one thread.
std::vector<std::string>& TrustedPems() {
    static std::vector<std::string> pems;
    return pems;
}

// The socket of one connection as the platform sees it.
enum class Platform { None, Connecting, Open, Closed, Aborted };

const char* PlatformName(Platform p) {
    switch (p) {
        case Platform::None: return "None";
        case Platform::Connecting: return "Connecting";
        case Platform::Open: return "Open";
        case Platform::Closed: return "Closed";
        case Platform::Aborted: return "Aborted";
    }
    return "None";
}

bool IsIpLiteral(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// "ws://" and "wss://" read as the HTTP client reads "http://" and "https://".
std::optional<engine::HttpUrl> ParseSocketUrl(const std::string& url, std::string* error) {
    std::string lower = ChatLower(url.substr(0, std::min<size_t>(url.size(), 6)));
    std::string asHttp;
    if (lower.rfind("wss://", 0) == 0) {
        asHttp = "https://" + url.substr(6);
    } else if (lower.rfind("ws://", 0) == 0) {
        asHttp = "http://" + url.substr(5);
    } else {
        if (error) *error = "invalid url: unsupported scheme";
        return std::nullopt;
    }
    std::string why;
    auto parsed = engine::ParseHttpUrl(asHttp, &why);
    if (!parsed && error) *error = "invalid url: " + why;
    return parsed;
}

}  // namespace

// Held by the client and by each of its connections, so the io_context is still there when the
// last connection destroys its streams.
struct NativeWebSocketClient::Net {
    // Declared first so it outlives the streams the io_context may still own on shutdown.
    ssl::context tls{ssl::context::tls_client};
    asio::io_context io{1};
    // Keeps run() from returning while no socket operation is pending; the client's destructor
    // releases it so the thread can finish.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
    // Main thread: the outcomes still awaited, ended by the client's destructor so no task is
    // left waiting when the client goes (its world may be gone too).
    std::map<int, engine::TaskCompletionSource<std::string>> awaited;
    int nextAwaited = 0;
    // Returns the key with which the awaiting coroutine removes its entry once it resumes. Entries
    // still present when the client is destroyed are completed there.
    int Track(const engine::TaskCompletionSource<std::string>& t) {
        awaited.emplace(++nextAwaited, t);
        return nextAwaited;
    }
};

// One connection; every member but the atomics is touched on the network thread only.
class NativeWebSocketClient::Connection : public std::enable_shared_from_this<Connection> {
public:
    using Done = std::function<void(std::string error)>;
    using ToMain = std::function<void(std::function<void()>)>;

    // The net argument is already moved from when resolver_ is built, so resolver_ reads the
    // member net_, which is declared, and therefore initialised, before it.
    Connection(std::shared_ptr<Net> net, engine::HttpUrl url, engine::HttpHeaders headers, ToMain toMain)
        : net_(std::move(net)), url_(std::move(url)), headers_(std::move(headers)), toMain_(std::move(toMain)), resolver_(net_->io) {}

    // Written on the network thread and read by the main thread to decide whether a send or a
    // close can go ahead.
    std::atomic<Platform> platform{Platform::None};
    // Set before the socket is closed from this side, so that OnResolved gives up and EndLoop
    // takes the resulting read error for the client's own doing.
    std::atomic<bool> closing{false};

    // First link of a callback chain: Start, OnResolved, OnConnected, Handshake. Each link either
    // hands done on or ends the chain through Fail, and each handler captures shared_from_this()
    // so the connection lives until it has run.
    void Start(Done done) {
        platform = Platform::Connecting;
        if (url_.tls) {
            wss_.emplace(net_->io, net_->tls);
            auto& tlsStream = wss_->next_layer();
            beast::error_code ec;
            tlsStream.set_verify_mode(ssl::verify_peer, ec);
            // A valid chain is not enough: the certificate must also match the host of the URL.
            // This has to be set before the TLS handshake, which is when the callback runs.
            if (!ec) tlsStream.set_verify_callback(ssl::host_name_verification(url_.host), ec);
            // SNI carries names only, never addresses.
            if (!ec && !IsIpLiteral(url_.host) && !SSL_set_tlsext_host_name(tlsStream.native_handle(), url_.host.c_str()))
                ec = beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category());
            if (ec) return Fail(done, "tls: " + ec.message());
        } else {
            ws_.emplace(net_->io);
        }
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                [self = shared_from_this(), done](beast::error_code ec, tcp::resolver::results_type r) {
                                    if (ec) return self->Fail(done, "resolve: " + ec.message());
                                    self->OnResolved(done, r);
                                });
    }

    // Call it after a successful Start. Both callbacks are run through toMain_, not on the network
    // thread.
    void ReadLoop(std::function<void(std::vector<uint8_t>)> onMessage, std::function<void(bool, std::string)> onEnd) {
        onMessage_ = std::move(onMessage);
        onEnd_ = std::move(onEnd);
        buffer_.clear();
        message_.clear();
        ReadNext();
    }

    // The stream allows one async_write at a time, so only the front entry is in flight. A size of
    // 1 after the push means nothing was being written; a second text makes it 2 and waits for the
    // first one's handler. Pushing to the back of a deque leaves references to its elements valid,
    // so the buffer being written stays put.
    void Write(std::string text, Done done) {
        writes_.emplace_back(std::move(text), std::move(done));
        if (writes_.size() == 1) WriteNext();
    }

    // Closing a stream that is not open counts as success and reports an empty error. Otherwise
    // the close handshake runs while a read may be pending; that read then fails, and EndLoop sees
    // closing set.
    void Close(Done done) {
        closing = true;
        bool open = false;
        With([&](auto& ws) { open = ws.is_open(); });
        if (!open) {
            platform = Platform::Closed;
            return Post(done, "");
        }
        With([&](auto& ws) {
            ws.async_close(websocket::close_reason(websocket::close_code::normal, "Client closed connection"),
                           [self = shared_from_this(), done](beast::error_code ec) {
                               self->platform = Platform::Closed;
                               self->Post(done, ec ? ec.message() : "");
                           });
        });
    }

    // The socket shut at once, nothing announced: a superseded connection or a client going.
    void Abort() {
        // Closing the lowest socket makes the pending operations complete with an error, so their
        // handlers still run and report through done or onEnd_.
        closing = true;
        beast::error_code ignored;
        resolver_.cancel();
        if (ws_) beast::get_lowest_layer(*ws_).socket().close(ignored);
        if (wss_) beast::get_lowest_layer(*wss_).socket().close(ignored);
        // A close handshake under way keeps its 30 s timer, and with it the network thread,
        // unless the timeout is switched off.
        With([](auto& ws) {
            websocket::stream_base::timeout off{websocket::stream_base::none(), websocket::stream_base::none(), false};
            ws.set_option(off);
        });
        // A connection that had already ended as Closed keeps that state.
        if (platform != Platform::Closed) platform = Platform::Aborted;
    }

private:
    // Calls f with whichever stream exists. Before Start there is none and f is not called, so
    // callers give their results a default first, as Close does with open = false.
    template <class F>
    void With(F f) {
        if (wss_) {
            f(*wss_);
        } else if (ws_) {
            f(*ws_);
        }
    }

    void Post(const Done& done, std::string error) {
        toMain_([done, error = std::move(error)] { done(error); });
    }

    // The state changes before the outcome is posted, so the main thread finds Aborted when it
    // handles the error.
    void Fail(const Done& done, const std::string& error) {
        platform = Platform::Aborted;
        Post(done, error);
    }

    void OnResolved(Done done, const tcp::resolver::results_type& results) {
        // Cancelling the resolver cannot recall a handler that is already queued. Without this
        // test async_connect would open a new socket after Abort had closed everything.
        if (closing) return Fail(done, "connect: cancelled");
        With([&](auto& ws) {
            beast::get_lowest_layer(ws).async_connect(
                results, [self = shared_from_this(), done](beast::error_code ec, const tcp::endpoint&) {
                    if (ec) return self->Fail(done, "connect: " + ec.message());
                    self->OnConnected(done);
                });
        });
    }

    void OnConnected(Done done) {
        if (wss_) {
            wss_->next_layer().async_handshake(ssl::stream_base::client, [self = shared_from_this(), done](beast::error_code ec) {
                if (ec) return self->Fail(done, "tls: " + ec.message());
                self->Handshake(done);
            });
        } else {
            Handshake(done);
        }
    }

    void Handshake(Done done) {
        With([&](auto& ws) {
            // The stream's own deadline ends with the TCP connect; the WebSocket timeout takes over.
            beast::get_lowest_layer(ws).expires_never();
            websocket::stream_base::timeout t{};
            // Bounds the opening and the closing handshake alike. With no idle timeout, a
            // connection that is merely quiet stays up.
            t.handshake_timeout = std::chrono::seconds(kHandshakeTimeoutSeconds);
            t.idle_timeout = websocket::stream_base::none();
            t.keep_alive_pings = false;
            ws.set_option(t);
            // The headers are copied into the decorator, which is called when the upgrade request
            // is built; set() replaces a field of the same name instead of adding a second one.
            ws.set_option(websocket::stream_base::decorator([headers = headers_](websocket::request_type& req) {
                for (auto& [name, value] : headers) req.set(name, value);
            }));
            // A colon in the host means an IPv6 address, which needs brackets to tell it from the
            // port: "::1" with 8080 gives "[::1]:8080", "example.com" with 443 gives
            // "example.com:443".
            std::string host = url_.host.find(':') != std::string::npos ? "[" + url_.host + "]" : url_.host;
            host += ":" + std::to_string(url_.port);
            ws.async_handshake(host, url_.target, [self = shared_from_this(), done](beast::error_code ec) {
                if (ec) return self->Fail(done, "handshake: " + ec.message());
                // Must come before the Post, so that a send made from an OnOpen handler already
                // finds the platform state Open.
                self->platform = Platform::Open;
                self->Post(done, "");
            });
        });
    }

    void ReadNext() {
        With([&](auto& ws) {
            ws.async_read_some(buffer_, kReceiveBufferSize, [self = shared_from_this()](beast::error_code ec, size_t) {
                self->OnRead(ec);
            });
        });
    }

    // Handles one chunk, which may be just part of a message. Chunks gather in message_ until
    // is_message_done(), then go to the main thread as one vector. A 20,011-byte message takes at
    // least three reads of up to 8192 bytes and is still delivered once.
    void OnRead(beast::error_code ec) {
        if (ec) return EndLoop(ec);
        bool binary = false;
        bool done = false;
        With([&](auto& ws) {
            binary = ws.got_binary();
            done = ws.is_message_done();
        });
        auto data = buffer_.cdata();
        auto* bytes = static_cast<const uint8_t*>(data.data());
        // Only the start of a binary message is tested, since message_ is empty there. dropping_
        // then stays set through the later chunks, so a long message is discarded whole and not
        // from its second chunk on.
        if (message_.empty() && !dropping_ && binary && data.size() > 0 && bytes[0] == 0x89) {
            toMain_([] { Info("Received ping frame (unexpected)"); });
            dropping_ = true;
        }
        if (!dropping_) message_.insert(message_.end(), bytes, bytes + data.size());
        buffer_.consume(data.size());
        if (done) {
            if (!dropping_) {
                // The main thread gets its own copy because message_ is cleared and refilled here
                // while the delivery may still be queued.
                std::vector<uint8_t> copy(message_.begin(), message_.end());
                toMain_([fn = onMessage_, copy = std::move(copy)] { fn(copy); });
            }
            message_.clear();
            dropping_ = false;
        }
        // The next read starts only when this chunk is dealt with, so one read is pending at a
        // time and messages are queued in the order they arrived.
        ReadNext();
    }

    // Sorts the end of reading into three cases: the client's own close, with an empty reason; a
    // close frame from the server; or a failure. The platform state is left alone in the first
    // case, because Close and Abort set it themselves.
    void EndLoop(beast::error_code ec) {
        bool byClient = closing.load();
        std::string reason;
        if (!byClient && ec == websocket::error::closed) {
            websocket::close_reason cr;
            With([&](auto& ws) { cr = ws.reason(); });
            int code = static_cast<int>(cr.code);
            // A close frame may carry no code, which gives an empty status and a fixed text.
            // Otherwise 1001 becomes "EndpointUnavailable" and 4001, which has no name, becomes
            // "4001".
            std::string status = cr.code == websocket::close_code::none ? "" : std::to_string(code);
            toMain_([status] { Info("Received close frame: " + status); });
            reason = cr.code == websocket::close_code::none ? "Connection closed by server" : CloseStatusName(code);
            platform = Platform::Closed;
        } else if (!byClient) {
            // Comparing categories tells WebSocket protocol errors from those of the socket or TLS
            // below, which are logged as errors and get the "Error: " prefix.
            bool protocol = ec.category() == websocket::make_error_code(websocket::error::closed).category();
            std::string message = ec.message();
            if (protocol) {
                toMain_([message] { Info("WebSocket error: " + message); });
                reason = "WebSocket error: " + message;
            } else {
                toMain_([message] { Error("Error during receive: " + message); });
                reason = "Error: " + message;
            }
            platform = Platform::Aborted;
        }
        toMain_([fn = onEnd_, byClient, reason] { fn(byClient, reason); });
    }

    // Needs a non-empty queue. The front entry owns the bytes being sent, so it stays in place
    // until the write completes.
    void WriteNext() {
        With([&](auto& ws) {
            ws.text(true);
            ws.async_write(asio::buffer(writes_.front().first), [self = shared_from_this()](beast::error_code ec, size_t) {
                // Taken out before pop_front destroys the entry. A failed write does not empty the
                // queue: later texts are still tried and each reports its own error.
                Done done = std::move(self->writes_.front().second);
                self->writes_.pop_front();
                self->Post(done, ec ? ec.message() : "");
                if (!self->writes_.empty()) self->WriteNext();
            });
        });
        if (!ws_ && !wss_) {
            // Never connected: nothing to write on.
            Done done = std::move(writes_.front().second);
            writes_.pop_front();
            Post(done, "not connected");
        }
    }

    // First, so it goes last: the streams must go before the io_context whose services they
    // unregister from, and a task still holding the connection may end after the client.
    std::shared_ptr<Net> net_;
    engine::HttpUrl url_;
    engine::HttpHeaders headers_;
    ToMain toMain_;
    tcp::resolver resolver_;
    // At most one of these two is set, chosen in Start by url_.tls.
    std::optional<websocket::stream<beast::tcp_stream>> ws_;
    std::optional<websocket::stream<beast::ssl_stream<beast::tcp_stream>>> wss_;
    beast::flat_buffer buffer_;
    std::vector<uint8_t> message_;
    bool dropping_ = false;
    std::deque<std::pair<std::string, Done>> writes_;
    std::function<void(std::vector<uint8_t>)> onMessage_;
    std::function<void(bool, std::string)> onEnd_;
};

// The network thread starts last, once the TLS context is set up. The context takes in the added
// certificates here, so later changes to the list don't reach this client.
NativeWebSocketClient::NativeWebSocketClient(std::shared_ptr<engine::MainThreadQueue> queue)
    : queue_(queue ? std::move(queue) : engine::World::Current().mainThreadQueuePtr()),
      alive_(std::make_shared<NativeWebSocketClient*>(this)),
      net_(std::make_shared<Net>()) {
    beast::error_code ec;
    net_->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                              ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                          ec);
    net_->tls.set_verify_mode(ssl::verify_peer, ec);
    net_->tls.set_default_verify_paths(ec);
    for (auto& pem : TrustedPems()) net_->tls.add_certificate_authority(asio::buffer(pem), ec);
    // A plain pointer is enough because the destructor joins the thread before it lets go of net_.
    net_->thread = std::thread([io = &net_->io] { io->run(); });
}

// The order matters: alive_ goes first so queued callbacks see the client as gone, then Abort runs
// on the network thread, then the work guard is released so run() can return, and the join waits
// for the last handler.
NativeWebSocketClient::~NativeWebSocketClient() {
    Info("Dispose called");
    alive_.reset();
    // The aborted operations run their handlers to the end (queued outcomes find no client),
    // so no handler is left holding a stream when the io_context goes.
    asio::post(net_->io, [conn = conn_] {
        if (conn) conn->Abort();
    });
    net_->work.reset();
    net_->thread.join();
    auto awaited = std::move(net_->awaited);
    // A send still waiting throws "the client is gone" to its caller, while a waiting connect or
    // close just returns. All three find alive expired and leave the client's members alone.
    for (auto& [id, outcome] : awaited) outcome.TrySetResult(std::string("the client is gone"));
    conn_.reset();
}

// The PEM is tried on a throwaway context because the constructor ignores errors when it adds the
// list; a text that cannot be loaded is refused here and never stored.
bool NativeWebSocketClient::AddTrustedCertificate(std::string_view pem) {
    ssl::context probe(ssl::context::tls_client);
    beast::error_code ec;
    probe.add_certificate_authority(asio::buffer(pem.data(), pem.size()), ec);
    if (ec) return false;
    TrustedPems().emplace_back(pem);
    return true;
}

void NativeWebSocketClient::ClearTrustedCertificates() { TrustedPems().clear(); }

std::string NativeWebSocketClient::CloseStatusName(int code) {
    switch (code) {
        case 1000: return "NormalClosure";
        case 1001: return "EndpointUnavailable";
        case 1002: return "ProtocolError";
        case 1003: return "InvalidMessageType";
        case 1007: return "InvalidPayloadData";
        case 1008: return "PolicyViolation";
        case 1009: return "MessageTooBig";
        case 1010: return "MandatoryExtension";
        case 1011: return "InternalServerError";
        default: return std::to_string(code);
    }
}

WebSocketState NativeWebSocketClient::State() const {
    std::lock_guard lk(stateLock_);
    return state_;
}

void NativeWebSocketClient::SetState(WebSocketState s) {
    std::lock_guard lk(stateLock_);
    state_ = s;
}

// Test and change happen under one lock, so of several reports of the same end just one gets true
// and raises OnClose.
bool NativeWebSocketClient::MarkClosed() {
    std::lock_guard lk(stateLock_);
    if (state_ == WebSocketState::Closed) return false;
    state_ = WebSocketState::Closed;
    return true;
}

// Tells apart three situations: "None" before the first connect, "null" when a connect was tried
// but no connection is held, and otherwise the state of the socket.
std::string NativeWebSocketClient::PlatformStateName() const {
    if (!conn_) return everConnected_ ? "null" : PlatformName(Platform::None);
    return PlatformName(conn_->platform.load());
}

// Reports success through OnOpen and failure through OnError, with the state changed before either
// event so that handlers read the new one. Returns at once when already Connecting or Open.
engine::Task<void> NativeWebSocketClient::ConnectAsync(std::string url, engine::HttpHeaders headers) {
    Info("ConnectAsync called with URL: " + ChatUrlForLog(url));
    {
        // The lock covers just the test and the change. It must not be held while events are
        // raised, since a handler calling State() would lock the same non-recursive mutex again.
        std::lock_guard lk(stateLock_);
        if (state_ == WebSocketState::Open || state_ == WebSocketState::Connecting) co_return;
        state_ = WebSocketState::Connecting;
    }
    if (conn_) {
        asio::post(net_->io, [old = conn_] { old->Abort(); });
        conn_.reset();
    }
    // Set before the URL is parsed, so even a rejected URL turns the name in later send errors
    // from "None" into "null".
    everConnected_ = true;
    std::string error;
    auto parsed = ParseSocketUrl(url, &error);
    if (!parsed) {
        Error("Connection failed: " + error);
        SetState(WebSocketState::Closed);
        OnError.Invoke("Connection Failed: " + error);
        co_return;
    }
    // A local copy lives in the coroutine frame and can still be read after the await, when the
    // client itself may be destroyed.
    std::weak_ptr<NativeWebSocketClient*> alive = alive_;
    // Completions run even when the client is gone, so no task is left waiting on them; the
    // work that needs the client checks `alive` itself.
    auto toMain = [queue = queue_](std::function<void()> fn) { queue->Post(std::move(fn)); };
    auto conn = std::make_shared<Connection>(net_, *parsed, std::move(headers), toMain);
    conn_ = conn;
    engine::TaskCompletionSource<std::string> connected;
    asio::post(net_->io, [conn, connected] { conn->Start([connected](std::string e) mutable { connected.TrySetResult(e); }); });
    int tracked = net_->Track(connected);
    error = co_await connected.task();
    if (!alive.expired()) net_->awaited.erase(tracked);
    if (alive.expired() || conn_ != conn) co_return;  // superseded or gone: nothing to report
    if (!error.empty()) {
        Error("Connection failed: " + error);
        SetState(WebSocketState::Closed);
        OnError.Invoke("Connection Failed: " + error);
        co_return;
    }
    SetState(WebSocketState::Open);
    OnOpen.Invoke();
    if (alive.expired() || conn_ != conn) co_return;
    // Reading starts after the OnOpen handlers have run, so no message can be delivered ahead of
    // OnOpen. Those handlers may have destroyed the client or replaced the connection, hence the
    // repeated test above.
    asio::post(net_->io, [this, conn, alive] {
        // The connection stores the end callback, so a strong pointer in it would make the
        // connection own itself and never be freed.
        std::weak_ptr<Connection> weak = conn;
        conn->ReadLoop(
            [this, alive](std::vector<uint8_t> bytes) {
                // Test and use both happen on the main thread, so the client cannot vanish between
                // them as long as it is destroyed on that thread too.
                if (!alive.expired()) OnMessageBytes(bytes);
            },
            [this, alive, weak](bool byClient, std::string reason) {
                auto c = weak.lock();
                if (c && !alive.expired()) OnLoopEnded(c, byClient, reason);
            });
    });
}

// An exception from a handler is logged here and does not reach the queue, so the messages behind
// it are still delivered.
void NativeWebSocketClient::OnMessageBytes(const std::vector<uint8_t>& bytes) {
    try {
        OnMessage.Invoke(bytes);
    } catch (const std::exception& e) {
        Error(std::string("Error in OnMessage handler: ") + e.what());
    }
}

void NativeWebSocketClient::OnLoopEnded(const std::shared_ptr<Connection>& conn, bool byClient, const std::string& reason) {
    // A client close reports its own end once its close handshake is over.
    if (conn != conn_ || byClient) return;
    HandleCloseAsync(reason);
}

// Can be reached twice for one connection: if the server's close frame is read just before the
// client's Close runs, OnLoopEnded reports it and CloseAsync calls again afterwards. MarkClosed
// lets the first call through and the second returns without an event.
engine::Task<void> NativeWebSocketClient::HandleCloseAsync(std::string reason) {
    if (!MarkClosed()) co_return;
    Info("Handling connection close: " + reason);
    try {
        OnClose.Invoke(reason);
    } catch (const std::exception& e) {
        Error(std::string("Error in OnClose handler: ") + e.what());
    }
    co_return;
}

// Completes when the text has been written or has failed. A failed write is reported twice,
// through OnError and as a runtime_error to the caller; with the client gone only the exception
// remains.
engine::Task<void> NativeWebSocketClient::SendTextAsync(std::string data) {
    if (!conn_ || conn_->platform.load() != Platform::Open)
        throw std::logic_error("WebSocket is not open. State: " + PlatformStateName());
    std::weak_ptr<NativeWebSocketClient*> alive = alive_;
    engine::TaskCompletionSource<std::string> sent;
    asio::post(net_->io, [conn = conn_, data = std::move(data), sent] {
        conn->Write(std::move(data), [sent](std::string e) mutable { sent.TrySetResult(e); });
    });
    int tracked = net_->Track(sent);
    std::string error = co_await sent.task();
    if (!alive.expired()) net_->awaited.erase(tracked);
    if (!error.empty()) {
        if (!alive.expired()) {
            Error("Send error: " + error);
            OnError.Invoke("Send Error: " + error);
        }
        throw std::runtime_error(error);
    }
}

engine::Task<void> NativeWebSocketClient::CloseAsync() {
    // Kept for the whole coroutine, both to hold the connection alive and to notice after the
    // await that conn_ has become another one.
    auto conn = conn_;
    {
        std::lock_guard lk(stateLock_);
        // A close under way reports the end itself, even when its socket has shut already.
        if (state_ == WebSocketState::Closed || state_ == WebSocketState::Closing) co_return;
        if (!conn || conn->platform.load() == Platform::Closed || conn->platform.load() == Platform::Aborted) {
            state_ = WebSocketState::Closed;
            co_return;
        }
        state_ = WebSocketState::Closing;
    }
    Info("Closing WebSocket...");
    std::weak_ptr<NativeWebSocketClient*> alive = alive_;
    engine::TaskCompletionSource<std::string> closed;
    asio::post(net_->io, [conn, closed] { conn->Close([closed](std::string e) mutable { closed.TrySetResult(e); }); });
    int tracked = net_->Track(closed);
    std::string error = co_await closed.task();
    if (!alive.expired()) net_->awaited.erase(tracked);
    if (alive.expired()) co_return;
    // A failed close handshake is reported but does not stop the steps below, so the close still
    // ends with the state Closed.
    if (!error.empty()) {
        Error("Close error: " + error);
        OnError.Invoke("Close Error: " + error);
    }
    // The receive loop has ended with the close handshake: its end is reported here, once.
    if (conn_ == conn) co_await HandleCloseAsync("Receive loop ended");
    // An OnClose handler may have destroyed the client during the call above.
    if (alive.expired()) co_return;
    SetState(WebSocketState::Closed);
    if (conn_ == conn) conn_.reset();
    Info("CloseAsync finished");
}
