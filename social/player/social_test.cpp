#include "social/player/social.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs_store.h"
#include "social/testing/social_test_fixture.h"

namespace {

const char* kStoredKey = "SocialDataStorePlayerDataStoreKey";

class SocialPlayerTest : public SocialTest {
protected:
    std::vector<std::string> events;

    void Listen() {
        Social& s = Social::Instance();
        s.OnInitializeCallback = [this] {
            events.push_back(std::string("ok initialized=") +
                             (Social::Instance().internal().IsInitialized() ? "true" : "false"));
        };
        s.OnInitializeFailedCallback = [this](const std::string& e) { events.push_back("failed: " + e); };
    }
    bool InitAndWait() {
        Listen();
        Social::Instance().Init(SocialConfig());
        return Until([&] { return !events.empty(); });
    }
    void StorePlayer(const std::string& socialId) {
        Player p;
        p.socialId = socialId;
        p.playerName = "Stored";
        engine::PrefsStore::Instance().SetString(kStoredKey, engine::ToJsonText(p));
    }
};

TEST_F(SocialPlayerTest, InitOnlineStoresThePlayerAndIsInitialisedRightAfterTheCallback) {
    server->AddPlayer(core->userId, {{"player_name", "Ann"},
                                     {"social_id", "s-ann"},
                                     {"profile_picture", nullptr},
                                     {"team", {{"team_id", "t-1"}}}});
    EXPECT_EQ(Social::Instance().GetPlayer().socialId, "") << "nothing stored yet";
    ASSERT_TRUE(InitAndWait());
    EXPECT_EQ(events, std::vector<std::string>{"ok initialized=false"});
    EXPECT_TRUE(Social::Instance().internal().IsInitialized());
    Player p = Social::Instance().GetPlayer();
    EXPECT_EQ(p.playerName, "Ann");
    EXPECT_EQ(p.profilePicture, "") << "no picture";
    ASSERT_TRUE(p.team);
    EXPECT_EQ(p.team->TeamId, "t-1");
    auto stored = engine::FromJsonText<Player>(engine::PrefsStore::Instance().GetString(kStoredKey, ""));
    EXPECT_EQ(stored.socialId, "s-ann");

    p.playerName = "changed";
    p.team->Name = "shared";
    EXPECT_EQ(Social::Instance().GetPlayer().playerName, "Ann") << "a copy";
    EXPECT_EQ(Social::Instance().GetPlayer().team->Name, "shared") << "but the team record is shared";
}

TEST_F(SocialPlayerTest, AFailedInitFallsBackOnAStoredPlayerWithASocialId) {
    struct Case {
        const char* name;
        std::function<void(social_testing::LoopbackSocialServer&)> script;
        const char* stored;  // social id stored before, or null
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no network, stored", [](auto& s) { s.AnswerReset("/player"); }, "s-old", "ok initialized=false"},
        {"error reply, stored", [](auto& s) { s.Answer("/player", 503, R"({"error_code":9,"msg":"busy"})"); },
         "s-old", "ok initialized=false"},
        {"error reply, none stored", [](auto& s) { s.Answer("/player", 503, R"({"error_code":9,"msg":"busy"})"); },
         nullptr, "failed: busy"},
        {"stored without social id", [](auto& s) { s.Answer("/player", 400, ""); }, "", "failed: Error code is null"},
        {"2xx without a body", [](auto& s) { s.Answer("/player", 200, ""); }, nullptr,
         "failed: The player reply has no record"},
        {"unreadable body", [](auto& s) { s.Answer("/player", 200, "[]"); }, nullptr, "failed: "},
    };
    for (const Case& c : cases) {
        Social::Reset();
        engine::PrefsStore::Instance().DeleteAll();
        if (c.stored) StorePlayer(c.stored);
        events.clear();
        c.script(*server);
        ASSERT_TRUE(InitAndWait()) << c.name;
        world->StepFrames(3);
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].rfind(c.expected, 0), 0u) << c.name << ": " << events[0];
        EXPECT_FALSE(Social::Instance().internal().IsInitialized()) << c.name;
        EXPECT_EQ(Social::Instance().GetPlayer().socialId, c.stored ? c.stored : "") << c.name << ": never stored";
    }
}

TEST_F(SocialPlayerTest, ASecondInitWhileOneWaitsSendsNothingAndSucceedsOnce) {
    Listen();
    Social::Instance().Init(SocialConfig());
    Social::Instance().Init(SocialConfig());
    ASSERT_TRUE(Until([&] { return !events.empty(); }));
    world->StepFrames(5);
    EXPECT_EQ(server->requestCount("/player"), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"ok initialized=false"});

    Social::Instance().Init(SocialConfig());
    EXPECT_EQ(events.back(), "failed: Multiple init requested");
    EXPECT_EQ(server->requestCount("/player"), 1u);
}

