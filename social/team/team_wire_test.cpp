// The team wire layer against the loopback social service: every request with its JSON
// names, the reply records (bare arrays included), the suggest/search rule, error texts and
// the health check.
#include "social/team/team_api.h"

#include <gtest/gtest.h>

#include "foundation/sdk/meta_data_utils.h"
#include "social/testing/team_test_fixture.h"

namespace {

class TeamWireTest : public TeamTest {
protected:
    TeamApi& api = TeamApi::Instance();

    // Most numbers differ from one another, so a field read under the wrong name shows up in the
    // reply test. Bob leads with role 3 and Cid has role 2. Size is not given here; the reply is
    // expected to say 2.
    std::string SeedTeam() {
        std::string id = server->teams().AddTeam({{"name", "Harbour Crew"},
                                                  {"badge", 4},
                                                  {"capacity", 30},
                                                  {"description", "we throw"},
                                                  {"required_level", 3},
                                                  {"server_id", 9},
                                                  {"stars", 120},
                                                  {"team_type", 0},
                                                  {"weekly_helps", 17},
                                                  {"online_count", 7},
                                                  {"country", "DE"}},
                                                 Card("s-bob", "Bob", 5));
        server->teams().AddMember(id, Card("s-cid", "Cid"), 2);
        server->teams().AddObjective(id, {{"id", "o1"},
                                          {"name", "Helps"},
                                          {"description", "help ten times"},
                                          {"value", 3},
                                          {"goal", 10},
                                          {"end_date", 1767225600}});
        return id;
    }
};

TEST_F(TeamWireTest, EveryRequestCarriesTheEnvelopeAndItsOwnJsonNames) {
    std::string id = SeedTeam();
    struct Case {
        const char* endpoint;
        std::function<void()> send;
        Json fields;  // own fields beyond the envelope
    };
    // Arguments and JSON fields have different orders: for create, the numbers 40, 6, 1, 3 become
    // capacity 40, required_level 6, team_type 1 and badge 3. Create and update also differ from
    // each other, with description last in one and third in the other.
    const std::vector<Case> cases = {
        {"/team/search", [&] { Wait(api.ListTeamsAsync("crew")); }, {{"search", "crew"}}},
        {"/team/detail", [&] { Wait(api.GetTeamAsync(id)); }, {{"team_id", id}}},
        {"/team/create",
         [&] { Wait(api.CreateTeamAsync("Nets", "deep sea", 40, 6, 1, 3)); },
         {{"badge", 3}, {"capacity", 40}, {"name", "Nets"}, {"required_level", 6}, {"team_type", 1},
          {"description", "deep sea"}}},
        {"/team/update",
         [&] { Wait(api.UpdateTeamAsync("Nets II", 45, 7, 0, "shallow", 2)); },
         {{"badge", 2}, {"capacity", 45}, {"description", "shallow"}, {"name", "Nets II"}, {"required_level", 7},
          {"team_type", 0}}},
        {"/team/promote_member", [&] { Wait(api.PromoteMemberAsync("s-x")); }, {{"target_social_id", "s-x"}}},
        {"/team/demote_member", [&] { Wait(api.DemoteMemberAsync("s-y")); }, {{"target_social_id", "s-y"}}},
        {"/team/kick_member", [&] { Wait(api.KickMemberAsync("s-z")); }, {{"target_social_id", "s-z"}}},
        {"/team/accept", [&] { Wait(api.AcceptJoinRequestAsync("s-a")); }, {{"target_social_id", "s-a"}}},
        {"/team/reject", [&] { Wait(api.RejectJoinRequestAsync("s-b")); }, {{"target_social_id", "s-b"}}},
        {"/team/join_requests", [&] { Wait(api.GetJoinRequestsAsync()); }, Json::object()},
        {"/team/player_join_requests", [&] { Wait(api.GetPlayerJoinRequestsAsync()); }, Json::object()},
        {"/team/stat/increment", [&] { Wait(api.IncrementStat(4, "o1")); }, {{"incr_val", 4}, {"stat_meta_id", "o1"}}},
        {"/team/leave", [&] { Wait(api.LeaveTeamAsync()); }, Json::object()},
        {"/team/join", [&] { Wait(api.JoinTeamAsync(id)); }, {{"team_id", id}}},
    };
    // A "/player" request has already been sent by the time this test runs. Its body is the model
    // for the comparison, so it must hold the envelope and nothing else.
    Json envelope = LastBody("/player");
    ASSERT_TRUE(envelope.is_object());
    for (const Case& c : cases) {
        // Only what was sent is checked. Several calls name players who were never added to the
        // team, such as s-x, and their outcome does not matter here.
        c.send();
        Json body = LastBody(c.endpoint);
        ASSERT_TRUE(body.is_object()) << c.endpoint;
        // The send waits for its call to end, so the newest request on record is the one just
        // made.
        EXPECT_TRUE(server->requests().back().passedChecks) << c.endpoint;
        // The names are compared as lists, so an extra, missing or moved field fails: a join must
        // be the envelope's names, then team_id.
        std::vector<std::string> keys, want;
        for (auto& [k, v] : body.items()) keys.push_back(k);
        for (auto& [k, v] : envelope.items()) want.push_back(k);
        for (auto& [k, v] : c.fields.items()) {
            want.push_back(k);
            EXPECT_EQ(body[k], v) << c.endpoint << " " << k;
        }
        EXPECT_EQ(keys, want) << c.endpoint << ": the envelope first, then the request's own fields in order";
    }
}

TEST_F(TeamWireTest, ATeamReplyReadsEveryFieldWithItsJsonName) {
    std::string id = SeedTeam();
    auto reply = Await(api.GetTeamAsync(id));
    ASSERT_TRUE(reply);
    const TeamResponse& t = *reply;
    EXPECT_EQ(t.TeamId, id);
    EXPECT_EQ(t.Name, "Harbour Crew");
    EXPECT_EQ(t.Badge, 4);
    EXPECT_EQ(t.Capacity, 30);
    EXPECT_EQ(t.Description, "we throw");
    EXPECT_EQ(t.RequiredLevel, 3);
    EXPECT_EQ(t.ServerId, 9);
    EXPECT_EQ(t.Size, 2);
    EXPECT_EQ(t.Stars, 120);
    EXPECT_EQ(t.TeamType, 0);
    EXPECT_EQ(t.WeeklyHelps, 17);
    EXPECT_EQ(t.OnlineCount, 7);
    EXPECT_EQ(t.Country, "DE");
    ASSERT_EQ(t.TeamMembers.size(), 2u);
    const TeamMemberResponse& bob = t.TeamMembers[0];
    EXPECT_EQ(bob.SocialId, "s-bob");
    EXPECT_EQ(bob.TeamId, id);
    EXPECT_EQ(bob.Role, 3);
    // PlayerInfo is a pointer that may be empty, so the test stops here before reading through it.
    ASSERT_TRUE(bob.PlayerInfo);
    EXPECT_EQ(bob.PlayerInfo->PlayerName, "Bob");
    EXPECT_EQ(bob.PlayerInfo->ProfilePicture, "Bob.png");
    EXPECT_EQ(bob.PlayerInfo->Badge, 5);
    EXPECT_EQ(bob.PlayerInfo->Country, "NL");
    // Level is text in the record, not a number.
    EXPECT_EQ(bob.PlayerInfo->Level, "1");
    EXPECT_EQ(t.TeamMembers[1].Role, 2);
    ASSERT_TRUE(t.TeamStat);
    EXPECT_TRUE(t.TeamStat->PreviousObjectives.empty());
    ASSERT_EQ(t.TeamStat->CurrentObjectives.size(), 1u);
    const Objective& o = t.TeamStat->CurrentObjectives[0];
    EXPECT_EQ(o.Id, "o1");
    EXPECT_EQ(o.Name, "Helps");
    EXPECT_EQ(o.Description, "help ten times");
    EXPECT_EQ(o.Value, 3);
    EXPECT_EQ(o.Goal, 10);
    EXPECT_EQ(o.EndDate, 1767225600);

    // Written back, the record has the service's names in its order.
    Json written = t;
    // The reads above would not notice a field that is left out or renamed on writing; comparing
    // with the service's own stored record does.
    EXPECT_EQ(written, Json(*server->teams().TeamRecord(id)));
}

TEST_F(TeamWireTest, NullsReadAsAbsentAndLeaveThePlayerInfoAndStatsOut) {
    // This layer accepts nulls: a null name becomes empty text, a null player_info or team_stat an
    // empty pointer, and a null member list an empty list. The refusal of a member without player
    // info comes later, in TeamMember::FromServerModel.
    server->Answer("/team/detail", 200,
                   R"({"team_id":"t9","name":null,"team_members":[{"social_id":"s-q","player_info":null}],
                       "team_stat":null})");
    auto reply = Await(api.GetTeamAsync("t9"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Name, "");
    ASSERT_EQ(reply->TeamMembers.size(), 1u);
    EXPECT_FALSE(reply->TeamMembers[0].PlayerInfo);
    EXPECT_FALSE(reply->TeamStat);
    server->Answer("/team/detail", 200, R"({"team_id":"t9","team_members":null})");
    EXPECT_TRUE(Await(api.GetTeamAsync("t9"))->TeamMembers.empty());
}

TEST_F(TeamWireTest, ListRepliesAreBareArrays) {
    std::string id = SeedTeam();
    // Role 0 makes Ann a requester, so the team appears in her own request list, as a member
    // record that names the team.
    server->teams().AddMember(id, Card("s-ann", "Ann"), 0);
    auto mine = Await(api.GetPlayerJoinRequestsAsync());
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->size(), 1u);
    EXPECT_EQ((*mine)[0].TeamId, id);
    EXPECT_EQ((*mine)[0].Role, 0);

