/*
 * Checks the benchmark helpers without running a benchmark. The frame statistics and the level
 * choice are tested on small values built in place, while the resource tests load from a temporary
 * folder that the fixture creates and removes. Some of those also read the source tree's real
 * resources, so they need that tree to be present at run time.
 */
#include "bench/bench_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources.h"

namespace {

namespace fs = std::filesystem;

TEST(FrameTimesTest, PercentilesAreNearestRankOverTheSortedFrames) {
    bench::FrameTimes frames;
    // Without samples the statistics must give 0 rather than index an empty list.
    EXPECT_EQ(frames.Median(), 0.0);
    EXPECT_EQ(frames.Max(), 0.0);
    // 1..100 added out of order.
    for (int i = 100; i >= 1; i -= 2) frames.Add(i);
    // Even numbers went in falling and odd ones rise, so an unsorted lookup would give wrong
    // percentiles.
    for (int i = 1; i <= 99; i += 2) frames.Add(i);
    struct Case {
        double q;
        double expected;
    };
    // Over 100 samples the rank equals the value: 0.995 gives ceil(99.5) = 100, and 0.0 falls back
    // to the first sample.
    const Case cases[] = {{0.0, 1}, {0.01, 1}, {0.5, 50}, {0.99, 99}, {0.995, 100}, {1.0, 100}};
    for (const auto& c : cases) EXPECT_EQ(frames.Percentile(c.q), c.expected) << "q " << c.q;
    EXPECT_EQ(frames.Max(), 100);
    // 100 * 101 / 2 = 5050.
    EXPECT_EQ(frames.Total(), 5050);
}

TEST(FrameTimesTest, OneSlowFrameIsTheMaximumNotTheMedian) {
    bench::FrameTimes frames;
    for (int i = 0; i < 999; ++i) frames.Add(10);
    frames.Add(5000);
    EXPECT_EQ(frames.Median(), 10);
    // The rank is 990 of 1000, still among the 999 quick frames; the slow one holds rank 1000.
    EXPECT_EQ(frames.Percentile(0.99), 10);
    EXPECT_EQ(frames.Max(), 5000);
}

// Level 1 has the fullest column with four objects, while level 2 has at most two in a column but
// six in all. Level 3 comes last with one object and must not displace the best.
TEST(MostObjectsTest, PicksTheLevelWithTheMostObjectsNotTheBusiestColumn) {
    auto object = [](float x, float z) {
        ObjectConfig o;
        o.SetPosition({x, 0.f, z});
        return o;
    };
    LevelData data;
    // Level 1: four objects in one column; level 2: six spread over three columns.
    data.LevelConfigList.push_back({1, {}, {object(0, 1), object(0, 3), object(0, 5), object(0, 7)}});
    data.LevelConfigList.push_back({2, {}, {object(-2, 1), object(-2, 3), object(0, 1), object(0, 3), object(2, 1), object(2, 3)}});
    data.LevelConfigList.push_back({3, {}, {object(0, 1)}});
    const LevelConfig* best = bench::MostObjects(data);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->LevelId, 2);
    EXPECT_EQ(bench::MostObjects(LevelData{}), nullptr);
}

// Gives each test its own folder, with the test's name in the path so that the two tests don't
// share one.
class GameResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bench-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that stopped midway may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The resources root is shared by the whole process and would otherwise still name the
        // folder deleted next.
        engine::Resources::SetRoot("");
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    static std::string SourceResources() { return std::string(THROWLINE_SOURCE_DIR) + "/resources"; }

    fs::path dir;
};

// Each way a folder can fail to hold the game is refused with what is missing.
TEST_F(GameResourcesTest, RefusesAFolderWithoutTheGame) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* problem;
    };
    // Real levels are needed to get past the level checks, so that the last two cases reach the
    // object powers.
    std::ifstream levels(SourceResources() + "/DefaultLevel", std::ios::binary);
    const std::string levelText((std::istreambuf_iterator<char>(levels)), std::istreambuf_iterator<char>());
    // Stops here if the source file could not be read, since the powers cases would then fail for
    // the wrong reason.
    ASSERT_FALSE(levelText.empty());
    const Case cases[] = {
        {"empty folder", {}, "no DefaultLevel in"},
        {"levels that do not read", {{"DefaultLevel", "not levels"}}, "DefaultLevel in"},
        {"no powers", {{"DefaultLevel", levelText}}, "no ObjectPowerData in"},
        {"powers that do not read", {{"DefaultLevel", levelText}, {"ObjectPowerData.json", "{"}}, "ObjectPowerData in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, or the files of the one before would still be
        // found.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& [name, text] : c.files) Write(name, text);
        const auto r = bench::LoadGameResources(dir.string());
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
    }
    // A folder that doesn't exist is refused before the resources root is touched.
    const auto missing = bench::LoadGameResources((dir / "nowhere").string());
    EXPECT_NE(missing.problem.find("no resources folder"), std::string::npos) << missing.problem;
}

TEST_F(GameResourcesTest, TakesTheResourcesOptionOutOfTheArgumentsAndDefaultsToTheSourceTree) {
    // The arguments are named strings because argv needs writable characters that outlive the
    // call.
    std::string program = "bench", filter = "--benchmark_filter=x", option = "--resources", value = dir.string();
    std::vector<char*> argv = {program.data(), option.data(), value.data(), filter.data(), nullptr};
    int argc = 4;
    const auto r = bench::TakeResources(argc, argv.data());
    EXPECT_EQ(r.dir, dir.string());
    // The folder is empty, so loading fails, yet the option must still be taken out of the
    // arguments.
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(std::string(argv[1]), filter);
    // The terminating null must move along with the shortened list.
    EXPECT_EQ(argv[2], nullptr);

    std::vector<char*> bare = {program.data(), nullptr};
    int bareCount = 1;
    // Without the option the real game is loaded, which also checks that the shipped levels and
    // powers read.
    const auto game = bench::TakeResources(bareCount, bare.data());
    EXPECT_EQ(game.dir, SourceResources());
    EXPECT_TRUE(game.ok()) << game.problem;
    ASSERT_NE(bench::MostObjects(game.levels), nullptr);
    EXPECT_FALSE(game.powers.PowerConfigList.empty());
}

}  // namespace
