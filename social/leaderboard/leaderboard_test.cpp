/*
 * Drives Leaderboard clients against the fixture's scripted server and clock, from the first Init
 * through cached reads to score changes and their undoing. SetUp brings up the social layer first,
 * so the player s-ann is known before a board is asked for. Small helpers start a call, wait until
 * a callback has filled a text and return that text, which lets a test compare an asynchronous
 * answer in one line. The parameterised suite and the tests after it need no server: they feed
 * lists or JSON text straight to the merge, the sort and the record parser.
 */
#include "social/leaderboard/leaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/sdk/remote_config.h"
#include "social/player/social.h"
#include "social/testing/leaderboard_test_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The name repeats the id, so a row that shows another name must have got it from somewhere other
// than the server's board.
Json Row(const std::string& socialId, int score) {
    return {{"player_name", socialId}, {"social_id", socialId}, {"score", score}};
}

// The in-memory counterpart of Row; fields other than the id and the score keep their defaults.
LeaderboardRow Mk(const std::string& socialId, int score) {
    auto r = std::make_shared<BoardPlayer>();
    r->socialId = socialId;
    r->score = score;
    return r;
}

// Rows a with 500 and s-ann with 0 give "a500 s-ann0", so one string checks ids, scores and order.
// Each row is dereferenced and must not be null.
std::string Describe(const std::vector<LeaderboardRow>& rows) {
    std::string out;
    for (auto& r : rows) out += (out.empty() ? "" : " ") + r->socialId + std::to_string(r->score);
    return out;
}

class LeaderboardClientTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        server->AddPlayer(core->userId, {{"player_name", "Ann"}, {"social_id", "s-ann"}, {"country", "NL"}});
        bool ready = false;
        Social::Instance().OnInitializeCallback = [&] { ready = true; };
        Social::Instance().Init(SocialConfig());
        ASSERT_TRUE(Wait(ready));
        // The callback holds a reference to the local ready, so it is cleared before this frame
        // ends.
        Social::Instance().OnInitializeCallback = nullptr;
    }

    // "ok" or the error text.
    std::string Init(Leaderboard& b) {
        // An empty text means no answer yet. The wait is checked with EXPECT, since ASSERT needs a
        // function that returns void.
        std::string got;
        b.Init([&] { got = "ok"; }, [&](const std::string& e) { got = e; });
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        return got;
    }
    // The global rows handed out, or the error text.
    std::string Board(Leaderboard& b) {
        // A board without rows would describe itself as "", which looks the same as no answer. Use
        // this helper where a row or an error is expected.
        std::string got;
        b.GetLeaderboard([&](const std::shared_ptr<LeaderboardContainer>& c) { got = Describe(c->global.GetRecords()); },
                         [&](const std::string& e) { got = "error " + e; });
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        return got;
    }
    // "row <score>" or "error <text>".
    template <class Op>
    std::string Score(Op op) {
        // The operation receives both callbacks, so SetScore and AddScore share one wait.
        std::string got;
        op([&](const BoardPlayer& row) { got = "row " + std::to_string(row.score); },
           [&](const std::string& e) { got = "error " + e; });
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        return got;
    }
    // Gives 0 for a missing row as well as for a score of 0; check GetBoardPlayer itself where the
    // difference matters.
    int OwnScore(Leaderboard& b) { return b.GetBoardPlayer().value_or(BoardPlayer{}).score; }
};

TEST_F(LeaderboardClientTest, InitFetchesTheOwnRowThenTheBoardWithTheirPathsAndBodies) {
    leaderboards.SetLeaderboard(7, {Row("a", 500), Row("s-ann", 300)});
    Leaderboard b(7);
    EXPECT_FALSE(b.GetBoardPlayer()) << "nothing before the first board";
    EXPECT_EQ(Init(b), "ok");
    EXPECT_TRUE(b.isInitialized());
    EXPECT_EQ(LastBody("/leaderboard/get_user")["leaderboard_id"], 7);
    EXPECT_EQ(LastBody("/leaderboard/get_board_ext")["leaderboard_id"], 7);
    EXPECT_EQ(LastBody("/leaderboard/get_user")["user_id"], core->userId) << "the envelope";
    auto own = b.GetBoardPlayer();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->score, 300);
    // Row sent "s-ann" as the name, so "Ann" can only come from the player that SetUp stored.
    EXPECT_EQ(own->playerName, "Ann") << "filled from the stored player";

    EXPECT_EQ(Score([&](auto ok, auto err) { b.SetScore(650, ok, err); }), "row 650");
    Json body = LastBody("/leaderboard/7/score");
    EXPECT_EQ(body["leaderboard_id"], 7);
    EXPECT_EQ(body["score"], 650);
    EXPECT_EQ(body["operation"], "set");
    EXPECT_EQ(leaderboards.ScoreOf(7, "s-ann"), 650);

    // Counts every path, so the second Init may not repeat either of the first one's requests.
    size_t requests = server->requests().size();
    b.Init([] { ADD_FAILURE() << "a second Init answers nothing"; }, [](const std::string&) { ADD_FAILURE(); });
    EXPECT_EQ(server->requests().size(), requests);
    EXPECT_TRUE(AnyLogContains("Multiple init requested"));
}

