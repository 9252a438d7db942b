// The team commands under the runner: with --social-url at the loopback social service a
// script creates a team, lists the suggestions, joins another team and leaves it, and the
// dump's "social" key shows the team and the membership.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/social_run_test_support.h"
#include "engine/log.h"
#include "social/testing/loopback_social_server.h"

namespace {

// Each test writes a command script into the data folder, runs the game on it and reads the
// outcome from the dump. In the first test the loopback server holds the teams, so its state is
// seeded before the run and its check counter is read afterwards. The second test calls RunGame
// directly, because Play passes the server's URL every time.
class TeamRunTest : public run_test::SocialRunFixture {
protected:
    TeamRunTest() : SocialRunFixture("throwline_teams") {}

    // The script file has to be complete before RunGame starts; the temporary stream closes at the
    // end of its statement, which flushes it.
    nlohmann::json Play(const std::string& script) {
        std::ofstream(dir / "teams.txt") << script;
        // team-quit ends the run once the commands have answered; --frames only bounds it.
        std::vector<std::string> options{"--headless", "--frames", "40000", "--dump-state", "--data-dir",
                                         dir.string(), "--social-url", server.url(), "--script",
                                         (dir / "teams.txt").string()};
        engine::Log::SetStderrEnabled(false);
        auto dump = RunGame(options);
        engine::Log::SetStderrEnabled(true);
        return dump;
    }

    social_testing::LoopbackSocialServer server;
};

TEST_F(TeamRunTest, AScriptCreatesSuggestsJoinsAndLeavesThroughTheTeamManager) {
    // Added before the run, so the service already has one team when the script creates Nets. The
    // returned id goes into the team-join command and into the expectations.
    std::string harbour = server.teams().AddTeam(
        {{"name", "Harbour"}}, {{"social_id", "s-bob"}, {"player_name", "Bob"}});
    auto dump = Play(
        "@10 team-create Nets\n"
        "@11 team-suggest\n"
        "@12 team-leave\n"
        "@13 team-join " + harbour + "\n"
        "@14 team-quit\n");
    ASSERT_TRUE(dump.contains("social")) << dump.dump().substr(0, 300);
    EXPECT_TRUE(dump["scriptErrors"].empty()) << dump["scriptErrors"].dump();
    const auto& social = dump["social"];
    const auto& membership = social["membership"];
    // Creating a team raises two events, created and then joined, because the creator becomes a
    // member. Leaving and joining Harbour add one each, which makes four.
    EXPECT_EQ(membership["events"], nlohmann::json({"created", "joined", "left", "joined"}));
    // Five commands give four outcomes, as team-quit records none. The size is checked first
    // because the lines below index up to 3.
    ASSERT_EQ(membership["outcomes"].size(), 4u) << membership.dump();
    // Harbour was added first, so Nets gets the second id.
    EXPECT_EQ(membership["outcomes"][0], "create Nets: team-2");
    // Both teams are counted, Harbour and the player's own Nets, since the suggestion is asked for
    // before team-leave.
    EXPECT_EQ(membership["outcomes"][1], "suggest: 2 teams");
    EXPECT_EQ(membership["outcomes"][2], "leave: ok");
    EXPECT_EQ(membership["outcomes"][3], "join " + harbour + ": ok");
    ASSERT_EQ(membership["suggestions"].size(), 2u);
    EXPECT_EQ(membership["suggestions"][1]["name"], "Nets");
    EXPECT_EQ(membership["teamId"], harbour);
    EXPECT_EQ(membership["isMember"], true);
    EXPECT_EQ(social["team"]["id"], harbour);
    EXPECT_EQ(social["team"]["name"], "Harbour");
    // Bob, who came with the team, and the player who has just joined; the newcomer is listed
    // second, at index 1.
    EXPECT_EQ(social["team"]["size"], 2);
    ASSERT_EQ(social["team"]["members"].size(), 2u);
    EXPECT_EQ(social["team"]["members"][1]["id"], "social-1");
    EXPECT_EQ(social["team"]["members"][1]["role"], 1);
    EXPECT_EQ(server.failedChecks(), 0);
    EXPECT_LT(dump["frame"].get<int64_t>(), 40000) << "team-quit ended the run";
}

TEST_F(TeamRunTest, WithoutASocialUrlATeamCommandIsAScriptError) {
    // The plain quit at frame 20 ends this run, as no --frames is passed here. It also shows that
    // the script carries on after the failing command at frame 10.
    std::ofstream(dir / "teams.txt") << "@10 team-suggest\n@20 quit\n";
    engine::Log::SetStderrEnabled(false);
    auto dump = RunGame({"--headless", "--dump-state", "--data-dir", dir.string(), "--script",
                         (dir / "teams.txt").string()});
    engine::Log::SetStderrEnabled(true);
    EXPECT_FALSE(dump.contains("social"));
    // Exactly one error: the team command is refused and quit is not. It also guards the [0]
    // below.
    ASSERT_EQ(dump["scriptErrors"].size(), 1u);
    EXPECT_NE(dump["scriptErrors"][0]["message"].get<std::string>().find("no social URL"), std::string::npos);
    EXPECT_EQ(server.requests().size(), 0u);
}

}  // namespace
