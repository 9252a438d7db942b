/*
 * Runs the repository against the fixture's scripted server and checks what reaches the caller,
 * the data store and the server's own totals. The tests use tournament 4, schedule 1, and mostly
 * join it first. The helpers start a call, then step until its callback or the in-flight count
 * shows that it has finished. An endpoint can be scripted to reset or to give a fixed answer;
 * clearing the script brings back the fixture's normal behaviour.
 */
#include "social/tournament/tournament_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/remote_config.h"
#include "social/testing/tournament_test_fixture.h"
#include "social/tournament/tournament_data_store.h"

namespace {

class TournamentRepositoryTest : public TournamentTest {
protected:
    void SetUp() override {
        TournamentTest::SetUp();
        // Both timeouts are lowered from the default of 5, after the base set-up has run.
        RemoteConfig::GetInstance().SetValues(
            {{"tournament_add_score_timeout", "1"}, {"tournament_add_scores_timeout", "1"}});
    }
    // Joins tournament 4, schedule 1 on the server as the session's player.
    void JoinOnServer() {
        // The last argument is the state, here 1 for Running; other tests pass 0 or 2 to have the
        // server refuse.
        tournaments.SetTournament(4, 1, 1000, 2000, 1);
        bool done = false;
        // Both callbacks set the flag, so a refused join ends the wait too; the assertion proves
        // an answer, not a success.
        repo.JoinTournament(4, 1, 0, [&](const auto&) { done = true; }, [&](const std::string&) { done = true; });
        ASSERT_TRUE(Wait(done));
    }
    // "ok <score>" or "error <text>".
    std::string AddScore(int score) {
        std::string got;
        repo.AddScore(4, 1, score, [&](int32_t s) { got = "ok " + std::to_string(s); },
                      [&](const std::string& e) { got = "error " + e; });
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        return got;
    }
    std::vector<int> Queue() {
        std::vector<int> out;
        for (auto& s : store.GetOfflineScores(4, 1)) out.push_back(s.Score);
        return out;
    }
    // Needs a queue that is not empty, since otherwise no request goes out and the wait fails.
    void Sync() {
        size_t before = server->requestCount("/tournament/scores");
        repo.SyncOfflineScores(4, 1);
        ASSERT_TRUE(Until([&] {
            // Both conditions are needed: the request is counted before its reply has been
            // handled, and an in-flight count of 0 alone would also hold if nothing had been sent.
            return server->requestCount("/tournament/scores") > before && TournamentRepository::batchesInFlight() == 0;
        }));
    }

