/*
 * Checks the preference store in memory and against real SQLite files, each file-based test
 * working in a folder of its own. A test typically writes through one store, ends a frame by
 * stepping a World or commits directly, then reads back through a second store or a raw read-only
 * connection, both of which see only what was committed. The World is never told about a store:
 * its frame scope commits them all. A log listener gathers errors and warnings, and tests expect
 * exact counts of them. Parameterised suites spoil the file, plant a log beside it or take away
 * write permission before opening it. Scenarios that end a process or drop its rights run in a
 * forked child, which answers through its exit code, a pipe or the file it leaves.
 */
#include "engine/prefs_store.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads one value or the commit counter straight from a file, beside the store's connection.
std::optional<std::string> RawValue(const std::string& path, const std::string& key) {
    // Gives nullopt when the file, the table or the row is missing, so callers can tell an absent
    // key from an empty value. SQLite converts the column to text, so an int 90 reads back as
    // "90".
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // Finalizing a null statement does nothing, so a failed prepare needs no branch of its
        // own.
        sqlite3_finalize(st);
    }
    // SQLite hands out a connection object even when opening fails, so the close stands outside
    // the success branch; inside it, a failed open would leak.
    sqlite3_close(db);
    return out;
}
// The counter lives in the file and goes up with the store's commits. Tests read it before and
// after an action and compare the difference, so its starting value does not matter; -1 means it
// could not be read.
int64_t CommitCount(const std::string& path) {
    sqlite3* db = nullptr;
    int64_t seq = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT seq FROM store_meta", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            seq = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return seq;
}

// Runs hooks in the frame phases a game component writes from.
struct FrameHooks : Component {
    // An empty hook is skipped, so a test sets just the phases it needs. The hooks usually capture
    // a test's locals by reference, so they must not run after those are gone.
    std::function<void()> onUpdate, onLate, onQuit;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLate) onLate();
    }
    void OnApplicationQuit() override {
        if (onQuit) onQuit();
    }
};

// Gives each test an empty folder, a database path inside it, and the errors and warnings logged
// since SetUp. Tests that assert on the size of those lists depend on nothing else logging at
// these levels in the meantime.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests within one process.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("throwline_prefs_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
        // The listener holds this fixture's address, so TearDown has to remove it before the
        // fixture dies.
        listener = Log::AddListener([this](const LogEntry& e) {
            if (e.type == LogType::Error) errors.push_back(e.message);
            if (e.type == LogType::Warning) warnings.push_back(e.message);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        // A test may stop at a failed assertion while the folder is still read-only; without the
        // owner's rights back, its contents could not be removed.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // Opens a second store on the same file, often while the first is still open, so it shows what
    // has been committed and not what the first holds in memory. Used as a temporary, it closes
    // again at the end of the statement.
    std::unique_ptr<PrefsStore> Reopen() {
        auto s = std::make_unique<PrefsStore>();
        EXPECT_TRUE(s->Open(path));
        return s;
    }
    std::vector<fs::path> Named(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
        return out;
    }
    // Counts damaged databases, not files: a WAL moved aside along with its database carries the
    // same prefix and ends in "-wal", so it is left out.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& p : Named("prefs.sqlite3.corrupt-"))
            if (!p.string().ends_with("-wal")) out.push_back(p);
        return out;
    }
    // A player with 300 values, closed: the file and its last good copy hold them.
    void WritePlayer() {
        // The store's destructor commits and closes at the end of this function, which also
        // refreshes the last good copy. The 300 values of 100 bytes take about 30,000 bytes, so
        // the file reaches well past offset 4096, where the damage helpers write. A failed ASSERT
        // leaves only this function, which is why callers check HasFatalFailure.
        PrefsStore s;
        ASSERT_TRUE(s.Open(path));
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
        s.SetInt("level", 7);
    }

    fs::path dir;
    std::string path;
    int listener = 0;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

TEST_F(PrefsStoreTest, TypedValuesReadBackAndMismatchesGiveTheDefault) {
    // Never opened, so this covers the values in memory alone.
    PrefsStore s;
    s.SetInt("i", 42);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "hook");
    EXPECT_EQ(s.GetInt("i", -1), 42);
    EXPECT_EQ(s.GetFloat("f", -1.f), 2.5f);
    EXPECT_EQ(s.GetString("s", "x"), "hook");

    // Numbers are not converted either: the float 2.5 does not read as the int 2, nor the int 42
    // as a float.
    EXPECT_EQ(s.GetInt("s", 7), 7);
    EXPECT_EQ(s.GetInt("f", 7), 7);
    EXPECT_EQ(s.GetFloat("i", 7.f), 7.f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_FALSE(s.HasKey("missing"));

    s.SetString("i", "now a string");  // a key may change type
    EXPECT_EQ(s.GetInt("i", 7), 7);
    EXPECT_EQ(s.GetString("i"), "now a string");
}

// A write is a change (it moves changeCount and waits for a commit) exactly when the held
// value differs: another type, or a value that is not == to it (so -0 over 0 is none, and a
// NaN always is one).
TEST(PrefsStoreChangeTest, AWriteChangesTheStoreOnlyWhenTheHeldValueDiffers) {
    using Value = std::variant<int, float, std::string>;
    // NaN compares unequal to itself, so writing it over itself counts as a change.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Value held, written;
        bool changes;
    };
    const Case cases[] = {
        {"the same int", 7, 7, false},
        {"another int", 7, 8, true},
        {"a float of the int's value", 1, 1.f, true},
        {"an int of the float's value", 1.f, 1, true},
        {"the same float", 2.5f, 2.5f, false},
        {"-0 over 0", 0.f, -0.f, false},
        {"NaN over NaN", nan, nan, true},
        {"another float", 2.5f, 2.75f, true},
        {"an int over its text", std::string("1"), 1, true},
        {"a text over an int", 1, std::string("1"), true},
        {"the same text", std::string("hook"), std::string("hook"), false},
    };
    // Picks the setter by the type the variant holds, so that 1 goes through SetInt and 1.f
    // through SetFloat. The two differ in type alone, which is what some of the cases are about.
    auto write = [](PrefsStore& s, const Value& v) {
        if (auto* i = std::get_if<int>(&v))
            s.SetInt("k", *i);
        else if (auto* f = std::get_if<float>(&v))
            s.SetFloat("k", *f);
        else
            s.SetString("k", std::get<std::string>(v));
    };
    for (const Case& c : cases) {
        PrefsStore s;
        write(s, c.held);
        // Clears the pending mark left by the first write; otherwise hasPendingChanges would be
        // true in every case. A store that was never opened has no file to write, and its commit
        // still succeeds.
        ASSERT_TRUE(s.CommitDirty());
        ASSERT_FALSE(s.hasPendingChanges());
        // The counter is shared by all stores, so only whether it moved says anything, not its
        // value.
        const uint64_t before = PrefsStore::changeCount();
        write(s, c.written);
        EXPECT_EQ(PrefsStore::changeCount() != before, c.changes) << c.name;
        EXPECT_EQ(s.hasPendingChanges(), c.changes) << c.name;
        if (auto* i = std::get_if<int>(&c.written)) {
            EXPECT_EQ(s.GetInt("k", -1), *i) << c.name;
        } else if (auto* f = std::get_if<float>(&c.written)) {
            // A write that is no change leaves the old value in place, bit for bit: after -0 over
            // 0 the store must still hold +0.
            const float kept = c.changes ? *f : std::get<float>(c.held);
            // Compares bits, since == would fail for an identical NaN and would accept -0 where +0
            // is expected.
            EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat("k", -1.f)), std::bit_cast<uint32_t>(kept)) << c.name;
        }
    }
}

