#include "social/tournament/tournament_ops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "social/testing/tournament_test_fixture.h"
#include "social/transport/generic_network_manager.h"

namespace {

class TournamentOpsTest : public TournamentTest {
protected:
    // Starts the routine and waits for its one outcome: "ok", "ok:<what>" or "error: <text>".
    template <class T>
    std::string Run(const std::function<engine::Routine(TournamentOps::OnResponse<T>, TournamentOps::OnError)>& op,
                    std::function<std::string(const GenericResponse<T>&)> describe = {}) {
        std::string got;
        int outcomes = 0;
        auto ok = [&](const GenericResponse<T>& r) {
            ++outcomes;
            got = describe ? "ok:" + describe(r) : "ok";
        };
        auto err = [&](const std::string& e) {
            ++outcomes;
            got = "error: " + e;
        };
        social_transport::StartOnCore(op(ok, err), err);
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        EXPECT_EQ(outcomes, 1);
        return got;
    }

    TournamentOps ops;
};

TEST_F(TournamentOpsTest, EveryOperationPostsItsBodyToItsPath) {
    tournaments.SetTournament(4, 1, 100, 200, 1);
    struct Case {
        std::string endpoint;
        std::function<void()> send;
        nlohmann::json expected;  // members the body must carry
    };
    auto ignore = [](auto&&...) {};
    const std::vector<Case> cases = {
        {"/tournament/all", [&] { Run<TournamentsResponse>([&](auto a, auto b) { return ops.GetTournaments(a, b); }); }, {}},
        {"/tournament/mine", [&] { Run<MyTournamentsResponse>([&](auto a, auto b) { return ops.GetMyTournaments(a, b); }); }, {}},
        {"/tournament/result",
         [&] { Run<MyTournamentResultsResponse>([&](auto a, auto b) { return ops.GetMyTournamentResults(a, b); }); }, {}},
        {"/tournament/get_board",
         [&] { Run<TournamentBoardResponse>([&](auto a, auto b) { return ops.GetBoard(4, 1, a, b); }); },
         {{"tournament_id", 4}, {"schedule_id", 1}}},
        {"/tournament/join",
         [&] { Run<TournamentJoinResponse>([&](auto a, auto b) { return ops.JoinTournament(4, 1, 9, a, b); }); },
         {{"tournament_id", 4}, {"schedule_id", 1}, {"segment_id", 9}}},
        {"/tournament/result/claim",
         [&] { Run<TournamentFinishResponse>([&](auto a, auto b) { return ops.ClaimTournament(4, 1, a, b); }); },
         {{"tournament_id", 4}, {"schedule_id", 1}}},
        {"/tournament/add_match",
         [&] { Run<UnreadBody>([&](auto a, auto b) { return ops.AddMatch(4, 1, {}, a, b); }); },
         {{"tournament_id", 4}, {"schedule_id", 1}, {"score_updates", nlohmann::json::array()}}},
        {"/tournament/add_match",
         [&] {
             Run<UnreadBody>([&](auto a, auto b) { return ops.AddMatch(4, 1, {ScoreUpdate("s-2", 12)}, a, b); });
         },
         {{"score_updates", {{{"social_id", "s-2"}, {"score", 12}}}}}},
        {"/tournament/list_matches",
         [&] {
             Run<TournamentListMatchesResponse>([&](auto a, auto b) { return ops.ListMatches(4, 1, a, b); });
         },
         {{"tournament_id", 4}, {"schedule_id", 1}}},
        {"/tournament/score",
         [&] {
             Run<TournamentAddScoreResponse>(
                 [&](auto a, auto b) { return ops.AddScore(30, 4, 1, 5, a, b, ignore); });
         },
         {{"tournament_id", 4}, {"schedule_id", 1}, {"score", 30}, {"online", true}}},
        {"/tournament/scores",
         [&] {
             Run<TournamentBulkAddScoresResponse>([&](auto a, auto b) {
                 return ops.AddScores(4, 1, {{5, 1700000001, false}, {6, 1700000002, false}}, 5, a, b, ignore);
             });
         },
         {{"tournament_id", 4},
          {"schedule_id", 1},
          {"player_scores",
           {{{"score", 5}, {"date", 1700000001}, {"online", false}},
            {{"score", 6}, {"date", 1700000002}, {"online", false}}}}}},
    };
    for (const Case& c : cases) {
        c.send();
        nlohmann::json body = LastBody(c.endpoint);
        ASSERT_TRUE(body.is_object()) << c.endpoint << " was not requested";
        for (auto& [key, value] : c.expected.items()) EXPECT_EQ(body[key], value) << c.endpoint << " " << key;
        EXPECT_EQ(body["user_id"], core->userId) << c.endpoint << ": the session's envelope";
    }
    for (const char* general : {"/tournament/all", "/tournament/mine", "/tournament/result"}) {
        nlohmann::json body = LastBody(general);
        EXPECT_EQ(body["drovmark_id"], core->userId) << general;
        EXPECT_FALSE(body.contains("request_id")) << general << ": the base record, not the envelope";
    }
    EXPECT_TRUE(LastBody("/tournament/get_board").contains("request_id"));
    for (auto& r : server->requests()) EXPECT_TRUE(r.passedChecks) << r.path;
}

TEST_F(TournamentOpsTest, RepliesAndFailuresReachOneCallbackWithTheirTexts) {
    auto all = [&] {
        return Run<TournamentsResponse>([&](auto a, auto b) { return ops.GetTournaments(a, b); },
                                        [](const GenericResponse<TournamentsResponse>& r) {
                                            return r.data ? std::to_string(r.responseCode) + " " +
                                                                std::to_string(r.data->tournaments.size())
                                                          : std::to_string(r.responseCode) + " no data";
                                        });
    };
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"201 with a body", [&] { server->Answer("/tournament/all", 201, R"({"tournaments":[{"id":1}]})"); },
         "ok:201 1"},
        {"201 empty", [&] { server->Answer("/tournament/all", 201, ""); }, "ok:201 no data"},
        {"204", [&] { server->Answer("/tournament/all", 204, ""); }, "error: "},
        {"ended code in the body",
         [&] { server->Answer("/tournament/all", 400, R"({"error_code":4003,"msg":"Tournament has ended"})"); },
         "error: Error 4003: Tournament has ended"},
        {"error without a body", [&] { server->Answer("/tournament/all", 500, ""); }, "error: Error 0: Error code is null"},
        {"reset", [&] { server->AnswerReset("/tournament/all"); }, "error: read: "},
    };
    for (const Case& c : cases) {
        c.script();
        std::string got = all();
        EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.name << ": " << got;
    }
    server->Answer("/tournament/all", 502, "not json");
    EXPECT_EQ(all().rfind("error: Error -1: Error parsing response, error: ", 0), 0u);
}

