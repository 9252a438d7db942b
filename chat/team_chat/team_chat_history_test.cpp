// The team chat's history pages and the team's join requests.
#include <gtest/gtest.h>

#include <map>

#include "chat/team_chat/team_chat_manager.h"
#include "chat/testing/team_chat_test_fixture.h"

namespace {

// Adds history helpers to the team chat fixture. Its test servers and game time let a test choose
// what the server answers and when a wait runs out.
class TeamChatHistoryTest : public TeamChatTest {
protected:
    // Uses EXPECT because ASSERT needs a function that returns void; after a failure the manager
    // is still returned.
    std::shared_ptr<TeamChatManager> OpenReady() {
        auto m = Open();
        EXPECT_TRUE(m && m->isInitialized());
        return m;
    }
    std::vector<std::shared_ptr<ChatMessage>> Load(TeamChatManager& m) {
        auto t = m.GetHistoryAsync();
        EXPECT_TRUE(Finish(t));
        // Result throws for a cancelled load, as the time-out test below shows, so a load that did
        // not succeed gives an empty list here.
        return t.IsCompletedSuccessfully() ? t.Result() : std::vector<std::shared_ptr<ChatMessage>>{};
    }
    static std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<ChatMessage>>& list) {
        std::vector<std::string> ids;
        for (const auto& m : list) ids.push_back(m->ID);
        return ids;
    }
    // Ids of the join-request messages in the manager's list, by requester.
    static std::map<std::string, std::string> JoinRequests(const TeamChatManager& m) {
        std::map<std::string, std::string> ids;
        // Ids are appended, not assigned: two messages of one requester would give a joined string
        // unlike the single id, so comparing two of these maps also finds duplicates.
        for (const auto& msg : m.messages())
            if (auto j = std::dynamic_pointer_cast<JoinRequestMessage>(msg)) ids[j->RequestingSocialId] += j->ID;
        return ids;
    }
    void Request(const std::string& socialId, const std::string& name) {
        // The last argument, 0, is what makes this a pending request; the member test at the end
        // adds a real member with 1.
        server->teams().AddMember("7", Card(socialId, name), 0);
    }
};

TEST_F(TeamChatHistoryTest, APageIsRequestedWithItsDefaultsAndMergedWithoutItsJoinRequestRecords) {
    chat->AddHistory("team_7", TextRecord("m1", "old"));
    // A join request in the history must not reach the page or the list, because such messages are
    // built from the team's pending requests, and the team has none here.
    chat->AddHistory("team_7", Record("m2", "join_request", {{"join_request", {{"social_id", "s-5"}}}}));
    chat->AddHistory("team_7", Record("m3", "help_request", {{"help_request", {{"requested", 2}}}}));
    auto m = OpenReady();
    auto page = Load(*m);
    EXPECT_EQ(IdsOf(page), (std::vector<std::string>{"m1", "m3"}));
    EXPECT_EQ(Ids(*m), (std::vector<std::string>{"m1", "m3"}));
    nlohmann::json request;
    // One load has run so far, so the last match is its request.
    for (const auto& e : chat->received())
        if (e["type"] == "history_requested") request = e;
    ASSERT_TRUE(request.is_object());
    EXPECT_EQ(request["channel"], "team_7");
    EXPECT_EQ(request["payload"]["limit"], 100);
    EXPECT_EQ(request["payload"]["from_message_id"], "");
    EXPECT_EQ(request["payload"]["request_id"].get<std::string>().size(), 36u);

    auto again = Load(*m);
    EXPECT_EQ(IdsOf(again), (std::vector<std::string>{"m1", "m3"})) << "the page itself, listed or not";
    EXPECT_EQ(Ids(*m), (std::vector<std::string>{"m1", "m3"})) << "nothing listed twice";
}

TEST_F(TeamChatHistoryTest, ASecondLoadDuringTheFirstAndALoadWhileClosedGiveEmptyLists) {
    auto m = OpenReady();
    std::vector<std::string> errors;
    auto token = m->OnError.Subscribe([&](const std::string& t, const std::string& msg) { errors.push_back(t + ": " + msg); });
    auto first = m->GetHistoryAsync(5, "m9");
    // The first load is still pending here, so this one has to complete at once with an empty
    // list; the checks below show that it sent no request and reported no error.
    auto second = m->GetHistoryAsync();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result().empty());
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(Received("history_requested"), 1u);
    EXPECT_TRUE(errors.empty());
    // After the drop the manager still exists but is not initialised. A load then also gives an
    // empty list, but unlike the overlapping one it reports an error.
    chat->DropAll();
    ASSERT_TRUE(Pump([&] { return !m->isInitialized(); }));
    auto closed = m->GetHistoryAsync();
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result().empty());
    EXPECT_EQ(errors, std::vector<std::string>{"Connection Error: Not connected to chat"});
}