    TournamentRepository repo;
    TournamentDataStore& store = TournamentDataStore::Instance();
};

TEST_F(TournamentRepositoryTest, ReadsStoreGoodRepliesAndFallBackToThemOrToEmptyRecords) {
    // The fixture's clock is in milliseconds, so 1800000000000 is expected below as 1800000000
    // seconds.
    nowMs = 1800000000000;
    server->AnswerReset("/tournament/all");
    TournamentsResponse got;
    bool done = false;
    repo.GetTournaments([&](const TournamentsResponse& r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(Wait(done));
    // Nothing has been stored yet, so the fallback has only an empty list to give.
    EXPECT_TRUE(got.tournaments.empty());
    EXPECT_EQ(got.server_time, 1800000000) << "the device clock";

    server->ClearScript("/tournament/all");
    tournaments.SetTournament(4, 1, 1000, 2000, 1);
    tournaments.SetServerTime(1500);
    done = false;
    repo.GetTournaments([&](const TournamentsResponse& r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(Wait(done));
    // A good reply passes the server's time through, unlike the two fallback cases around it.
    EXPECT_EQ(got.server_time, 1500);
    ASSERT_TRUE(store.GetTournaments());
    EXPECT_EQ(store.GetTournaments()->tournaments.size(), 1u);

    server->Answer("/tournament/all", 201, "");  // a reply without a record
    done = false;
    repo.GetTournaments([&](const TournamentsResponse& r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(Wait(done));
    ASSERT_EQ(got.tournaments.size(), 1u) << "the stored list";
    EXPECT_EQ(got.tournaments[0].id, 4);
    EXPECT_EQ(got.server_time, 1800000000) << "the stored server time is not used";
}

TEST_F(TournamentRepositoryTest, ABoardFallsBackToItsOwnPairsStoredBoard) {
    JoinOnServer();
    bool done = false;
    repo.GetBoard(4, 1, [&](const auto&) { done = true; });
    ASSERT_TRUE(Wait(done));
    server->AnswerReset("/tournament/get_board");
    // 99 is a count neither board has, so the expected 0 for the second pair cannot come from a
    // callback that did not run.
    size_t rows41 = 99, rows42 = 99;
    done = false;
    repo.GetBoard(4, 1, [&](const TournamentBoardResponse& b) {
        rows41 = b.board_players.size();
        // Asked from inside the first callback, and only this inner one sets done, so the wait
        // covers both boards.
        repo.GetBoard(4, 2, [&](const TournamentBoardResponse& b2) {
            rows42 = b2.board_players.size();
            done = true;
        });
    });
    ASSERT_TRUE(Wait(done));
    EXPECT_EQ(rows41, 1u);
    // Schedule 2 has no stored board of its own and must not be given the row stored for schedule
    // 1.
    EXPECT_EQ(rows42, 0u);
}

TEST_F(TournamentRepositoryTest, ScoreOutcomes) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string answer;
        std::vector<int> queueAfter;  // a queue [9] exists before each case
    };
    const std::vector<Case> cases = {
        {"delivered", [] {}, "ok 50", {9}},
        {"no network", [&] { server->AnswerReset("/tournament/score"); }, "ok 50", {9, 50}},
        {"a reply without a record", [&] { server->Answer("/tournament/score", 201, ""); }, "ok 50", {9, 50}},
        {"status 500", [&] { server->Answer("/tournament/score", 500, ""); }, "ok 50", {9, 50}},
        {"ended code in the body",
         [&] { server->Answer("/tournament/score", 400, R"({"error_code":4003,"msg":"ended"})"); },
         "error Tournament has ended",
         {}},
        {"ended code 4005", [&] { server->Answer("/tournament/score", 400, R"({"error_code":4005,"msg":"x"})"); },
         "error Tournament has ended", {}},
        {"another code", [&] { server->Answer("/tournament/score", 400, R"({"error_code":4001,"msg":"x"})"); },
         "ok 50", {9, 50}},
    };
    JoinOnServer();
    for (const Case& c : cases) {
        // Each case starts again from exactly [9], whatever the one before left behind.
        store.DeleteOfflineScores(4, 1);
        store.SaveOfflineScore(4, 1, 9);
        c.script();
        EXPECT_EQ(AddScore(50), c.answer) << c.name;
        EXPECT_EQ(Queue(), c.queueAfter) << c.name;
        server->ClearScript("/tournament/score");
    }
    EXPECT_TRUE(AnyLogContains("Dropped queued score 9 of tournament 4 schedule 1: Tournament has ended"));
    // Only the first case reaches the tournament, so the total is 50 although every case submitted
    // that score.
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 50) << "the delivered score only";
}

TEST_F(TournamentRepositoryTest, ASyncSendsTheQueueInOneBatchAndClearsItOnAReply) {
    JoinOnServer();
    store.SaveOfflineScore(4, 1, 10);
    // Two seconds later on the fixture's clock, which is why the first date ends in 0 and the
    // other two in 2 in the expected body.
    nowMs += 2000;
    store.SaveOfflineScore(4, 1, 20);
    store.SaveOfflineScore(4, 1, 30);
    Sync();
    nlohmann::json body = LastBody("/tournament/scores");
    EXPECT_EQ(body["player_scores"], nlohmann::json::parse(R"([{"score":10,"date":1700000000,"online":false},
        {"score":20,"date":1700000002,"online":false},{"score":30,"date":1700000002,"online":false}])"));
    EXPECT_TRUE(Queue().empty());
    // The server counted all three entries of the batch: 10 + 20 + 30 = 60.
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 60);

    repo.SyncOfflineScores(4, 1);
    // Gives a request that was wrongly started the chance to show up before the count is checked.
    world->Step(0.1f);
    EXPECT_EQ(server->requestCount("/tournament/scores"), 1u) << "an empty queue sends nothing";
}

TEST_F(TournamentRepositoryTest, AFailedSyncKeepsTheQueueUnlessTheTournamentEnded) {
    JoinOnServer();
    for (int s : {1, 2, 3}) store.SaveOfflineScore(4, 1, s);
    // A broken connection takes the error path, which logs and keeps the queue.
    server->AnswerReset("/tournament/scores");
    Sync();
    EXPECT_EQ(Queue(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(AnyLogContains("Failed to sync scores for Tournament 4: read: "));

    // A 500 takes the path for failed responses instead, where the ended check says no and the
    // queue also stays.
    server->Answer("/tournament/scores", 500, "");
    Sync();
    EXPECT_EQ(Queue(), (std::vector<int>{1, 2, 3}));

    server->ClearScript("/tournament/scores");
    // State 2 is Completed. The same three scores are refused once more, but this time the code
    // drops them.
    tournaments.SetTournament(4, 1, 1000, 2000, 2);  // the server has closed it: 4003 in the body
    Sync();
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(AnyLogContains("Dropped queued score 2 of tournament 4 schedule 1"));
}

TEST_F(TournamentRepositoryTest, ScoresQueuedWhileABatchIsInFlightSurviveItsReply) {
    JoinOnServer();
    store.SaveOfflineScore(4, 1, 10);
    repo.SyncOfflineScores(4, 1);
    // Checked without stepping the world, so the pair must be registered by the call itself.
    EXPECT_EQ(TournamentRepository::batchesInFlight(), 1u);
    store.SaveOfflineScore(4, 1, 77);  // before the reply arrives
    repo.SyncOfflineScores(4, 1);      // not sent twice while in flight
    ASSERT_TRUE(Until([] { return TournamentRepository::batchesInFlight() == 0; }));
    EXPECT_EQ(server->requestCount("/tournament/scores"), 1u);
    // The reply deletes what the batch carried, the 10, and leaves the 77 that was queued after
    // the snapshot.
    EXPECT_EQ(Queue(), (std::vector<int>{77}));
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 10);
}

TEST_F(TournamentRepositoryTest, JoinClaimMatchesPassErrorsThroughAndStoreNothing) {
    tournaments.SetTournament(4, 1, 1000, 2000, 0);
    std::string got;
    repo.JoinTournament(4, 1, 0, [&](const auto&) { got = "joined"; }, [&](const std::string& e) { got = e; });
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    // The server's text arrives unchanged: join does not swap in TournamentHasEnded as AddScore
    // does, even for an ended code.
    EXPECT_EQ(got, "Error 4003: Tournament has ended");

    tournaments.SetTournament(4, 1, 1000, 2000, 1);
    got.clear();
    repo.AddMatch(4, 1, {ScoreUpdate("s-9", 3)}, [&] { got = "added"; }, [&](const std::string& e) { got = e; });
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    EXPECT_EQ(got, "added");
    size_t matches = 0;
    got.clear();
    repo.ListMatches(4, 1, [&](const TournamentListMatchesResponse& list) {
        matches = list.size();
        got = "listed";
        // Reading the id back shows that the match added above is the one listed, beyond the count
        // alone.
        if (!list.empty()) got += " " + list[0].score_updates[0].social_id;
    }, [&](const std::string& e) { got = e; });
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    EXPECT_EQ(got, "listed s-9");
    EXPECT_EQ(matches, 1u);

    server->Answer("/tournament/result/claim", 403, R"({"error_code":7,"msg":"nope"})");
    got.clear();
    repo.ClaimTournament(4, 1, [&] { got = "claimed"; }, [&](const std::string& e) { got = e; });
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    // The text combines the body's code and message, not the 403 status.
    EXPECT_EQ(got, "Error 7: nope");
}

}  // namespace
