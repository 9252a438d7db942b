#pragma once
// Set-up of the team client's tests: the social test world with the local player "s-ann"
// (Ann) fetched and stored, player cards for the loopback team service, and helpers that
// wait for a task while stepping frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/task.h"
#include "social/testing/social_test_fixture.h"

class TeamTest : public SocialTest {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        SocialTest::SetUp();
        server->AddPlayer(core->userId, Card("s-ann", "Ann"));
        Social::Instance().Init(SocialConfig());
        ASSERT_TRUE(Until([] { return Social::Instance().internal().IsInitialized(); }));
        ASSERT_EQ(Social::Instance().GetPlayer().socialId, "s-ann");
        logs.clear();
    }

    static Json Card(const std::string& socialId, const std::string& name, int badge = 0) {
        return {{"player_name", name}, {"country", "NL"}, {"social_id", socialId}, {"profile_picture", name + ".png"},
                {"content", ""},       {"status", 0},     {"badge", badge},        {"server_id", 1}, {"team", nullptr}};
    }

    template <class T>
    T Await(const engine::Task<T>& task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        if constexpr (!std::is_void_v<T>) return task.Result();
        else task.Result();
    }
    // Waits for the task, whatever its outcome.
    template <class T>
    void Wait(const engine::Task<T>& task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
    }
    // The message of the task's failure ("" when it did not fail).
    template <class T>
    std::string FailureOf(const engine::Task<T>& task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        if (!task.IsFaulted()) return "";
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    // The body of the last request the server saw at the endpoint after the API base.
    Json LastBody(const std::string& endpoint) {
        for (auto& s : [&] { auto r = server->requests(); return std::vector(r.rbegin(), r.rend()); }())
            if (s.path == std::string(social_testing::LoopbackSocialServer::kApi) + endpoint)
                return Json::parse(s.body);
        return nullptr;
    }
};
