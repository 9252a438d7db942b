// Team and TeamMember: the local operations (role filter, membership, profile) and the
// operations at the loopback social service, with which of them refresh the team.
#include "social/team/team.h"

#include <gtest/gtest.h>

#include "social/team/team_manager.h"
#include "social/team/team_service.h"
#include "social/testing/team_test_fixture.h"

namespace {

// The cast has no range check, so tests can build roles outside the named ones, such as -1 or 7.
TeamMember MemberWith(const std::string& id, int role) {
    TeamMember m;
    m.id = id;
    m.role = static_cast<TeamMemberRole>(role);
    return m;
}

class TeamRecordTest : public TeamTest {};

TEST_F(TeamRecordTest, ANewTeamHasCapacity50AndNoMembers) {
    Team t;
    EXPECT_EQ(t.capacity, 50);
    EXPECT_EQ(t.size, 0);
    EXPECT_TRUE(t.id.empty());
    EXPECT_FALSE(t.TeamStat);
    EXPECT_TRUE(t.GetTeamMembers().empty());
    EXPECT_FALSE(t.IsMember());
    TeamMember m;
    EXPECT_EQ(m.role, TeamMemberRole::REQUESTED);
}

TEST_F(TeamRecordTest, OnlyMemberRolesCountAsMembers) {
    Team t;
    // Roles 1, 2 and 3 pass the filter; 0, 4 and -1 do not. The kept ones stay in list order,
    // which gives m1, m2, m3.
    for (int role : {0, 1, 4, 2, -1, 3}) t.members.push_back(MemberWith("m" + std::to_string(role), role));
    auto members = t.GetTeamMembers();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].id, "m1");
    EXPECT_EQ(members[1].id, "m2");
    EXPECT_EQ(members[2].id, "m3");
    EXPECT_EQ(t.members.size(), 6u) << "the team's own list is untouched";
}

TEST_F(TeamRecordTest, IsMemberMatchesTheLocalSocialIdExactlyWithAMemberRole) {
    struct Case {
        std::string id;
        int role;
        bool member;
    };
    const std::vector<Case> cases = {
        {"s-ann", 0, false}, {"s-ann", 1, true}, {"s-ann", 3, true},
        {"S-ANN", 3, false}, {"s-ann ", 2, false}, {"s-ann", 7, false},
    };
    for (const Case& c : cases) {
        Team t;
        // Bob goes in with role 3 for each case, so a team that merely has some member does not
        // pass. The entry must have the local id s-ann and a member role: another letter case, a
        // trailing space or role 7 gives false.
        t.members.push_back(MemberWith("s-bob", 3));
        t.members.push_back(MemberWith(c.id, c.role));
        EXPECT_EQ(t.IsMember(), c.member) << "'" << c.id << "' role " << c.role;
    }
}

TEST_F(TeamRecordTest, AMemberComesFromItsServerRecordAndItsProfileIsAlwaysOnline) {
    TeamMemberResponse r;
    r.SocialId = "s-q";
    r.Score = 40;
    r.Helps = 6;
    r.Role = 2;
    r.TeamId = "t1";
    r.PlayerInfo = std::make_shared<PlayerInfo>();
    r.PlayerInfo->PlayerName = "Quinn";
    r.PlayerInfo->Badge = 9;
    r.PlayerInfo->ProfilePicture = "q.png";
    r.PlayerInfo->Status = 0;
    r.PlayerInfo->Country = "IT";
    // The record has status 0 and country IT, yet the profile below answers status 1 and an empty
    // country: GetProfile does not pass these two on.
    TeamMember m = TeamMember::FromServerModel(r);
    EXPECT_EQ(m.id, "s-q");
    EXPECT_EQ(m.name, "Quinn");
    EXPECT_EQ(m.score, 40);
    EXPECT_EQ(m.helps, 6);
    EXPECT_EQ(m.role, TeamMemberRole::COLEADER);
    EXPECT_EQ(m.badge, 9);
    EXPECT_EQ(m.profilePicture, "q.png");
    Player p = m.GetProfile();
    EXPECT_EQ(p.playerName, "Quinn");
    EXPECT_EQ(p.socialId, "s-q");
    EXPECT_EQ(p.badge, 9);
    EXPECT_EQ(p.profilePicture, "q.png");
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.country, "");
    EXPECT_FALSE(p.team);

    // Name, badge and picture come from PlayerInfo, so a record without it cannot become a member.
    // FromServerModel throws instead of filling in blanks.
    r.PlayerInfo = nullptr;
    EXPECT_THROW(TeamMember::FromServerModel(r), TeamRecordError);
}

