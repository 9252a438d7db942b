// The team chat under the runner: with --social-url at the loopback social service, a chat
// host at the loopback chat server and remote "drovmark_chat_enabled", a script joins a team,
// opens its chat, sends a text and a help request that another member helps (the server
// pushes the helped record), and the dump's
// "chat" key shows the messages; a chat server that goes away and comes back is reconnected
// to with nothing sent twice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/social_run_test_support.h"
#include "chat/team_chat/chat_script_session.h"
#include "chat/team_chat/team_chat_host.h"
#include "chat/testing/loopback_chat_server.h"
#include "engine/log.h"
#include "engine/script_commands.h"
#include "social/testing/loopback_social_server.h"

namespace {

class ChatRunTest : public run_test::SocialRunFixture {
protected:
    ChatRunTest() : SocialRunFixture("throwline_chat") {}

    void SetUp() override {
        SocialRunFixture::SetUp();
        TeamChatHost::Reset();
        std::ofstream(dir / "settings.json") << nlohmann::json{
            {"game_id", "game-7"}, {"game_secret", "secret-7"}, {"chat_url", chat.base()}}.dump();
        std::ofstream(dir / "remote.json") << R"({"drovmark_chat_enabled": true})";
        server.teams().AddTeam({{"team_id", "7"}, {"name", "Harbour"}},
                               {{"social_id", "s-bob"}, {"player_name", "Bob"}});
    }
    void TearDown() override {
        TeamChatHost::Reset();
        SocialRunFixture::TearDown();
    }

    nlohmann::json Play(const std::string& script) {
        std::ofstream(dir / "chat.txt") << script;
        // chat-quit ends the run once the commands have answered; --frames only bounds it.
        std::vector<std::string> options{"--headless", "--frames", "40000", "--dump-state", "--data-dir",
                                         dir.string(), "--social-url", server.url(), "--remote-config",
                                         (dir / "remote.json").string(), "--script", (dir / "chat.txt").string()};
        engine::Log::SetStderrEnabled(false);
        auto dump = RunGame(options);
        engine::Log::SetStderrEnabled(true);
        return dump;
    }
    // Step 0 waits for "one" to be acknowledged, 1 for a refused handshake; then the server is up.
    void Bounce(engine::ScriptContext& ctx, int step, int frames) {
        if (frames > 36000) return ctx.Fail("test-chat-bounce: the run did not get there");
        if (step == 0 && ChatScriptSession::Dump()["outcomes"].size() >= 2) {
            handshakesBefore = chat.handshakes().size();
            chat.SetRefuse(true);
            chat.DropAll();
            step = 1;
        } else if (step == 1 && chat.handshakes().size() > handshakesBefore) {
            chat.SetRefuse(false);
            return;
        }
        ctx.Later(1, [this, step, frames](engine::ScriptContext& next) { Bounce(next, step, frames + 1); });
    }
    // Another member's help, as the server pushes it: once the player's help request is listed,
    // its record comes back helped by that member.
    void HelpFrom(engine::ScriptContext& ctx, const std::string& helper, int frames) {
        if (frames > 36000) return ctx.Fail("test-chat-help-from: no help request was listed");
        const auto listed = ChatScriptSession::Dump();
        for (const auto& m : listed["messages"]) {
            if (m["type"] != "HELP") continue;
            nlohmann::json record{{"id", m["id"]},
                                  {"sender", m["sender"]},
                                  {"sender_name", m["senderName"]},
                                  {"payload_type", "help_request"},
                                  {"payload", {{"help_request", {{"requested", m["max"]}, {"received", 1}, {"senders", {helper}}}}}},
                                  {"version", 2}};
            chat.SendToAll(nlohmann::json{{"id", "push-1"}, {"type", "message_updated"}, {"channel", "team_7"},
                                          {"payload", record}}.dump());
            return;
        }
        ctx.Later(1, [this, helper, frames](engine::ScriptContext& next) { HelpFrom(next, helper, frames + 1); });
    }
    size_t Received(const std::string& type) const {
        size_t n = 0;
        for (const auto& e : chat.received())
            if (e.value("type", "") == type) ++n;
        return n;
    }