TEST_F(LeaderboardClientTest, InitReportsAFailedOwnRowAndAnOwnRowReplyWithoutARecord) {
    // The expected text is built from error_code and msg in the body; the HTTP status 500 does not
    // appear in it.
    server->Answer("/leaderboard/get_user", 500, R"({"error_code": 77, "msg": "down"})");
    Leaderboard failed(7);
    EXPECT_EQ(Init(failed), "Error 77: down");
    // The own row comes first, and its failure ends Init before the board is requested.
    EXPECT_EQ(server->requestCount("/leaderboard/get_board_ext"), 0u);

    // A 201 with an empty body is no error reply, yet it brings no row, so Init reports its own
    // NoOwnRow text.
    server->Answer("/leaderboard/get_user", 201, "");
    Leaderboard empty(7);
    EXPECT_EQ(Init(empty), Leaderboard::NoOwnRow);
    EXPECT_EQ(Board(empty), std::string("error ") + Leaderboard::NoCache);
}

TEST_F(LeaderboardClientTest, AFailedFirstBoardAnswersInitWithTheFailureAndTheNextReadFetchesAgain) {
    leaderboards.SetLeaderboard(7, {Row("a", 500)});
    server->Answer("/leaderboard/get_board_ext", 503, R"({"error_code": 9, "msg": "busy"})");
    Leaderboard b(7);
    EXPECT_EQ(Init(b), "Error 9: busy");
    EXPECT_FALSE(b.isInitialized());
    EXPECT_TRUE(AnyLogContains("busy"));

    // Lifts the scripted 503, so the next request gets the board set at the top of the test.
    server->ClearScript("/leaderboard/get_board_ext");
    EXPECT_EQ(Board(b), "a500 s-ann0");
    // One failed request and one good one: a failure is not kept as an answer.
    EXPECT_EQ(server->requestCount("/leaderboard/get_board_ext"), 2u);
    EXPECT_EQ(Init(b), "ok") << "a new Init completes from the cached board";
    EXPECT_TRUE(b.isInitialized());
    EXPECT_EQ(server->requestCount("/leaderboard/get_board_ext"), 2u);
}

TEST_F(LeaderboardClientTest, TheBoardIsServedFromTheCacheForTheIntervalInclusiveThenFetchedAgain) {
    leaderboards.SetLeaderboard(7, {Row("a", 500), Row("b", 300)});
    Leaderboard b(7);
    ASSERT_EQ(Init(b), "ok");
    ASSERT_EQ(server->requestCount("/leaderboard/get_board_ext"), 1u);
    // Changed behind the client's back: a500 in a later answer means the cache, a900 a new fetch.
    leaderboards.SetLeaderboard(7, {Row("a", 900), Row("b", 300)});
    nowMs += 30000;
    EXPECT_EQ(Board(b), "a500 b300 s-ann0") << "30 s: still the cached board, merged with the own row";
    EXPECT_EQ(server->requestCount("/leaderboard/get_board_ext"), 1u);
    // The clock now stands 30001 ms after the fetch, one past the interval.
    nowMs += 1;
    EXPECT_EQ(Board(b), "a900 b300") << "the fresh board, which has no own row; 0 is below its last row";
    EXPECT_EQ(server->requestCount("/leaderboard/get_board_ext"), 2u);
}

TEST_F(LeaderboardClientTest, TheCachingIntervalIsTheRemoteSetting) {
    // The setting is in seconds. With the 30 s used in the test before, 5001 ms would still be
    // served from the cache and the count would stay at 1.
    RemoteConfig::GetInstance().SetValues({{Leaderboard::CachingIntervalKey, "5"}});
    leaderboards.SetLeaderboard(7, {Row("a", 500)});
    Leaderboard b(7);
    ASSERT_EQ(Init(b), "ok");
    nowMs += 5001;
    Board(b);
    EXPECT_EQ(server->requestCount("/leaderboard/get_board_ext"), 2u);
}

