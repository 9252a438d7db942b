/*
 * Runs DataManager against the real remote config, resource and preference stores and checks which
 * source a record came from and what was logged. The fixture points the resource root at a
 * temporary directory, fixes the application version and collects error lines through a log
 * listener. These settings are shared by the whole process, so SetUp starts from cleared stores
 * and TearDown undoes the changes.
 */
#include "foundation/data_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

// The defaults serve as a marker: a source of "built-in" shows that no text supplied that field,
// while the JSON texts below name themselves "remote" or "resource".
struct Table {
    int rows = 0;
    std::string source = "built-in";
};
JSON_RECORD(Table, rows, source)

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        // Ids get reused, so leftovers are removed before the directory is made.
        dir = std::filesystem::temp_directory_path() / ("throwline_data_manager_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(dir.string());
        RemoteConfig::GetInstance().Clear();
        // The version decides which suffixed remote names count: with 1.4, boss_levels_v1.4 is the
        // current one and boss_levels_v1.2 an older one that is still accepted.
        engine::Application::SetVersion("1.4");
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // gone.
        listener = engine::Log::AddListener([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Error) errors.push_back(e.message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener);
        RemoteConfig::GetInstance().Clear();
        engine::Resources::SetRoot("");
        engine::Application::SetVersion("0.1.0");
        VeskPrefAdapter::DeleteKey(kPref);
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    void WriteResource(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    static void Remote(const std::string& name, const std::string& text) {
        RemoteConfig::GetInstance().SetValues({{name, text}});
    }

    static constexpr const char* kPref = "data_manager_test_pref";
    std::filesystem::path dir;
    std::vector<std::string> errors;
    int listener = 0;
};

constexpr const char* kRemoteJson = R"({"rows":3,"source":"remote"})";
constexpr const char* kResourceJson = R"({"rows":2,"source":"resource"})";

// One row of the fallback table. The expected error is a fragment to be found in the logged line,
// since the parser's own wording in brackets is not fixed here.
struct FallbackCase {
    const char* why;
    const char* remoteName;  // nullptr: nothing stored
    const char* remoteText;
    const char* resourceName;  // nullptr: no resource
    const char* resourceText;
    const char* expectedSource;
    const char* expectedError;  // nullptr: no line
};

TEST_F(DataManagerTest, RemoteThenResourceThenBuiltIn) {
    const FallbackCase cases[] = {
        {"remote wins", "boss_levels_v1.4", kRemoteJson, "BOSS_LEVELS", kResourceJson, "remote", nullptr},
        {"an older version's remote text wins too", "boss_levels_v1.2", kRemoteJson, "BOSS_LEVELS", kResourceJson,
         "remote", nullptr},
        {"no remote text", nullptr, nullptr, "BOSS_LEVELS", kResourceJson, "resource", nullptr},
        {"blank remote text", "boss_levels_v1.4", "  ", "BOSS_LEVELS", kResourceJson, "resource", nullptr},
        {"the bare name is not read", "boss_levels", kRemoteJson, "BOSS_LEVELS", kResourceJson, "resource", nullptr},
        {"malformed remote", "boss_levels_v1.4", R"({"rows":)", "BOSS_LEVELS", kResourceJson, "resource",
         "the remote JSON does not parse"},
        {"remote of the wrong shape", "boss_levels_v1.4", R"({"rows":"many"})", "BOSS_LEVELS", kResourceJson,
         "resource", "the remote JSON does not parse"},
        {"remote that is no object", "boss_levels_v1.4", "[1]", "BOSS_LEVELS", kResourceJson, "resource",
         "the remote JSON does not parse"},
        {"no resource", nullptr, nullptr, nullptr, nullptr, "built-in", "there is no resource BOSS_LEVELS"},
        {"the resource name is upper case", nullptr, nullptr, "boss_levels", kResourceJson, "built-in",
         "there is no resource BOSS_LEVELS"},
        {"broken resource", nullptr, nullptr, "BOSS_LEVELS", "{", "built-in", "the resource does not parse"},
        {"both broken", "boss_levels_v1.4", "nope", "BOSS_LEVELS", "{", "built-in", "the remote JSON does not parse"},
    };
    for (auto& c : cases) {
        // Each case needs empty stores: a BOSS_LEVELS file left by the case before would answer
        // the one that expects no resource.
        RemoteConfig::GetInstance().Clear();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        errors.clear();
        if (c.remoteName) Remote(c.remoteName, c.remoteText);
        if (c.resourceName) WriteResource(c.resourceName, c.resourceText);

        Table t = DataManager::InitSerializable<Table>(RemoteKey::BOSS_LEVELS);

        EXPECT_EQ(t.source, c.expectedSource) << c.why;
        if (!c.expectedError) {
            EXPECT_TRUE(errors.empty()) << c.why << ": " << (errors.empty() ? "" : errors[0]);
            continue;
        }
        // Two faults still make one line: when both texts are broken, InitSerializable joins the
        // reasons with "; " and logs once. The assert also guards the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u) << c.why;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and not just its presence.
        EXPECT_EQ(errors[0].rfind("[DataManager] BOSS_LEVELS: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.expectedError), std::string::npos) << c.why << ": " << errors[0];
    }
}

TEST_F(DataManagerTest, MalformedRemoteLineNamesTheResourceUsed) {
    Remote("race_data_v1.4", "{oops");
    WriteResource("RACE_DATA", kResourceJson);
    Table t = DataManager::InitSerializable<Table>(RemoteKey::RACE_DATA);
    // Two rows come from the resource text; the remote one would give 3 and the defaults 0.
    EXPECT_EQ(t.rows, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("; using the resource RACE_DATA."), std::string::npos) << errors[0];
}

TEST_F(DataManagerTest, AbsentFieldsKeepTheirDefaults) {
    // The parser fills a record that already holds its defaults, so a field missing from the text
    // is no parse error and does not cause a fallback.
    Remote("boss_levels_v1.4", R"({"rows":7})");
    Table t = DataManager::InitSerializable<Table>(RemoteKey::BOSS_LEVELS);
    EXPECT_EQ(t.rows, 7);
    EXPECT_EQ(t.source, "built-in");
}

TEST_F(DataManagerTest, PreferenceRecords) {
    // This must come before the first SetString. An empty preference gives a new record without an
    // error line, which the empty check on errors further down also covers.
    EXPECT_EQ(DataManager::GetPref<Table>(kPref).source, "built-in") << "nothing stored";

    VeskPrefAdapter::SetString(kPref, DataManager::ToJson(Table{5, "saved"}));
    Table t = DataManager::GetPref<Table>(kPref);
    EXPECT_EQ(t.rows, 5);
    EXPECT_EQ(t.source, "saved");
    EXPECT_TRUE(errors.empty());

    // The text breaks off after the colon, so parsing fails, and the one error counted below can
    // only come from this read.
    VeskPrefAdapter::SetString(kPref, "{\"rows\":");
    EXPECT_EQ(DataManager::GetPref<Table>(kPref).source, "built-in");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(kPref), std::string::npos);
}

TEST_F(DataManagerTest, GetDataLetsTheParseErrorThrough) {
    EXPECT_EQ(DataManager::GetData<Table>(kRemoteJson).rows, 3);
    // GetData has no fallback, unlike InitSerializable and GetPref, so the same kind of broken
    // text reaches the caller as an exception.
    EXPECT_THROW(DataManager::GetData<Table>("{"), engine::JsonError);
    EXPECT_EQ(DataManager::ToJson(Table{1, "x"}), R"({"rows":1,"source":"x"})");
    EXPECT_EQ(DataManager::KeyToFileName(RemoteKey::GRID_OBJECT_DATAS), "GRID_OBJECT_DATAS");
}

}  // namespace
