// TeamService against the loopback social service: results, events and their order, the
// failure texts, and the conversions into Team.
#include "social/team/team_service.h"

#include <gtest/gtest.h>

#include "social/testing/team_test_fixture.h"
#include "social/transport/social_exceptions.h"

namespace {

// Records the three team events in the order they arrive, so a test can compare the whole sequence
// and not just that an event came.
class TeamServiceTest : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        tokens += TeamService::OnTeamCreated.Subscribe([this] { events.push_back("created"); });
        tokens += TeamService::OnTeamJoined.Subscribe([this] { events.push_back("joined"); });
        tokens += TeamService::OnTeamLeft.Subscribe([this] { events.push_back("left"); });
    }
    void TearDown() override {
        // The events are static and outlive the fixture, while the handlers capture this. A
        // subscription left behind would let a later test write into a destroyed vector.
        tokens.Clear();
        TeamTest::TearDown();
    }
    // The team is seeded with Bob's card, so the local player starts outside it and has to join.
    std::string Seed(int teamType = 0) {
        std::string id = server->teams().AddTeam({{"name", "Harbour"}, {"team_type", teamType}}, Card("s-bob", "Bob"));
        return id;
    }
    // Builds a record without the server. The conversion tests compare against these fixed values,
    // so a change here has to be carried over to them. Record("t1", {"a", "b"}) gives the name
    // "Name of t1", size 2 and members a and b.
    static TeamResponse Record(const std::string& id, std::vector<std::string> memberIds) {
        TeamResponse r;
        r.TeamId = id;
        r.Name = "Name of " + id;
        r.Capacity = 40;
        r.Size = static_cast<int32_t>(memberIds.size());
        r.OnlineCount = 3;
        r.Country = "FR";
        r.TeamType = 1;
        r.Badge = 8;
        r.TeamStat = std::make_shared<TeamStat>();
        for (auto& m : memberIds) {
            TeamMemberResponse member;
            member.SocialId = m;
            member.Role = 1;
            // The conversion throws for a member without player info, so each one gets it; a test
            // that wants the failure removes it again.
            member.PlayerInfo = std::make_shared<PlayerInfo>();
            member.PlayerInfo->PlayerName = "name " + m;
            r.TeamMembers.push_back(member);
        }
        return r;
    }

    engine::EventTokens tokens;
    std::vector<std::string> events;
};

TEST_F(TeamServiceTest, CreateRaisesCreatedThenJoinedBeforeTheCallerContinues) {
    std::vector<std::string> seenByCaller;
    auto task = TeamService::CreateTeamAsync("Nets", 50, 2, TeamType::CLOSED, 6, "deep");
    bool continued = false;
    // Copies the events at the moment the caller is resumed. If they were raised after the task
    // completed, this copy would be shorter than the final list.
    task.Then([&](const auto&) {
        seenByCaller = events;
        continued = true;
    });
    auto reply = Await(task);
    // Waited for separately, as a finished task does not by itself show that the callback has run.
    ASSERT_TRUE(Until([&] { return continued; }));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Name, "Nets");
    // CLOSED travels as the number 1.
    EXPECT_EQ(reply->TeamType, 1);
    EXPECT_EQ(seenByCaller, (std::vector<std::string>{"created", "joined"}));
    EXPECT_EQ(events, (std::vector<std::string>{"created", "joined"})) << "no left event";
}

TEST_F(TeamServiceTest, AThrowingSubscriberIsLoggedAndSkippedAndTheLaterEventsStillGoOut) {
    // The throwing handler sits on the created event, the first of the two that create raises. A
    // "joined" in the list therefore shows that the loop went on after the exception.
    auto bad = TeamService::OnTeamCreated.Subscribe([] { throw std::runtime_error("subscriber broke"); });
    auto task = TeamService::CreateTeamAsync("Nets", 50, 0, TeamType::OPEN, 0, "");
    // FailureOf gives the exception's message, or an empty string for a success.
    EXPECT_EQ(FailureOf(task), "") << "the team exists at the server: a success";
    EXPECT_EQ(events, (std::vector<std::string>{"created", "joined"}));
    EXPECT_TRUE(AnyLogContains("subscriber broke"));
    // The subscriber's exception must not be logged as a failure of the request.
    EXPECT_FALSE(AnyLogContains("Error creating team"));
}