TEST_F(LeaderboardClientTest, AScheduledBoardRefusesSetScoreWithoutARequestButTakesIncrements) {
    // The third argument is the board's next schedule in Unix seconds; a nonzero value makes the
    // board a scheduled one.
    leaderboards.SetLeaderboard(7, {Row("s-ann", 90)}, 1800000000);
    Leaderboard b(7);
    // Before Init both operations are refused for that reason, whether or not the board has a
    // schedule.
    EXPECT_EQ(Score([&](auto ok, auto err) { b.SetScore(5, ok, err); }),
              std::string("error ") + Leaderboard::NotInitialized);
    EXPECT_EQ(Score([&](auto ok, auto err) { b.AddScore(5, ok, err); }),
              std::string("error ") + Leaderboard::NotInitialized);
    ASSERT_EQ(Init(b), "ok");
    EXPECT_EQ(b.GetNextUnixSeconds(), 1800000000);
    EXPECT_EQ(Score([&](auto ok, auto err) { b.SetScore(5, ok, err); }), std::string("error ") + Leaderboard::Scheduled);
    // Covers all three refusals so far, the two before Init included.
    EXPECT_EQ(server->requestCount("/leaderboard/7/score"), 0u);
    EXPECT_EQ(OwnScore(b), 90) << "a refusal changes nothing";
    EXPECT_EQ(Score([&](auto ok, auto err) { b.AddScore(10, ok, err); }), "row 100");
    EXPECT_EQ(LastBody("/leaderboard/7/score")["operation"], "incr");
    EXPECT_EQ(LastBody("/leaderboard/7/score")["score"], 10) << "the amount, not the total";
}

TEST_F(LeaderboardClientTest, AnIncrementAnswersTheLocalRowThenTakesTheServersScore) {
    leaderboards.SetLeaderboard(7, {Row("s-ann", 90)});
    Leaderboard b(7);
    ASSERT_EQ(Init(b), "ok");
    // Makes the server disagree with the client: locally 90 + 10 = 100, on the server 85 + 10 =
    // 95. The two results can then be told apart.
    leaderboards.SetLeaderboard(7, {Row("s-ann", 85)});
    EXPECT_EQ(Score([&](auto ok, auto err) { b.AddScore(10, ok, err); }), "row 100");
    // When the wait ends, the server's 95 has already replaced the 100 that the callback was
    // given.
    EXPECT_EQ(OwnScore(b), 95);
    EXPECT_EQ(Board(b), "s-ann95") << "the cached list holds the own row itself";
}

TEST_F(LeaderboardClientTest, AFailedScoreRequestPutsTheLocalScoreBack) {
    leaderboards.SetLeaderboard(7, {Row("a", 500), Row("s-ann", 300)});
    Leaderboard b(7);
    ASSERT_EQ(Init(b), "ok");
    server->Answer("/leaderboard/7/score", 500, R"({"error_code": 5, "msg": "no"})");
    // The local score goes from 300 to 700, which would pass a's 500, and back to 300 when the
    // error arrives.
    EXPECT_EQ(Score([&](auto ok, auto err) { b.AddScore(400, ok, err); }), "error Error 5: no");
    EXPECT_EQ(OwnScore(b), 300);
    EXPECT_EQ(Score([&](auto ok, auto err) { b.SetScore(999, ok, err); }), "error Error 5: no");
    EXPECT_EQ(OwnScore(b), 300);
    // Both failed changes would have put s-ann first, so the order shows that the list was
    // restored along with the score.
    EXPECT_EQ(Board(b), "a500 s-ann300");

    server->AnswerReset("/leaderboard/7/score");
    // The wording of a connection error is left open; rfind from position 0 only checks how the
    // text starts.
    EXPECT_EQ(Score([&](auto ok, auto err) { b.AddScore(1, ok, err); }).rfind("error ", 0), 0u);
    EXPECT_EQ(OwnScore(b), 300) << "a connection failure too";
}