TEST_F(PrefsStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    // Values that a decimal text or a detour through another type could easily alter: the sign of
    // zero, the smallest denormal, both infinities and NaN. 16777217 is 2^24 + 1, which a float
    // cannot hold, so the literal is already 16777216 and that is what must come back.
    const float floats[] = {0.1f,
                            1.f / 3.f,
                            -0.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            16777217.f};
    // The explicit length of 10 keeps the text after the embedded nul (3 + 1 + 6 characters);
    // taken as a C string it would end after "nul". The fourth string holds two-byte and four-byte
    // UTF-8 sequences.
    const std::string strings[] = {"", "plain", std::string("nul\0inside", 10), "h\xC3\xA9llo \xF0\x9F\x8E\xA3",
                                   std::string(10000, 'x')};
    {
        PrefsStore s;
        ASSERT_TRUE(s.Open(path));
        for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i) s.SetString("s" + std::to_string(i), strings[i]);
        s.SetInt("min", std::numeric_limits<int>::min());
        s.SetInt("max", std::numeric_limits<int>::max());
        // The empty string is a key like any other and must survive the file too.
        s.SetInt("", 5);
        s.Save();
    }
    auto r = Reopen();
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default 123 is none of the tested values, so a lost key cannot pass for a stored
        // one.
        float got = r->GetFloat("f" + std::to_string(i), 123.f);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << "float #" << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(r->GetString("s" + std::to_string(i), "?"), strings[i]) << "string #" << i;
    EXPECT_EQ(r->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(r->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(r->GetInt(""), 5);
}

TEST_F(PrefsStoreTest, WritesOfAFrameAreCommittedAtTheEndOfThatFrame) {
    // The world and the store are not connected here; stepping the world must still commit the
    // store, because the end of the outermost frame scope commits every store.
    World world;
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("coins", 10);
    EXPECT_FALSE(Reopen()->HasKey("coins")) << "nothing is written before the end of the frame";

    world.Step(1.f / 60.f);
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_EQ(Reopen()->GetInt("coins"), 10);

    s.SetInt("coins", 11);
    world.Quit();
    EXPECT_EQ(Reopen()->GetInt("coins"), 11) << "quit commits too";
}

// The faults found: money committed before the board in one frame, a chest on the board
// before its pending record is cleared. Saves asked for "now" wait for the frame's commit.
TEST_F(PrefsStoreTest, AFrameIsOneCommitWhateverItsSavesAskFor) {
    World world;
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    auto* hooks = world.CreateGameObject("writer")->AddComponent<FrameHooks>();
    // Starts as a text and not as nullopt, so the check below fails if the late hook never ran.
    std::optional<std::string> moneySeenInLate = "unset";
    hooks->onUpdate = [&] {
        s.SetInt("money", 90);
        s.Save();
        s.SetString("board", "hook@2,3");
        s.Save();
    };
    // LateUpdate runs after Update in the same step, so this looks at the file after two Save
    // calls and before the end of the frame. The read uses its own connection and cannot see the
    // store's uncommitted values.
    hooks->onLate = [&] {
        moneySeenInLate = RawValue(path, "money");
        s.SetString("pending", "");
        s.Save();
    };
    const int64_t before = CommitCount(path);
    world.Step(1.f / 60.f);
    EXPECT_EQ(moneySeenInLate, std::nullopt) << "a save inside the frame does not commit mid-frame";
    EXPECT_EQ(CommitCount(path), before + 1);
    EXPECT_EQ(RawValue(path, "money"), "90");
    EXPECT_EQ(RawValue(path, "board"), "hook@2,3");
    // An empty text is a stored row, so this expects "" and not nullopt.
    EXPECT_EQ(RawValue(path, "pending"), "");
}

TEST_F(PrefsStoreTest, SaveOutsideAFrameCommitsAtOnce) {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    // Read after Open, so anything opening wrote to the counter is already in it and the
    // difference comes from Save alone.
    const int64_t before = CommitCount(path);
    s.SetInt("level", 3);
    s.Save();
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_EQ(CommitCount(path), before + 1);
    EXPECT_EQ(RawValue(path, "level"), "3");
}

// The store is declared outside the world's block because components still write to it while the
// world is being destroyed; it has to outlive them.
TEST_F(PrefsStoreTest, QuitAndTeardownEachCommitOnceAndQuitRefreshesTheLastGoodCopy) {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    const std::string lastGood = PrefsStore::LastGoodPath(path);
    int64_t before = 0;
    {
        World world;
        auto* hooks = world.CreateGameObject("writer")->AddComponent<FrameHooks>();
        hooks->onQuit = [&] {
            s.SetInt("gold", 5);
            s.Save();
            s.SetInt("level", 4);
            s.Save();
        };
        world.Step(1.f / 60.f);
        // The copy already exists, made by the healthy open, but the step must not have put gold
        // into it.
        EXPECT_EQ(RawValue(lastGood, "gold"), std::nullopt);
        before = CommitCount(path);
        world.Quit();
        EXPECT_EQ(CommitCount(path), before + 1);
        EXPECT_EQ(RawValue(lastGood, "gold"), "5") << "quit refreshes the last good copy";
        EXPECT_EQ(RawValue(lastGood, "level"), "4");
        // With the hook gone, nothing from the quit can write again and disturb the commits
        // counted from here on.
        hooks->onQuit = nullptr;
        struct OnDestroyWriter : Component {
            PrefsStore* store = nullptr;
            void OnDestroy() override {
                store->SetInt("a", 1);
                store->Save();
                store->SetInt("b", 2);
                store->Save();
            }
        };
        world.CreateGameObject("teardown")->AddComponent<OnDestroyWriter>()->store = &s;
        // Lets the new object go through a frame first, so that the counter read next leaves out
        // whatever that step commits and the difference covers the teardown alone.
        world.Step(1.f / 60.f);
        before = CommitCount(path);
    }
    EXPECT_EQ(CommitCount(path), before + 1) << "the teardown's writes are one commit";
    EXPECT_EQ(RawValue(path, "b"), "2");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllArePersisted) {
    World world;
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "3");
    world.Step(0.01f);

    s.DeleteKey("a");
    world.Step(0.01f);
    {
        auto r = Reopen();
        EXPECT_FALSE(r->HasKey("a"));
        EXPECT_EQ(r->GetInt("b"), 2);
        EXPECT_EQ(r->GetString("c"), "3");
    }

    // The clear has to reach the file before the writes that follow it in the frame; in the other
    // order it would wipe d along with b and c.
    s.DeleteAll();
    s.SetInt("d", 4);  // written after the clear in the same frame: it survives
    EXPECT_FALSE(s.HasKey("b"));
    world.Step(0.01f);
    auto r = Reopen();
    EXPECT_FALSE(r->HasKey("b"));
    EXPECT_FALSE(r->HasKey("c"));
    EXPECT_EQ(r->GetInt("d"), 4);
}

