// A tournament score queued while the service is down survives a SIGKILL of the game: the
// killed run's store holds the queue, and a restart with the service up sends it once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/kill_run_test_support.h"
#include "social/testing/loopback_social_server.h"
#include "app/tournament_run_test_support.h"
#include "social/testing/loopback_tournament_service.h"

namespace {

using tournament_run::DeadUrl;
using tournament_run::Tournament4;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kill_run::Child;

// Three game processes share one data folder in turn: the first joins the tournament, the second
// queues a score and is killed, the third delivers it. What passes between them is the store in
// that folder, which the test also reads directly under this key. The loopback service lives in
// the test process and outlasts all three, so its scores and request counts cover the whole
// sequence.
constexpr const char* kQueueKey = "OfflineScores_Tournament_4_1";

class TournamentKillRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("throwline_tournament_kill_" + std::to_string(getpid()));
        // A failed test leaves its folder behind and process ids are reused, so an old store could
        // otherwise be picked up here.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "settings.json") << R"({"game_id": "game-7", "game_secret": "secret-7"})";
        tournaments.SetServerTime(1700000000);
        tournaments.SetTournament(4, 1, 1690000000, 1800000000, 1);
        tournaments.Attach(server);
    }
    void TearDown() override {
        // After a failure the scripts, outputs and store stay on disk to be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Scripts and outputs are named after the run and sit beside the data folder, so the runs
    // don't overwrite one another's files.
    std::vector<std::string> Args(const std::string& name, const std::string& url, const std::string& script,
                                  int frames) {
        std::ofstream(dir / (name + ".txt")) << script;
        return {"--headless",   "--frames", std::to_string(frames), "--dump-state", "--data-dir",
                (dir / "data").string(), "--script", (dir / (name + ".txt")).string(), "--social-url", url};
    }
    // One run to its end; its dump.
    nlohmann::json Play(const std::string& name, const std::string& url, const std::string& script) {
        Child run(Args(name, url, script, 1000000), {}, dir / (name + ".out"), dir / (name + ".err"));
        EXPECT_TRUE(run.started()) << THROWLINE_BINARY;
        EXPECT_EQ(run.Wait(180s).Describe(), "exit 0") << kill_run::ReadFile(dir / (name + ".err"));
        // With exceptions off, output that is not JSON becomes a discarded value, which
        // Tournament4 answers with its null object.
        return nlohmann::json::parse(kill_run::ReadFile(dir / (name + ".out")), nullptr, false);
    }
    // The queued scores as the data folder's store holds them.
    std::vector<int> StoredQueue() {
        // Returns an empty list when the store can't be read, the key is absent or the value is
        // not an array. That lets the test poll it while the game is still starting up.
        std::string error;
        auto saved = kill_run::ReadSaved(dir / "data", error);
        if (!saved || !saved->values.count(kQueueKey)) return {};
        auto queue = nlohmann::json::parse(saved->values[kQueueKey], nullptr, false);
        std::vector<int> scores;
        if (queue.is_array())
            for (auto& entry : queue) scores.push_back(entry.value("Score", 0));
        return scores;
    }

    fs::path dir;
    social_testing::LoopbackTournamentService tournaments;
    // Declared after the tournament service, so it is destroyed first, while the service attached
    // to it still exists.
    social_testing::LoopbackSocialServer server;
};

TEST_F(TournamentKillRunTest, AQueuedScoreSurvivesAKillAndIsSentOnceAfterTheRestart) {
    // Joining needs the service, so it happens in a run of its own; the offline run then relies on
    // what this one stored.
    auto joined = Play("join", server.url(), "@1 tournament-join 4\n@2 quit-when-tournaments-idle\n");
    ASSERT_EQ(Tournament4(joined)["joined"], true) << joined.dump();

    // Offline: the score is queued; the run would go on for ages, so it ends only by the kill.
    Child offline(Args("offline", DeadUrl(), "@1 tournament-score 4 50\n", 2000000000), {}, dir / "offline.out",
                  dir / "offline.err");
    ASSERT_TRUE(offline.started()) << THROWLINE_BINARY;
    const auto deadline = kill_run::Clock::now() + 180s;
    while (StoredQueue().empty() && kill_run::Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    // The loop above ends on a stored score or on the deadline, and this tells the two apart.
    ASSERT_EQ(StoredQueue(), std::vector<int>{50}) << kill_run::ReadFile(dir / "offline.err");
    // Fatal, because a run that ended by itself could have saved its queue on a normal exit, and
    // the test would prove nothing about a kill.
    ASSERT_TRUE(offline.Kill().killed) << "the run ended before the kill";
    EXPECT_EQ(StoredQueue(), std::vector<int>{50}) << "still there after the kill";
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 0) << "nothing reached the service";

    // This script adds no score, so the 50 on the board and at the service can only come from the
    // stored queue.
    auto synced = Play("synced", server.url(), "@1 tournament-board 4\n@2 quit-when-tournaments-idle\n");
    const auto& t = Tournament4(synced);
    ASSERT_TRUE(t.is_object()) << synced.dump();
    EXPECT_EQ(t["queue"], nlohmann::json::array());
    EXPECT_EQ(t["board"], nlohmann::json::parse(R"([{"social_id":"social-1","score":50}])"));
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 50);
    // The queue goes to the plural path in one request; the singular path, checked next, stays
    // unused in all three runs.
    EXPECT_EQ(server.requestCount("/tournament/scores"), 1u) << "the queue is sent once";
    EXPECT_EQ(server.requestCount("/tournament/score"), 0u) << "the killed run never reached the service";
    EXPECT_TRUE(StoredQueue().empty()) << "the delivered queue is gone from the store";
}

}  // namespace
