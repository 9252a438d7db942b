/*
 * Tests the Tournament and TournamentResult objects, which check state before calling the server,
 * raise events, and keep the stored board in step with added scores. Each object gets its state
 * from a local Data record, while the fixture's server has its own, so a test can make either side
 * refuse. The player is set up through Social as "s-ann", the id by which its row is found on a
 * board. The data store and the manager are shared, so the manager is reset around each test.
 */
#include "social/tournament/tournament.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "social/player/social.h"
#include "social/testing/tournament_test_fixture.h"
#include "social/tournament/tournament_data_store.h"
#include "social/tournament/tournament_manager.h"

namespace {

// The schedule is fixed at 1, matching the server set-ups and store look-ups below. The
// initializer is positional and follows TournamentData's member order; swapping the two dates
// there would still compile.
TournamentData Data(int id, TournamentState state, int64_t start = 900, int64_t end = 5000) {
    return TournamentData{id, 1, start, end, state};
}

class TournamentObjectTest : public TournamentTest {
protected:
    void SetUp() override {
        TournamentTest::SetUp();
        TournamentManager::Reset();
        RemoteConfig::GetInstance().SetValues({{"tournament_add_score_timeout", "1"}});
        // The player has to exist on the server before Social is initialized below, since the
        // tests rely on its social id.
        server->AddPlayer(core->userId, {{"player_name", "Ann"}, {"social_id", "s-ann"}});
        bool ready = false;
        Social::Instance().OnInitializeCallback = [&] { ready = true; };
        Social::Instance().Init(SocialConfig());
        ASSERT_TRUE(Wait(ready));
        // The callback refers to the local ready, so it must be cleared before this function
        // returns.
        Social::Instance().OnInitializeCallback = nullptr;
    }
    void TearDown() override {
        // The manager is reset while the fixture is still up, then the base is torn down: the
        // reverse of SetUp.
        TournamentManager::Reset();
        TournamentTest::TearDown();
    }
    std::string Join(Tournament& t) {
        std::string got;
        t.Join([&](const std::vector<BoardPlayer>& b) { got = "board " + std::to_string(b.size()); },
               [&](const std::string& e) { got = e; });
        // The result of the wait is not checked; if no callback comes, the empty string fails the
        // caller's comparison.
        Until([&] { return !got.empty(); });
        return got;
    }
    std::string AddScore(Tournament& t, int score) {
        std::string got;
        t.AddScore(score, [&] { got = "ok"; }, [&](const std::string& e) { got = e; });
        Until([&] { return !got.empty(); });
        return got;
    }
    // Returns -1 both when no board is stored and when the player has no row, which keeps either
    // case apart from a real score of 0.
    int StoredScore(int id) {
        auto b = TournamentDataStore::Instance().GetTournamentBoardResponse(id, 1);
        if (!b) return -1;
        for (auto& row : b->board_players)
            if (row.socialId == "s-ann") return row.score;
        return -1;
    }
    TournamentDataStore& store = TournamentDataStore::Instance();
};

TEST_F(TournamentObjectTest, JoinRefusesATournamentThatIsNotRunning) {
    Tournament pending(Data(4, TournamentState::Pending));
    int joinedEvents = 0;
    auto token = Tournament::OnTournamentJoined.Subscribe([&] { ++joinedEvents; });
    EXPECT_EQ(Join(pending), "Tournament is not in a running state.");
    // The refusal comes from the object's own state, before any request is made.
    EXPECT_EQ(server->requestCount("/tournament/join"), 0u);

    tournaments.SetTournament(4, 1, 900, 5000, 1);
    Tournament running(Data(4, TournamentState::Running));
    EXPECT_EQ(Join(running), "board 1");
    EXPECT_TRUE(running.HasJoined);
    // One event for two attempts: the refused join must not raise it.
    EXPECT_EQ(joinedEvents, 1);
    EXPECT_FALSE(store.GetTournamentBoardResponse(4, 1)) << "the join's board is not stored";
}

TEST_F(TournamentObjectTest, AddScoreAndAddMatchRefuseWhenNotJoinedOrNotRunning) {
    // Running but never joined, so it is HasJoined and not the state that causes the first
    // refusals.
    Tournament t(Data(4, TournamentState::Running));
    store.SaveOfflineScore(4, 1, 12);
    EXPECT_EQ(AddScore(t, 5), "Cannot add score to this tournament.");
    EXPECT_TRUE(store.GetOfflineScores(4, 1).empty()) << "its queue goes";
    EXPECT_TRUE(AnyLogContains("Dropped queued score 12 of tournament 4 schedule 1"));
    std::string got;
    t.AddMatch({}, [&] { got = "ok"; }, [&](const std::string& e) { got = e; });
    // Read straight after the call with no wait, so the refusal has to be answered synchronously.
    EXPECT_EQ(got, "Cannot add match to this tournament.");
    // Set by hand so that only the Completed state is left as a reason to refuse.
    t.HasJoined = true;
    t.TournamentData.state = TournamentState::Completed;
    EXPECT_EQ(AddScore(t, 5), "Cannot add score to this tournament.");
    EXPECT_EQ(server->requestCount("/tournament/score"), 0u);
}

TEST_F(TournamentObjectTest, AnOfflineScoreIsQueuedAndAddedToTheStoredBoard) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    Tournament t(Data(4, TournamentState::Running));
    ASSERT_EQ(Join(t), "board 1");
    TournamentBoardResponse board;
    BoardPlayer me;
    me.socialId = "s-ann";
    // A planted row with a known score makes the local addition visible: 100 + 40 = 140.
    me.score = 100;
    board.board_players.push_back(me);
    store.SetTournamentBoardResponse(4, 1, board);
    server->AnswerReset("/tournament/score");
    // With the board unreachable too, the new total can only come from the stored copy.
    server->AnswerReset("/tournament/get_board");
    EXPECT_EQ(AddScore(t, 40), "ok");
    ASSERT_EQ(store.GetOfflineScores(4, 1).size(), 1u);
    EXPECT_EQ(store.GetOfflineScores(4, 1)[0].Score, 40);
    EXPECT_EQ(StoredScore(4), 140);
}

