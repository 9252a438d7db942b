// TeamManager against the loopback social service: converted answers, the empty answers of
// its failures, CreateTeam's capacity and raised failure, and the lazy event relays.
#include "social/team/team_manager.h"

#include <gtest/gtest.h>

#include "social/team/team_service.h"
#include "social/testing/team_test_fixture.h"
#include "social/transport/social_exceptions.h"

namespace {

// The manager's relays and events are static and outlive a test, so Reset runs on both sides of
// each one to keep handlers from leaking into the next.
class TeamManagerTest : public TeamTest {
protected:
    void SetUp() override {
        TeamManager::Reset();
        TeamTest::SetUp();
    }
    void TearDown() override {
        // Runs before the base teardown, so an event raised there reaches no handler that captured
        // a finished test's locals.
        TeamManager::Reset();
        TeamTest::TearDown();
    }
};

TEST_F(TeamManagerTest, RelaysAreInstalledByTheFirstUseAndNotBefore) {
    std::vector<std::string> heard;
    TeamService::TriggerTeamLeft();  // before any use: nobody relays it
    EXPECT_FALSE(TeamManager::relaysInstalled());
    auto token = TeamManager::SubscribeTeamLeft([&] { heard.push_back("left"); });
    EXPECT_TRUE(TeamManager::relaysInstalled());
    // The event triggered before the subscription is not replayed to it.
    EXPECT_TRUE(heard.empty());
    TeamService::TriggerTeamLeft();
    TeamService::TriggerTeamJoined();  // no manager subscriber: the relay does nothing
    EXPECT_EQ(heard, std::vector<std::string>{"left"});

    // Starts over so that the next check can credit the operation, not the earlier subscription.
    TeamManager::Reset();
    // The answer does not matter here; the call is made for its side effect.
    Await(TeamManager::IsUserOnline());
    EXPECT_TRUE(TeamManager::relaysInstalled()) << "an operation is a first use too";
}

TEST_F(TeamManagerTest, CreateTeamAlwaysAsksForCapacity50AndRelaysCreatedThenJoined) {
    std::vector<std::string> heard;
    auto a = TeamManager::SubscribeTeamCreated([&] { heard.push_back("created"); });
    auto b = TeamManager::SubscribeTeamJoined([&] { heard.push_back("joined"); });
    // Subscribed only to show that it stays silent: a stray event would add "left" to the list
    // compared below.
    auto c = TeamManager::SubscribeTeamLeft([&] { heard.push_back("left"); });
    std::vector<std::string> atContinuation;
    auto task = TeamManager::CreateTeam("Nets", 4, "deep sea", TeamType::CLOSED, 7);
    bool continued = false;
    task.Then([&](const auto&) {
        // Takes a copy at the moment the continuation runs, which proves that both events came
        // before the task's waiters went on, not merely at some point.
        atContinuation = heard;
        continued = true;
    });
    Team t = Await(task);
    // The result may be available before the continuation has run, so the flag is waited for
    // separately.
    ASSERT_TRUE(Until([&] { return continued; }));
    EXPECT_EQ(atContinuation, (std::vector<std::string>{"created", "joined"}));
    Json body = LastBody("/team/create");
    // CreateTeam has no capacity parameter. The number is written out, so changing
    // kCreatedTeamCapacity makes this fail.
    EXPECT_EQ(body["capacity"], 50);
    EXPECT_EQ(body["name"], "Nets");
    EXPECT_EQ(body["badge"], 4);
    EXPECT_EQ(body["description"], "deep sea");
    // The team type travels as its number, and CLOSED is 1.
    EXPECT_EQ(body["team_type"], 1);
    EXPECT_EQ(body["required_level"], 7);
    EXPECT_EQ(t.name, "Nets");
    EXPECT_TRUE(t.IsMember());
    EXPECT_EQ(t.members[0].role, TeamMemberRole::LEADER);
}

TEST_F(TeamManagerTest, AFailedCreateIsLoggedTwiceAndRaisedAgain) {
    // Code 3 and message "no" turn up as "Error 3: no" in the service's log line, while the
    // manager's line carries the text of the exception the service raised.
    server->Answer("/team/create", 500, R"({"error_code":3,"msg":"no"})");
    auto task = TeamManager::CreateTeam("Nets", 0, "", TeamType::OPEN, 0);
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    // The type survives the manager's catch and rethrow, so callers can still catch
    // TeamOperationException.
    EXPECT_THROW(task.Result(), TeamOperationException);
    EXPECT_TRUE(Logged("<TeamService> Error creating team: Error 3: no"));
    EXPECT_TRUE(Logged("<TeamManager> Error creating team: Failed to create team"));
}

TEST_F(TeamManagerTest, SearchWithAnEmptyTermIsTheSuggestion) {
    server->teams().AddTeam({{"name", "Harbour"}}, Card("s-bob", "Bob"));
    server->teams().AddTeam({{"name", "Reef"}}, Card("s-cid", "Cid"));
    auto suggested = Await(TeamManager::SuggestedTeams());
    auto searched = Await(TeamManager::Search(""));
    ASSERT_EQ(suggested.size(), 2u);
    ASSERT_EQ(searched.size(), 2u);
    EXPECT_EQ(suggested[0].name, "Harbour");
    EXPECT_EQ(searched[1].name, "Reef");
    // Two requests to this endpoint show that the empty search went here as well, not to the
    // search endpoint.
    EXPECT_EQ(server->requestCount("/team/suggest"), 2u);
    // "ee" occurs in "Reef" but not in "Harbour", so one team is left.
    auto reef = Await(TeamManager::Search("ee"));
    ASSERT_EQ(reef.size(), 1u);
    EXPECT_EQ(reef[0].members[0].name, "Cid");
}

TEST_F(TeamManagerTest, FailuresAnswerEmptyResultsWithOneLogLine) {
    server->AnswerReset("/team/suggest");
    EXPECT_TRUE(Await(TeamManager::SuggestedTeams()).empty());
    EXPECT_TRUE(AnyLogContains("<TeamManager> Error getting suggested teams: Failed to retrieve teams list"));

    // The next check looks for the same prefix, which the line logged above would already satisfy.
    logs.clear();
    // Team "a" has no members and converts; the only member of "b" has no player info, so its
    // conversion throws and "a" is dropped too.
    server->Answer("/team/search", 200, R"([{"team_id":"a","team_members":[]},{"team_id":"b","team_members":[{}]}])");
    EXPECT_TRUE(Await(TeamManager::Search("x")).empty()) << "a conversion error drops the whole list";
    EXPECT_TRUE(AnyLogContains("<TeamManager> Error getting suggested teams: "));

    Team unknown = Await(TeamManager::GetTeam("t-none"));
    // This 50 is the default of an empty Team, not something the server sent.
    EXPECT_EQ(unknown.capacity, 50);
    EXPECT_TRUE(unknown.id.empty());
    EXPECT_TRUE(unknown.members.empty());
    EXPECT_FALSE(unknown.IsMember());
    EXPECT_TRUE(Logged("<TeamManager> Error getting team: Failed to retrieve team t-none"));

    server->Answer("/team/player_join_requests", 500, R"({"error_code":1,"msg":"x"})");
    EXPECT_TRUE(Await(TeamManager::GetMyJoinRequests()).empty());
    EXPECT_TRUE(Logged("<TeamManager> Error getting my join requests : Failed to get team join requests"));

    // Cleared because the check below wants no manager line at all, and the earlier failures left
    // some.
    logs.clear();
    server->Answer("/", 503, "{}");
    EXPECT_FALSE(Await(TeamManager::IsUserOnline()));
    EXPECT_TRUE(AnyLogContains("<TEAM> Server health check failed: "));
    EXPECT_FALSE(AnyLogContains("<TeamManager>")) << "the service already answered false";

    server->AnswerReset("/player");
    EXPECT_EQ(Await(TeamManager::GetMyTeamId()), "");
    // The service answers the empty id itself, so the manager's handler never runs.
    EXPECT_FALSE(AnyLogContains("<TeamManager> Error getting my team ID"));
}

TEST_F(TeamManagerTest, MyTeamIdAndJoinRequestsFollowTheService) {
    std::string open = server->teams().AddTeam({{"name", "Open"}}, Card("s-bob", "Bob"));
    // Type 1 makes the team closed, which decides what joining does below.
    std::string closed = server->teams().AddTeam({{"name", "Closed"}, {"team_type", 1}}, Card("s-cid", "Cid"));
    EXPECT_EQ(Await(TeamManager::GetMyTeamId()), "");
    Team c = Await(TeamManager::GetTeam(closed));
    // True says that the service accepted the call, not that the player is now a member.
    EXPECT_TRUE(Await(c.JoinAsync()));
    EXPECT_FALSE(c.IsMember()) << "a closed team takes a join request";
    EXPECT_EQ(Await(TeamManager::GetMyJoinRequests()), std::vector<std::string>{closed});
    // A pending request is not membership, so there is still no team id.
    EXPECT_EQ(Await(TeamManager::GetMyTeamId()), "");
    Team o = Await(TeamManager::GetTeam(open));
    EXPECT_TRUE(Await(o.JoinAsync()));
    // Joining the open team takes effect at once, with no request in between.
    EXPECT_EQ(Await(TeamManager::GetMyTeamId()), open);
}

}  // namespace
