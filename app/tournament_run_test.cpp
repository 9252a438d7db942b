// Tournaments under the runner: with --social-url a run joins a running tournament; a run
// whose service is down adds a score, which is queued; a run with the service up again sends
// the queue, and the dump's "social" key shows the tournament, its queue and its board.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/social_run_test_support.h"
#include "app/tournament_run_test_support.h"
#include "engine/log.h"
#include "social/testing/loopback_tournament_service.h"

namespace {

using tournament_run::DeadUrl;
using tournament_run::Tournament4;

class TournamentRunTest : public run_test::SocialRunFixture {
protected:
    TournamentRunTest() : SocialRunFixture("throwline_tournament") {}

    void SetUp() override {
        SocialRunFixture::SetUp();
        tournaments.SetServerTime(1700000000);
        tournaments.SetTournament(4, 1, 1690000000, 1800000000, 1);
        tournaments.Attach(server);
    }
    // One run that plays the script and ends when the tournament client is idle.
    nlohmann::json Play(const std::string& socialUrl, const std::string& script) {
        std::ofstream(dir / "script.txt") << script << "@2 quit-when-tournaments-idle\n";
        engine::Log::SetStderrEnabled(false);
        auto dump = RunGame({"--headless", "--frames", "1000000", "--dump-state", "--data-dir", dir.string(),
                             "--script", (dir / "script.txt").string(), "--social-url", socialUrl});
        engine::Log::SetStderrEnabled(true);
        Social::Reset();
        SocialHost::Reset();  // the next run is a new process
        return dump;
    }

    social_testing::LoopbackTournamentService tournaments;
    social_testing::LoopbackSocialServer server;
};

TEST_F(TournamentRunTest, AScoreAddedOfflineIsQueuedAndSentOnceTheServiceIsBack) {
    auto joined = Play(server.url(), "@1 tournament-join 4\n");
    const auto& t = Tournament4(joined);
    ASSERT_TRUE(t.is_object()) << joined["social"].dump();
    EXPECT_EQ(t["joined"], true);
    EXPECT_EQ(t["state"], 1);
    EXPECT_EQ(t["queue"], nlohmann::json::array());
    EXPECT_EQ(joined["social"]["tournaments"]["outcomes"], nlohmann::json::array({"join 4: ok"}));

    auto offline = Play(DeadUrl(), "@1 tournament-score 4 50\n");
    const auto& q = Tournament4(offline);
    ASSERT_TRUE(q.is_object()) << offline["social"].dump();
    EXPECT_EQ(q["joined"], true) << "from the stored joined list";
    EXPECT_EQ(q["queue"], nlohmann::json::array({50}));
    EXPECT_EQ(q["board"][0]["score"], 50) << "the stored board shows it";
    EXPECT_EQ(offline["social"]["tournaments"]["outcomes"], nlohmann::json::array({"score 4 50: ok"}));
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 0);

    auto synced = Play(server.url(), "@1 tournament-board 4\n");
    const auto& s = Tournament4(synced);
    ASSERT_TRUE(s.is_object()) << synced["social"].dump();
    EXPECT_EQ(s["queue"], nlohmann::json::array());
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 50);
    EXPECT_EQ(s["board"], nlohmann::json::parse(R"([{"social_id":"social-1","score":50}])"));
    EXPECT_EQ(server.requestCount("/tournament/scores"), 1u);
}

}  // namespace