// The rows of a file in rowid order, each as "key=type:value".
std::vector<std::string> RowsInOrder(const std::string& path) {
    // Rowid order shows where each row sits in the table, which a lookup by key cannot. The int 2
    // under "a" comes out as "a=0:2".
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY rowid", -1, &st, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "=" +
                              std::to_string(sqlite3_column_int(st, 1)) + ":" +
                              reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Random writes, rewrites of the same value, deletes, clears and commits, against a plain
// model: a sorted set of dirty keys, and rows that keep their place and are added in the
// commit's key order. After every step the store reads as the model; after every commit
// the file holds the model's rows in the model's order.
TEST_F(PrefsStoreTest, CommitsWriteWhatAPlainDirtySetWouldAcrossRandomChanges) {
    using Value = std::variant<int, float, std::string>;
    // So few keys over 3000 steps make rewrites, deletes and re-adds of the same key common. Two
    // of them differ by one final letter, so a comparison that stops at a shared prefix would mix
    // them up.
    const std::vector<std::string> keys = {"a", "level", "drovmark_event_order", "drovmark_event_orders",
                                           "vesk_session_count_long_key_name", "b", "z", "m"};
    // The seed is fixed, and the standard defines the generator's output exactly. Taking a
    // remainder, instead of using a library distribution, whose results vary between
    // implementations, gives the same steps everywhere.
    std::mt19937 rng(11);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Builds the type and value part of a row as the file should hold it: 0 for int, 1 for float,
    // 2 for string. to_chars gives the shortest text that reads back as the same float, so 0.5
    // becomes "1:0.5" and 1.0 becomes "1:1".
    auto text = [](const Value& v) {
        if (auto* i = std::get_if<int>(&v)) return "0:" + std::to_string(*i);
        if (auto* f = std::get_if<float>(&v)) {
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, *f);
            return "1:" + std::string(buf, res.ptr);
        }
        return "2:" + std::get<std::string>(v);
    };
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    // What the store should hold now, the keys touched since the last commit, whether a clear
    // waits, and the keys in the order of their rows. The first three follow every step; rows
    // changes at commits only, like the file.
    std::map<std::string, Value> model;
    std::set<std::string> dirty;
    bool cleared = false;
    std::vector<std::string> rows;  // keys in rowid order
    for (int step = 0; step < 3000; ++step) {
        const std::string& key = keys[pick(static_cast<int>(keys.size()))];
        // Of 20 draws, 0 to 4 write an int, 5 to 7 a float, 8 to 11 a text, 12 to 14 delete and 17
        // to 19 commit. 15 clears one time in four; otherwise it does nothing, like 16, and the
        // step only checks the reads.
        const int op = pick(20);
        if (op < 5) {
            // Just three possible values, so writing the value already held happens often; such a
            // write must not make the key dirty.
            Value v = pick(3);
            if (!model.count(key) || model[key] != v) dirty.insert(key);
            model[key] = v;
            s.SetInt(key, std::get<int>(v));
        } else if (op < 8) {
            Value v = static_cast<float>(pick(3)) / 2.f;
            if (!model.count(key) || model[key] != v) dirty.insert(key);
            model[key] = v;
            s.SetFloat(key, std::get<float>(v));
        } else if (op < 12) {
            Value v = std::string(static_cast<size_t>(pick(3)) * 9, 'x');
            if (!model.count(key) || model[key] != v) dirty.insert(key);
            model[key] = v;
            s.SetString(key, std::get<std::string>(v));
        } else if (op < 15) {
            model.erase(key);
            // A delete counts as pending even when the key was absent, so the store must report a
            // change to commit here as well.
            dirty.insert(key);
            s.DeleteKey(key);
        } else if (op == 15 && pick(4) == 0) {
            model.clear();
            // The clear replaces every earlier change, so those keys need no work of their own.
            // Keys touched after it enter the set again and are written once the table is empty.
            dirty.clear();
            cleared = true;
            s.DeleteAll();
        } else if (op >= 17) {
            EXPECT_EQ(s.hasPendingChanges(), cleared || !dirty.empty()) << "step " << step;
            ASSERT_TRUE(s.CommitDirty());
            // The clear comes first, then the dirty keys in the set's sorted order. A key that
            // still has a row keeps its place, even if it was deleted and written again since the
            // last commit, and a new key goes to the end. With rows {level} and dirty {z, a,
            // level} the result is level, a, z.
            if (cleared) rows.clear();
            for (const std::string& k : dirty) {
                auto at = std::find(rows.begin(), rows.end(), k);
                if (!model.count(k)) {
                    if (at != rows.end()) rows.erase(at);
                } else if (at == rows.end()) {
                    rows.push_back(k);
                }
            }
            dirty.clear();
            cleared = false;
            EXPECT_FALSE(s.hasPendingChanges());
            std::vector<std::string> expected;
            for (const std::string& k : rows) expected.push_back(k + "=" + text(model.at(k)));
            ASSERT_EQ(RowsInOrder(path), expected) << "after the commit of step " << step;
        }
        // Reads every key through all three getters, so a value must show up under its own type
        // and as the default under the other two. The defaults -1 and "?" are never written, so
        // they cannot be confused with a stored value.
        for (const std::string& k : keys) {
            auto at = model.find(k);
            ASSERT_EQ(s.HasKey(k), at != model.end()) << k << " at step " << step;
            if (at == model.end()) continue;
            const Value& v = at->second;
            EXPECT_EQ(s.GetInt(k, -1), std::holds_alternative<int>(v) ? std::get<int>(v) : -1);
            EXPECT_EQ(s.GetFloat(k, -1.f), std::holds_alternative<float>(v) ? std::get<float>(v) : -1.f);
            EXPECT_EQ(s.GetString(k, "?"), std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "?");
        }
    }
}

