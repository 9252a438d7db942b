/*
 * Tests the layer table and the include check, mostly on small trees written to a temporary
 * folder. Check parses the shared table, runs CheckTree on such a tree and returns the problems as
 * formatted lines, which the tests compare as text. Parsing errors and folder ownership are tested
 * on the table alone, without files. The last test runs the same check on the real source tree.
 */
#include "tools/layer_check/layer_rules.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using layer_check::Format;
using layer_check::LayerTable;
using layer_check::Problem;

namespace {

// The engine and engine_sdl folders are nested, and race and chat are siblings that don't name
// each other; the cases below depend on both.
const char* kTable = R"(# library folder uses
engine      engine
engine_sdl  engine/sdl   engine
services    services     engine
board       board        services
race        features/race  board
chat        features/chat  services
)";

// A small repo on disk: each file's text as given.
class MiniTree {
public:
    // The process id separates test programs running at once, and the counter separates trees
    // within one program.
    MiniTree() : _root(fs::temp_directory_path() / ("layer_check_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(_counter++))) {
        fs::create_directories(_root);
    }
    ~MiniTree() { fs::remove_all(_root); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the check reads it.
        std::ofstream(_root / path) << text;
    }
    const fs::path& root() const { return _root; }

private:
    static inline int _counter = 0;
    fs::path _root;
};

LayerTable ParseOk(const std::string& text) {
    std::vector<Problem> problems;
    auto table = LayerTable::Parse(text, "layers.txt", problems);
    // The streamed message is evaluated only when the expectation fails, so front() isn't called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << Format(problems.front());
    return table;
}

std::vector<std::string> Check(MiniTree& tree) {
    auto table = ParseOk(kTable);
    std::vector<std::string> lines;
    for (const auto& p : layer_check::CheckTree(tree.root(), table)) lines.push_back(Format(p));
    return lines;
}

} // namespace

TEST(LayerRulesTest, IncludesDownTheOrderAndWithinALibraryPass) {
    MiniTree tree;
    tree.Write("engine/world.h", "#pragma once\n#include <vector>\n");
    tree.Write("engine/sdl/window.cpp", "#include \"engine/world.h\"\n");
    tree.Write("services/prefs.h", "#include \"engine/world.h\"\n");
    // Reaching two layers down goes through what the library uses.
    tree.Write("features/race/race.cpp", "#include \"features/race/race.h\"\n#include \"engine/world.h\"\n"
                                         "#include \"services/prefs.h\"\n#include \"board/grid.h\"\n");
    tree.Write("features/race/race.h", "#pragma once\n");
    // No listed folder holds nlohmann/json.hpp, so this include has no owner and passes.
    tree.Write("board/grid.h", "#include \"nlohmann/json.hpp\"\n");
    EXPECT_EQ(Check(tree), std::vector<std::string>{});
}

TEST(LayerRulesTest, ABackIncludeOrAnIncludeOfASiblingFeatureFailsWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"services/prefs.cpp", "#include <string>\n\n#include \"board/grid.h\"\n",
         "services/prefs.cpp:3: includes \"board/grid.h\" of library board, which services may not use"},
        {"engine/world.cpp", "  #  include \"engine/sdl/window.h\"\n",
         "engine/world.cpp:1: includes \"engine/sdl/window.h\" of library engine_sdl, which engine may not use"},
        {"features/chat/chat.cpp", "#include \"features/race/race.h\"\n",
         "features/chat/chat.cpp:1: includes \"features/race/race.h\" of library race, which chat may not use"},
        {"board/grid_test.cpp", "#include \"features/chat/chat.h\"\n",
         "board/grid_test.cpp:1: includes \"features/chat/chat.h\" of library chat, which board may not use"},
    };
    for (const auto& c : cases) {
        MiniTree tree;
        tree.Write("board/grid.h", "#pragma once\n");
        tree.Write(c.file, c.text);
        auto problems = Check(tree);
        ASSERT_EQ(problems.size(), 1u) << c.file;
        // A match at position 0 compares the start only; the real message goes on with a pointer
        // to cmake/layers.txt.
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

TEST(LayerRulesTest, ATableMayOnlyUseLibrariesListedBeforeIt) {
    std::vector<Problem> problems;
    LayerTable::Parse("low low\nhigh high low\nlow2 low2 high later\nhigh dup\n", "layers.txt", problems);
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(Format(p));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "layers.txt:3: low2 uses later, which is not listed before it",
                         "layers.txt:4: library high is listed twice",
                     }));
}

TEST(LayerRulesTest, AFileBelongsToTheLongestFolderThatHoldsIt) {
    auto table = ParseOk(kTable);
    ASSERT_NE(table.Owner("engine/sdl/window.cpp"), nullptr);
    EXPECT_EQ(table.Owner("engine/sdl/window.cpp")->name, "engine_sdl");
    // The path begins with "engine/sdl" but has no slash after it, so ownership falls back to the
    // shorter folder.
    EXPECT_EQ(table.Owner("engine/sdlx.cpp")->name, "engine");
    EXPECT_EQ(table.Owner("features/other/x.h"), nullptr);
    EXPECT_EQ(table.Owner("engine"), nullptr);
}

// The real tree follows its own table.
TEST(LayerRulesTest, TheGameTreeFollowsItsLayerOrder) {
    // The test needs this variable to point at the source root and fails when it is unset.
    const char* src = std::getenv("THROWLINE_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::ifstream in(fs::path(src) / "cmake/layers.txt");
    ASSERT_TRUE(in) << "cmake/layers.txt is missing";
    std::stringstream text;
    text << in.rdbuf();
    auto table = ParseOk(text.str());
    int files = 0;
    auto problems = layer_check::CheckTree(src, table, &files);
    // A wrong root would find no files and so no problems; the lower bound keeps that from
    // passing.
    EXPECT_GT(files, 100);
    for (const auto& p : problems) ADD_FAILURE() << Format(p);
}
