#pragma once
// Social tests with the loopback server's tournaments attached.
#include <gtest/gtest.h>

#include "social/testing/loopback_tournament_service.h"
#include "social/testing/social_test_fixture.h"

class TournamentTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        tournaments.Attach(*server);
    }

    // Declared before the server goes (SocialTest::TearDown), destroyed after it.
    social_testing::LoopbackTournamentService tournaments;
};
