#include "social/tournament/tournament_manager_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "social/testing/tournament_test_fixture.h"
#include "social/tournament/tournament_data_store.h"
#include "social/tournament/tournament_manager.h"

namespace {

class TournamentManagerServiceTest : public TournamentTest {
protected:
    void SetUp() override {
        TournamentTest::SetUp();
        TournamentManager::Reset();
        tournaments.SetServerTime(1000);
    }
    void TearDown() override {
        TournamentManager::Reset();
        TournamentTest::TearDown();
    }
    TournamentManagerService& service() { return TournamentManager::Service(); }

    // Steps frames that take no time until done() holds (false after 20 s of wall time), so a
    // slow reply never lets a refresh interval pass.
    bool StillUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            world->Step(0.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Init, then the immediate second refresh has finished.
    void InitAndSettle() {
        bool done = false;
        updates = service().OnTournamentsUpdated.Subscribe([this] { ++updated; });
        service().Init([&] { done = true; });
        ASSERT_TRUE(StillUntil([&] { return done; }));
        Settle(2);
    }
    // Steps until `count` tournament lists were asked for and nothing of the service waits
    // for a reply.
    void Settle(size_t count) {
        ASSERT_TRUE(StillUntil([&] {
            return server->requestCount("/tournament/all") >= count && service().isSettled() &&
                   TournamentRepository::batchesInFlight() == 0;
        }));
    }
    // Steps `seconds` of real time in frames of 0.1 s.
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world->Step(0.1f);
    }
    void JoinOnServer(int id, int schedule) {
        bool done = false;
        TournamentRepository().JoinTournament(id, schedule, 0, [&](const auto&) { done = true; },
                                              [&](const std::string&) { done = true; });
        ASSERT_TRUE(Wait(done));
    }

    int updated = 0;
    engine::EventToken updates;
};

TEST_F(TournamentManagerServiceTest, TheInitialFetchFillsTheListsWithoutAnUpdateAndTheSecondOnlyMovesTheClock) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    tournaments.SetTournament(5, 1, 900, 6000, 0);
    server->AddPlayer(core->userId, {{"social_id", "social-1"}});
    JoinOnServer(4, 1);
    tournaments.AddResult("social-1", 2, 1, 100, 200);
    InitAndSettle();
    EXPECT_EQ(server->requestCount("/tournament/all"), 2u);
    EXPECT_EQ(server->requestCount("/tournament/mine"), 1u);
    EXPECT_EQ(server->requestCount("/tournament/result"), 1u);
    EXPECT_EQ(updated, 0);
    const auto* list = service().GetTournaments();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->TournamentId(), 4);
    EXPECT_TRUE((*list)[0]->HasJoined);
    EXPECT_FALSE((*list)[1]->HasJoined);
    ASSERT_EQ(service().state().TournamentResults.size(), 1u);
    EXPECT_EQ(service().state().ServerTime, 1000);
    EXPECT_TRUE(TournamentDataStore::Instance().GetTournamentBoardResponse(4, 1)) << "joined boards are refreshed";
}

TEST_F(TournamentManagerServiceTest, NothingAnywhereCompletesWithEmptyListsAndNoResultsRequest) {
    InitAndSettle();
    EXPECT_TRUE(service().GetTournaments()->empty());
    EXPECT_TRUE(service().state().TournamentResults.empty());
    EXPECT_EQ(server->requestCount("/tournament/result"), 0u);
}

TEST_F(TournamentManagerServiceTest, BeforeInitTheReadersLogAndAnswerNothing) {
    EXPECT_EQ(service().GetTournaments(), nullptr);
    EXPECT_EQ(service().GetTournamentById(1), nullptr);
    EXPECT_EQ(service().GetTournamentResultById(1), nullptr);
    int n = 0;
    for (auto& e : logs) n += e.message.find("TournamentManager is not initialized.") != std::string::npos;
    EXPECT_EQ(n, 3);
}

TEST_F(TournamentManagerServiceTest, InitTwiceRunsOneRefreshLoopAtItsInterval) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    int completions = 0;
    service().Init([&] { ++completions; });
    service().Init([&] { ++completions; });
    ASSERT_TRUE(StillUntil([&] { return completions == 2; }));
    Settle(2);
    EXPECT_EQ(service().refreshLoops(), 1);
    EXPECT_EQ(service().GetUpdateInterval(), 30.f);
    StepSeconds(25);
    EXPECT_EQ(server->requestCount("/tournament/all"), 2u) << "no refresh before the interval";
    StepSeconds(6);
    Settle(3);
    StepSeconds(10);
    EXPECT_EQ(server->requestCount("/tournament/all"), 3u) << "one loop, not two";
    service().Init([&] { ++completions; });
    EXPECT_EQ(completions, 3) << "an initialised service answers at once";
}

TEST_F(TournamentManagerServiceTest, ASlowRefreshIsNotOverlapped) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    InitAndSettle();
    server->AnswerNothing("/tournament/all");  // the next refresh waits (its time-out is 30 s)
    StepSeconds(30.5);
    ASSERT_TRUE(Until([&] { return server->requestCount("/tournament/all") == 3; }));
    EXPECT_TRUE(service().isRefreshing());
    StepSeconds(40);  // the loop's interval passes more than once while the reply waits
    EXPECT_EQ(server->requestCount("/tournament/all"), 3u) << "no second refresh meanwhile";
    EXPECT_TRUE(service().isRefreshing());
}