TEST_F(SocialPlayerTest, TheChatStartsOnSuccessOnlyWhenItsFlagIsOn) {
    int starts = 0;
    auto token = Social::OnTeamChatStart.Subscribe([&] { ++starts; });
    ASSERT_TRUE(InitAndWait());
    EXPECT_EQ(starts, 0);
    Social::Reset();
    events.clear();
    RemoteConfig::GetInstance().SetValues({{"drovmark_chat_enabled", "true"}});
    ASSERT_TRUE(InitAndWait());
    EXPECT_EQ(starts, 1);
}

TEST_F(SocialPlayerTest, UpdateStoresTheRepliedPlayerOrReportsTheFailure) {
    ASSERT_TRUE(InitAndWait());
    struct Case {
        const char* name;
        std::function<void(social_testing::LoopbackSocialServer&)> script;
        std::string expected;
        std::string storedName;
    };
    const std::vector<Case> cases = {
        {"200", [](auto& s) { s.ClearScript("/player/save"); }, "ok", "Renamed"},
        {"201 keeps the stored player", [](auto& s) { s.Answer("/player/save", 201, R"({"player_name":"X"})"); },
         "ok", "Renamed"},
        {"error reply", [](auto& s) { s.Answer("/player/save", 409, R"({"error_code":4,"msg":"taken"})"); },
         "failed: taken", "Renamed"},
        {"reset", [](auto& s) { s.AnswerReset("/player/save"); }, "error: read: ", "Renamed"},
        {"202 is not a success", [](auto& s) { s.Answer("/player/save", 202, ""); }, "error: ", "Renamed"},
    };
    for (const Case& c : cases) {
        c.script(*server);
        Player p = Social::Instance().GetPlayer();
        p.playerName = "Renamed";
        std::string got;
        Social::Instance().UpdatePlayer(
            p, [&] { got = "ok"; }, [&](const std::string& e) { got = "failed: " + e; },
            [&](const std::string& e) { got = "error: " + e; });
        ASSERT_TRUE(Until([&] { return !got.empty(); })) << c.name;
        EXPECT_EQ(got.rfind(c.expected, 0), 0u) << c.name << ": " << got;
        EXPECT_EQ(Social::Instance().GetPlayer().playerName, c.storedName) << c.name;
    }
    EXPECT_EQ(server->PlayerOf(core->userId)->at("player_name"), "Renamed");
}

TEST_F(SocialPlayerTest, AnotherPlayerIsFetchedOnceAndThenAnsweredFromMemory) {
    server->AddPlayer("other-user", {{"player_name", "Bob"}, {"social_id", "s-bob"}});
    std::vector<std::string> got;
    auto ask = [&](const std::string& id, bool force) {
        Social::Instance().GetPlayer(
            id, [&](const Player& p) { got.push_back(p.playerName); },
            [&](const std::string& e) { got.push_back("failed: " + e); },
            [&](const std::string& e) { got.push_back("error: " + e); }, force);
    };
    ask("s-bob", false);
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(Until([&] { return got.size() == 1; }));
    ask("s-bob", false);
    EXPECT_EQ(got, (std::vector<std::string>{"Bob", "Bob"})) << "the second answered before returning";
    EXPECT_EQ(server->requestCount("/player/s-bob/detail"), 1u);

    server->AddPlayer("other-user", {{"player_name", "Robert"}, {"social_id", "s-bob"}});
    ask("s-bob", true);
    ASSERT_TRUE(Until([&] { return got.size() == 3; }));
    EXPECT_EQ(got.back(), "Robert");
    EXPECT_EQ(server->requestCount("/player/s-bob/detail"), 2u);

    ask("s-nobody", false);
    ASSERT_TRUE(Until([&] { return got.size() == 4; }));
    EXPECT_EQ(got.back(), "failed: player not found");
    EXPECT_EQ(Social::Instance().internal().playerCache().size(), 1u);
}

TEST_F(SocialPlayerTest, AStoredPlayerThatDoesNotReadIsLoggedAndEmpty) {
    engine::PrefsStore::Instance().SetString(kStoredKey, "{not json");
    EXPECT_EQ(Social::Instance().GetPlayer().socialId, "");
    EXPECT_TRUE(AnyLogContains("TournamentDataStoreInternalJson"));
}

}  // namespace
