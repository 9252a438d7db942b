/*
 * Tests the chat client mostly against a transport driven by hand, and once over a real loopback
 * socket. The fixture joins a fresh client to a fresh fake and records error and status events as
 * strings. A test sets the fake's state or calls Open and Deliver, moves time on with Advance or
 * Step, and pumps until a task has completed. Outcomes that raise no event are checked by counting
 * log lines with Logged.
 */
#include "chat/core/chat_client.h"

#include <gtest/gtest.h>

#include "chat/testing/chat_test_fixture.h"
#include "engine/time.h"

namespace {

// A transport the test drives by hand: its state, what it was sent, sends that fail.
class FakeTransport : public IWebSocketClient {
public:
    // Starts closed, so a send before Open is queued and raises the "Send Error".
    WebSocketState state = WebSocketState::Closed;
    std::vector<std::string> sent;
    // Counts failed tries too, while sent holds only the texts that went through.
    int sendAttempts = 0;
    // How many of the next sends throw; each failure takes one off.
    int failSends = 0;
    // Delivers the acknowledgement of each sent envelope before the send completes.
    bool ackBeforeSendCompletes = false;
    std::vector<std::pair<std::string, engine::HttpHeaders>> connects;

    WebSocketState State() const override { return state; }
    // Only records the call and leaves the state alone: a test decides itself when the connection
    // opens.
    engine::Task<void> ConnectAsync(std::string url, engine::HttpHeaders headers) override {
        connects.emplace_back(url, headers);
        co_return;
    }
    engine::Task<void> CloseAsync() override {
        // Changes the state without raising OnClose; tests that need the event invoke it
        // themselves.
        state = WebSocketState::Closed;
        co_return;
    }
    engine::Task<void> SendTextAsync(std::string data) override {
        sendAttempts++;
        if (failSends > 0) {
            failSends--;
            // Thrown inside the coroutine, so the client meets it at its co_await, like a real
            // transport failure.
            throw std::runtime_error("broken pipe");
        }
        sent.push_back(data);
        if (ackBeforeSendCompletes) {
            // The answer repeats the envelope's channel and gives its id as source_event_id, the
            // two values a waiting send compares.
            auto env = nlohmann::json::parse(data);
            Deliver(nlohmann::json{{"id", "s"},
                                   {"type", "acked"},
                                   {"channel", env["channel"]},
                                   {"payload", {{"payload_type", env["type"]}, {"source_event_id", env["id"]}}}}
                        .dump());
        }
        co_return;
    }
    void Open() {
        // The state must change before the event: the client's drain starts inside OnOpen and
        // sends only if State() is already Open.
        state = WebSocketState::Open;
        OnOpen.Invoke();
    }
    void Deliver(const std::string& text) { OnMessage.Invoke(std::vector<uint8_t>(text.begin(), text.end())); }
};

// Gives each test its own client and fake, with the client's error and status events collected
// from the start.
class ChatClientTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        fake = std::make_shared<FakeTransport>();
        client = std::make_unique<ChatClient>(fake);
        tokens += client->ErrorOccurred.Subscribe([this](const ErrorEventArgs& e) { errors.push_back(e.Title + ": " + e.Message); });
        // A connect reads "up:", and a disconnect "down:" followed by its reason.
        tokens += client->ConnectionStatusChanged.Subscribe(
            [this](const ConnectionStatusEventArgs& e) { statuses.push_back((e.IsConnected ? "up:" : "down:") + e.Reason); });
    }
    void TearDown() override {
        // The time scale is global and several tests set it to 0, so it is put back for whichever
        // test runs next.
        engine::Time::SetTimeScale(1.f);
        // Unsubscribes while the client still exists, as the events belong to it.
        tokens.Clear();
        client.reset();
        fake.reset();
        ChatTest::TearDown();
    }
    engine::Task<std::optional<AckPayloadWrapper>> Send(const std::string& body, bool waitForAck,
                                                        const std::string& channel = "team_7") {
        return client->SendMessageAsync(channel, "new_message", ToJson(NewMessagePayload{body}), waitForAck);
    }
    // Turns a task's outcome into text: the exception's message, or an empty string on success.
    // Tests with a wait pump until the task has completed first.
    std::string Failure(const engine::Task<std::optional<AckPayloadWrapper>>& t) {
        try {
            t.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    static nlohmann::json Env(const std::string& text) { return nlohmann::json::parse(text); }

    std::shared_ptr<FakeTransport> fake;
    std::unique_ptr<ChatClient> client;
    engine::EventTokens tokens;
    std::vector<std::string> errors;
    std::vector<std::string> statuses;
};

}  // namespace

