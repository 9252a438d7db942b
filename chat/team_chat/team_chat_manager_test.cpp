/*
 * Drives a TeamChatManager against a real loopback chat server and checks its events, its message
 * list, the log and the envelopes that reached the server. A typical test opens a manager,
 * attaches a Recorder, calls the manager or pushes server envelopes, and waits with Settle before
 * comparing. The Recorder is attached after Open, so it holds just what happened from then on.
 * Pump steps frames without moving time, so steps that wait for a reconnection or a time-out need
 * Advance. The local player is s-1 and the channel team_7; records for team_8 or s-2 are there to
 * be ignored.
 */
#include "chat/team_chat/team_chat_manager.h"

#include <gtest/gtest.h>

#include "chat/testing/team_chat_test_fixture.h"
#include "social/team/team_service.h"

namespace {

// Every event of a manager, as "event:id" lines in the order raised.
struct Recorder {
    std::vector<std::string> events;
    engine::EventTokens tokens;

    // The handlers capture this, so a Recorder has to stay where it was built: a copy would record
    // nothing new, while the handlers kept writing to the first object.
    explicit Recorder(TeamChatManager& m) {
        // Builds a handler for one label. The inner lambda is generic, so it fits each event whose
        // argument points to something with an ID; "new" with message m2 is stored as "new:m2".
        auto id = [this](const char* name) {
            return [this, name](const auto& msg) { events.push_back(std::string(name) + ":" + msg->ID); };
        };
        tokens += m.OnNewMessage.Subscribe(id("new"));
        tokens += m.OnMessageUpdate.Subscribe(id("update"));
        tokens += m.OnMessageDelete.Subscribe(id("delete"));
        tokens += m.OnTextMessageReceived.Subscribe(id("text"));
        tokens += m.OnHelpMessageReceived.Subscribe(id("help"));
        tokens += m.OnRewardMessageReceived.Subscribe(id("reward"));
        tokens += m.OnJoinRequestMessageReceived.Subscribe(id("joinRequest"));
        tokens += m.OnJoinAcceptMessageReceived.Subscribe(id("joinAccept"));
        tokens += m.OnJoinRejectMessageReceived.Subscribe(id("joinReject"));
        tokens += m.OnPlayerKicked.Subscribe([this] { events.push_back("kicked"); });
        tokens += m.OnChatAvailableStatusChanged.Subscribe(
            [this](bool up) { events.push_back(up ? "available" : "unavailable"); });
        tokens += m.OnError.Subscribe(
            [this](const std::string& t, const std::string& msg) { events.push_back("error:" + t + ": " + msg); });
    }
    // Only the availability reports.
    std::vector<std::string> Availability() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e == "available" || e == "unavailable") out.push_back(e);
        return out;
    }
    // The events without the marker texts of Settle.
    std::vector<std::string> Seen() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.find("zz-marker-") == std::string::npos) out.push_back(e);
        return out;
    }
};

using Events = std::vector<std::string>;

class TeamChatManagerTest : public TeamChatTest {};

// No frame runs between the two calls, so the second has to join the opening already under way
// instead of building another manager.
TEST_F(TeamChatManagerTest, TwoEntriesInOneFrameShareOneManagerThatSendsConnectOnce) {
    auto first = TeamChatManager::GetCurrentTeamChatAsync();
    auto second = TeamChatManager::GetCurrentTeamChatAsync();
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    auto m = first.Result();
    ASSERT_TRUE(m);
    EXPECT_EQ(second.Result(), m);
    EXPECT_EQ(TeamChatManager::Current(), m);
    EXPECT_EQ(m->channelId(), "team_7");
    EXPECT_EQ(m->socialId(), "s-1");
    EXPECT_TRUE(m->isInitialized());
    // The server reads one socket in order: once the marker is back, every connect is in.
    ASSERT_TRUE(Settle(*m));
    EXPECT_EQ(Received("connect"), 1u);
    // Index 0 is the first envelope the server parsed, so this also proves that nothing was sent
    // on the channel ahead of "connect".
    EXPECT_EQ(chat->received()[0]["channel"], "team_7");
    EXPECT_EQ(Logged("Channel 'connect' sent successfully for team_7. Marked as initialized."), 1u);
}