TEST_F(TeamServiceTest, JoinAndLeaveRaiseTheirEventOnlyOnSuccess) {
    std::string id = Seed();
    // Both failures come before the first success, so the empty list below covers a refused join
    // and a refused leave together.
    EXPECT_EQ(FailureOf(TeamService::JoinTeamAsync("t-none")), "Failed to join team t-none");
    EXPECT_EQ(FailureOf(TeamService::LeaveTeamAsync()), "Failed to leave team") << "in no team yet";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(FailureOf(TeamService::JoinTeamAsync(id)), "");
    EXPECT_EQ(FailureOf(TeamService::LeaveTeamAsync()), "");
    EXPECT_EQ(events, (std::vector<std::string>{"joined", "left"}));
    // Left is triggered before joined, the reverse of the real calls above, so the new entries
    // cannot be mistaken for the old ones.
    TeamService::TriggerTeamLeft();
    TeamService::TriggerTeamJoined();
    EXPECT_EQ(events, (std::vector<std::string>{"joined", "left", "left", "joined"}));
    // The two requests are the refused leave and the successful one; a trigger that reached the
    // server would make it three.
    EXPECT_EQ(server->requestCount("/team/leave"), 2u) << "the triggers send nothing";
}

TEST_F(TeamServiceTest, ASuccessWithoutAUsableTeamRecordRaisesNoEventAndFails) {
    struct Case {
        const char* name;
        const char* body;
    };
    // All are sent with status 200. The first two carry no record at all; the third has one that
    // parses but holds a member that cannot be converted.
    const std::vector<Case> bodies = {
        {"no body", ""},
        {"null", "null"},
        {"member without player info", R"({"team_id":"t1","team_members":[{"social_id":"s-q"}]})"},
    };
    for (const Case& c : bodies) {
        // Cleared for each body, so an event raised under one case is not blamed on the next.
        events.clear();
        for (const char* ep : {"/team/create", "/team/join", "/team/leave"}) server->Answer(ep, 200, c.body);
        EXPECT_EQ(FailureOf(TeamService::CreateTeamAsync("N", 50, 0, TeamType::OPEN, 0, "")), "Failed to create team")
            << c.name;
        EXPECT_EQ(FailureOf(TeamService::JoinTeamAsync("t1")), "Failed to join team t1") << c.name;
        EXPECT_EQ(FailureOf(TeamService::LeaveTeamAsync()), "Failed to leave team") << c.name;
        // Checked after all three operations, so an event from any of them fails the case.
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(TeamServiceTest, EachFailureLogsItsTextAndRaisesItsMessageWithTheCauseInside) {
    server->Answer("/team/detail", 500, R"({"error_code":9,"msg":"down"})");
    auto task = TeamService::GetTeamAsync("t42");
    // Waits without taking the result, because the exception object itself is examined below and
    // not just its message.
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    try {
        task.Result();
        // Reached only if Result() does not throw.
        ADD_FAILURE() << "should fail";
    } catch (const TeamOperationException& e) {
        EXPECT_STREQ(e.what(), "Failed to retrieve team t42");
        try {
            // Rethrowing the stored cause is the way to get back to its own text, which is built
            // from the reply's code 9 and msg "down".
            std::rethrow_exception(e.inner());
        } catch (const std::runtime_error& inner) {
            EXPECT_STREQ(inner.what(), "Error 9: down");
        }
    }
    EXPECT_TRUE(Logged("<TeamService> Error getting team t42: Error 9: down"));

    struct Case {
        const char* endpoint;
        // A callable, so the request starts inside the loop once the endpoint has its scripted
        // answer. A task stored here would have been sent while the table was being built.
        std::function<std::string()> run;
        const char* logged;
        const char* raised;
    };
    // One row for each further operation that raises its failure. The join row uses "t7" to show
    // that the id appears in both texts. The search term must not be empty, since an empty one
    // asks for suggestions at another endpoint.
    const std::vector<Case> cases = {
        {"/player", [&] { return FailureOf(TeamService::GetPlayerAsync()); }, "Error getting my team: ",
         "Failed to retrieve team information"},
        {"/team/search", [&] { return FailureOf(TeamService::GetTeamsAsync("x")); }, "Error getting teams: ",
         "Failed to retrieve teams list"},
        {"/team/create", [&] { return FailureOf(TeamService::CreateTeamAsync("n", 50, 0, TeamType::OPEN, 0, "")); },
         "Error creating team: ", "Failed to create team"},
        {"/team/join", [&] { return FailureOf(TeamService::JoinTeamAsync("t7")); }, "Error joining team t7: ",
         "Failed to join team t7"},
        {"/team/leave", [&] { return FailureOf(TeamService::LeaveTeamAsync()); }, "Error leaving team: ",
         "Failed to leave team"},
        {"/team/update", [&] { return FailureOf(TeamService::UpdateTeamAsync("n", 1, 2, 0, "d", 3)); },
         "Error updating team: ", "Failed to update team"},
        {"/team/promote_member", [&] { return FailureOf(TeamService::PromoteMemberAsync("s")); },
         "Error promoting member: ", "Failed to promote team member"},
        {"/team/demote_member", [&] { return FailureOf(TeamService::DemoteMemberAsync("s")); },
         "Error demoting member: ", "Failed to demote team member"},
        {"/team/kick_member", [&] { return FailureOf(TeamService::KickMemberAsync("s")); }, "Error kicking member: ",
         "Failed to kick team member"},
        {"/team/join_requests", [&] { return FailureOf(TeamService::GetJoinRequestsAsync()); },
         "Error getting join requests: ", "Failed to get team join requests"},
        {"/team/player_join_requests", [&] { return FailureOf(TeamService::GetPlayerJoinRequestsAsync()); },
         "Error getting player join requests: ", "Failed to get team join requests"},
        {"/team/accept", [&] { return FailureOf(TeamService::AcceptJoinRequestAsync("s")); },
         "Error accepting join request: ", "Failed to accept join request"},
        {"/team/reject", [&] { return FailureOf(TeamService::RejectJoinRequestAsync("s")); },
         "Error rejecting join request: ", "Failed to reject join request"},
        {"/team/stat/increment", [&] { return FailureOf(TeamService::IncrementStatAsync(1, "o")); },
         "Error incrementing objective: ", "Failed to increment objective"},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier row could satisfy the check.
        logs.clear();
        server->Answer(c.endpoint, 500, R"({"error_code":5,"msg":"busy"})");
        EXPECT_EQ(c.run(), c.raised) << c.endpoint;
        EXPECT_TRUE(Logged(std::string("<TeamService> ") + c.logged + "Error 5: busy")) << c.endpoint;
        // Takes the failing answer away again, so each row runs with only its own endpoint
        // scripted.
        server->ClearScript(c.endpoint);
    }
}

TEST_F(TeamServiceTest, TheTeamIdAndHealthCheckAnswerEmptyInsteadOfFailing) {
    // The player is in no team yet: the answer is empty and, as the next check shows, nothing is
    // logged.
    EXPECT_EQ(Await(TeamService::GetMyTeamIdAsync()), "");
    EXPECT_FALSE(AnyLogContains("Error getting my team ID")) << "in no team is no failure";
    std::string id = Seed();
    Await(TeamService::JoinTeamAsync(id));
    EXPECT_EQ(Await(TeamService::GetMyTeamIdAsync()), id);

    // With /player failing, the answer is the same empty id as for a player without a team. The
    // log line is what tells the two apart.
    server->AnswerReset("/player");
    auto task = TeamService::GetMyTeamIdAsync();
    EXPECT_EQ(Await(task), "");
    EXPECT_TRUE(AnyLogContains("<TeamService> Error getting my team ID: "));

    EXPECT_TRUE(Await(TeamService::IsServerHealthyAsync()));
    // The health check asks the root path, so this answer turns the true above into false.
    server->Answer("/", 500, "{}");
    EXPECT_FALSE(Await(TeamService::IsServerHealthyAsync()));
}

TEST_F(TeamServiceTest, ListsAndJoinRequestsAreConvertedInReplyOrder) {
    server->Answer("/team/suggest", 200, "[]");
    EXPECT_TRUE(Await(TeamService::GetTeamsAsync("")).empty());
    // An empty body and not an empty list: "[]" above and "" here must give the same result.
    server->Answer("/team/suggest", 200, "");
    EXPECT_TRUE(Await(TeamService::GetTeamsAsync("")).empty()) << "a reply without a list is an empty list";

    // The ids are deliberately out of order, so a sorted result would fail. The entries hold
    // nothing but the team id, which shows that this list does not need player info.
    server->Answer("/team/player_join_requests", 200, R"([{"team_id":"t3"},{"team_id":"t1"}])");
    EXPECT_EQ(Await(TeamService::GetPlayerJoinRequestsAsync()), (std::vector<std::string>{"t3", "t1"}));

    // Again s-2 stands before s-1. The second entry has no badge, which must not stop the
    // conversion.
    server->Answer("/team/join_requests", 200,
                   R"([{"social_id":"s-2","role":0,"player_info":{"player_name":"Two","badge":2}},
                       {"social_id":"s-1","role":0,"player_info":{"player_name":"One"}}])");
    auto requests = Await(TeamService::GetJoinRequestsAsync());
    // An ASSERT, since the lines below index into the vector.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].id, "s-2");
    EXPECT_EQ(requests[0].name, "Two");
    EXPECT_EQ(requests[0].badge, 2);
    EXPECT_EQ(requests[1].id, "s-1");

    // A missing list and a single entry without player info both fail the whole call, where
    // GetTeamsAsync would accept the missing list.
    for (const char* body : {"", R"([{"social_id":"s-1","role":0}])"}) {
        server->Answer("/team/join_requests", 200, body);
        EXPECT_EQ(FailureOf(TeamService::GetJoinRequestsAsync()), "Failed to get team join requests") << body;
    }
    server->Answer("/team/player_join_requests", 200, "");
    EXPECT_EQ(FailureOf(TeamService::GetPlayerJoinRequestsAsync()), "Failed to get team join requests");
}

TEST_F(TeamServiceTest, FromTeamResponseCopiesTheRecordAndLeavesTeamScoreAtZero) {
    TeamResponse r = Record("t1", {"a", "b", "c"});
    r.OnlineCount = 7;
    // Differs from the three listed members on purpose: the size must be copied from the record
    // and not counted.
    r.Size = 12;
    r.Stars = 30;
    r.RequiredLevel = 4;
    r.WeeklyHelps = 11;
    r.Description = "d";
    Team t = TeamService::FromTeamResponse(r);
    EXPECT_EQ(t.id, "t1");
    EXPECT_EQ(t.name, "Name of t1");
    EXPECT_EQ(t.count, 7);
    EXPECT_EQ(t.size, 12);
    EXPECT_EQ(t.stars, 30);
    EXPECT_EQ(t.capacity, 40);
    EXPECT_EQ(t.requiredLevel, 4);
    EXPECT_EQ(t.weeklyHelps, 11);
    EXPECT_EQ(t.description, "d");
    EXPECT_EQ(t.type, TeamType::CLOSED);
    EXPECT_EQ(t.badgeId, 8);
    EXPECT_EQ(t.country, "FR");
    // Compares pointers, so a copy with equal contents would fail.
    EXPECT_EQ(t.TeamStat, r.TeamStat) << "the received record itself";
    // The record gives no team score, so the field keeps its default.
    EXPECT_EQ(t.teamScore, 0);
    ASSERT_EQ(t.members.size(), 3u);
    EXPECT_EQ(t.members[0].id, "a");
    EXPECT_EQ(t.members[2].id, "c");

    EXPECT_THROW(TeamService::FromTeamResponse(std::nullopt), TeamRecordError);
}

TEST_F(TeamServiceTest, UpdateFromResponseReplacesSettingsAndMembersAndKeepsTheRest) {
    Team t = TeamService::FromTeamResponse(Record("t1", {"a", "b"}));
    // Keeps the first record's pointer, to show later that the update did not swap in the new one.
    auto stat = t.TeamStat;
    // The id, online count, country and TeamStat all differ from the first record, so a field
    // wrongly copied by the update shows up below.
    TeamResponse next = Record("t-other", {"c"});
    next.Name = "Renamed";
    next.OnlineCount = 99;
    next.Country = "JP";
    next.Capacity = 10;
    next.TeamType = 0;
    next.TeamStat = std::make_shared<TeamStat>();
    TeamService::UpdateFromResponse(next, t);
    EXPECT_EQ(t.name, "Renamed");
    EXPECT_EQ(t.capacity, 10);
    EXPECT_EQ(t.type, TeamType::OPEN);
    ASSERT_EQ(t.members.size(), 1u);
    // Members are replaced and not merged: a and b are gone.
    EXPECT_EQ(t.members[0].id, "c");
    EXPECT_EQ(t.id, "t1");
    // 3 is the online count set by Record for the first reply; the update's 99 is ignored.
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t.country, "FR");
    EXPECT_EQ(t.TeamStat, stat);
}

TEST_F(TeamServiceTest, UpdateFromResponseChecksTheWholeRecordBeforeChangingTheTeam) {
    Team t = TeamService::FromTeamResponse(Record("t1", {"a", "b"}));
    TeamResponse bad = Record("t1", {"c", "d"});
    bad.Name = "Half";
    // The second member is the broken one, so the first converts before the throw. An update that
    // filled the team as it went would leave "Half" or member c behind.
    bad.TeamMembers[1].PlayerInfo = nullptr;
    EXPECT_THROW(TeamService::UpdateFromResponse(bad, t), TeamRecordError);
    EXPECT_EQ(t.name, "Name of t1");
    ASSERT_EQ(t.members.size(), 2u);
    EXPECT_EQ(t.members[0].id, "a");
    EXPECT_EQ(t.members[1].id, "b");
    // The absent record takes the other way to the same exception, and again the team must stay
    // unchanged.
    EXPECT_THROW(TeamService::UpdateFromResponse(std::nullopt, t), TeamRecordError);
    EXPECT_EQ(t.name, "Name of t1");
}

}  // namespace
