#pragma once
// Social tests with the loopback server's leaderboards attached.
#include <gtest/gtest.h>

#include "social/testing/loopback_leaderboard_service.h"
#include "social/testing/social_test_fixture.h"

class LeaderboardTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        leaderboards.Attach(*server);
    }

    // Declared before the server goes (SocialTest::TearDown), destroyed after it.
    social_testing::LoopbackLeaderboardService leaderboards;
};