class TeamChatWithoutTeamTest : public TeamChatTest {
protected:
    // Set in the constructor because gtest runs SetUp after it; a change made in a test body would
    // come after the set-up.
    TeamChatWithoutTeamTest() { inTeam = false; }
};

TEST_F(TeamChatWithoutTeamTest, APlayerWithoutATeamGetsNoManagerUntilTheyJoinOne) {
    // Having no team is an ordinary outcome: the result is null with one log line, and no manager
    // becomes current.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(Logged("Player is not in a team"), 1u);
    EXPECT_EQ(TeamChatManager::Current(), nullptr);
    // The card carries s-1, the local player's social id, and team id 7 is what turns into channel
    // team_7 below.
    server->teams().AddTeam({{"team_id", "7"}}, Card("s-1", "Ann"));
    auto m = Open();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->channelId(), "team_7");
    EXPECT_TRUE(m->isInitialized());
}

TEST_F(TeamChatManagerTest, AnEntryWhileTheChatIsClosedGivesAManagerThatInitialisesOnTheNextConnection) {
    // The server answers the upgrade with 403, so the client stays Closed, yet a manager is still
    // handed out and picks up the next connection.
    chat->SetRefuse(true);
    auto m = Open();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->isInitialized());
    EXPECT_EQ(Logged("Cannot initialize channel team_7, DrovmarkChat is not open. State: Closed"), 1u);
    Recorder r(*m);
    // The server reads this flag at each handshake, so the next attempt gets through without
    // restarting it.
    chat->SetRefuse(false);
    auto connect = DrovmarkChat::ConnectAsync();
    ASSERT_TRUE(Finish(connect));
    ASSERT_TRUE(Pump([&] { return m->isInitialized(); }));
    ASSERT_TRUE(Settle(*m));
    EXPECT_EQ(Received("connect"), 1u);
    // The client's own report comes while "connect" is still on its way.
    EXPECT_EQ(r.Availability(), (Events{"unavailable", "available"}));
}

TEST_F(TeamChatManagerTest, AfterAReconnectionTheChannelIsInitialisedAgain) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    Recorder r(*m);
    // Closes the sockets without a close frame, so the client sees a lost connection rather than
    // an orderly end.
    chat->DropAll();
    ASSERT_TRUE(Pump([&] { return !m->isInitialized() && DrovmarkChat::IsAttemptingReconnection(); }));
    EXPECT_EQ(r.Availability(), (Events{"unavailable", "unavailable"})) << "the facade's report, then the client's";
    // Nine frames of 0.25 s carry the client past its reconnection wait, which the zero-length
    // frames of Pump cannot do.
    Advance(2.25);
    ASSERT_TRUE(Pump([&] { return m->isInitialized(); }));
    ASSERT_TRUE(Settle(*m));
    // One "connect" from Open and one after the reconnection: the server keeps channel membership
    // per session, so a new socket has to join again.
    EXPECT_EQ(Received("connect"), 2u);
    EXPECT_EQ(r.Availability().back(), "available");
}

