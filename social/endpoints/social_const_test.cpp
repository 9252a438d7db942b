#include "social/endpoints/social_const.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "social/endpoints/social_settings.h"
#include "social/player/social.h"
#include "social/testing/social_test_fixture.h"
#include "social/transport/generic_response_ops.h"

namespace {

struct Entry {
    std::string SocialEndpointTable::*member;
    const char* path;  // after the API base; "" rows are told apart below
};

// Every entry after the API base, in declaration order.
const std::vector<Entry> kApiEntries = {
    {&SocialEndpointTable::Api, ""},
    {&SocialEndpointTable::PlayerApi, "/player"},
    {&SocialEndpointTable::PlayerEp, "/player"},
    {&SocialEndpointTable::PlayerUp, "/player/save"},
    {&SocialEndpointTable::GetPlayerWithSocialIDEp, "/player/{socialId}/detail"},
    {&SocialEndpointTable::LeaderboardEp, "/leaderboard"},
    {&SocialEndpointTable::PlayerScoreEp, "/leaderboard/{id}/score"},
    {&SocialEndpointTable::BoardEp, "/leaderboard/get_board_ext"},
    {&SocialEndpointTable::EventGroupEp, "/leaderboard/get_group"},
    {&SocialEndpointTable::UserEp, "/leaderboard/get_user"},
    {&SocialEndpointTable::TournamentEp, "/tournament"},
    {&SocialEndpointTable::TournamentsAll, "/tournament/all"},
    {&SocialEndpointTable::TournamentsMine, "/tournament/mine"},
    {&SocialEndpointTable::TournamentsResult, "/tournament/result"},
    {&SocialEndpointTable::TournamentAddScoreEp, "/tournament/score"},
    {&SocialEndpointTable::TournamentAddScoresEp, "/tournament/scores"},
    {&SocialEndpointTable::TournamentInit, "/tournament/init"},
    {&SocialEndpointTable::TournamentGetBoardEp, "/tournament/get_board"},
    {&SocialEndpointTable::TournamentJoinEp, "/tournament/join"},
    {&SocialEndpointTable::TournamentClaimEp, "/tournament/result/claim"},
    {&SocialEndpointTable::TournamentRefreshEp, "/tournament/refresh"},
    {&SocialEndpointTable::TournamentGetStatesEp, "/tournament/states"},
    {&SocialEndpointTable::TournamentAddMatchEp, "/tournament/add_match"},
    {&SocialEndpointTable::TournamentListMatchesEp, "/tournament/list_matches"},
    {&SocialEndpointTable::HonorWallEp, "/honorwall"},
    {&SocialEndpointTable::HonorWallGrantEp, "/honorwall/grant"},
    {&SocialEndpointTable::TeamEp, "/team"},
    {&SocialEndpointTable::GetTeamsEp, "/team/suggest"},
    {&SocialEndpointTable::SearchTeamsEp, "/team/search"},
    {&SocialEndpointTable::GetTeamDetailEp, "/team/detail"},
    {&SocialEndpointTable::JoinTeamEp, "/team/join"},
    {&SocialEndpointTable::CreateTeamEp, "/team/create"},
    {&SocialEndpointTable::UpdateTeamEp, "/team/update"},
    {&SocialEndpointTable::LeaveTeamEp, "/team/leave"},
    {&SocialEndpointTable::PromoteTeamMemberEp, "/team/promote_member"},
    {&SocialEndpointTable::DemoteTeamMemberEp, "/team/demote_member"},
    {&SocialEndpointTable::KickTeamMemberEp, "/team/kick_member"},
    {&SocialEndpointTable::AcceptJoinEp, "/team/accept"},
    {&SocialEndpointTable::RejectJoinEp, "/team/reject"},
    {&SocialEndpointTable::JoinRequestsEp, "/team/join_requests"},
    {&SocialEndpointTable::PlayerJoinRequestsEp, "/team/player_join_requests"},
    {&SocialEndpointTable::IncrementStatEp, "/team/stat/increment"},
    {&SocialEndpointTable::GetInboxEp, "/inbox/get"},
    {&SocialEndpointTable::InboxReadEp, "/inbox/mark_as_read"},
};

TEST(SocialConstTest, BothTablesHaveEveryPathOverTheirOwnHosts) {
    SocialSettings s;
    s.production = {"https://prod.test:8443", "wss://chat.prod.test"};
    s.development = {"https://dev.test", "wss://chat.dev.test:9000"};
    SocialSettings::SetCurrent(s);
    struct Table {
        const SocialEndpointTable& table;
        std::string host, chat;
    };
    for (const Table& t : {Table{SocialConst::Get(), "https://prod.test:8443", "wss://chat.prod.test"},
                           Table{SocialConstDev::Get(), "https://dev.test", "wss://chat.dev.test:9000"}}) {
        for (const Entry& e : kApiEntries) EXPECT_EQ(t.table.*e.member, t.host + "/proxy/api/v1" + e.path) << e.path;
        EXPECT_EQ(t.table.HealthCheckEp, t.host) << "the host root, without the API path";
        EXPECT_EQ(t.table.ChatEp, t.chat + "/chat_server/api/v1");
    }
    EXPECT_EQ(kApiEntries.size() + 2, sizeof(SocialEndpointTable) / sizeof(std::string)) << "all 46 entries checked";
    SocialSettings::Reset();
}

TEST(SocialConstTest, APlaceholderValueStaysOnePathSegment) {
    struct Case {
        const char* id;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"s-1_a~Z9", "/player/s-1_a~Z9/detail"},
        {"../save", "/player/%2E%2E%2Fsave/detail"},
        {"..", "/player/%2E%2E/detail"},
        {"a?b=1#c", "/player/a%3Fb%3D1%23c/detail"},
        {"x y%2F\xC3\xA9", "/player/x%20y%252F%C3%A9/detail"},
        {"", "/player//detail"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholder("/player/{socialId}/detail", "{socialId}", c.id), c.expected) << c.id;
    EXPECT_EQ(FillPlaceholder("/leaderboard/{id}/score", "{id}", "a/b"), "/leaderboard/a%2Fb/score");
}

TEST(SocialConstTest, TheSettingsFileAndTheOptionNameTheHostAndTheBound) {
    auto dir = std::filesystem::temp_directory_path() / ("throwline_social_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        const char* option;
        bool starts;
        std::string host;
        int bound;
    };
    const std::vector<Case> cases = {
        {nullptr, "", false, "https://social.throwline.example", 30},
        {R"({"social_url": "http://10.0.0.9:81/", "social_timeout_bound_seconds": 7})", "", true, "http://10.0.0.9:81",
         7},
        {R"({"social_url": "http://10.0.0.9:81"})", "http://127.0.0.1:5", true, "http://127.0.0.1:5", 30},
        {R"({"social_url": 5, "social_timeout_bound_seconds": 0})", "", false, "https://social.throwline.example", 30},
        {"not json", "", false, "https://social.throwline.example", 30},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "settings.json");
        if (c.file) std::ofstream(dir / "settings.json") << c.file;
        SocialSettings s = SocialSettings::Load(dir.string(), c.option);
        EXPECT_EQ(s.hostStartsSocial, c.starts) << (c.file ? c.file : "no file");
        EXPECT_EQ(s.production.proxyHost, c.host);
        EXPECT_EQ(s.development.proxyHost, c.starts ? c.host : "https://social-dev.throwline.example");
        EXPECT_EQ(s.timeoutBoundSeconds, c.bound);
    }
    std::filesystem::remove_all(dir);
}

class SocialEnvironmentTest : public SocialTest {};

TEST_F(SocialEnvironmentTest, TheEnvironmentIsReadForEveryRequestEvenFromARefusedInit) {
    EXPECT_EQ(GenericResponseOps::Endpoints().PlayerEp, SocialConst::Get().PlayerEp) << "production before Init";
    bool ok = false;
    Social::Instance().OnInitializeCallback = [&] { ok = true; };
    Social::Instance().Init(SocialConfig(DrovmarkEnvironment::Production));
    ASSERT_TRUE(Until([&] { return Social::Instance().internal().IsInitialized(); }));

    std::string refused;
    Social::Instance().OnInitializeFailedCallback = [&](const std::string& e) { refused = e; };
    Social::Instance().Init(SocialConfig(DrovmarkEnvironment::Development));
    EXPECT_EQ(refused, "Multiple init requested");
    EXPECT_FALSE(GenericResponseOps::IsProductionEnvironment());
    EXPECT_EQ(GenericResponseOps::Endpoints().HonorWallEp, server->url() + "/dev/proxy/api/v1/honorwall");
    EXPECT_EQ(GenericResponseOps::Endpoints().ChatEp, SocialConstDev::Get().ChatEp);

    // A hostile id reaches the service as one segment of the detail path.
    bool answered = false;
    Social::Instance().Init(SocialConfig(DrovmarkEnvironment::Production));
    Social::Instance().GetPlayer("../save?x=1", [&](const Player&) { answered = true; },
                                 [&](const std::string&) { answered = true; },
                                 [&](const std::string&) { answered = true; });
    ASSERT_TRUE(Until([&] { return answered; }));
    EXPECT_EQ(server->requests().back().path, "/proxy/api/v1/player/%2E%2E%2Fsave%3Fx%3D1/detail");
    EXPECT_EQ(server->requestCount("/player/save"), 0u);
}

}  // namespace

TEST(SocialConstTest, TheSettingsFileNamesTheChatHostOfBothDeployments) {
    auto dir = std::filesystem::temp_directory_path() / ("throwline_chat_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        std::string production;
        std::string development;
    };
    const std::vector<Case> cases = {
        {R"({"chat_url": "ws://127.0.0.1:9/"})", "ws://127.0.0.1:9", "ws://127.0.0.1:9"},
        {R"({"chat_url": 9})", "wss://chat.throwline.example", "wss://chat-dev.throwline.example"},
        {R"({"chat_url": ""})", "wss://chat.throwline.example", "wss://chat-dev.throwline.example"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "settings.json") << c.file;
        SocialSettings s = SocialSettings::Load(dir.string(), "");
        EXPECT_EQ(s.production.chatHost, c.production) << c.file;
        EXPECT_EQ(s.development.chatHost, c.development) << c.file;
        EXPECT_FALSE(s.hostStartsSocial) << "the chat alone starts nothing";
    }
    std::filesystem::remove_all(dir);
}
