#pragma once
// Social tests with the loopback server's tournaments and leaderboards attached, and helpers
// that wait for one callback.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "social/testing/loopback_tournament_service.h"
#include "social/testing/social_test_fixture.h"

class TournamentTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        tournaments.Attach(*server);
    }

    // The body of the last request to this endpoint (after the API base), as JSON.
    nlohmann::json LastBody(const std::string& endpoint) const {
        std::string path = std::string(social_testing::LoopbackSocialServer::kApi) + endpoint;
        auto seen = server->requests();
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->path == path) return nlohmann::json::parse(it->body);
        return nullptr;
    }
    // Steps frames until flag is set; false after the wait limit.
    bool Wait(const bool& flag) { return Until([&] { return flag; }); }

    // Declared before the server goes (SocialTest::TearDown), destroyed after it.
    social_testing::LoopbackTournamentService tournaments;
};
