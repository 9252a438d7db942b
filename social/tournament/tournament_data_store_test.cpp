/*
 * Checks the offline score queues and cached replies of the store against the raw strings it
 * leaves in the preferences. Queues live under one key per tournament and schedule, and an index
 * string lists those keys, so the cases compare both after saving, reading, deleting and purging.
 * Store and preferences are process-wide instances reached through the fixture, and the clock is
 * moved by hand through nowMs. The last case opens the database file a second time to see what has
 * really been committed.
 */
#include "social/tournament/tournament_data_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs_store.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

class TournamentDataStoreTest : public SdkTest {
protected:
    TournamentDataStore& store = TournamentDataStore::Instance();
    engine::PrefsStore& prefs = engine::PrefsStore::Instance();

    // Returns the index exactly as stored, so the cases also pin its JSON form, down to "[]" once
    // the last queue is gone.
    std::string Index() const { return prefs.GetString(TournamentDataStore::OfflineScoresKeyIndex); }
    int ErrorsTagged(const std::string& tag) const {
        int n = 0;
        // The comparison adds 0 or 1, so this counts the error entries that contain the tag
        // anywhere in their message.
        for (auto& e : logs) n += e.type == engine::LogType::Error && e.message.find(tag) != std::string::npos;
        return n;
    }
};