// Each test starts with Harbour, a team at the loopback service led by Bob, and a local copy
// fetched by its id. The local player, Ann, is not in it until a test joins her.
class TeamOperationsTest : public TeamTest {
protected:
    void SetUp() override {
        // The base goes first because the next line already uses the server.
        TeamTest::SetUp();
        id = server->teams().AddTeam({{"name", "Harbour"}, {"online_count", 4}, {"country", "DE"}}, Card("s-bob", "Bob"));
        team = Await(TeamManager::GetTeam(id));
        ASSERT_EQ(team.id, id);
    }
    std::string id;
    Team team;
};

TEST_F(TeamOperationsTest, JoinReplacesSettingsAndMembersAndKeepsIdCountAndCountry) {
    server->teams().AddMember(id, Card("s-cid", "Cid"), 1);
    int joined = 0;
    auto token = TeamService::OnTeamJoined.Subscribe([&] { ++joined; });
    // Changed locally so that values from the reply can be told from old ones. The name comes back
    // as Harbour, but count stays 9 and country XX although the service holds 4 and DE.
    team.name = "stale";
    team.count = 9;
    team.country = "XX";
    EXPECT_TRUE(Await(team.JoinAsync()));
    EXPECT_EQ(LastBody("/team/join")["team_id"], id);
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(team.name, "Harbour");
    ASSERT_EQ(team.members.size(), 3u);
    EXPECT_EQ(team.members[2].id, "s-ann");
    EXPECT_TRUE(team.IsMember());
    EXPECT_EQ(team.id, id);
    EXPECT_EQ(team.count, 9);
    EXPECT_EQ(team.country, "XX");
}

TEST_F(TeamOperationsTest, AFailedJoinAnswersFalseLeavesTheTeamAndLogsBothLayers) {
    int joined = 0;
    auto token = TeamService::OnTeamJoined.Subscribe([&] { ++joined; });
    Team t42;
    t42.id = "t42";
    t42.name = "kept";
    // The service has no t42 and answers with an error. JoinAsync turns that into false and does
    // not throw. The service layer logs the reply's text, then Team logs the message it got from
    // that layer.
    EXPECT_FALSE(Await(t42.JoinAsync()));
    EXPECT_EQ(t42.name, "kept");
    EXPECT_EQ(joined, 0);
    EXPECT_TRUE(Logged("<TeamService> Error joining team t42: Error 404: team not found"));
    EXPECT_TRUE(Logged("<Team> Failed to join team: Failed to join team t42"));
}

TEST_F(TeamOperationsTest, LeavePromoteAndAcceptChangeNothingLocally) {
    ASSERT_TRUE(Await(team.JoinAsync()));
    // Dan is added at the service after the join, so the local list still holds just Bob and Ann.
    server->teams().AddMember(id, Card("s-dan", "Dan"), 0);
    Team before = team;

    // Ann is no leader: the service refuses, yet nothing changes locally either way.
    TeamMember bob = team.members[0];
    EXPECT_FALSE(Await(bob.PromoteMemberAsync()));
    EXPECT_TRUE(AnyLogContains("<TeamMember> Failed to promote member: Failed to promote team member"));

    EXPECT_TRUE(Await(team.LeaveAsync()));
    EXPECT_TRUE(team.IsMember()) << "the team object still lists the local player";
    EXPECT_EQ(team.members.size(), before.members.size());
}