TEST_F(TournamentObjectTest, ADeliveredScoreIsNotAddedAgainToTheServersFreshBoard) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    Tournament t(Data(4, TournamentState::Running));
    ASSERT_EQ(Join(t), "board 1");
    EXPECT_EQ(AddScore(t, 40), "ok");
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "s-ann"), 40);
    // The fetched board already includes the 40; adding it locally as well would give 80.
    EXPECT_EQ(StoredScore(4), 40) << "the server's board holds it once";
    EXPECT_TRUE(store.GetOfflineScores(4, 1).empty());

    server->AnswerReset("/tournament/get_board");  // delivered, but the board is the stored one
    EXPECT_EQ(AddScore(t, 2), "ok");
    // The 2 was delivered but the board could not be refreshed, so it is added to the stored row:
    // 40 + 2 = 42.
    EXPECT_EQ(StoredScore(4), 42);
}

TEST_F(TournamentObjectTest, AnEndedAnswerLeavesTheBoardAndEmptiesTheQueue) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    Tournament t(Data(4, TournamentState::Running));
    ASSERT_EQ(Join(t), "board 1");
    store.SaveOfflineScore(4, 1, 3);
    server->Answer("/tournament/score", 400, R"({"error_code":4005,"msg":"over"})");
    EXPECT_EQ(AddScore(t, 40), "Tournament has ended");
    EXPECT_TRUE(store.GetOfflineScores(4, 1).empty());
    // After an ended answer the object does not go on to fetch the board.
    EXPECT_EQ(server->requestCount("/tournament/get_board"), 0u);
}

TEST_F(TournamentObjectTest, RemainingSecondsFollowTheStateAndTheServerClock) {
    tournaments.SetServerTime(1000);
    bool done = false;
    // Loads the server's time into the manager; the remaining seconds below are measured from that
    // 1000.
    TournamentManager::Init([&] { done = true; });
    ASSERT_TRUE(Wait(done));
    ASSERT_EQ(TournamentManager::GetServerTime(), 1000);
    // A running tournament counts down to its end, 1100 - 1000 = 100, and one whose end has passed
    // gives 0, not a negative number.
    EXPECT_EQ(Tournament(Data(1, TournamentState::Running, 900, 1100)).GetRemainingSeconds(), 100);
    EXPECT_EQ(Tournament(Data(1, TournamentState::Running, 900, 950)).GetRemainingSeconds(), 0);
    // A pending one counts down to its start instead, 1300 - 1000 = 300, and its end date plays no
    // part.
    EXPECT_EQ(Tournament(Data(1, TournamentState::Pending, 1300, 2000)).GetRemainingSeconds(), 300);
    EXPECT_EQ(Tournament(Data(1, TournamentState::Pending, 900, 2000)).GetRemainingSeconds(), 0);
    EXPECT_EQ(Tournament(Data(1, TournamentState::Completed, 900, 2000)).GetRemainingSeconds(), 0);
}

TEST_F(TournamentObjectTest, ClaimRefusesARunningResultAndAnswersBeforeItsEvent) {
    TournamentResult running(Data(2, TournamentState::Running));
    std::string got;
    running.Claim([&] { got = "claimed"; }, [&](const std::string& e) { got = e; });
    EXPECT_EQ(got, "Tournament is not completed.");

    TournamentResult done(Data(2, TournamentState::Completed));
    std::vector<std::string> order;
    auto token = TournamentResult::OnTournamentClaimed.Subscribe(
        [&](int32_t t, int32_t s) { order.push_back("event " + std::to_string(t) + "/" + std::to_string(s)); });
    done.Claim([&] { order.push_back("response"); }, [&](const std::string& e) { order.push_back(e); });
    // Waits for two entries, because the event follows the response and stopping at the first
    // would miss it.
    ASSERT_TRUE(Until([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"response", "event 2/1"}));
}

}  // namespace
