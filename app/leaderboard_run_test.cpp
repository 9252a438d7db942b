// The leaderboard under the runner: with --social-url the script opens a leaderboard, adds to
// and sets the player's score and hands out the board; the dump's "social" key shows the
// leaderboard with its own row and the board, merged and sorted.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/social_run_test_support.h"
#include "engine/log.h"
#include "social/testing/loopback_leaderboard_service.h"

namespace {

// Each test fills the loopback service with rows, then Play runs a whole headless game against it
// and returns the state dump to check.
class LeaderboardRunTest : public run_test::SocialRunFixture {
protected:
    LeaderboardRunTest() : SocialRunFixture("throwline_leaderboard") {}

    void SetUp() override {
        SocialRunFixture::SetUp();
        leaderboards.Attach(server);
    }
    nlohmann::json Play(const std::string& script) {
        // The quit line is appended directly, so a script must end in a newline. The temporary
        // stream closes at the semicolon, so the file is complete before the game reads it.
        std::ofstream(dir / "script.txt") << script << "@2 quit-when-leaderboards-idle\n";
        engine::Log::SetStderrEnabled(false);
        // The frame count is only a ceiling; the quit line is meant to end the run earlier.
        auto dump = RunGame({"--headless", "--frames", "1000000", "--dump-state", "--data-dir", dir.string(),
                             "--script", (dir / "script.txt").string(), "--social-url", server.url()});
        engine::Log::SetStderrEnabled(true);
        return dump;
    }

    social_testing::LoopbackLeaderboardService leaderboards;
    // Declared after the service attached to it, so it is destroyed first.
    social_testing::LoopbackSocialServer server;
};

using Json = nlohmann::json;

TEST_F(LeaderboardRunTest, ScoresAndTheMergedBoardShowInTheSocialKey) {
    leaderboards.SetLeaderboard(7, {{{"social_id", "a"}, {"score", 500}}, {{"social_id", "b"}, {"score", 30}}});
    auto dump = Play("@1 leaderboard-board 7\n@1 leaderboard-init 7\n@1 leaderboard-add 7 40\n"
                     "@1 leaderboard-set 7 600\n@1 leaderboard-board 7\n");
    const Json& lb = dump["social"]["leaderboards"];
    // The first board request precedes the init and is refused. The add starts from no score and
    // gives 40, the set replaces that with 600, and the last board has the two seeded rows plus
    // the player's.
    EXPECT_EQ(lb["outcomes"], Json::array({"board 7: not opened (leaderboard-init it first)", "init 7: ok",
                                           "add 7 40: ok 40", "set 7 600: ok 600", "board 7: 3 rows"}));
    ASSERT_EQ(lb["list"].size(), 1u) << lb.dump();
    const Json& b = lb["list"][0];
    EXPECT_EQ(b["id"], 7);
    EXPECT_EQ(b["initialized"], true);
    EXPECT_EQ(b["next"], 0);
    EXPECT_EQ(b["own"], Json::parse(R"({"social_id": "social-1", "score": 600})"));
    Json rows = Json::parse(R"([{"social_id": "social-1", "score": 600}, {"social_id": "a", "score": 500},
        {"social_id": "b", "score": 30}])");
    EXPECT_EQ(b["global"], rows);
    EXPECT_EQ(b["local"], rows);
    EXPECT_EQ(leaderboards.ScoreOf(7, "social-1"), 600);
}

TEST_F(LeaderboardRunTest, AScheduledBoardRefusesASetScore) {
    // The third argument comes back as "next"; a board with it set takes adds but no set.
    leaderboards.SetLeaderboard(3, {{{"social_id", "a"}, {"score", 5}}}, 1800000000);
    auto dump = Play("@1 leaderboard-init 3\n@1 leaderboard-set 3 9\n@1 leaderboard-add 3 2\n");
    const Json& lb = dump["social"]["leaderboards"];
    EXPECT_EQ(lb["outcomes"], Json::parse(R"(["init 3: ok", "set 3 9: Can not set score to scheduled tournament!",
        "add 3 2: ok 2"])"));
    EXPECT_EQ(lb["list"][0]["next"], 1800000000);
    EXPECT_EQ(lb["list"][0]["own"]["score"], 2);
    // Two score commands but one request here: the set of 9 is refused without one, so the add
    // yields 2, not 11.
    EXPECT_EQ(server.requestCount("/leaderboard/3/score"), 1u);
}

}  // namespace
