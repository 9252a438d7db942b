/*
 * Runs DrovmarkChat against the fixture's chat server, which can delay, refuse or drop
 * connections, and checks results, handshakes and log lines. Pump runs the world until a condition
 * holds, while Advance moves time on, so delays of many seconds can be tested on both sides of
 * their limit. Handshake counts show how many connects really reached the server.
 */
#include "chat/core/drovmark_chat.h"

#include <gtest/gtest.h>

#include "chat/testing/chat_test_fixture.h"
#include "chat/util/jwt_helper.h"
#include "engine/time.h"
#include "social/transport/generic_response_ops.h"

namespace {

// Records each status that DrovmarkChat raises, in order, so a test can compare the whole
// sequence.
class DrovmarkChatTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        token = DrovmarkChat::OnConnectionStatusChanged.Subscribe([this](bool up) { statuses.push_back(up); });
    }
    void TearDown() override {
        // The time scale outlives a test, so it is put back for those that paused the game. The
        // subscription ends before the base teardown, which keeps late status changes out of
        // statuses.
        engine::Time::SetTimeScale(1.f);
        token.Reset();
        ChatTest::TearDown();
    }
    // Runs ConnectAsync to its end; nullopt when it did not end in time.
    std::optional<bool> Connect() {
        // An empty optional differs from both true and false, so a connect that hangs fails either
        // expectation.
        auto t = DrovmarkChat::ConnectAsync();
        if (!Pump([&] { return t.IsCompleted(); })) return std::nullopt;
        return t.Result();
    }

    engine::EventToken token;
    std::vector<bool> statuses;
};

}  // namespace

TEST_F(DrovmarkChatTest, ConnectsWithTheSocialIdAndASignedTokenThenAnswersTrueWhileOpen) {
    EXPECT_EQ(Connect(), true);
    EXPECT_TRUE(DrovmarkChat::IsInitialized());
    EXPECT_EQ(DrovmarkChat::ConnectionState(), WebSocketState::Open);
    ASSERT_EQ(chat->handshakes().size(), 1u);
    auto hs = chat->handshakes()[0];
    EXPECT_EQ(hs.authorization, "Bearer s-1");
    std::string prefix = "/chat_server/api/v1/ws/dq?social_id=s-1&token=";
    ASSERT_EQ(hs.target.rfind(prefix, 0), 0u) << hs.target;
    std::string tokenText = hs.target.substr(prefix.size());
    EXPECT_EQ(tokenText, JwtHelper::GenerateJwtToken("user-1", "game-7", "secret-7"));
    EXPECT_EQ(Logged(tokenText), 0u) << "the token is never logged";
    EXPECT_EQ(Logged("Connecting to WebSocket: " + chat->base() + prefix), 1u);
    EXPECT_EQ(statuses, std::vector<bool>{true});

    // The second call finds the connection open and answers true without another handshake.
    EXPECT_EQ(Connect(), true);
    EXPECT_EQ(Logged("ConnectAsync: Already connected."), 1u);
    EXPECT_EQ(chat->handshakes().size(), 1u);
    EXPECT_EQ(chat->receivedCount(), 0u);
}

TEST_F(DrovmarkChatTest, TheSocialIdIsPercentEncodedInTheUrl) {
    Player player;
    player.socialId = "s 1&token=x";
    Social::Instance().internal().SetPlayer(player);
    EXPECT_EQ(Connect(), true);
    ASSERT_EQ(chat->handshakes().size(), 1u);
    // The space, & and = become %20, %26 and %3D. Unencoded, this id would add a token parameter
    // of its own to the query. The authorization header carries the id as it is.
    EXPECT_NE(chat->handshakes()[0].target.find("?social_id=s%201%26token%3Dx&token="), std::string::npos)
        << chat->handshakes()[0].target;
    EXPECT_EQ(chat->handshakes()[0].authorization, "Bearer s 1&token=x");
}

TEST_F(DrovmarkChatTest, ASecondConnectWhileTheFirstRunsAnswersFalse) {
    chat->SetHandshakeDelay(std::chrono::hours(1));
    auto first = DrovmarkChat::ConnectAsync();
    auto second = DrovmarkChat::ConnectAsync();
    // No Pump comes before this check: the refusal must be there as soon as the call returns.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(Logged("ConnectAsync: Connection already in progress."), 1u);
    ASSERT_TRUE(Pump([&] { return chat->handshakes().size() == 1; }));
    chat->ReleaseHandshakes();
    ASSERT_TRUE(Pump([&] { return first.IsCompleted(); }));
    EXPECT_TRUE(first.Result());
}

TEST_F(DrovmarkChatTest, APlayerWithoutSocialIdFailsBeforeConnecting) {
    Social::Instance().internal().SetPlayer(Player{});
    EXPECT_EQ(Connect(), false);
    EXPECT_EQ(Logged("ConnectAsync: Player social ID is empty."), 1u);
    EXPECT_EQ(Logged("ConnectAsync: Pre-connection error: Player social ID is empty for ConnectAsync."), 1u);
    EXPECT_TRUE(chat->handshakes().empty());
}