TEST_F(ChatClientTest, ArgumentsAreCheckedBeforeAnythingHappens) {
    EXPECT_THROW(ChatClient(nullptr), std::invalid_argument);
    struct Case {
        std::string channel, type;
        nlohmann::ordered_json payload;
        std::string named;
    };
    for (auto& c : {Case{"", "t", nlohmann::ordered_json::object(), "channelId"}, Case{"c", "", nlohmann::ordered_json::object(), "messageType"},
                    Case{"c", "t", nullptr, "payload"}}) {
        // The call itself does not throw, because SendMessageAsync is a coroutine; the argument
        // error is read from the task.
        auto t = client->SendMessageAsync(c.channel, c.type, c.payload, false);
        EXPECT_EQ(Failure(t), c.named);
    }
    EXPECT_EQ(client->pendingCount(), 0u);
    auto noUrl = client->ConnectAsync("", "a");
    EXPECT_TRUE(noUrl.IsFaulted());
    // The URL carries a token in its query, and the log may show the URL only up to "token=". The
    // header, in contrast, takes its value from the second argument.
    auto connect = client->ConnectAsync("ws://h/ws/dq?social_id=s&token=secret", "s-1");
    ASSERT_EQ(fake->connects.size(), 1u);
    EXPECT_EQ(fake->connects[0].second, (engine::HttpHeaders{{"Authorization", "Bearer s-1"}}));
    EXPECT_EQ(Logged("ConnectAsync called with URL: ws://h/ws/dq?social_id=s&token="), 1u);
    EXPECT_EQ(Logged("secret"), 0u);
}

TEST_F(ChatClientTest, SendsBeforeOpenAreQueuedAndOnlyAClosedConnectionRaisesTheSendError) {
    fake->state = WebSocketState::Connecting;
    // Asks for an acknowledgement, yet completes at once with none: a queued message is not waited
    // for.
    auto whileConnecting = Send("a", true);
    EXPECT_TRUE(whileConnecting.IsCompletedSuccessfully());
    EXPECT_FALSE(whileConnecting.Result().has_value());
    EXPECT_TRUE(errors.empty());

    fake->state = WebSocketState::Closed;
    // The same send on a closed transport is queued as well, but also raises the error event.
    auto whileClosed = Send("b", false);
    EXPECT_FALSE(whileClosed.Result().has_value());
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Send Error: Not connected to the server. Message queued for delivery after reconnection."});
    EXPECT_EQ(client->pendingCount(), 2u);
    EXPECT_EQ(Logged("WebSocket not open, message queued: new_message to team_7"), 2u);
    EXPECT_TRUE(fake->sent.empty());
}

TEST_F(ChatClientTest, TheQueueWarnsPastFiftyAndDropsNothing) {
    fake->state = WebSocketState::Connecting;
    // Exactly fifty stays silent, since the check is "greater than"; the next send makes 51 and
    // logs once.
    for (int i = 0; i < 50; ++i) Send("m", false);
    EXPECT_EQ(Logged("Pending messages queue is large"), 0u);
    Send("m", false);
    EXPECT_EQ(Logged("Pending messages queue is large: 51 messages"), 1u);
    EXPECT_EQ(client->pendingCount(), 51u);
}