TEST_F(TeamOperationsTest, WhichOperationsRefreshTheTeam) {
    // Ann leads her own team, with a member and a requester.
    Team mine = Await(TeamManager::CreateTeam("Nets", 1, "", TeamType::CLOSED, 0));
    std::string own = mine.id;
    server->teams().AddMember(own, Card("s-eve", "Eve"), 1);
    server->teams().AddMember(own, Card("s-fay", "Fay"), 0);
    server->teams().AddMember(own, Card("s-gus", "Gus"), 0);
    server->teams().AddObjective(own, {{"id", "o1"}, {"value", 0}});
    // The additions above were made at the service only, so the local team still lists just Ann.
    ASSERT_EQ(mine.members.size(), 1u);
    const TeamMember eve = MemberWith("s-eve", 1);

    struct Case {
        const char* name;
        std::function<engine::Task<bool>()> run;
        bool refreshes;
    };
    // The order matters: the first four leave the local team alone, and the update at the end
    // brings back a record that shows what they did at the service. The lambdas send nothing until
    // the loop runs them.
    const std::vector<Case> cases = {
        {"accept", [&] { return mine.AcceptJoinRequestAsync("s-fay"); }, false},
        {"reject", [&] { return mine.RejectJoinRequestAsync("s-gus"); }, false},
        {"increment", [&] { return mine.IncrementStatAsync(3, "o1"); }, false},
        {"promote", [&] { return eve.PromoteMemberAsync(); }, false},
        {"update", [&] { return mine.UpdateTeamInfoAsync("Nets II", 30, 2, TeamType::OPEN, "d", 5); }, true},
    };
    for (const Case& c : cases) {
        // Emptying the list first makes a refresh visible: it fills again only if the operation
        // applies the reply to the team.
        mine.members.clear();
        EXPECT_TRUE(Await(c.run())) << c.name;
        EXPECT_EQ(!mine.members.empty(), c.refreshes) << c.name;
    }
    EXPECT_EQ(mine.name, "Nets II");
    EXPECT_EQ(mine.capacity, 30);
    EXPECT_EQ(mine.type, TeamType::OPEN);
    ASSERT_EQ(mine.members.size(), 3u) << "Ann, Eve and the accepted Fay";
    EXPECT_EQ(mine.members[1].role, TeamMemberRole::COLEADER) << "promoted at the service";
    EXPECT_EQ(mine.members[2].id, "s-fay");
    EXPECT_EQ(mine.members[2].role, TeamMemberRole::MEMBER);
    EXPECT_EQ(server->teams().TeamRecord(own)->at("team_stat")["current_stats"][0]["value"], 3);

    // Kick sends only the member's id, whoever's list it is in.
    EXPECT_TRUE(Await(team.KickMemberAsync(eve))) << "called on another team object";
    EXPECT_EQ(LastBody("/team/kick_member")["target_social_id"], "s-eve");
    EXPECT_FALSE(LastBody("/team/kick_member").contains("team_id"));
    EXPECT_EQ(team.members.size(), 2u) << "refreshed from the reply: Ann and Fay";
    EXPECT_EQ(team.id, id) << "the id is kept";
}

TEST_F(TeamOperationsTest, JoinRequestsAreEmptyWhenThereAreNoneAndWhenTheRequestFails) {
    Team mine = Await(TeamManager::CreateTeam("Nets", 1, "", TeamType::CLOSED, 0));
    EXPECT_TRUE(Await(mine.GetJoinRequestsAsync()).empty());
    server->teams().AddMember(mine.id, Card("s-fay", "Fay"), 0);
    auto requests = Await(mine.GetJoinRequestsAsync());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "Fay");
    // With the connection reset, the caller gets the same empty list as when nobody asked to join;
    // the log line tells the two apart.
    server->AnswerReset("/team/join_requests");
    EXPECT_TRUE(Await(mine.GetJoinRequestsAsync()).empty());
    EXPECT_TRUE(AnyLogContains("<Team> Failed to get join requests: Failed to get team join requests"));
}

TEST_F(TeamOperationsTest, AReplyThatDoesNotConvertFailsTheTaskAndLeavesTheTeamAsItWas) {
    Team mine = Await(TeamManager::CreateTeam("Nets", 1, "", TeamType::OPEN, 0));
    // The status is 200, so the service call succeeds, but s-q has no player_info and cannot
    // become a member. The conversion throws before anything is applied: neither the new name nor
    // the new list reaches the team.
    server->Answer("/team/update", 200, R"({"team_id":"x","name":"Half","team_members":[{"social_id":"s-q"}]})");
    auto task = mine.UpdateTeamInfoAsync("Half", 50, 0, TeamType::OPEN, "", 0);
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    EXPECT_THROW(task.Result(), TeamRecordError);
    EXPECT_EQ(mine.name, "Nets");
    EXPECT_EQ(mine.members.size(), 1u);

    // An empty body gives no record to refresh from, so the kick fails its task too instead of
    // answering false.
    server->Answer("/team/kick_member", 200, "");
    auto kick = mine.KickMemberAsync(MemberWith("s-x", 1));
    ASSERT_TRUE(Until([&] { return kick.IsCompleted(); }));
    EXPECT_THROW(kick.Result(), TeamRecordError);
}

}  // namespace