TEST_F(TeamChatManagerTest, AReplacedManagerIsClosedSoOnlyTheCurrentOneHandlesTheChannel) {
    auto old = Open();
    ASSERT_TRUE(old && old->isInitialized());
    chat->DropAll();
    // The replacement happens only while the current manager is uninitialised, so the drop must
    // have been noticed before Open is called again.
    ASSERT_TRUE(Pump([&] { return !old->isInitialized(); }));
    auto current = Open();  // the same team, but the current manager is not initialised
    ASSERT_TRUE(current);
    EXPECT_NE(current, old);
    EXPECT_TRUE(old->isClosed());
    EXPECT_FALSE(current->isClosed());
    Advance(2.25);
    ASSERT_TRUE(Pump([&] { return current->isInitialized(); }));
    ASSERT_TRUE(Settle(*current));
    EXPECT_EQ(Received("connect"), 2u) << "the closed manager sends nothing on the reconnection";
    EXPECT_FALSE(old->isInitialized());
    EXPECT_TRUE(old->messages().empty());
    // The single message is the marker sent by Settle. It reached the new manager, while the
    // closed one stayed empty.
    EXPECT_EQ(current->messages().size(), 1u);
}

TEST_F(TeamChatManagerTest, CreatedUpdatedAndDeletedRecordsKeepTheListInStep) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    Recorder r(*m);
    // The ids arrive as m2, m1, m3 to show that the list is ordered by id, while the events keep
    // the order of arrival.
    Push("message_created", TextRecord("m2", "two"));
    Push("message_created", TextRecord("m1", "one"));
    Push("message_created", TextRecord("m3", "three"));
    Push("message_created", TextRecord("m2", "again"));  // a duplicate changes nothing
    Push("message_created", TextRecord("m9", "other"), "team_8");
    Push("message_created", Record("m4", "poll", {{"text_message", "?"}}));  // no such kind
    ASSERT_TRUE(Settle(*m));
    EXPECT_EQ(Ids(*m), (std::vector<std::string>{"m1", "m2", "m3"}));
    // The later record with the same id carried "again"; the first text has to survive, and no
    // second pair of events may appear.
    EXPECT_EQ(std::static_pointer_cast<TextMessage>(m->messages()[1])->Text, "two");
    EXPECT_EQ(r.Seen(), (Events{"new:m2", "text:m2", "new:m1", "text:m1", "new:m3", "text:m3"}));

    r.events.clear();
    Push("message_updated", TextRecord("m2", "edited"));
    Push("message_updated", TextRecord("m0", "late"));  // unknown: appended, then ordered by id
    Push("message_deleted", {{"id", "m3"}});
    // An unknown id is logged but raises no delete event, because nothing was removed from the
    // list.
    Push("message_deleted", {{"id", "nope"}});
    Push("message_deleted", {{"id", "m1"}}, "team_8");
    ASSERT_TRUE(Settle(*m));
    EXPECT_EQ(Ids(*m), (std::vector<std::string>{"m0", "m1", "m2"}));
    EXPECT_EQ(std::static_pointer_cast<TextMessage>(m->messages()[2])->Text, "edited");
    EXPECT_EQ(r.Seen(), (Events{"update:m2", "text:m2", "update:m0", "text:m0", "delete:m3"}));
    EXPECT_EQ(Logged("Message deleted: nope"), 1u);
    EXPECT_EQ(Logged("Message updated: m2"), 1u);
}

TEST_F(TeamChatManagerTest, DenialsOfThisChannelAndClientErrorsAreReported) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    Recorder r(*m);
    // The denial's reason becomes the error text under the title "Request Denied"; the one for
    // team_8 must not show up.
    Push("denied", {{"reason", "muted"}, {"source_event_id", "x"}});
    Push("denied", {{"reason", "elsewhere"}, {"source_event_id", "y"}}, "team_8");
    ASSERT_TRUE(Settle(*m));
    EXPECT_EQ(r.Seen(), Events{"error:Request Denied: muted"});
}