    social_testing::LoopbackSocialServer server;
    chat_testing::LoopbackChatServer chat;
    size_t handshakesBefore = 0;
};

TEST_F(ChatRunTest, AScriptJoinsATeamOpensItsChatSendsAndIsHelped) {
    engine::ScriptCommands::Register("test-chat-help-from", [this](const std::vector<std::string>& args) {
        std::string helper = args.empty() ? "" : args[0];
        return engine::ScriptParse::Ok([this, helper](engine::ScriptContext& ctx) { HelpFrom(ctx, helper, 0); });
    });
    auto dump = Play(
        "@10 team-join 7\n"
        "@11 chat-open\n"
        "@12 chat-send hello harbour\n"
        "@13 chat-help-request 3\n"
        "@14 test-chat-help-from s-bob\n"
        "@15 chat-wait-help\n"
        "@16 chat-quit\n");
    ASSERT_TRUE(dump.contains("chat")) << dump.dump().substr(0, 300);
    EXPECT_TRUE(dump["scriptErrors"].empty()) << dump["scriptErrors"].dump();
    const auto& c = dump["chat"];
    EXPECT_EQ(c["channel"], "team_7");
    EXPECT_EQ(c["initialized"], true);
    EXPECT_EQ(c["connection"], "Open");
    EXPECT_EQ(c["errors"], nlohmann::json::array()) << c["errors"].dump();
    EXPECT_EQ(c["outcomes"], (nlohmann::json{"open: team_7", "send: hello harbour", "help-request: 3", "wait-help: helped"}));
    ASSERT_EQ(c["messages"].size(), 2u) << c["messages"].dump();
    EXPECT_EQ(c["messages"][0]["type"], "TEXT");
    EXPECT_EQ(c["messages"][0]["text"], "hello harbour");
    EXPECT_EQ(c["messages"][0]["sender"], "social-1");
    EXPECT_EQ(c["messages"][1]["type"], "HELP");
    EXPECT_EQ(c["messages"][1]["max"], 3);
    EXPECT_EQ(c["messages"][1]["received"], 1);
    EXPECT_EQ(c["messages"][1]["senders"], nlohmann::json{"s-bob"});
    EXPECT_EQ(Received("connect"), 1u);
    EXPECT_EQ(Received("new_message"), 1u);
    EXPECT_EQ(Received("request_help"), 1u);
    EXPECT_EQ(dump["social"]["membership"]["teamId"], "7");
    EXPECT_LT(dump["frame"].get<int64_t>(), 40000) << "chat-quit ended the run";
}

TEST_F(ChatRunTest, AChatServerThatGoesAwayIsReconnectedToWithNothingSentTwice) {
    // The server's side of the run: once "one" has gone out, it goes away (connections cut,
    // handshakes refused) and comes back after the client's first refused attempt.
    engine::ScriptCommands::Register("test-chat-bounce", [this](const std::vector<std::string>&) {
        return engine::ScriptParse::Ok([this](engine::ScriptContext& ctx) { Bounce(ctx, 0, 0); });
    });
    auto dump = Play(
        "@10 team-join 7\n"
        "@11 chat-open\n"
        "@12 chat-send one\n"
        "@13 chat-wait-reconnect\n"
        "@14 test-chat-bounce\n"
        "@15 chat-send two\n"
        "@16 chat-history\n"
        "@17 chat-quit\n");
    ASSERT_TRUE(dump.contains("chat")) << dump.dump().substr(0, 300);
    EXPECT_TRUE(dump["scriptErrors"].empty()) << dump["scriptErrors"].dump();
    const auto& c = dump["chat"];
    EXPECT_EQ(c["initialized"], true);
    EXPECT_EQ(c["connection"], "Open");
    ASSERT_EQ(c["messages"].size(), 2u) << c["messages"].dump();
    EXPECT_EQ(c["messages"][0]["text"], "one");
    EXPECT_EQ(c["messages"][1]["text"], "two");
    EXPECT_EQ(Received("new_message"), 2u) << "nothing sent twice";
    EXPECT_EQ(Received("connect"), 2u) << "the channel is joined again on the new connection";
    EXPECT_GE(chat.handshakes().size(), 3u) << "at least one refused attempt before the server came back";
    EXPECT_EQ(c["outcomes"], (nlohmann::json{"open: team_7", "send: one", "wait-reconnect: team_7", "send: two",
                                             "history: 2 messages"}));
}

}  // namespace
