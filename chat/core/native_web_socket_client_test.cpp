/*
 * Runs the client against the fixture's chat server and checks the events it raises, its state and
 * the exact error texts. Handlers record each event in counters and vectors, and tests wait with
 * Pump until a condition on those records, a task or the server holds. Where something must not
 * happen, a few extra world steps give a late event the chance to show up before the check.
 */
#include "chat/core/native_web_socket_client.h"

#include <gtest/gtest.h>

#include "chat/testing/chat_test_fixture.h"

namespace {

class NativeWebSocketClientTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        MakeClient();
    }
    // The subscriptions capture this fixture, so they go before the client, and the client goes
    // before the base class takes down what it runs on.
    void TearDown() override {
        tokens.Clear();
        client.reset();
        ChatTest::TearDown();
    }
    // Called again when a test needs a client that picks up newly added certificates. The old
    // subscriptions are dropped before their client is replaced; the recorded events are kept.
    void MakeClient() {
        tokens.Clear();
        client = std::make_unique<NativeWebSocketClient>();
        tokens += client->OnOpen.Subscribe([this] { opens++; });
        tokens += client->OnClose.Subscribe([this](const std::string& r) { closes.push_back(r); });
        tokens += client->OnError.Subscribe([this](const std::string& e) { errors.push_back(e); });
        tokens += client->OnMessage.Subscribe(
            [this](const std::vector<uint8_t>& b) { messages.emplace_back(b.begin(), b.end()); });
    }
    // Built on each call, so it follows a server restarted in the middle of a test.
    std::string Url() const { return chat->base() + "/ws/dq?social_id=s-1&token=t"; }
    bool Open() {
        auto t = client->ConnectAsync(Url(), {{"Authorization", "Bearer s-1"}});
        // Waiting for an error as well lets a failed connect end the wait early; the state test
        // then turns it into false. The last wait is for the server, which may count the
        // connection later than the client reports it.
        return Pump([&] { return t.IsCompleted() && (opens > 0 || !errors.empty()); }) &&
               client->State() == WebSocketState::Open && Pump([&] { return chat->openConnections() == 1; });
    }
    // Returns the text of the exception that Result() rethrows, or an empty string when the send
    // went through.
    std::string SendFailure(const std::string& text) {
        auto t = client->SendTextAsync(text);
        EXPECT_TRUE(Pump([&] { return t.IsCompleted(); }));
        try {
            t.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    std::unique_ptr<NativeWebSocketClient> client;
    engine::EventTokens tokens;
    int opens = 0;
    std::vector<std::string> closes;
    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(NativeWebSocketClientTest, OpensWithItsHeadersAndJoinsFramesIntoOneMessage) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(chat->handshakes().size(), 1u);
    EXPECT_EQ(chat->handshakes()[0].target, "/ws/dq?social_id=s-1&token=t");
    EXPECT_EQ(chat->handshakes()[0].authorization, "Bearer s-1");

    // With its JSON around it the message is 20,011 bytes, so it needs at least three reads of
    // 8192. The second message shows that nothing of the first is left over.
    std::string big(20000, 'x');  // more than one receive chunk
    chat->SendToAll("{\"part\":\"" + big + "\"}", 3);
    chat->SendToAll("{\"second\":1}");
    ASSERT_TRUE(Pump([&] { return messages.size() >= 2; }));
    EXPECT_EQ(messages[0], "{\"part\":\"" + big + "\"}");
    EXPECT_EQ(messages[1], "{\"second\":1}");
    EXPECT_TRUE(closes.empty());
}

TEST_F(NativeWebSocketClientTest, ABinaryPingLookalikeIsDroppedAndOtherBinaryIsDelivered) {
    ASSERT_TRUE(Open());
    chat->SendBinaryToAll(std::string("\x89\x01\x02", 3));
    chat->SendBinaryToAll("{bin}");
    // Messages arrive in order, so once "{bin}" is here the earlier one was dropped and is not
    // just late.
    ASSERT_TRUE(Pump([&] { return !messages.empty(); }));
    ASSERT_TRUE(Pump([&] { return Logged("Received ping frame (unexpected)") == 1; }));
    EXPECT_EQ(messages, std::vector<std::string>{"{bin}"});
}

TEST_F(NativeWebSocketClientTest, ServerClosesAreReportedOnceWithTheServersTexts) {
    struct Case {
        std::optional<int> status;
        std::string reason;
    };
    // One case for each way a reason is made: no status, a status with a name, and one that falls
    // back to its number.
    for (auto c : {Case{std::nullopt, "Connection closed by server"}, Case{1001, "EndpointUnavailable"},
                   Case{4001, "4001"}}) {
        // The same client is opened again in each round, so the reasons of the previous round have
        // to go first.
        closes.clear();
        ASSERT_TRUE(Open());
        chat->CloseAll(c.status, "bye");
        ASSERT_TRUE(Pump([&] { return !closes.empty(); }));
        EXPECT_EQ(closes, std::vector<std::string>{c.reason});
        EXPECT_EQ(client->State(), WebSocketState::Closed);
        // The client's own close after that reports nothing more.
        auto close = client->CloseAsync();
        ASSERT_TRUE(Pump([&] { return close.IsCompleted() && chat->openConnections() == 0; }));
        world->Step(0.f);
        EXPECT_EQ(closes.size(), 1u);
    }
}

TEST_F(NativeWebSocketClientTest, ADroppedConnectionIsReportedOnceAsAnError) {
    ASSERT_TRUE(Open());
    chat->DropAll();
    ASSERT_TRUE(Pump([&] { return !closes.empty(); }));
    ASSERT_EQ(closes.size(), 1u);
    // No close frame came, so the reason is made from the socket error. Its wording depends on the
    // platform, and only the prefix is compared.
    EXPECT_EQ(closes[0].rfind("Error: ", 0), 0u) << closes[0];
    EXPECT_EQ(client->State(), WebSocketState::Closed);
}

TEST_F(NativeWebSocketClientTest, ClientCloseEndsClosedWithOneCloseEventAndThenRefusesSends) {
    ASSERT_TRUE(Open());
    auto close = client->CloseAsync();
    // Holds without pumping, because CloseAsync sets the state before its first await.
    EXPECT_EQ(client->State(), WebSocketState::Closing);
    auto again = client->CloseAsync();  // while closing: nothing
    ASSERT_TRUE(Pump([&] { return close.IsCompleted() && again.IsCompleted(); }));
    ASSERT_TRUE(Pump([&] { return chat->openConnections() == 0; }));
    for (int i = 0; i < 5; ++i) world->Step(0.f);
    EXPECT_EQ(client->State(), WebSocketState::Closed);
    EXPECT_EQ(closes, std::vector<std::string>{"Receive loop ended"});
    // "null" and not "Closed", since CloseAsync lets go of the connection when it finishes.
    EXPECT_EQ(SendFailure("{}"), "WebSocket is not open. State: null");
}

TEST_F(NativeWebSocketClientTest, SendBeforeAnyConnectFailsWithTheSocketsState) {
    EXPECT_EQ(SendFailure("{}"), "WebSocket is not open. State: None");
}

TEST_F(NativeWebSocketClientTest, SendsReachTheServerInOrder) {
    ASSERT_TRUE(Open());
    // Both sends start before anything is pumped, so the second may have to wait in the write
    // queue behind the first.
    auto a = client->SendTextAsync(R"({"id":"1","type":"x","channel":"c","payload":{}})");
    auto b = client->SendTextAsync(R"({"id":"2","type":"x","channel":"c","payload":{}})");
    ASSERT_TRUE(Pump([&] { return a.IsCompleted() && b.IsCompleted() && chat->receivedCount() == 2; }));
    EXPECT_TRUE(a.IsCompletedSuccessfully());
    EXPECT_EQ(chat->received()[0]["id"], "1");
    EXPECT_EQ(chat->received()[1]["id"], "2");
}

TEST_F(NativeWebSocketClientTest, ASecondConnectWhileConnectingOrOpenChangesNothing) {
    // Holds the server's answer back, which keeps the client in Connecting until
    // ReleaseHandshakes.
    chat->SetHandshakeDelay(std::chrono::hours(1));
    auto first = client->ConnectAsync(Url(), {});
    ASSERT_TRUE(Pump([&] { return chat->handshakes().size() == 1; }));
    EXPECT_EQ(client->State(), WebSocketState::Connecting);
    auto second = client->ConnectAsync(Url(), {});
    // Complete without pumping: the call returned at the state test and sent no second handshake.
    EXPECT_TRUE(second.IsCompleted());
    chat->ReleaseHandshakes();
    ASSERT_TRUE(Pump([&] { return opens == 1 && chat->openConnections() == 1; }));
    auto third = client->ConnectAsync(Url(), {});
    EXPECT_TRUE(third.IsCompleted());
    for (int i = 0; i < 5; ++i) world->Step(0.f);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(chat->handshakes().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(NativeWebSocketClientTest, RefusedOrBadConnectsReportAnErrorAndNoClose) {
    chat->SetRefuse(true);
    auto refused = client->ConnectAsync(Url(), {});
    ASSERT_TRUE(Pump([&] { return refused.IsCompleted() && !errors.empty(); }));
    EXPECT_TRUE(refused.IsCompletedSuccessfully()) << "never fails towards the caller";
    EXPECT_EQ(errors[0].rfind("Connection Failed: ", 0), 0u) << errors[0];
    EXPECT_EQ(client->State(), WebSocketState::Closed);

    // The scheme is refused while the URL is parsed, so no connection to that address is
    // attempted.
    auto bad = client->ConnectAsync("http://127.0.0.1:1/x", {});
    ASSERT_TRUE(Pump([&] { return bad.IsCompleted() && errors.size() == 2; }));
    EXPECT_EQ(errors[1], "Connection Failed: invalid url: unsupported scheme");
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(opens, 0);
}

TEST_F(NativeWebSocketClientTest, SecureSocketsVerifyTheServer) {
    StartChatServer(true, false);
    MakeClient();
    auto untrusted = client->ConnectAsync(Url(), {});
    ASSERT_TRUE(Pump([&] { return untrusted.IsCompleted() && !errors.empty(); }));
    // The certificate is not trusted yet, so peer verification fails during the TLS handshake and
    // the error carries the "tls" prefix.
    EXPECT_NE(errors[0].find("Connection Failed: tls"), std::string::npos) << errors[0];
    EXPECT_EQ(opens, 0);

    // Has to come before MakeClient, because a client reads the list of added certificates in its
    // constructor.
    NativeWebSocketClient::AddTrustedCertificate(chat->certificatePem());
    MakeClient();
    // errors still holds the earlier failure, so here Open waits for the task alone and relies on
    // its state test.
    ASSERT_TRUE(Open());
    chat->SendToAll("{\"secure\":true}", 2);
    ASSERT_TRUE(Pump([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0], "{\"secure\":true}");
}