TEST_F(PrefsStoreTest, TheLastGoodCopyFollowsCommitsOnlyOnceTheIntervalHasPassed) {
    struct Case {
        std::chrono::seconds interval;
        bool copiedAtCommit;
    };
    // With an interval of zero any commit is due for a backup; with the default of five minutes
    // the commit comes far too early, and only Close brings the copy up to date.
    for (const Case c : {Case{std::chrono::seconds(0), true}, Case{PrefsStore::kDefaultBackupInterval, false}}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string lastGood = PrefsStore::LastGoodPath(path);
        PrefsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_TRUE(fs::exists(lastGood)) << "a healthy open leaves a copy";
        s.setBackupInterval(c.interval);
        s.SetInt("money", 12);
        ASSERT_TRUE(s.CommitDirty());
        EXPECT_EQ(RawValue(lastGood, "money").has_value(), c.copiedAtCommit) << c.interval.count();
        s.Close();
        EXPECT_EQ(RawValue(lastGood, "money"), "12") << "close refreshes it";
        EXPECT_TRUE(Named("prefs.sqlite3.last-good.tmp").empty()) << "the copy is renamed into place";
    }
}

// Each damages the file at path.
void WriteGarbage(const std::string& path) {
    // The same bytes every time, beginning 0, 239, 222, so the file lacks the "SQLite format 3"
    // text a database starts with.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 8192; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
}
// Opening for both reading and writing keeps the existing contents; an output stream alone would
// cut the file to nothing first.
void Overwrite(const std::string& path, std::streamoff at, int bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>(0xA5));
}
// At SQLite's default page size the second page starts at byte 4096. This spoils bytes 4112 to
// 6111 and the next helper just 4104 to 4167. The first page stays intact in both cases, so the
// file still looks like a database and the damage must be found further in.
void CorruptAPage(const std::string& path) { Overwrite(path, 4096 + 16, 2000); }
void Corrupt64Bytes(const std::string& path) { Overwrite(path, 4096 + 8, 64); }
// A failed ASSERT returns from this helper only; the test that called it notices through
// HasFatalFailure.
void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
// The result is a well-formed SQLite database whose prefs table lacks the columns the store uses,
// so a check of the file's structure alone would accept it.
void WrongTable(const std::string& path) {
    RawSql(path, "DROP TABLE prefs; CREATE TABLE prefs(name TEXT, payload BLOB)");
}
// SQLite lets the schema table be edited directly once writable_schema is on. The text stored here
// does not parse, so the failure appears when a later connection loads the schema.
void UnreadableSchema(const std::string& path) {
    RawSql(path,
           "PRAGMA writable_schema=ON;"
           "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(((' WHERE name = 'prefs';");
}