    server->Answer("/team/join_requests", 200, R"([{"social_id":"s-r","role":0,"player_info":{"player_name":"Rae"}}])");
    auto requests = Await(api.GetJoinRequestsAsync());
    ASSERT_TRUE(requests);
    ASSERT_EQ(requests->size(), 1u);
    EXPECT_EQ((*requests)[0].PlayerInfo->PlayerName, "Rae");

    server->Answer("/team/search", 200, R"({"teams":[]})");
    EXPECT_NE(FailureOf(api.ListTeamsAsync("x")), "") << "an object where the array belongs does not read";
}

TEST_F(TeamWireTest, AnEmptyTermSuggestsForTheCurrentLevelAnyOtherSearches) {
    server->teams().AddTeam({{"name", "Low Tide"}, {"required_level", 2}}, Card("s-1", "One"));
    server->teams().AddTeam({{"name", "High Tide"}, {"required_level", 9}}, Card("s-2", "Two"));
    // The level decides what is suggested: at 5, Low Tide with required level 2 fits and High Tide
    // with 9 does not.
    MetaDataUtils::GetInstance().SetToPrefs(MetaDataUtils::CurrentLevel, 5);

    auto suggested = Await(api.ListTeamsAsync(""));
    ASSERT_TRUE(suggested);
    ASSERT_EQ(suggested->size(), 1u);
    EXPECT_EQ((*suggested)[0].Name, "Low Tide");
    EXPECT_EQ(LastBody("/team/suggest")["level"], 5);
    EXPECT_EQ(server->requestCount("/team/search"), 0u);

    auto blank = Await(api.ListTeamsAsync(" "));
    EXPECT_EQ(server->requestCount("/team/search"), 1u) << "a blank term searches";
    EXPECT_EQ(LastBody("/team/search")["search"], " ");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->size(), 2u) << "both names hold a space";
    // The search ignores letter case, so HIGH finds High Tide.
    auto high = Await(api.ListTeamsAsync("HIGH"));
    ASSERT_EQ(high->size(), 1u);
    EXPECT_EQ((*high)[0].Name, "High Tide");
    // Still one, from the empty term: neither search asked for suggestions as well.
    EXPECT_EQ(server->requestCount("/team/suggest"), 1u);
}

