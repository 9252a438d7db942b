// The social layer under the runner: with --social-url at the loopback social service the
// run starts it and the dump shows the fetched player; without it nothing social runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/social_run_test_support.h"
#include "engine/log.h"
#include "social/testing/loopback_social_server.h"

namespace {

// Play runs the game with a fresh data folder and returns its state dump, which the tests compare
// with what the loopback server recorded. The server is a member, so GoogleTest's new fixture
// object for each test brings a new server with its own request list. Both tests start that
// server; only the URL option decides whether the run is told about it.
class SocialRunTest : public run_test::SocialRunFixture {
protected:
    SocialRunTest() : run_test::SocialRunFixture("throwline_social") {}

    nlohmann::json Play(const std::string& socialUrl) {
        std::vector<std::string> options{"--headless", "--frames", "900", "--dump-state", "--data-dir", dir.string()};
        // An empty URL leaves the option out entirely instead of passing an empty value.
        if (!socialUrl.empty()) options.insert(options.end(), {"--social-url", socialUrl});
        engine::Log::SetStderrEnabled(false);
        auto dump = RunGame(options);
        engine::Log::SetStderrEnabled(true);
        return dump;
    }

    social_testing::LoopbackSocialServer server;
};

TEST_F(SocialRunTest, WithASocialUrlTheRunFetchesThePlayerAndDumpsIt) {
    auto dump = Play(server.url());
    // Stops here when the key is missing: operator[] on the non-const dump would insert a null,
    // and the lookups below need an object.
    ASSERT_TRUE(dump.contains("social")) << dump.dump().substr(0, 300);
    const auto& social = dump["social"];
    EXPECT_EQ(social["environment"], "Production");
    EXPECT_EQ(social["initialized"], true);
    EXPECT_EQ(social["outcome"], "ok");
    EXPECT_EQ(social["player"]["social_id"], "social-1");
    EXPECT_EQ(social["player"]["player_name"], "Player 1");
    // Fatal, so that requests()[0] below has an element to read.
    ASSERT_EQ(server.requestCount("/player"), 1u);
    EXPECT_TRUE(server.requests()[0].passedChecks) << "signed with the settings' game secret";
    EXPECT_EQ(dump["level"], 1) << "the game plays on as without it";
}

TEST_F(SocialRunTest, WithoutOneNothingSocialRuns) {
    auto dump = Play("");
    EXPECT_FALSE(dump.contains("social"));
    EXPECT_EQ(server.requests().size(), 0u);
    // Read before TearDown resets the layer, so this still shows the state the run left behind.
    EXPECT_FALSE(Social::Instance().internal().IsInitialized());
}

}  // namespace