TEST_F(DrovmarkChatTest, TheConnectTimeOutRunsOnRealTimeWhileTheGameIsPaused) {
    chat->SetHandshakeDelay(std::chrono::hours(1));
    engine::Time::SetTimeScale(0.f);
    auto t = DrovmarkChat::ConnectAsync();
    ASSERT_TRUE(Pump([&] { return chat->handshakes().size() == 1; }));
    // 14.5 seconds lie just inside the 15-second limit, and one more second brings the total to
    // 15.5, just past it. With the time scale at 0, a timer on game time would not fire at all.
    Advance(14.5);
    EXPECT_FALSE(t.IsCompleted());
    Advance(1.0);
    ASSERT_TRUE(Pump([&] { return t.IsCompleted(); }));
    EXPECT_FALSE(t.Result());
    EXPECT_EQ(Logged("ConnectAsync: Connection attempt timed out."), 1u);
    EXPECT_FALSE(DrovmarkChat::IsAttemptingReconnection()) << "no status event, no reconnection";
}

TEST_F(DrovmarkChatTest, ALostConnectionIsRetriedOnTheBackOffScheduleUntilTheFifthFailure) {
    ASSERT_EQ(Connect(), true);
    engine::Time::SetTimeScale(0.f);  // every wait below is real time
    // Refusal is switched on before the drop, so even the first retry meets it.
    chat->SetRefuse(true);
    chat->DropAll();
    ASSERT_TRUE(Pump([&] { return DrovmarkChat::IsAttemptingReconnection(); }));
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    // The last value is the cap at work: doubling 16000 would give 32000.
    const int delays[] = {2000, 4000, 8000, 16000, 30000};
    for (int n = 1; n <= 5; ++n) {
        std::string waiting = "Reconnection attempt " + std::to_string(n) + "/5. Waiting " + std::to_string(delays[n - 1]) + "ms.";
        ASSERT_TRUE(Pump([&] { return Logged(waiting) == 1; })) << waiting;
        // Stops 0.25 seconds short of the delay, then goes 0.25 past it. For attempt 1 that is
        // 1.75 and then 2.25 seconds. The first connect and the n - 1 earlier retries make n
        // handshakes before the delay ends, and n + 1 after it.
        Advance(delays[n - 1] / 1000.0 - 0.25);
        EXPECT_EQ(chat->handshakes().size(), static_cast<size_t>(n)) << "attempt " << n << " waits its whole delay";
        Advance(0.5);
        ASSERT_TRUE(Pump([&] { return chat->handshakes().size() == static_cast<size_t>(n + 1); }));
        // A refused upgrade ends the attempt with its error, long before the connect time-out.
        ASSERT_TRUE(Pump([&] { return Logged("Reconnection Loop: ConnectAsync attempt " + std::to_string(n) + " failed.") == 1; }));
        EXPECT_EQ(Logged("ConnectAsync: Connection attempt timed out."), 0u);
    }
    ASSERT_TRUE(Pump([&] { return !DrovmarkChat::IsAttemptingReconnection(); }));
    EXPECT_EQ(Logged("Max reconnection attempts reached. Stopping reconnection process."), 1u);
    // Two minutes exceed the longest delay and the connect time-out together, so a sixth attempt
    // would show. The six handshakes are the first connect and five retries.
    Advance(120, 1.0);
    world->Step(0.f);
    EXPECT_EQ(chat->handshakes().size(), 6u) << "nothing after the fifth attempt";
}

TEST_F(DrovmarkChatTest, ASuccessfulAttemptEndsTheLoopAndALaterLossStartsFromAttemptOne) {
    ASSERT_EQ(Connect(), true);
    for (int loss = 1; loss <= 2; ++loss) {
        chat->DropAll();
        // Each loss must log attempt 1 afresh, so the number of such lines equals the number of
        // losses so far.
        ASSERT_TRUE(Pump([&] { return Logged("Reconnection attempt 1/5. Waiting 2000ms.") == static_cast<size_t>(loss); }));
        Advance(2.25);
        ASSERT_TRUE(Pump([&] { return DrovmarkChat::ConnectionState() == WebSocketState::Open && !DrovmarkChat::IsAttemptingReconnection(); }));
        EXPECT_EQ(DrovmarkChat::ReconnectionAttempts(), 0);
        // The status handler clears the flag before the loop itself has finished. Waiting for this
        // line lets the loop end before the next drop.
        ASSERT_TRUE(Pump([&] { return Logged("Reconnection Loop: ConnectAsync reported success.") == static_cast<size_t>(loss); }));
    }
    EXPECT_EQ(Logged("Reconnection attempt 2/5"), 0u);
    EXPECT_EQ(chat->handshakes().size(), 3u);
}

TEST_F(DrovmarkChatTest, TheChatBaseFollowsTheSocialEnvironment) {
    SocialSettings settings = SocialSettings::Current();
    settings.production.chatHost = "wss://prod.example";
    settings.development.chatHost = "wss://dev.example";
    SocialSettings::SetCurrent(settings);
    std::string base = DrovmarkChat::GetChatUrl();
    // Either base is accepted because the test does not choose the environment; the next check
    // ties the result to the endpoints in force.
    EXPECT_TRUE(base == "wss://prod.example/chat_server/api/v1" || base == "wss://dev.example/chat_server/api/v1") << base;
    EXPECT_EQ(base, GenericResponseOps::Endpoints().ChatEp);
    EXPECT_EQ(DrovmarkChat::ReconnectionDelayMs(1), 2000);
    EXPECT_EQ(DrovmarkChat::ReconnectionDelayMs(5), 30000);
    // Attempt 40 would shift by 39, but the shift is held at 20 and the result is then capped.
    EXPECT_EQ(DrovmarkChat::ReconnectionDelayMs(40), 30000);
}
