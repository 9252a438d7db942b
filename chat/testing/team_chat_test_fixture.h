#pragma once
// Set-up of the team chat tests: the chat test world with the local player "s-1" (Ann) fetched
// from the loopback social service and leading team "7", so the team chat's channel is
// "team_7"; helpers that open the chat, push records from the chat server and count what the
// server received.
#include <string>

#include "chat/team_chat/team_chat_manager.h"
#include "chat/testing/chat_test_fixture.h"
#include "social/team/team_manager.h"
#include "social/transport/social_http.h"

class TeamChatTest : public ChatTest {
protected:
    using Json = nlohmann::json;

    void SetUp() override {
        ChatTest::SetUp();
        TeamChatManager::Reset();
        TeamManager::Reset();
        server->AddPlayer(core->userId, Card("s-1", "Ann"));
        Social::Instance().Init(SocialConfig());
        ASSERT_TRUE(Pump([] { return Social::Instance().internal().IsInitialized(); }));
        if (inTeam) server->teams().AddTeam({{"team_id", "7"}, {"name", "Nets"}}, Card("s-1", "Ann"));
    }
    void TearDown() override {
        // A join-request fetch may outlive the history load that started it; its coroutine
        // would never end once the world goes. A landed reply is read by the request's frame
        // routine a frame later, so the routines must have ended too.
        EXPECT_TRUE(Pump([&] {
            return world->Get<SocialHttp>().client().inFlight() == 0 && world->mainThreadQueue().pending() == 0 &&
                   world->routines().count() == 0;
        })) << "social requests still running at the end";
        TeamChatManager::Reset();
        TeamManager::Reset();
        ChatTest::TearDown();
    }

    static nlohmann::ordered_json Card(const std::string& socialId, const std::string& name) {
        return {{"player_name", name}, {"country", "NL"}, {"social_id", socialId}, {"profile_picture", name + ".png"},
                {"content", ""},       {"status", 0},     {"badge", 0},           {"server_id", 1}, {"team", nullptr}};
    }

    template <class T>
    bool Finish(const engine::Task<T>& t) {
        return Pump([&] { return t.IsCompleted(); });
    }
    std::shared_ptr<TeamChatManager> Open() {
        auto t = TeamChatManager::GetCurrentTeamChatAsync();
        EXPECT_TRUE(Finish(t));
        return t.IsCompletedSuccessfully() ? t.Result() : nullptr;
    }

    // Envelopes of that type the chat server received.
    size_t Received(const std::string& type) const {
        size_t n = 0;
        for (const auto& e : chat->received())
            if (e.value("type", "") == type) ++n;
        return n;
    }
    static Json TextRecord(const std::string& id, const std::string& text, const std::string& sender = "s-2") {
        return {{"id", id},     {"sender", sender},    {"sender_name", "Bob"},         {"payload_type", "text"},
                {"payload", {{"text_message", text}}}, {"created_at", 1}, {"updated_at", 1}};
    }
    static Json Record(const std::string& id, const std::string& type, Json content) {
        return {{"id", id}, {"sender", "s-2"}, {"sender_name", "Bob"}, {"payload_type", type}, {"payload", content}};
    }
    void Push(const std::string& type, const Json& payload, const std::string& channel = "team_7") {
        chat->SendToAll(Json{{"id", "p"}, {"type", type}, {"channel", channel}, {"payload", payload}}.dump());
    }
    // Pushes a last text and steps until the manager has it, so everything before it arrived.
    bool Settle(TeamChatManager& m) {
        std::string id = "zz-marker-" + std::to_string(++markers_);
        Push("message_created", TextRecord(id, "marker"));
        return Pump([&] {
            for (const auto& msg : m.messages())
                if (msg->ID == id) return true;
            return false;
        });
    }
    // Runs zero-time frames until the main-thread queue is empty: a finished send climbs its
    // task layers one frame each, so a wait armed after it is only armed then.
    bool Idle() {
        return Pump([&] { return world->mainThreadQueue().pending() == 0; });
    }
    static std::vector<std::string> Ids(const TeamChatManager& m) {
        std::vector<std::string> ids;
        for (const auto& msg : m.messages())
            if (msg->ID.rfind("zz-marker-", 0) != 0) ids.push_back(msg->ID);
        return ids;
    }

    // Set before SetUp: Ann leads team 7.
    bool inTeam = true;

private:
    int markers_ = 0;
};