// The state of the last good copy when the damaged file is opened. The values index the name table
// in DamageCaseName, so both must keep the same order.
enum class Copy { Good, Missing, Damaged };

// One way to damage the file paired with one state of its copy. The name becomes part of a test
// name, where GoogleTest accepts no spaces or punctuation.
struct DamageCase {
    const char* name;
    void (*make)(const std::string&);
    Copy copy;
};

class PrefsDamagedFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideAndTheLastGoodCopyRestored) {
    WritePlayer();
    ASSERT_FALSE(HasFatalFailure());
    const std::string lastGood = PrefsStore::LastGoodPath(path);
    ASSERT_TRUE(fs::exists(lastGood));
    if (GetParam().copy == Copy::Missing) fs::remove(lastGood);
    if (GetParam().copy == Copy::Damaged) WriteGarbage(lastGood);
    // The copy's time is what the log gives.
    const timeval times[2] = {{1709618828, 0}, {1709618828, 0}};
    // When the copy has been removed this call fails and changes nothing; its result is not
    // needed, as only the restored case looks at the time.
    utimes(lastGood.c_str(), times);
    GetParam().make(path);
    ASSERT_FALSE(HasFatalFailure());
    // Measured after the damage, since one of the helpers replaces the whole file and changes its
    // size.
    const auto damagedSize = fs::file_size(path);

    PrefsStore s;
    EXPECT_TRUE(s.Open(path));
    EXPECT_TRUE(s.isOpen());
    EXPECT_FALSE(s.isReadOnly());
    // The whole recovery is reported in a single error: what was wrong and what took the file's
    // place.
    ASSERT_EQ(errors.size(), 1u);
    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), damagedSize) << "the damaged file is kept for inspection";
    if (GetParam().copy == Copy::Good) {
        EXPECT_EQ(s.GetInt("level"), 7);
        EXPECT_EQ(s.GetString("key299"), std::string(100, 'v'));
        // The 301 values are the 300 numbered keys and level.
        EXPECT_NE(errors[0].find("restored the last good copy of 2024-03-05 06:07:08 UTC, 301 value(s)"),
                  std::string::npos)
            << errors[0];
    } else {
        EXPECT_FALSE(s.HasKey("level"));
        EXPECT_NE(errors[0].find("starting empty"), std::string::npos) << errors[0];
    }

    // Recovery must leave a file that can be written and opens cleanly: the reopened store has the
    // new value, and the error count stays at one.
    s.SetInt("fresh", 1);
    s.Save();
    auto r = Reopen();
    EXPECT_EQ(r->GetInt("fresh"), 1);
    EXPECT_EQ(r->GetInt("level", -1), GetParam().copy == Copy::Good ? 7 : -1);
    EXPECT_EQ(errors.size(), 1u);
}

// Pairs each of the five kinds of damage with each of the three copy states, 15 cases in all.
std::vector<DamageCase> DamageCases() {
    const std::pair<const char*, void (*)(const std::string&)> damages[] = {
        {"NotADatabase", WriteGarbage},
        {"CorruptPage", CorruptAPage},
        {"Corrupt64Bytes", Corrupt64Bytes},
        {"WrongTable", WrongTable},
        {"UnreadableSchema", UnreadableSchema}};
    std::vector<DamageCase> out;
    for (auto [name, make] : damages)
        for (Copy copy : {Copy::Good, Copy::Missing, Copy::Damaged}) out.push_back({name, make, copy});
    return out;
}