TEST_F(TournamentOpsTest, AddScoreHandsAFailedRequestThroughWithItsStatus) {
    server->Answer("/tournament/score", 400, R"({"error_code":4004,"msg":"over"})");
    int status = 0;
    std::string body;
    bool other = false;
    social_transport::StartOnCore(ops.AddScore(
                                      1, 4, 1, 5, [&](const auto&) { other = true; },
                                      [&](const std::string&) { other = true; },
                                      [&](const engine::HttpResponse& r) {
                                          status = r.status;
                                          body = r.body;
                                      }),
                                  {});
    ASSERT_TRUE(Until([&] { return status != 0 || other; }));
    EXPECT_FALSE(other);
    EXPECT_EQ(status, 400);
    EXPECT_NE(body.find("4004"), std::string::npos);
}

TEST_F(TournamentOpsTest, AJoinedEntryNamedByIdReadsAsTheTournamentAndIsWrittenBackAsTournamentId) {
    tournaments.SetTournament(7, 2, 100, 200, 1);
    // The loopback joined list names it {"id": 7, "schedule_id": 2}.
    Run<TournamentJoinResponse>([&](auto a, auto b) { return ops.JoinTournament(7, 2, 0, a, b); });
    std::string got = Run<MyTournamentsResponse>(
        [&](auto a, auto b) { return ops.GetMyTournaments(a, b); },
        [](const GenericResponse<MyTournamentsResponse>& r) { return engine::ToJsonText(*r.data); });
    EXPECT_EQ(got, R"(ok:{"tournaments":[{"tournament_id":7,"schedule_id":2}]})");
}

TEST_F(TournamentOpsTest, TheHealthCheckIsAPlainGetThatReportsOnce) {
    int ok = 0, failed = 0;
    ops.TournamentHealthCheck([&] { ++ok; }, [&] { ++failed; });
    ASSERT_TRUE(Until([&] { return ok + failed > 0; }));
    EXPECT_EQ(ok, 1);
    auto seen = server->requests();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().method, "GET");
    EXPECT_TRUE(seen.back().body.empty());
    EXPECT_TRUE(AnyLogContains("Server is healthy: "));

    std::string url = server->url();
    server.reset();  // nothing listens there now
    SocialSettings settings = SocialSettings::Current();
    settings.production.proxyHost = url;
    SocialSettings::SetCurrent(settings);
    ok = failed = 0;
    ops.TournamentHealthCheck([&] { ++ok; }, [&] { ++failed; });
    ASSERT_TRUE(Until([&] { return ok + failed > 0; }));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(AnyLogContains("Server health check failed: "));
}

}  // namespace