TEST_F(TeamWireTest, FailuresCarryTheServiceOrTransportText) {
    EXPECT_EQ(FailureOf(api.GetTeamAsync("t42")), "Error 404: team not found");
    // The number in the text comes from error_code in the body, not from the HTTP status: a 500
    // with code 77 reads as Error 77.
    server->Answer("/team/join", 500, R"({"error_code":77,"msg":"maintenance"})");
    EXPECT_EQ(FailureOf(api.JoinTeamAsync("t1")), "Error 77: maintenance");
    // The timeout is cut to 1 before the request, because the silent endpoint gives no reply and
    // the call can end only by timing out.
    RemoteConfig::GetInstance().SetValues({{"team_base_timeout", "1"}});
    server->AnswerNothing("/team/leave");
    EXPECT_EQ(FailureOf(api.LeaveTeamAsync()), "timeout");
}

TEST_F(TeamWireTest, A201YieldsItsBodyAndTheDroppingCallsStillNeedATeamRecord) {
    auto created = Await(api.CreateTeamAsync("Nets", "", 50, 0, 0, 0));
    ASSERT_TRUE(created) << "the loopback answers a creation with 201";
    EXPECT_EQ(created->Name, "Nets");

    struct Case {
        const char* endpoint;
        std::function<engine::Task<void>()> send;
    };
    const std::vector<Case> cases = {
        {"/team/accept", [&] { return api.AcceptJoinRequestAsync("s-a"); }},
        {"/team/reject", [&] { return api.RejectJoinRequestAsync("s-a"); }},
        {"/team/stat/increment", [&] { return api.IncrementStat(1, "o"); }},
    };
    // These calls hand back no value, yet the body is still parsed. A team record or an empty body
    // succeeds; [1,2] is valid JSON but no record, so the task fails. Each Answer replaces the one
    // before it for that endpoint.
    for (const Case& c : cases) {
        server->Answer(c.endpoint, 200, R"({"team_id":"t1","name":"Any"})");
        EXPECT_EQ(FailureOf(c.send()), "") << c.endpoint << ": a team record is read and dropped";
        server->Answer(c.endpoint, 200, "");
        EXPECT_EQ(FailureOf(c.send()), "") << c.endpoint << ": no body at all";
        server->Answer(c.endpoint, 200, "[1,2]");
        EXPECT_NE(FailureOf(c.send()), "") << c.endpoint << ": not a team record";
    }
}