TEST_F(TeamChatManagerTest, KicksAndAcceptancesActOnlyWhenTheyNameThisPlayer) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    Recorder r(*m);
    std::vector<std::string> team;
    engine::EventTokens tokens;
    tokens += TeamService::OnTeamLeft.Subscribe([&] { team.push_back("left"); });
    tokens += TeamService::OnTeamJoined.Subscribe([&] { team.push_back("joined"); });
    // Makes an action by s-9 on the given target. Only the target decides whether the local player
    // s-1 is affected.
    auto action = [](const std::string& target) {
        return Json{{"social_id", "s-9"}, {"player_name", "Zed"}, {"target_social_id", target}, {"target_player_name", "T"}};
    };
    Push("message_created", Record("k1", "kick", {{"kick", action("s-2")}}));
    Push("message_created", Record("a1", "join_accept", {{"join_accept", action("s-2")}}));
    ASSERT_TRUE(Settle(*m));
    EXPECT_TRUE(r.Seen().empty());
    EXPECT_TRUE(team.empty()) << "records about another member change nothing here";

    // The upper-case kind must be recognised like the lower-case one. The acceptance is pushed
    // before the kick, which fixes the order "joined", "left" below.
    Push("message_created", Record("a2", "JOIN_ACCEPT", {{"join_accept", action("s-1")}}));
    Push("message_created", Record("k2", "kick", {{"kick", action("s-1")}}));
    ASSERT_TRUE(Settle(*m));
    // The acceptance shows only through TeamService::OnTeamJoined; of the manager's own events,
    // just the kick is raised.
    EXPECT_EQ(r.Seen(), Events{"kicked"});
    EXPECT_EQ(team, (std::vector<std::string>{"joined", "left"}));
    EXPECT_TRUE(Ids(*m).empty()) << "neither is listed";
}

TEST_F(TeamChatManagerTest, SendsCheckTheirInputFirstAndNeedAnInitialisedChannel) {
    // Keeps the channel uninitialised, so the result shows which check runs first: bad input gives
    // an Input Error even without a connection.
    chat->SetRefuse(true);
    auto m = Open();
    ASSERT_TRUE(m && !m->isInitialized());
    Recorder r(*m);
    auto blank = m->SendTextMessageAsync("   ");
    auto zero = m->RequestHelpAsync(0);
    auto negative = m->RequestHelpAsync(-3);
    auto noTarget = m->SendHelpAsync("");
    auto text = m->SendTextMessageAsync("hi");
    auto help = m->RequestHelpAsync(2);
    auto give = m->SendHelpAsync("h1");
    // A rejected send still completes its task; the failure is reported through OnError.
    for (auto* t : {&blank, &zero, &negative, &noTarget, &text, &help, &give}) ASSERT_TRUE(Finish(*t));
    EXPECT_EQ(r.Seen(), (Events{"error:Input Error: Message cannot be empty",
                                "error:Input Error: Help request amount must be positive",
                                "error:Input Error: Help request amount must be positive",
                                "error:Input Error: Target message ID is required",
                                "error:Connection Error: Not connected to chat",
                                "error:Connection Error: Not connected to chat",
                                "error:Connection Error: Not connected to chat"}));
    EXPECT_EQ(DrovmarkChat::Client()->pendingCount(), 0u) << "nothing waits in the client's queue";
    // The help for h1 was never sent, so its id must not be remembered as helped.
    EXPECT_TRUE(m->helpedMessageIds().empty());
}

TEST_F(TeamChatManagerTest, ATextAndAHelpRequestComeBackAsCreatedRecords) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    Recorder r(*m);
    // The text is finished before help is requested, so the server numbers them m1 and m2 and the
    // indexes below are fixed.
    auto text = m->SendTextMessageAsync("hello team");
    ASSERT_TRUE(Finish(text));
    auto help = m->RequestHelpAsync(3);
    ASSERT_TRUE(Finish(help));
    ASSERT_TRUE(Settle(*m));
    ASSERT_EQ(Ids(*m).size(), 2u);
    auto sentText = std::dynamic_pointer_cast<TextMessage>(m->messages()[0]);
    ASSERT_TRUE(sentText);
    EXPECT_EQ(sentText->Text, "hello team");
    // The server fills in the sender from the social_id in the connection's query string, so this
    // also checks the handshake address.
    EXPECT_EQ(sentText->Sender->id, "s-1");
    auto sentHelp = std::dynamic_pointer_cast<HelpMessage>(m->messages()[1]);
    ASSERT_TRUE(sentHelp);
    EXPECT_EQ(sentHelp->Max, 3);
    EXPECT_EQ(Received("new_message"), 1u);
    EXPECT_EQ(Received("request_help"), 1u);
    for (const auto& e : r.Seen()) EXPECT_EQ(e.find("error:"), std::string::npos) << e;
}