TEST_F(TeamChatHistoryTest, AHistoryOfAnotherChannelIsIgnoredAndTheLoadTimesOutOnGameTime) {
    auto m = OpenReady();
    // With the server silent, the one history that arrives is the one pushed below.
    chat->SetReply("history_requested", chat_testing::LoopbackChatServer::Reply::Silent);
    auto load = m->GetHistoryAsync();
    ASSERT_TRUE(Pump([&] { return Received("history_requested") == 1; }));
    // A filled history page, but addressed to team_8 while the manager is on team_7.
    Push("acked", {{"payload_type", "history_delivered"},
                   {"payload", {{"messages", {TextRecord("x1", "elsewhere")}}, {"has_more", false}}},
                   {"source_event_id", "q"}},
         "team_8");
    // Lets the pushed event be handled first; otherwise the load could look unfinished merely
    // because nothing had arrived yet.
    ASSERT_TRUE(Settle(*m));
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(load.IsCompleted());
    Advance(TeamChatManager::kHistoryTimeoutSeconds + 0.5);
    ASSERT_TRUE(Finish(load));
    // The time-out reaches the caller as a cancellation, not as an empty list.
    EXPECT_THROW(load.Result(), engine::TaskCanceledError);
    EXPECT_EQ(Logged("History request timed out"), 1u);
    EXPECT_EQ(Logged("History request canceled: "), 1u);
    // A handler left behind would go on receiving histories for a load that is over, and each
    // time-out would add another.
    EXPECT_EQ(DrovmarkChat::Client()->HistoryReceived.SubscriberCount(), 0u) << "the handler is gone";
    // The time-out must also end the state of a load in progress, or this call would return an
    // empty list at once without sending a request.
    auto next = m->GetHistoryAsync();
    ASSERT_TRUE(Pump([&] { return Received("history_requested") == 2; })) << "a new load may start";
    // The time-out is armed once the request's send has ended, frames after the server has the
    // request: let those frames run before game time moves.
    ASSERT_TRUE(Settle(*m));
    ASSERT_TRUE(Idle());
    // Stops half a second short of the limit, at 9.5 s; the further second below brings it to 10.5
    // s and past it.
    Advance(TeamChatManager::kHistoryTimeoutSeconds - 0.5);
    EXPECT_FALSE(next.IsCompleted()) << "not before its ten seconds";
    Advance(1);
    ASSERT_TRUE(Finish(next));
    EXPECT_THROW(next.Result(), engine::TaskCanceledError);
}

TEST_F(TeamChatHistoryTest, ALeaderSeesEachJoinRequestOnceAcrossLoadsAndRefreshes) {
    Request("s-5", "Eve");
    Request("s-6", "Fay");
    chat->AddHistory("team_7", TextRecord("m1", "old"));
    auto m = OpenReady();
    auto page = Load(*m);
    // One text and two pending requests, with the requests placed after the text.
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0]->ID, "m1");
    EXPECT_EQ(page[1]->Type, ChatMessageType::JOIN_REQUEST);
    EXPECT_EQ(page[2]->Type, ChatMessageType::JOIN_REQUEST);
    auto first = JoinRequests(*m);
    ASSERT_EQ(first.size(), 2u);
    // Checks the prefix alone, as the rest of the id is the time at which the message was built.
    EXPECT_EQ(first["s-5"].rfind("join_request_s-5_", 0), 0u);
    ASSERT_EQ(m->messages().size(), 3u);
    EXPECT_EQ(m->messages().back()->Type, ChatMessageType::JOIN_REQUEST);

    Load(*m);
    // The ids carry the time of building, so equal maps show that the messages were kept and not
    // built anew.
    EXPECT_EQ(JoinRequests(*m), first) << "a second load keeps each request's one message";

    std::vector<std::string> events;
    // Subscribed after the loads, so the events hold only what the refresh announces.
    auto t1 = m->OnNewMessage.Subscribe([&](const auto& msg) { events.push_back("new:" + msg->Sender->id); });
    auto t2 = m->OnJoinRequestMessageReceived.Subscribe([&](const auto& msg) { events.push_back("request:" + msg->RequestingSocialId); });
    Request("s-7", "Gus");
    // The record acts as a signal to read the team's requests again, and the listed message is
    // built from the team's data. The request must therefore be in the team before the push.
    Push("message_created", Record("j1", "join_request", {{"join_request", {{"social_id", "s-7"}}}}));
    ASSERT_TRUE(Pump([&] { return JoinRequests(*m).size() == 3; }));
    auto now = JoinRequests(*m);
    EXPECT_EQ(now["s-5"], first["s-5"]);
    EXPECT_EQ(now["s-6"], first["s-6"]);
    EXPECT_EQ(events, (std::vector<std::string>{"new:s-7", "request:s-7"})) << "only the new requester is announced";
    EXPECT_EQ(m->messages().back()->Type, ChatMessageType::JOIN_REQUEST);
    EXPECT_EQ(Ids(*m).front(), "m1");
    // The four are m1 and the requests of s-5, s-6 and s-7; listing j1 as well would make five.
    EXPECT_EQ(Ids(*m).size(), 4u) << "the record itself is not listed";
    Load(*m);
    EXPECT_EQ(JoinRequests(*m), now) << "a load after the refresh keeps the same messages";
}

// The same helpers for an own player who belongs to the team without leading it; the test sets up
// the team itself.
class TeamChatMemberHistoryTest : public TeamChatHistoryTest {
protected:
    // gtest runs the constructor before SetUp, so the flag is in place before any set-up step
    // there can read it.
    TeamChatMemberHistoryTest() { inTeam = false; }
};

TEST_F(TeamChatMemberHistoryTest, AMemberGetsNoJoinRequests) {
    server->teams().AddTeam({{"team_id", "7"}}, Card("s-9", "Zed"));
    server->teams().AddMember("7", Card("s-1", "Ann"), 1);
    Request("s-5", "Eve");
    chat->AddHistory("team_7", TextRecord("m1", "old"));
    auto m = OpenReady();
    EXPECT_EQ(IdsOf(Load(*m)), std::vector<std::string>{"m1"});
    // The same signal that makes a leader's list refresh, with a request really pending, so the
    // empty result below comes from the player's role and not from a lack of requests.
    Push("message_created", Record("j1", "join_request", {{"join_request", {{"social_id", "s-5"}}}}));
    ASSERT_TRUE(Settle(*m));
    EXPECT_TRUE(JoinRequests(*m).empty());
}

}  // namespace