TEST_F(ChatClientTest, TheQueueIsDrainedOnOpenOldestFirstWithNewIdsAndSpacing) {
    fake->state = WebSocketState::Connecting;
    // Queued with waitForAck set, which the drain does not honour: it goes on to the next message
    // although the fake never answers.
    for (auto body : {"one", "two", "three"}) Send(body, true);
    std::vector<std::string> queuedIds;
    for (auto& m : client->pendingMessages()) queuedIds.push_back(m.messageId);

    engine::Time::SetTimeScale(0.f);  // the spacing is real time
    fake->Open();
    EXPECT_EQ(statuses, std::vector<std::string>{"up:"});
    // The first message leaves inside Open itself, before any time has passed.
    ASSERT_EQ(fake->sent.size(), 1u);
    world->Step(0.f);
    EXPECT_EQ(fake->sent.size(), 1u) << "the next one waits 50 ms";
    for (size_t n = 2; n <= 3; ++n) {
        // Three steps of 20 ms make 60 ms, enough for one gap of 50 ms but not for two, so one
        // message goes out per round.
        Advance(0.06, 0.02);
        ASSERT_TRUE(Pump([&] { return fake->sent.size() == n; }, std::chrono::seconds(5)));
    }
    std::vector<std::string> bodies;
    for (auto& s : fake->sent) {
        auto env = Env(s);
        bodies.push_back(env["payload"]["body"]);
        // Both ids are real values here: the one given when the message was queued and the one in
        // the text sent.
        EXPECT_EQ(std::count(queuedIds.begin(), queuedIds.end(), env["id"].get<std::string>()), 0) << "a new id";
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(ChatClientTest, AFailedSendOnAnOpenConnectionIsReportedAndNotQueuedAgain) {
    fake->Open();
    // Set after Open: the queue is empty, so only the direct send below can use up the failure.
    fake->failSends = 1;
    auto t = Send("lost", true);
    ASSERT_TRUE(Pump([&] { return t.IsCompleted(); }));
    EXPECT_EQ(Failure(t), "broken pipe");
    EXPECT_EQ(errors, std::vector<std::string>{"Send Error: broken pipe"});
    EXPECT_EQ(client->pendingCount(), 0u);
    // No later copy: the caller alone decides whether to send it again.
    fake->state = WebSocketState::Closed;
    // A message left in the queue would go out now, so opening again and waiting a second proves
    // that there is none.
    fake->Open();
    Advance(1.0, 0.05);
    EXPECT_TRUE(fake->sent.empty());
}

// Follows one message through its whole life in the queue, with the doubling delays between tries.
TEST_F(ChatClientTest, AQueuedMessageThatKeepsFailingBacksOffAndIsDroppedAfterFiveTries) {
    fake->state = WebSocketState::Connecting;
    Send("stuck", false);
    // Far more failures than the five tries allowed, so no try can succeed.
    fake->failSends = 1000;
    // With game time standing still, retries happen only if the delays run on real time.
    engine::Time::SetTimeScale(0.f);
    fake->Open();
    // Tries at 0, 0.5, 1.5, 3.5 and 7.5 s.
    struct Check {
        double until;
        int attempts;
    };
    double now = 0;
    // Each probe lies between two tries: 1.0 s is after the one at 0.5 and before the one at 1.5,
    // so two are expected. The last, at 60 s, shows that no sixth try follows.
    for (auto c : {Check{0.25, 1}, Check{1.0, 2}, Check{2.0, 3}, Check{5.0, 4}, Check{10.0, 5}, Check{60.0, 5}}) {
        // The probes are absolute times, so only the difference is advanced: from 1.0 to 2.0 s is
        // 1 s in steps of 50 ms.
        Advance(c.until - now, 0.05);
        now = c.until;
        EXPECT_EQ(fake->sendAttempts, c.attempts) << "at " << c.until << " s";
    }
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_EQ(Logged("Dropped queued message after 5 failed sends: new_message to team_7"), 1u);
}

TEST_F(ChatClientTest, AcknowledgementsAreMatchedByChannelAndId) {
    fake->Open();
    auto t = Send("hello", true);
    ASSERT_TRUE(Pump([&] { return fake->sent.size() == 1; }));
    std::string id = Env(fake->sent[0])["id"];
    auto ack = [&](const std::string& channel, const std::string& source) {
        // The type is in capitals on purpose, as the client must ignore case.
        fake->Deliver(nlohmann::json{{"id", "e"}, {"type", "ACKED"}, {"channel", channel},
                                     {"payload", {{"payload_type", "new_message"}, {"source_event_id", source}}}}
                          .dump());
    };
    // Right id on the wrong channel, then the right channel with a wrong id: neither may end the
    // wait.
    ack("team_8", id);
    ack("team_7", "other-id");
    // A denial that names the very same id does not complete the send either; it only raises
    // RequestDenied.
    fake->Deliver(nlohmann::json{{"id", "e"}, {"type", "denied"}, {"channel", "team_7"},
                                 {"payload", {{"reason", "muted"}, {"source_event_id", id}}}}
                      .dump());
    // Gives a wrongly completed wait the chance to show before the task is checked.
    for (int i = 0; i < 5; ++i) world->Step(0.f);
    EXPECT_FALSE(t.IsCompleted());
    ack("team_7", id);
    ASSERT_TRUE(Pump([&] { return t.IsCompleted(); }));
    ASSERT_TRUE(t.Result().has_value());
    EXPECT_EQ(t.Result()->sourceEventId, id);
    EXPECT_EQ(t.Result()->payloadType, "new_message");
    // Every waiting send adds a subscriber, so one left behind per message would pile up over a
    // session.
    EXPECT_EQ(client->MessageAcknowledged.SubscriberCount(), 0u) << "the ack handler is gone";
}

TEST_F(ChatClientTest, AnAckBeforeTheSendCompletesStillCompletesIt) {
    // The answer arrives inside SendTextAsync, before the client has begun to wait. This passes
    // only because the client subscribes before it sends.
    fake->ackBeforeSendCompletes = true;
    fake->Open();
    auto t = Send("quick", true);
    ASSERT_TRUE(Pump([&] { return t.IsCompleted(); }));
    EXPECT_TRUE(t.Result().has_value());
}

TEST_F(ChatClientTest, AnUnansweredSendTimesOutAfterTenRealSecondsAndIsNotQueued) {
    fake->Open();
    engine::Time::SetTimeScale(0.f);
    auto t = Send("unheard", true);
    // Stops half a second short of the ten-second limit; the next advance reaches 10.5 s.
    Advance(9.5, 0.5);
    EXPECT_FALSE(t.IsCompleted());
    Advance(1.0, 0.5);
    ASSERT_TRUE(Pump([&] { return t.IsCompleted(); }, std::chrono::seconds(5)));
    EXPECT_EQ(Failure(t), "Server acknowledgment timed out");
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_EQ(Logged("Timeout waiting for acknowledgment for message ID: "), 1u);
    EXPECT_TRUE(errors.empty()) << "a time-out is no send error";
}

TEST_F(ChatClientTest, ACallersCancellationEndsTheWaitAsACancellation) {
    fake->Open();
    engine::CancellationTokenSource cts;
    auto t = client->SendMessageAsync("team_7", "new_message", ToJson(NewMessagePayload{"x"}), true, cts.Token());
    ASSERT_TRUE(Pump([&] { return fake->sent.size() == 1; }));
    // Cancelled after the send but before any answer, so the exception must be the cancellation
    // and not ChatAckTimeoutError.
    cts.Cancel();
    ASSERT_TRUE(Pump([&] { return t.IsCompleted(); }));
    EXPECT_THROW(t.Result(), engine::TaskCanceledError);
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(ChatClientTest, IncomingMessagesRaiseOneEventPerKind) {
    std::vector<std::string> seen;
    tokens += client->MessageCreated.Subscribe(
        [&](const MessageCreatedEventArgs& e) { seen.push_back("created " + e.ChannelId + " " + e.Message.id); });
    tokens += client->MessageUpdated.Subscribe([&](const MessageUpdatedEventArgs& e) { seen.push_back("updated " + e.Message.id); });
    tokens += client->MessageDeleted.Subscribe([&](const MessageDeletedEventArgs& e) { seen.push_back("deleted " + e.DeletionInfo.id); });
    tokens += client->RequestDenied.Subscribe([&](const RequestDeniedEventArgs& e) { seen.push_back("denied " + e.DenialInfo.reason); });
    tokens += client->HistoryReceived.Subscribe([&](const HistoryReceivedEventArgs& e) {
        seen.push_back("history " + std::to_string(e.History.messages.size()) + (e.History.hasMore ? " more" : ""));
    });
    tokens += client->MessageAcknowledged.Subscribe(
        [&](const MessageAcknowledgedEventArgs& e) { seen.push_back("acked " + e.AckInfo.sourceEventId); });
    // Eight texts for six events: the one without a payload is skipped silently and "presence" is
    // only logged. Mixed capitals in the types, and in the inner payload_type of the history, must
    // make no difference.
    for (const char* text : {
             R"({"type":"Message_Created","channel":"team_7","payload":{"id":"m1","payload_type":"text"}})",
             R"({"type":"message_updated","channel":"team_7","payload":{"id":"m2"}})",
             R"({"type":"MESSAGE_DELETED","channel":"team_7","payload":{"id":"m3"}})",
             R"({"type":"denied","channel":"team_7","payload":{"reason":"muted"}})",
             R"({"type":"acked","channel":"team_7","payload":{"payload_type":"History_Delivered","payload":{"messages":[{"id":"h"}],"has_more":true}}})",
             R"({"type":"acked","channel":"team_7","payload":{"source_event_id":"e9"}})",
             R"({"type":"message_created","channel":"team_7"})",
             R"({"type":"presence","channel":"team_7","payload":{}})",
         }) {
        fake->Deliver(text);
    }
    // Compared in order, so this also shows that no text raised a second event. History in
    // particular must not appear as an acknowledgement too.
    EXPECT_EQ(seen, (std::vector<std::string>{"created team_7 m1", "updated m2", "deleted m3", "denied muted", "history 1 more",
                                              "acked e9"}));
    EXPECT_EQ(Logged("Received unhandled message type: presence"), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ChatClientTest, TextsThatAreNoProtocolMessageAreDropped) {
    int created = 0;
    tokens += client->MessageCreated.Subscribe([&](const MessageCreatedEventArgs&) { created++; });
    // Valid JSON apart from the leading space, but the client looks at the very first and last
    // characters, so it counts with the two below as non-JSON.
    fake->Deliver(R"( {"type":"message_created","channel":"c","payload":{}})");
    fake->Deliver("not json");
    fake->Deliver("[1,2]");
    EXPECT_EQ(Logged("Received non-JSON message: "), 3u);
    // Passes the brace check and parses, then stops at the missing type. The next text has a type
    // and stops at the channel.
    fake->Deliver("{}");
    EXPECT_EQ(Logged("Received message with missing type"), 1u);
    fake->Deliver(R"({"type":"acked"})");
    EXPECT_EQ(Logged("Received message with missing channel"), 1u);
    fake->Deliver("");
    EXPECT_EQ(Logged("Received empty message"), 1u);
    EXPECT_TRUE(errors.empty());
    // An array as payload is refused while the envelope is parsed, so this is the one text here
    // that raises an error event.
    fake->Deliver(R"({"type":"message_created","channel":"c","payload":[1]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Message Parse Error: ", 0), 0u) << errors[0];
    // The envelope is fine and the number as id fails only when the payload is converted, which is
    // just logged.
    fake->Deliver(R"({"type":"message_created","channel":"c","payload":{"id":7}})");
    EXPECT_EQ(Logged("Error processing message of type message_created: "), 1u);
    EXPECT_EQ(errors.size(), 1u) << "a bad record inside a good envelope raises no event";
    EXPECT_EQ(created, 0);
}

TEST_F(ChatClientTest, TransportEventsBecomeStatusAndErrorEvents) {
    // Sets the field instead of calling Open, so no "up:" entry joins the statuses.
    fake->state = WebSocketState::Open;
    fake->OnError.Invoke("boom");
    fake->state = WebSocketState::Closed;
    // On a closed transport the error is still reported but adds no "down" status; the second
    // entry comes from OnClose.
    fake->OnError.Invoke("after");
    fake->OnClose.Invoke("Connection closed by server");
    EXPECT_EQ(errors, (std::vector<std::string>{"WebSocket Error: boom", "WebSocket Error: after"}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"down:WebSocket Error Occurred", "down:Connection closed by server"}));
}

// The whole road over a real socket: a message split into frames reaches its event once.
class ChatClientOverSocketTest : public ChatTest {};

// Needs the real transport because frames are put together there, which the fake skips by
// delivering whole messages.
TEST_F(ChatClientOverSocketTest, AcknowledgedSendAndAFramedBroadcastOverTheLoopbackServer) {
    auto transport = std::make_shared<NativeWebSocketClient>();
    ChatClient client(transport);
    std::vector<MessageContentPayload> created;
    // Locals are destroyed in reverse order, so this subscription ends before the vector it fills
    // and the client it listens to.
    auto token = client.MessageCreated.Subscribe([&](const MessageCreatedEventArgs& e) { created.push_back(e.Message); });
    auto connect = client.ConnectAsync(chat->base() + "/ws/dq?social_id=s-1&token=t", "s-1");
    // Sending earlier would only queue the messages, and the acknowledged send below would then
    // return no value.
    ASSERT_TRUE(Pump([&] { return client.ConnectionState() == WebSocketState::Open; }));
    // Sent first, so it is entry 0 of what the server received and the chat message is entry 1, as
    // the id check below expects.
    client.SendMessageAsync("team_7", "connect", ToJson(ConnectPayload{}), false);
    auto sent = client.SendMessageAsync("team_7", "new_message", ToJson(NewMessagePayload{"hi all"}), true);
    ASSERT_TRUE(Pump([&] { return sent.IsCompleted(); }));
    ASSERT_TRUE(sent.Result().has_value());
    EXPECT_EQ(sent.Result()->sourceEventId, chat->received()[1]["id"]);
    // The sender gets its own message back as a broadcast, apart from the acknowledgement.
    ASSERT_TRUE(Pump([&] { return created.size() == 1; }));
    EXPECT_EQ(created[0].specificPayload->textMessage, "hi all");

    // The 9000 letters make a text whose size shows whether any part was lost or repeated when the
    // frames were joined.
    std::string framed = R"({"id":"x","type":"message_created","channel":"team_7","payload":{"id":"m99","payload_type":"text","payload":{"text_message":")" +
                         std::string(9000, 'y') + R"("}}})";
    chat->SendToAll(framed, 4);
    ASSERT_TRUE(Pump([&] { return created.size() == 2; }));
    // Keeps stepping after the message has arrived, so that a second delivery of it would be
    // counted.
    for (int i = 0; i < 5; ++i) world->Step(0.f);
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1].id, "m99");
    EXPECT_EQ(created[1].specificPayload->textMessage->size(), 9000u);
}