TEST_F(TeamWireTest, TheHealthCheckIsAPlainGetThatNeverThrows) {
    // The check goes to the bare root, outside the path prefix of the other endpoints, and carries
    // neither the signature nor the game id.
    EXPECT_TRUE(Await(api.IsServerHealthyAsync()));
    auto seen = server->requests().back();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.path, "/");
    EXPECT_TRUE(seen.body.empty());
    for (auto& [name, value] : seen.headers) {
        EXPECT_NE(name, "Authorization");
        EXPECT_NE(name, "GameID");
    }
    EXPECT_TRUE(AnyLogContains("<TEAM> Server is healthy: {\"status\":\"ok\"}"));

    // A reply does arrive here, but its status makes the answer false.
    server->Answer("/", 503, R"({"status":"down"})");
    EXPECT_FALSE(Await(api.IsServerHealthyAsync()));
    EXPECT_TRUE(AnyLogContains("<TEAM> Server health check failed: "));

    // A host that cannot be reached: a port nobody listens on.
    std::string url;
    {
        // This server is opened only to get a port. Leaving the block destroys it, so nothing
        // listens at the address kept in url.
        engine::LoopbackHttpServer closed(false);
        url = closed.url("/");
        // The final slash goes, so that a path can be put after the host.
        url.pop_back();
    }
    SocialSettings settings = SocialSettings::Current();
    settings.production.proxyHost = url;
    SocialSettings::SetCurrent(settings);
    // The 503 above left a failure line as well; clearing the log makes sure the next match comes
    // from this call.
    logs.clear();
    // The task is kept so that it can be asked afterwards whether it faulted: a failed connection
    // must end as a plain false.
    auto task = api.IsServerHealthyAsync();
    EXPECT_FALSE(Await(task));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(AnyLogContains("<TEAM> Server health check failed: connect"));
}

}  // namespace
