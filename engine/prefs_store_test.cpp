#include "engine/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("throwline_prefs_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
        listener = Log::AddListener([this](const LogEntry& e) {
            if (e.type == LogType::Error) errors.push_back(e.message);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        fs::remove_all(dir);
    }
    std::unique_ptr<PrefsStore> Reopen() {
        auto s = std::make_unique<PrefsStore>();
        EXPECT_TRUE(s->Open(path));
        return s;
    }
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-") &&
                !e.path().string().ends_with("-wal"))
                out.push_back(e.path());
        return out;
    }

    fs::path dir;
    std::string path;
    int listener = 0;
    std::vector<std::string> errors;
};

TEST_F(PrefsStoreTest, TypedValuesReadBackAndMismatchesGiveTheDefault) {
    PrefsStore s;
    s.SetInt("i", 42);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "hook");
    EXPECT_EQ(s.GetInt("i", -1), 42);
    EXPECT_EQ(s.GetFloat("f", -1.f), 2.5f);
    EXPECT_EQ(s.GetString("s", "x"), "hook");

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

TEST_F(PrefsStoreTest, ValuesRoundTripExactlyThroughTheFile) {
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
    const std::string strings[] = {"", "plain", std::string("nul\0inside", 10), "h\xC3\xA9llo \xF0\x9F\x8E\xA3",
                                   std::string(10000, 'x')};
    {
        PrefsStore s;
        ASSERT_TRUE(s.Open(path));
        for (size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(strings); ++i) s.SetString("s" + std::to_string(i), strings[i]);
        s.SetInt("min", std::numeric_limits<int>::min());
        s.SetInt("max", std::numeric_limits<int>::max());
        s.SetInt("", 5);
        s.Save();
    }
    auto r = Reopen();
    for (size_t i = 0; i < std::size(floats); ++i) {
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
    World world;
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(world.TryGet<PrefsCommitSystem>(), nullptr);
    s.SetInt("coins", 10);
    EXPECT_NE(world.TryGet<PrefsCommitSystem>(), nullptr) << "the first write adds the commit system";
    EXPECT_FALSE(Reopen()->HasKey("coins")) << "nothing is written before the end of the frame";

    world.Step(1.f / 60.f);
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_EQ(Reopen()->GetInt("coins"), 10);

    s.SetInt("coins", 11);
    world.Quit();
    EXPECT_EQ(Reopen()->GetInt("coins"), 11) << "quit commits too";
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

    s.DeleteAll();
    s.SetInt("d", 4);  // written after the clear in the same frame: it survives
    EXPECT_FALSE(s.HasKey("b"));
    world.Step(0.01f);
    auto r = Reopen();
    EXPECT_FALSE(r->HasKey("b"));
    EXPECT_FALSE(r->HasKey("c"));
    EXPECT_EQ(r->GetInt("d"), 4);
}

// Each builds a damaged file at path.
void WriteGarbage(const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    for (int i = 0; i < 8192; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
}
void CorruptAPage(const std::string& path) {
    {
        PrefsStore s;
        ASSERT_TRUE(s.Open(path));
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }  // closing the last connection folds the WAL into the file
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 + 16);
    for (int i = 0; i < 2000; ++i) f.put(static_cast<char>(0xA5));
}
void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
void WrongTable(const std::string& path) { RawSql(path, "CREATE TABLE prefs(name TEXT, payload BLOB)"); }
void UnreadableSchema(const std::string& path) {
    RawSql(path,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
           "PRAGMA writable_schema=ON;"
           "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(((' WHERE name = 'prefs';");
}

struct DamageCase {
    const char* name;
    void (*make)(const std::string&);
};

class PrefsDamagedFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(path);
    ASSERT_FALSE(HasFatalFailure());
    auto damagedSize = fs::file_size(path);

    PrefsStore s;
    EXPECT_TRUE(s.Open(path));
    EXPECT_TRUE(s.isOpen());
    EXPECT_FALSE(s.HasKey("key0"));
    EXPECT_EQ(errors.size(), 1u);
    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), damagedSize) << "the damaged file is kept for inspection";

    s.SetInt("fresh", 1);
    s.Save();
    EXPECT_EQ(Reopen()->GetInt("fresh"), 1);
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamagedFileTest,
                         ::testing::Values(DamageCase{"NotADatabase", WriteGarbage},
                                           DamageCase{"CorruptPage", CorruptAPage},
                                           DamageCase{"WrongTable", WrongTable},
                                           DamageCase{"UnreadableSchema", UnreadableSchema}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, SecondDamageGetsItsOwnAsideName) {
    for (int round = 0; round < 2; ++round) {
        WriteGarbage(path);
        PrefsStore s;
        EXPECT_TRUE(s.Open(path));
    }
    EXPECT_EQ(MovedAside().size(), 2u);
}

TEST_F(PrefsStoreTest, UnopenablePathKeepsTheStoreInMemoryAndMovesNothing) {
    PrefsStore s;
    s.SetInt("kept", 3);
    EXPECT_FALSE(s.Open((dir / "no_such_dir" / "prefs.sqlite3").string()));
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(s.GetInt("kept"), 3);
    s.SetInt("later", 4);
    EXPECT_TRUE(s.CommitDirty());
    EXPECT_EQ(s.GetInt("later"), 4);
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefsStoreTest, CommittedFrameSurvivesSigkill) {
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFd[0]);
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
            for (;;) pause();
        }
    }
    close(pipeFd[1]);
    char status = 0;
    ASSERT_EQ(read(pipeFd[0], &status, 1), 1);
    close(pipeFd[0]);
    kill(pid, SIGKILL);
    int ws = 0;
    ASSERT_EQ(waitpid(pid, &ws, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(ws) && WTERMSIG(ws) == SIGKILL);
    ASSERT_EQ(status, 'K') << "the child could not open the store";

    auto r = Reopen();
    EXPECT_EQ(r->GetInt("level"), 12);
    EXPECT_EQ(r->GetFloat("volume"), 0.3f);
    EXPECT_EQ(r->GetString("name"), "thrower");
    EXPECT_FALSE(r->HasKey("in_flight"));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace engine