TEST_F(LeaderboardClientTest, APutBackUndoesOnlyItsOwnChange) {
    leaderboards.SetLeaderboard(7, {Row("s-ann", 100)});
    Leaderboard b(7);
    ASSERT_EQ(Init(b), "ok");
    // The script stays in force for both increments below, so each of them fails.
    server->Answer("/leaderboard/7/score", 500, R"({"error_code": 5, "msg": "no"})");
    std::vector<std::string> got;
    b.AddScore(10, [&](const BoardPlayer&) { got.push_back("ok"); }, [&](const std::string&) { got.push_back("e"); });
    b.AddScore(5, [&](const BoardPlayer&) { got.push_back("ok"); }, [&](const std::string&) { got.push_back("e"); });
    // Both increments count at once, before either is answered: 100 + 10 + 5.
    EXPECT_EQ(OwnScore(b), 115);
    ASSERT_TRUE(Until([&] { return got.size() == 2; }));
    // Each failure subtracts its own amount, 115 - 10 - 5 = 100. Putting back a remembered score
    // would depend on the order: the second call started from 110 and would leave 110 if it
    // answered last.
    EXPECT_EQ(OwnScore(b), 100) << "both increments taken off, whichever answered first";
}

// One merge: rows in the order the server sent them, the own row, and the result as Describe
// writes it. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct MergeCase {
    const char* name;
    std::vector<std::pair<const char*, int>> rows;
    std::pair<const char*, int> own;
    const char* expected;
};

class LeaderboardMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(LeaderboardMergeTest, UpdatePlayerMergesTheOwnRowAndSorts) {
    const MergeCase& c = GetParam();
    std::vector<LeaderboardRow> rows;
    for (auto& [id, score] : c.rows) rows.push_back(Mk(id, score));
    // A separate object even when its id is among the rows, so the merge has to match by social id
    // and not by pointer.
    LeaderboardRow own = Mk(c.own.first, c.own.second);
    auto merged = Leaderboard::UpdatePlayer(own, &rows);
    ASSERT_TRUE(merged);
    EXPECT_EQ(Describe(*Leaderboard::SortLeaderboard(&*merged)), c.expected);
}

// The rule in numbers: B at 600 replaces B at 300 and sorts to the top. D at 400 is left out of a
// filled list although it beats B, but an empty list takes it. C at 50 is below the last row's
// 100, so the list keeps C at 100. C at 300 ties with A and B and stays behind them, which needs a
// stable sort.
INSTANTIATE_TEST_SUITE_P(
    Rule, LeaderboardMergeTest,
    ::testing::Values(MergeCase{"OwnRowRisesToItsPlace", {{"A", 500}, {"B", 300}, {"C", 100}}, {"B", 600}, "B600 A500 C100"},
                      MergeCase{"AnAbsentOwnRowIsNotInserted", {{"A", 500}, {"B", 300}, {"C", 100}}, {"D", 400}, "A500 B300 C100"},
                      MergeCase{"AnEmptyListGetsTheOwnRow", {}, {"D", 400}, "D400"},
                      MergeCase{"BelowTheLastRowTheListStaysAsItCame", {{"A", 500}, {"B", 300}, {"C", 100}}, {"C", 50},
                                "A500 B300 C100"},
                      MergeCase{"EqualScoresKeepTheServersOrder", {{"A", 300}, {"B", 300}, {"C", 100}}, {"C", 300},
                                "A300 B300 C300"},
                      MergeCase{"AnUnsortedListIsSorted", {{"C", 100}, {"A", 500}}, {"A", 600}, "A600 C100"}),
    [](const auto& info) { return std::string(info.param.name); });

// A null list gives no value, which differs from an empty list: the merge would put the own row
// into that.
TEST(LeaderboardLists, NoListAnswersNothing) {
    EXPECT_FALSE(Leaderboard::UpdatePlayer(Mk("A", 1), nullptr));
    EXPECT_FALSE(Leaderboard::SortLeaderboard(nullptr));
}

TEST(LeaderboardRecordsJson, NullRowsAndANullListReadAsAbsent) {
    // Of the two global entries the null one is skipped, leaving one row. The local list is null,
    // so its optional stays empty while GetRecords still hands out a usable empty list.
    auto c = engine::FromJsonText<LeaderboardContainer>(
        R"({"country":"NL","global":{"next":5,"records":[null,{"social_id":"a","score":3}]},"local":{"records":null}})");
    EXPECT_EQ(c.global.next, 5);
    EXPECT_EQ(Describe(c.global.GetRecords()), "a3");
    EXPECT_FALSE(c.local.records);
    EXPECT_TRUE(c.local.GetRecords().empty());
}

}  // namespace
