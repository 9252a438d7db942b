// Runner tests of the social layer: each run starts from a fresh social layer and a data
// folder whose settings.json holds the game's social id and secret.
#pragma once

#include <fstream>
#include <string>
#include <utility>

#include "app/run_test_support.h"
#include "social/player/social.h"
#include "social/social_host.h"

namespace run_test {

class SocialRunFixture : public RunTest {
protected:
    explicit SocialRunFixture(std::string prefix) : RunTest(std::move(prefix)) {}

    void SetUp() override {
        RunTest::SetUp();
        Social::Reset();
        SocialHost::Reset();
        std::ofstream(dir / "settings.json") << R"({"game_id": "game-7", "game_secret": "secret-7"})";
    }
    void TearDown() override {
        Social::Reset();
        SocialHost::Reset();
        RunTest::TearDown();
    }
};

}  // namespace run_test
