/*
 * Runs Resources against a small folder tree on disk: name lookup, refused names, the order of
 * root settings, and the asset table. The root override and the assets are static and environment
 * variables belong to the process, so changes outlive a test unless they are undone. TearDown()
 * resets the first two; the environment test restores its variables itself.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files;
        // remove_all clears what an earlier run with the same id left.
        top = fs::temp_directory_path() / ("throwline_res_" + std::to_string(getpid()));
        fs::remove_all(top);
        // Sits beside the root, so "../secret" would reach a real file through the .txt step if it
        // were let through.
        Write("secret.txt", "outside");
        root = top / "resources";
        Write("resources/plain", "P");
        Write("resources/a.txt", "A");
        Write("resources/b.json", "{\"b\":1}");
        Write("resources/both", "exact");
        Write("resources/both.txt", "txt");
        Write("resources/DataAssets/levels.json", "[1,2]");
        // With a directory called folder as well, loading "folder" must pass over the directory
        // and go on to .txt.
        Write("resources/folder.txt", "not the folder");
        fs::create_directories(root / "folder");
        Resources::SetRoot(root.string());
        listener = Log::AddListener([this](const LogEntry& e) {
            if (e.type == LogType::Error) ++errors;
        });
    }
    void TearDown() override {
        // The listener captures this, so it must be removed before the fixture is destroyed.
        Log::RemoveListener(listener);
        Resources::SetRoot("");
        Resources::ClearAssets();
        fs::remove_all(top);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((top / rel).parent_path());
        std::ofstream(top / rel, std::ios::binary) << text;
    }

    fs::path top, root;
    int listener = 0;
    int errors = 0;
};

TEST_F(ResourcesTest, LoadTextTriesTheExactNameThenTxtThenJson) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"plain", "P"},
        {"a", "A"},
        {"a.txt", "A"},
        {"b", "{\"b\":1}"},
        {"both", "exact"},
        {"DataAssets/levels", "[1,2]"},
        {"folder", "not the folder"},
        {"missing", std::nullopt},
        {"DataAssets", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
    EXPECT_EQ(errors, 0) << "a missing file is not an error";
}

TEST_F(ResourcesTest, NamesLeavingTheFolderAreRefusedAndLogged) {
    const std::string refused[] = {"../secret", "DataAssets/../../secret", "..", (top / "secret.txt").string(),
                                   "DataAssets\\levels", ""};
    for (const auto& name : refused) {
        // Compared per name, so each refusal must log exactly one error.
        int before = errors;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(errors, before + 1) << name;
    }
}

TEST_F(ResourcesTest, RootFallsBackToTheEnvironment) {
    const char* savedRes = std::getenv("THROWLINE_RESOURCES");
    const char* savedSrc = std::getenv("THROWLINE_SOURCE_DIR");
    // Copied now because setenv and unsetenv may invalidate what getenv returned; afterwards the
    // pointers only tell whether each variable was set.
    std::string res = savedRes ? savedRes : "", src = savedSrc ? savedSrc : "";

    Resources::SetRoot("");
    setenv("THROWLINE_RESOURCES", root.string().c_str(), 1);
    // Must lose to THROWLINE_RESOURCES at first, then supplies the root once that is unset.
    setenv("THROWLINE_SOURCE_DIR", "/nowhere", 1);
    EXPECT_EQ(Resources::root(), root.string());
    EXPECT_EQ(Resources::LoadText("a"), "A");
    unsetenv("THROWLINE_RESOURCES");
    EXPECT_EQ(Resources::root(), "/nowhere/resources");
    unsetenv("THROWLINE_SOURCE_DIR");
    EXPECT_EQ(Resources::root(), "resources");
    Resources::SetRoot("/explicit");
    EXPECT_EQ(Resources::root(), "/explicit");

    if (savedRes) setenv("THROWLINE_RESOURCES", res.c_str(), 1);
    if (savedSrc) setenv("THROWLINE_SOURCE_DIR", src.c_str(), 1);
}

struct LevelData {
    int id = 0;
};
struct BoardData {
    int id = 0;
};
struct SpecialLevel : LevelData {};

TEST_F(ResourcesTest, AssetsAreKeyedByExactTypeAndId) {
    auto second = std::make_shared<LevelData>(LevelData{2});
    Resources::RegisterAsset("b_second", second);
    Resources::RegisterAsset("a_first", std::make_shared<LevelData>(LevelData{1}));
    // The same id under another type is a separate entry, so the LevelData one keeps its id of 1.
    Resources::RegisterAsset("a_first", std::make_shared<BoardData>(BoardData{10}));

    EXPECT_EQ(Resources::LoadAsset<LevelData>("b_second"), second);
    EXPECT_EQ(Resources::LoadAsset<BoardData>("a_first")->id, 10);
    EXPECT_EQ(Resources::LoadAsset<LevelData>("missing"), nullptr);
    EXPECT_EQ(Resources::LoadAsset<BoardData>("b_second"), nullptr);
    // typeid(SpecialLevel) is a key of its own, so the registered LevelData entries don't show up
    // under it.
    EXPECT_TRUE(Resources::LoadAllAssets<SpecialLevel>().empty()) << "no lookup through base types";

    auto all = Resources::LoadAllAssets<LevelData>();
    ASSERT_EQ(all.size(), 2u);
    // a_first was registered after b_second but sorts before it.
    EXPECT_EQ(all[0]->id, 1);
    EXPECT_EQ(all[1]->id, 2);

    Resources::RegisterAsset("b_second", std::make_shared<LevelData>(LevelData{3}));
    EXPECT_EQ(Resources::LoadAsset<LevelData>("b_second")->id, 3);
    // T is spelled out because it can't be deduced from nullptr. The null is dropped, and
    // replacing b_second added no entry, so the size stays 2.
    Resources::RegisterAsset<LevelData>("null", nullptr);
    EXPECT_EQ(Resources::LoadAllAssets<LevelData>().size(), 2u);

    Resources::ClearAssets();
    EXPECT_TRUE(Resources::LoadAllAssets<LevelData>().empty());
}

}  // namespace
}  // namespace engine