TEST_F(TeamChatManagerTest, AnAcknowledgedHelpMarksTheRequestOnceAndIsRememberedForLaterRecords) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    // Requests the server does not hold: its acknowledgement then carries no update to broadcast.
    Push("message_created", Record("h1", "help_request", {{"help_request", {{"requested", 5}, {"received", 2}}}}));
    Push("message_created", TextRecord("t1", "a text"));
    ASSERT_TRUE(Settle(*m));
    Recorder r(*m);
    // Three cases: h1 is a listed help request, t1 is listed but is a text, and h2 has not arrived
    // yet. Each acknowledged id is remembered, but only h1 raises events.
    for (const std::string target : {"h1", "t1", "h2"}) {
        auto give = m->SendHelpAsync(target);
        ASSERT_TRUE(Finish(give));
    }
    EXPECT_EQ(r.Seen(), (Events{"update:h1", "help:h1"}));
    auto h1 = std::static_pointer_cast<HelpMessage>(m->messages()[0]);
    EXPECT_TRUE(h1->IsHelpedByMe);
    EXPECT_EQ(h1->Received, 2) << "only the server's update changes the count";
    EXPECT_EQ(m->helpedMessageIds(), (std::set<std::string>{"h1", "h2", "t1"}));
    Push("message_created", Record("h2", "help_request", {{"help_request", {{"requested", 1}}}}));
    ASSERT_TRUE(Settle(*m));
    // The list is ordered by id as h1, h2, t1, so the late request lands at index 1.
    auto h2 = std::dynamic_pointer_cast<HelpMessage>(m->messages()[1]);
    ASSERT_TRUE(h2);
    EXPECT_TRUE(h2->IsHelpedByMe) << "the id was remembered";
}

TEST_F(TeamChatManagerTest, AnUnansweredTextFailsAfterTheAcknowledgementTimeOutAndACancellationIsPassedOn) {
    auto m = Open();
    ASSERT_TRUE(m && m->isInitialized());
    Recorder r(*m);
    // The server still records the envelopes but sends no answer, which leaves both sends waiting
    // for an acknowledgement.
    chat->SetReply("new_message", chat_testing::LoopbackChatServer::Reply::Silent);
    engine::CancellationTokenSource cts;
    auto canceled = m->SendTextMessageAsync("one", cts.Token());
    auto unanswered = m->SendTextMessageAsync("two");
    // Both envelopes must have reached the server first, so that the cancellation hits the wait
    // for the answer and not an unsent message.
    ASSERT_TRUE(Pump([&] { return Received("new_message") == 2; }));
    cts.Cancel();
    ASSERT_TRUE(Finish(canceled));
    EXPECT_TRUE(canceled.IsFaulted());
    // Cancellation is thrown to the caller and raises no error event. A time-out does the reverse:
    // the task completes normally and OnError reports it.
    EXPECT_THROW(canceled.Result(), engine::TaskCanceledError);
    EXPECT_EQ(Logged("SendTextMessageAsync canceled: "), 1u);
    EXPECT_TRUE(r.Seen().empty());
    // Half a second beyond the limit, so that the last frames surely cross it.
    Advance(ChatClient::kAckTimeoutSeconds + 0.5);
    ASSERT_TRUE(Finish(unanswered));
    EXPECT_TRUE(unanswered.IsCompletedSuccessfully());
    EXPECT_EQ(r.Seen(), Events{"error:Send Error: Failed to send message. Reason: Server acknowledgment timed out"});
}

}  // namespace
