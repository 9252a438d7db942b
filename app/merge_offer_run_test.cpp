// The merge offer under the runner: with the offer from hook level 2 on, the autoplayer's
// first record merge opens it; the autoplayer waits for its close button, closes it and still
// wins its levels, and the dump shows the offer closed with nothing granted. A script's record
// merge opens it too, and its ad watched puts every reward on the board, saved with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class MergeOfferRunTest : public run_test::RunTest {
protected:
    MergeOfferRunTest() : RunTest("throwline_merge_offer") {}

    std::string Remote(const json& rewards = json::array({{{"type", 1}, {"level", 1}}})) const {
        json table = {{"rewards", json::array()}};
        for (int level = 2; level <= 6; ++level) table["rewards"].push_back({{"level", level}, {"rewards", rewards}});
        const fs::path path = dir / "remote.json";
        std::ofstream(path) << json{{"merge_offer_level_v0.1.0", 2}, {"merge_offer_rewards_v0.1.0", table.dump()}}.dump();
        return path.string();
    }
};

TEST_F(MergeOfferRunTest, TheAutoplayerClosesTheOfferOfARecordMergeAndKeepsItsLevelTarget) {
    const fs::path data = dir / "data";
    run_test::TutorialSeen(data);
    const json dump = RunAutoplay({"--headless", "--seed", "7", "--dump-state", "--data-dir", data.string(), "--autoplay",
                                   "--autoplay-levels", "2", "--remote-config", Remote()},
                                  true);
    ASSERT_EQ(dump["autoplay"]["levels"].size(), 2u) << dump["autoplay"].dump();
    int shown = 0;
    for (const auto& entry : dump["screenLog"]) shown += entry["screen"] == "MergeOfferCanvasController";
    EXPECT_GE(shown, 1) << "a merge reached hook level 2: " << dump["screenLog"].dump();
    const json& offer = dump["mergeOffer"];
    EXPECT_EQ(offer["open"], false) << offer.dump();
    EXPECT_GE(offer["level"].get<int>(), 2);
    EXPECT_EQ(offer["rewards"], json::array({{{"type", "Chest"}, {"level", 1}}}));
    EXPECT_EQ(offer["granted"], json::array()) << "closed, not watched";
}

// The bought second hook is dragged onto the first: hook level 2 is a new record, the offer
// opens with its ad, and the watched ad puts the hook of level 4 and the chest on the board.
TEST_F(MergeOfferRunTest, AWatchedOfferPutsItsRewardsOnTheBoard) {
    const fs::path data = dir / "data";
    const std::string remote = Remote(json::array({{{"type", 0}, {"level", 4}}, {{"type", 1}, {"level", 1}}}));
    auto run = [&](int frames, const std::string& script) {
        const fs::path path = dir / ("script" + std::to_string(frames) + ".txt");
        std::ofstream(path) << script;
        return RunGame({"--headless", "--seed", "7", "--frames", std::to_string(frames), "--dump-state", "--data-dir",
                        data.string(), "--script", path.string(), "--remote-config", remote});
    };
    run_test::TutorialSeen(data);
    const std::string buy = "@500 click BuyHarpoonButton\n";
    const json bought = run(560, buy);
    const std::vector<run_test::Cell> pair = run_test::HooksOfLevel(bought, 1);
    ASSERT_EQ(pair.size(), 2u) << bought["board"].dump();
    fs::remove_all(data);
    run_test::TutorialSeen(data);

    const std::string merge = "@560 drag-cell " + std::to_string(pair[1].col) + " " + std::to_string(pair[1].row) + " " +
                              std::to_string(pair[0].col) + " " + std::to_string(pair[0].row) + "\n";
    const json open = run(640, buy + merge);
    ASSERT_EQ(open["mergeOffer"]["open"], true) << open["mergeOffer"].dump();
    EXPECT_EQ(open["mergeOffer"]["level"], 2);
    EXPECT_EQ(open["mergeOffer"]["adOffered"], true) << "the board has room for both";
    fs::remove_all(data);
    run_test::TutorialSeen(data);

    const json dump = run(1100, buy + merge + "@700 click MergeOfferButton\n@1030 click StandInAdCloseButton\n");
    ASSERT_EQ(dump["scriptErrors"], json::array());
    const json& offer = dump["mergeOffer"];
    EXPECT_EQ(offer["open"], false) << offer.dump();
    EXPECT_EQ(offer["granted"], json::parse(R"([{"type":"Hook","level":4,"placed":true},
                                                {"type":"Chest","level":1,"placed":true}])"));
    EXPECT_EQ(run_test::HooksOfLevel(dump, 2).size(), 1u) << dump["board"].dump();
    EXPECT_EQ(run_test::HooksOfLevel(dump, 4).size(), 1u) << dump["board"].dump();
    auto chests = [](const json& d) {
        int n = 0;
        for (const auto& c : d["board"]) n += c["object"].is_object() && c["object"]["type"] == "Chest";
        return n;
    };
    EXPECT_EQ(chests(dump), 1) << dump["board"].dump();

    // Saved with the board: a restart finds both rewards, and no second offer for level 2.
    const json again = run(400, "");
    EXPECT_EQ(run_test::HooksOfLevel(again, 4).size(), 1u) << again["board"].dump();
    EXPECT_EQ(chests(again), 1) << again["board"].dump();
    EXPECT_EQ(again["mergeOffer"]["open"], false);
}

}  // namespace