TEST_F(TournamentDataStoreTest, KeysCarryBothIdsInDecimalAndParseBack) {
    EXPECT_EQ(store.GetOfflineScoresKey(12, 3), "OfflineScores_Tournament_12_3");
    EXPECT_EQ(TournamentDataStore::PrepareBoardPrefKey(12, 3), "TournamentBoardResponseKey-12-3");
    EXPECT_EQ(store.GetOfflineScoresKey(-1, 3), "OfflineScores_Tournament_-1_3");
    struct Case {
        std::string key;
        bool ok;
        int t, s;
    };
    // Blanks around a number and a leading plus are accepted, so " 7 _+2" gives 7 and 2. One part,
    // three parts, letters, or a number beyond 32 bits are refused.
    const std::vector<Case> cases = {
        {"OfflineScores_Tournament_-1_3", true, -1, 3},
        {"OfflineScores_Tournament_ 7 _+2", true, 7, 2},
        {"OfflineScores_Tournament_5", false, 0, 0},
        {"OfflineScores_Tournament_1_2_3", false, 0, 0},
        {"OfflineScores_Tournament_a_b", false, 0, 0},
        {"OfflineScores_Tournament_99999999999_1", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both start at 9, a value no case expects, so the zeros compared after a refused key
        // prove that the parser writes its outputs on failure too.
        int32_t t = 9, s = 9;
        EXPECT_EQ(TournamentDataStore::ParseTournamentKey(c.key, t, s), c.ok) << c.key;
        EXPECT_EQ(t, c.t) << c.key;
        EXPECT_EQ(s, c.s) << c.key;
    }
}

TEST_F(TournamentDataStoreTest, QueuedScoresAreOneArrayInQueueOrderWithTheirOwnTimestamps) {
    store.SaveOfflineScore(12, 3, 120);
    // The clock counts milliseconds and the stored stamp whole seconds, so 5000 here turns
    // 1700000000 into 1700000005 for the second score.
    nowMs += 5000;
    store.SaveOfflineScore(12, 3, 7);
    EXPECT_EQ(prefs.GetString("OfflineScores_Tournament_12_3"),
              R"([{"Score":120,"Timestamp":1700000000},{"Score":7,"Timestamp":1700000005}])");
    EXPECT_EQ(Index(), R"(["OfflineScores_Tournament_12_3"])");
}

TEST_F(TournamentDataStoreTest, ReadingAQueueRegistersItsKeyAndDeletingTwiceIsHarmless) {
    // The queue is empty, yet asking for it is enough to put its key in the index, as the next
    // check shows.
    EXPECT_TRUE(store.GetOfflineScores(4, 1).empty());
    EXPECT_EQ(Index(), R"(["OfflineScores_Tournament_4_1"])");
    store.SaveOfflineScore(5, 1, 10);
    store.DeleteOfflineScores(4, 1);
    // By now the key has left the index, and a second delete must leave the entry of 5/1 alone.
    store.DeleteOfflineScores(4, 1);
    EXPECT_EQ(Index(), R"(["OfflineScores_Tournament_5_1"])");
    EXPECT_EQ(store.GetAllOfflineScoreTournaments(), (std::vector<std::pair<int32_t, int32_t>>{{5, 1}}));
}

TEST_F(TournamentDataStoreTest, ThePurgeRemovesKeysThatDoNotParseLoggingOnlyTheBadNumbers) {
    // The index is written directly because the save path builds well-formed keys. It holds a key
    // with one part, a good one, and one with two parts that are not numbers.
    prefs.SetString(TournamentDataStore::OfflineScoresKeyIndex,
                    R"(["OfflineScores_Tournament_5","OfflineScores_Tournament_2_1","OfflineScores_Tournament_a_b"])");
    prefs.SetString("OfflineScores_Tournament_5", "[]");
    prefs.SetString("OfflineScores_Tournament_a_b", "[]");
    // Listing the queues is what runs the purge: the call returns the good pair and, as a side
    // effect, rewrites the index and deletes the two stored queues.
    EXPECT_EQ(store.GetAllOfflineScoreTournaments(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
    EXPECT_EQ(Index(), R"(["OfflineScores_Tournament_2_1"])");
    EXPECT_FALSE(prefs.HasKey("OfflineScores_Tournament_5"));
    EXPECT_FALSE(prefs.HasKey("OfflineScores_Tournament_a_b"));
    // Only a_b has the two parts a key needs and then fails as numbers, so it alone is logged. The
    // key ending in 5 goes silently.
    EXPECT_EQ(ErrorsTagged("Failed to parse tournament key: "), 1) << "one part is no error";
    EXPECT_TRUE(AnyLogContains("Failed to parse tournament key: OfflineScores_Tournament_a_b + "));
}

TEST_F(TournamentDataStoreTest, AnUnreadableIndexCountsAsEmptyAndIsOverwritten) {
    prefs.SetString(TournamentDataStore::OfflineScoresKeyIndex, "{not json");
    EXPECT_TRUE(store.GetAllOfflineScoreTournaments().empty());
    // The save has to start a fresh index, since nothing can be appended to text that does not
    // parse.
    store.SaveOfflineScore(1, 1, 3);
    EXPECT_EQ(Index(), R"(["OfflineScores_Tournament_1_1"])");
}

TEST_F(TournamentDataStoreTest, UnreadableCachedJsonIsLoggedAndAbsentAndStays) {
    prefs.SetString("TournamentResponseStoreKey", "not json");
    EXPECT_FALSE(store.GetTournaments().has_value());
    int tagged = 0;
    for (auto& e : logs) tagged += e.message.find("TournamentDataStoreInternalJson") != std::string::npos;
    EXPECT_EQ(tagged, 1);
    // The failed read leaves the stored text as it was, so reading it again would meet the same
    // text.
    EXPECT_EQ(prefs.GetString("TournamentResponseStoreKey"), "not json");

    TournamentBoardResponse board;
    board.board_players.push_back({});
    board.board_players[0].socialId = "s-1";
    store.SetTournamentBoardResponse(4, 1, board);
    ASSERT_TRUE(store.GetTournamentBoardResponse(4, 1));
    EXPECT_EQ(store.GetTournamentBoardResponse(4, 1)->board_players[0].socialId, "s-1");
    // A board is filed under both ids: the one saved for schedule 1 must not answer for schedule 2
    // of the same tournament.
    EXPECT_FALSE(store.GetTournamentBoardResponse(4, 2));
}

TEST_F(TournamentDataStoreTest, SentEntriesGoAndScoresQueuedSinceStay) {
    store.SaveOfflineScore(3, 1, 10);
    store.SaveOfflineScore(3, 1, 20);
    // This copy stands for the batch sent to the server. Deletion works from its entries and not
    // from the key, which is how the 30 queued later survives.
    auto sent = store.GetOfflineScores(3, 1);
    nowMs += 1000;
    store.SaveOfflineScore(3, 1, 30);  // while the batch is in flight
    store.DeleteSentOfflineScores(3, 1, sent);
    auto left = store.GetOfflineScores(3, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Score, 30);
    // Removing the last entry also removes the stored queue and its place in the index, so no
    // empty array stays behind.
    store.DeleteSentOfflineScores(3, 1, left);
    EXPECT_FALSE(prefs.HasKey("OfflineScores_Tournament_3_1"));
    EXPECT_EQ(Index(), "[]");
}

TEST_F(TournamentDataStoreTest, ADroppedQueueIsLoggedScoreByScore) {
    store.SaveOfflineScore(8, 2, 40);
    store.SaveOfflineScore(8, 2, 5);
    store.DropOfflineScores(8, 2, "Tournament has ended");
    EXPECT_TRUE(Logged("Dropped queued score 40 of tournament 8 schedule 2: Tournament has ended") ||
                AnyLogContains("Dropped queued score 40 of tournament 8 schedule 2: Tournament has ended"));
    EXPECT_TRUE(AnyLogContains("Dropped queued score 5 of tournament 8 schedule 2"));
    EXPECT_TRUE(store.GetOfflineScores(8, 2).empty());
}

TEST_F(TournamentDataStoreTest, AQueuedScoreIsOnDiskByTheEndOfItsFrameSoAKillKeepsIt) {
    std::string db = (dataDir / "prefs.sqlite3").string();
    ASSERT_TRUE(prefs.Open(db));
    store.SaveOfflineScore(6, 1, 55);  // outside a frame: committed now
    {
        // Writes made while this scope lives are expected in the file once it closes, so the
        // second score must be there before the other store opens it.
        engine::PrefsStore::FrameScope frame;
        store.SaveOfflineScore(6, 1, 56);
    }
    // Another process reads the file while this one never closed it (as after a kill).
    engine::PrefsStore other;
    ASSERT_TRUE(other.Open(db));
    EXPECT_EQ(other.GetString("OfflineScores_Tournament_6_1"),
              R"([{"Score":55,"Timestamp":1700000000},{"Score":56,"Timestamp":1700000000}])");
    EXPECT_EQ(other.GetString(TournamentDataStore::OfflineScoresKeyIndex), R"(["OfflineScores_Tournament_6_1"])");
    other.Close();
    // The instance is shared by the whole process, so the file opened here is closed again before
    // the test ends.
    prefs.Close();
}

}  // namespace