// Joins the damage and the copy state, as in "CorruptPageNoCopy", so every case has a name of its
// own.
std::string DamageCaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    static const char* const copy[] = {"WithCopy", "NoCopy", "DamagedCopy"};
    return std::string(info.param.name) + copy[static_cast<int>(info.param.copy)];
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamagedFileTest, ::testing::ValuesIn(DamageCases()), DamageCaseName);

TEST_F(PrefsStoreTest, SecondDamageGetsItsOwnAsideName) {
    // Both rounds can fall within one second, so the time in the aside name may be the same; the
    // second file must still not replace the first. After round one the store has left a fresh
    // database and copy, so round two damages a working setup.
    for (int round = 0; round < 2; ++round) {
        WriteGarbage(path);
        PrefsStore s;
        EXPECT_TRUE(s.Open(path));
    }
    EXPECT_EQ(MovedAside().size(), 2u);
}

TEST_F(PrefsStoreTest, AZeroLengthFileIsANewPlayer) {
    std::ofstream(path, std::ios::binary).close();
    PrefsStore s;
    EXPECT_TRUE(s.Open(path));
    EXPECT_FALSE(s.isReadOnly());
    EXPECT_TRUE(errors.empty());
    // A warning and not an error: an empty file holds no progress that could be lost, so nothing
    // is moved aside either.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is empty (zero length); starting as a new player"), std::string::npos);
    EXPECT_TRUE(MovedAside().empty());
    s.SetInt("level", 1);
    s.Save();
    EXPECT_EQ(Reopen()->GetInt("level"), 1);
}

TEST_F(PrefsStoreTest, UnopenablePathKeepsTheStoreInMemoryAndMovesNothing) {
    PrefsStore s;
    s.SetInt("kept", 3);
    // SQLite creates a missing file but not a missing folder, so this open cannot succeed. The
    // value set beforehand must stay, as contents are replaced only by a file that was read.
    EXPECT_FALSE(s.Open((dir / "no_such_dir" / "prefs.sqlite3").string()));
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.GetInt("kept"), 3);
    s.SetInt("later", 4);
    // With no file behind the store there is nothing to write, and the commit still reports
    // success, so play goes on.
    EXPECT_TRUE(s.CommitDirty());
    EXPECT_EQ(s.GetInt("later"), 4);
    EXPECT_TRUE(MovedAside().empty());
}

// A WAL the database never had must not change it. Each plants one beside a healthy player.
struct ForeignLogCase {
    const char* name;
    // Used twice: for the log the maker leaves beside the other database, and for the place it is
    // planted beside the player's file.
    const char* suffix;
    // Makes the log at logPath; the player's file is at path (already written).
    void (*make)(const std::string& path, const std::string& otherPath);
    // A piece of text the one warning must contain, so the test also checks that the log was set
    // aside for the right reason.
    const char* reason;
};

// A database whose last commits stay in its WAL, as after a kill.
void KeepWal(const std::string& db, const char* sql) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    // Closing the last connection normally moves the WAL into the database and deletes it. This
    // prevents that, and turning off automatic checkpoints below keeps the commits from moving
    // over earlier.
    sqlite3_db_config(c, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(c, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c);
    sqlite3_close(c);
}
void OtherPlayersWal(const std::string&, const std::string& other) {
    {
        // Laid out as the player's file, so its WAL plays into a healthy-looking one.
        PrefsStore s;
        ASSERT_TRUE(s.Open(other));
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'o'));
        s.SetInt("level", 40);
    }
    // The store above is closed by now, so this change alone stays in the WAL. The planted log
    // carries level 41 while the player has 7, so a replayed log would show in the value read.
    KeepWal(other, "UPDATE prefs SET value = 41 WHERE key = 'level'; UPDATE store_meta SET seq = seq + 1;");
}
void OtherDatabasesWal(const std::string&, const std::string& other) {
    // This database has neither a prefs table nor a commit counter, only a table the store does
    // not know.
    KeepWal(other, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
}
void OwnOlderWal(const std::string& path, const std::string& other) {
    // The player's WAL after an early commit, then the player goes on and closes cleanly.
    fs::remove(path);
    fs::remove(PrefsStore::LastGoodPath(path));
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("level", 2);
    ASSERT_TRUE(s.CommitDirty());
    // Copied while the store is still open, because the clean close below removes the real one. It
    // goes under the other name since the test takes every log from there, and it holds level 2
    // where the finished file holds 7.
    fs::copy_file(path + "-wal", other + "-wal");
    for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
    s.SetInt("level", 7);
    s.Close();
}
void OtherPlayersHotJournal(const std::string&, const std::string& other) {
    {
        PrefsStore s;
        ASSERT_TRUE(s.Open(other));
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'o'));
    }
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Spills its change into the file mid-transaction and dies, leaving a hot journal.
        sqlite3* c = nullptr;
        sqlite3_open(other.c_str(), &c);
        // A cache of one page cannot hold an update of 300 rows, so changed pages are written into
        // the file before any COMMIT, and the journal keeps their old contents.
        sqlite3_exec(c,
                     "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;"
                     "UPDATE prefs SET value = 'stranger'; UPDATE store_meta SET seq = seq + 1;",
                     nullptr, nullptr, nullptr);
        // Leaves without closing the connection; a close would roll the transaction back and
        // delete the journal the test needs.
        _exit(0);
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    ASSERT_TRUE(fs::exists(other + "-journal"));
}