TEST_F(TournamentManagerServiceTest, UpdateIntervalsFollowTheServerClock) {
    struct Case {
        int64_t end;
        float interval;
    };
    for (const Case& c : {Case{1030, 5.f}, Case{1031, 30.f}, Case{1000, 30.f}, Case{1001, 5.f}}) {
        TournamentManager::Reset();
        tournaments.SetTournament(4, 1, 900, c.end, 1);
        bool done = false;
        service().Init([&] { done = true; });
        ASSERT_TRUE(Wait(done));
        EXPECT_EQ(service().GetUpdateInterval(), c.interval) << "ending at " << c.end;
    }
}

TEST_F(TournamentManagerServiceTest, TheServerClockRunsOnRealTimeInWholeSeconds) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    InitAndSettle();
    EXPECT_EQ(service().GetServerTime(), 1000);
    StepSeconds(12.7);
    EXPECT_EQ(service().GetServerTime(), 1012);
}

TEST_F(TournamentManagerServiceTest, RefreshesKeepObjectsAndTheirJoinedMarks) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    tournaments.SetTournament(5, 1, 900, 5000, 1);
    tournaments.SetTournament(6, 1, 900, 5000, 1);
    JoinOnServer(4, 1);
    JoinOnServer(5, 1);
    InitAndSettle();
    auto t4 = service().GetTournamentById(4);
    auto t5 = service().GetTournamentById(5);
    auto t6 = service().GetTournamentById(6);
    ASSERT_TRUE(t4 && t5 && t6);
    ASSERT_TRUE(t4->HasJoined && t5->HasJoined);

    tournaments.SetTournament(4, 1, 900, 7000, 1);  // end moved
    tournaments.SetTournament(5, 2, 900, 5000, 1);  // a new schedule, not joined
    tournaments.RemoveTournament(6);
    StepSeconds(30.5);
    Settle(3);
    ASSERT_TRUE(StillUntil([&] { return updated == 1; }));
    EXPECT_EQ(service().GetTournamentById(4), t4) << "the same object";
    EXPECT_EQ(t4->EndTime(), 7000);
    EXPECT_TRUE(t4->HasJoined);
    EXPECT_EQ(service().GetTournamentById(5), t5);
    EXPECT_EQ(t5->TournamentData.schedule_id, 2);
    EXPECT_FALSE(t5->HasJoined);
    EXPECT_EQ(service().GetTournamentById(6), nullptr);
    EXPECT_EQ(t6->TournamentData.state, TournamentState::Completed) << "a holder sees it ended";
    EXPECT_EQ(service().GetTournaments()->size(), 2u);
    EXPECT_EQ(updated, 1);
}

TEST_F(TournamentManagerServiceTest, TheNewestScheduleOfAResultIsFound) {
    server->AddPlayer(core->userId, {{"social_id", "social-1"}});
    tournaments.AddResult("social-1", 7, 1, 100, 200);
    tournaments.AddResult("social-1", 7, 3, 300, 400);
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    InitAndSettle();
    ASSERT_TRUE(service().GetTournamentResultById(7));
    EXPECT_EQ(service().GetTournamentResultById(7)->TournamentData.schedule_id, 3);
    EXPECT_EQ(service().GetTournamentResultById(8), nullptr);
}

TEST_F(TournamentManagerServiceTest, ARefreshSendsQueuesOfRunningTournamentsAndDropsTheOthers) {
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    tournaments.SetTournament(5, 1, 900, 5000, 2);
    JoinOnServer(4, 1);
    TournamentDataStore& store = TournamentDataStore::Instance();
    store.SaveOfflineScore(4, 1, 25);
    store.SaveOfflineScore(5, 1, 8);
    store.SaveOfflineScore(9, 1, 3);  // never listed
    InitAndSettle();
    EXPECT_TRUE(store.GetOfflineScores(4, 1).empty());
    EXPECT_EQ(tournaments.ScoreOf(4, 1, "social-1"), 25);
    EXPECT_TRUE(store.GetOfflineScores(5, 1).empty());
    EXPECT_EQ(server->requestCount("/tournament/scores"), 1u) << "the completed one is not sent";
    EXPECT_TRUE(AnyLogContains("Dropped queued score 8 of tournament 5 schedule 1: the tournament is not running"));
    EXPECT_TRUE(AnyLogContains("Dropped queued score 3 of tournament 9 schedule 1"));
}

TEST_F(TournamentManagerServiceTest, JoiningAndClaimingRaiseAnUpdate) {
    server->AddPlayer(core->userId, {{"social_id", "social-1"}});
    tournaments.SetTournament(4, 1, 900, 5000, 1);
    tournaments.AddResult("social-1", 2, 1, 100, 200);
    InitAndSettle();
    auto t4 = service().GetTournamentById(4);
    bool joined = false;
    t4->Join([&](const auto&) { joined = true; }, {});
    ASSERT_TRUE(Until([&] { return joined && updated == 1; }));
    EXPECT_TRUE(t4->HasJoined);
    auto result = service().GetTournamentResultById(2);
    ASSERT_TRUE(result);
    bool claimed = false;
    result->Claim([&] { claimed = true; }, {});
    ASSERT_TRUE(Until([&] { return claimed && updated == 2; }));
    EXPECT_EQ(service().GetTournamentResultById(2), result) << "the same result object";
    EXPECT_EQ(tournaments.Claims(), (std::vector<std::pair<int, int>>{{2, 1}}));
}

}  // namespace