class PrefsForeignLogTest : public PrefsStoreTest, public ::testing::WithParamInterface<ForeignLogCase> {};

// Each maker leaves a log beside the other database, and the test copies it next to the healthy
// player's file under the name SQLite would look for. The player's own values must come back, with
// the log renamed and its size unchanged.
TEST_P(PrefsForeignLogTest, IsSetAsideAndTheDatabaseOpensWithItsOwnData) {
    const ForeignLogCase& c = GetParam();
    WritePlayer();
    ASSERT_FALSE(HasFatalFailure());
    const std::string other = (dir / "other.sqlite3").string();
    c.make(path, other);
    ASSERT_FALSE(HasFatalFailure());
    const std::string log = path + c.suffix;
    fs::copy_file(other + c.suffix, log, fs::copy_options::overwrite_existing);
    const auto planted = fs::file_size(log);
    // The makers open stores too; only warnings from the open under test should count.
    warnings.clear();

    {
        PrefsStore s;
        EXPECT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("level"), 7);
        EXPECT_EQ(s.GetString("key0"), std::string(100, 'v'));
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        EXPECT_TRUE(MovedAside().empty()) << "the healthy file stays";
        auto aside = Named(std::string("prefs.sqlite3") + c.suffix + ".foreign-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::file_size(aside[0]), planted) << "the stranger's log is kept as it was";
    }
    // The second open finds no stranger's log and adds no warning, so the first one dealt with it
    // for good.
    EXPECT_EQ(Reopen()->GetInt("level"), 7);
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, PrefsForeignLogTest,
    ::testing::Values(ForeignLogCase{"AnotherPlayersWal", "-wal", OtherPlayersWal, "belongs to another database"},
                      ForeignLogCase{"AnotherDatabasesWal", "-wal", OtherDatabasesWal, "does not belong"},
                      ForeignLogCase{"ItsOwnOlderWal", "-wal", OwnOlderWal, "older than the database"},
                      ForeignLogCase{"AnotherPlayersJournal", "-journal", OtherPlayersHotJournal,
                                     "a rollback journal is never its own"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs body in a child that cannot write what root could: as root (CI) the child drops to
// nobody, since root ignores permission bits. The child's exit code is the result.
int RunUnprivileged(const std::function<int()>& body) {
    // The child works on a copy of this process's memory: what body changes there, including the
    // fixture's lists, never reaches the parent. Only the exit code and changes to files come
    // back.
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Groups have to be dropped before the user id, because once setuid has given up root the
        // process may no longer change them. Exit code 100 lies outside the codes body uses, so a
        // failed drop is not mistaken for a test result.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit skips the test framework and the fixture's TearDown in the child, which would
        // otherwise delete the folder the parent still uses.
        _exit(body());
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    // A child ended by a signal has no exit code and gives -1, as does a failed fork.
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
}

// The permissions of the folder and the file while the child plays. In each case just one of the
// two stops the writes.
struct ReadOnlyCase {
    const char* name;
    fs::perms folder;
    fs::perms file;
    bool fileOwnedByPlayer;  // so only the folder stops the writes
};

class PrefsReadOnlyTest : public PrefsStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(PrefsReadOnlyTest, ReadsTheProgressPlaysAndSaysItCannotBeSaved) {
    const ReadOnlyCase& c = GetParam();
    WritePlayer();
    ASSERT_FALSE(HasFatalFailure());
    // Without the copy, the progress the child reads can come from the read-only file alone.
    fs::remove(PrefsStore::LastGoodPath(path));
    // Only root can give a file away, and only then does the child run as another user. Otherwise
    // the file already belongs to the user the child runs as.
    if (c.fileOwnedByPlayer && geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    fs::permissions(path, c.file);
    fs::permissions(dir, c.folder);
    // Taken after the permissions are set and compared at the end, to show that the child did not
    // touch the file's contents.
    const auto before = fs::last_write_time(path);

    int result = RunUnprivileged([&] {
        World world;
        PrefsStore s;
        if (!s.Open(path)) return 1;
        if (!s.isReadOnly()) return 2;
        if (s.GetInt("level") != 7 || s.GetString("key5") != std::string(100, 'v')) return 3;
        if (errors.size() != 1 || errors[0].find("progress from now on cannot be saved") == std::string::npos)
            return 4;
        // A save, three frames and a quit each give the store a chance to write. None may log a
        // second error, and the new value must stay readable in memory.
        s.SetInt("level", 8);
        s.Save();
        world.StepFrames(3);
        world.Quit();
        if (s.GetInt("level") != 8) return 5;  // play goes on in memory
        return errors.size() == 1 ? 0 : 6;      // and the log says it once
    });
    // The rights come back before any check, since the reopen at the end expects a file and folder
    // it can use normally.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_NE(result, 100) << "cannot drop root for the child";
    EXPECT_EQ(result, 0) << "1 open, 2 not read-only, 3 progress not read, 4 log, 5 play, 6 log repeated";
    EXPECT_EQ(fs::last_write_time(path), before);
    EXPECT_TRUE(MovedAside().empty());
    // The 8 existed only in the child's memory, so the file still says 7.
    EXPECT_EQ(Reopen()->GetInt("level"), 7);
}

INSTANTIATE_TEST_SUITE_P(Access, PrefsReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFolder", fs::perms(0555), fs::perms(0644), true},
                                           ReadOnlyCase{"ReadOnlyFile", fs::perms(0777), fs::perms(0444), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, CommittedFrameSurvivesSigkill) {
    // The pipe tells the parent when the child's frame has ended. Killing on a timer could hit the
    // child before its commit and make the result depend on luck.
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFd[0]);
        // 'F' means the store could not be opened and 'K' that the frame was committed; the parent
        // tells the two apart after the kill.
        char status = 'F';
        {
            World world;
            PrefsStore& s = PrefsStore::Instance();
            if (s.Open(path)) {
                s.SetInt("level", 12);
                s.SetFloat("volume", 0.3f);
                s.SetString("name", "thrower");
                world.Step(1.f / 60.f);
                s.SetInt("in_flight", 1);  // never reaches an end of frame
                status = 'K';
            }
            if (write(pipeFd[1], &status, 1) != 1) _exit(2);
            // Waits here with the store still open. Leaving the block would close files or run
            // destructors, and the test is about a process that gets no chance to do either.
            for (;;) pause();
        }
    }
    // With the parent's own write end closed, a child that dies early makes the read return 0;
    // otherwise the read would wait forever.
    close(pipeFd[1]);
    char status = 0;
    ASSERT_EQ(read(pipeFd[0], &status, 1), 1);
    close(pipeFd[0]);
    kill(pid, SIGKILL);
    int ws = 0;
    ASSERT_EQ(waitpid(pid, &ws, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(ws) && WTERMSIG(ws) == SIGKILL);
    ASSERT_EQ(status, 'K') << "the child could not open the store";
    // A clean close would have moved the WAL into the database and removed it. Finding it here
    // shows that the reopen below really has to recover the frame from the log.
    ASSERT_TRUE(fs::exists(path + "-wal")) << "the frame is in the WAL only";

    auto r = Reopen();
    EXPECT_EQ(r->GetInt("level"), 12);
    EXPECT_EQ(r->GetFloat("volume"), 0.3f);
    EXPECT_EQ(r->GetString("name"), "thrower");
    EXPECT_FALSE(r->HasKey("in_flight"));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(warnings.empty()) << "its own WAL is played: " << warnings.front();
}

TEST_F(PrefsStoreTest, TheKillSwitchEndsTheProcessRightAfterTheNthCommit) {
    // The first commit and one in the middle of five frames, so the switch is shown to count and
    // not just to fire at once.
    for (int n : {1, 3}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Set before Open, which is where the store reads it.
            setenv(PrefsStore::kKillAfterCommitEnv, std::to_string(n).c_str(), 1);
            World world;
            PrefsStore s;
            if (!s.Open(path)) _exit(1);
            // Each frame changes the value, so each step makes one commit and the Nth holds frame
            // N. For 3 the child ends inside the third step and the file says 3; opening the store
            // must therefore add nothing to the count.
            for (int frame = 1; frame <= 5; ++frame) {
                s.SetInt("frame", frame);
                world.Step(1.f / 60.f);
            }
            // Reached only if the switch never fired; the parent expects another exit code and
            // fails.
            _exit(0);
        }
        int ws = 0;
        ASSERT_EQ(waitpid(pid, &ws, 0), pid);
        ASSERT_TRUE(WIFEXITED(ws));
        EXPECT_EQ(WEXITSTATUS(ws), PrefsStore::kKilledExitCode) << n;
        EXPECT_EQ(Reopen()->GetInt("frame"), n) << "the Nth commit is whole, nothing after it";
    }
}

// Tests count a run's commits with a switch it never reaches.
TEST_F(PrefsStoreTest, AStoreClosedBeforeTheKillSwitchSaysHowManyCommitsItMade) {
    const std::string report = (dir / "stderr.txt").string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Points the child's stderr at a file, so the parent can read what the store prints as it
        // closes.
        int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 2) < 0) _exit(1);
        setenv(PrefsStore::kKillAfterCommitEnv, "1000", 1);
        {
            World world;
            PrefsStore s;
            if (!s.Open(path)) _exit(1);
            for (int frame = 1; frame <= 4; ++frame) {
                s.SetInt("frame", frame);
                world.Step(1.f / 60.f);
            }
            world.Step(1.f / 60.f);  // nothing changed: no commit
        }
        _exit(0);
    }
    int ws = 0;
    ASSERT_EQ(waitpid(pid, &ws, 0), pid);
    ASSERT_TRUE(WIFEXITED(ws));
    EXPECT_EQ(WEXITSTATUS(ws), 0);
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Five steps but four commits: the last frame changed nothing, so it must not add to the
    // count.
    EXPECT_NE(text.find("prefs: 4 commit(s) since opening; THROWLINE_PREFS_KILL_AFTER_COMMIT=1000 not reached"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace engine
