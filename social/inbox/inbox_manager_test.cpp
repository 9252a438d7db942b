#include "social/inbox/inbox_manager.h"
#include "social/inbox/inbox_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/testing/social_test_fixture.h"

namespace {

class InboxTest : public SocialTest {
protected:
    // The local player is "social-1" on a fresh server.
    void SetUp() override {
        SocialTest::SetUp();
        server->AddPlayer(core->userId, {{"player_name", "Ann"}, {"social_id", "s-ann"}});
    }
    template <class T>
    T Await(const engine::Task<T>& task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result();
    }
};

TEST_F(InboxTest, TheInboxListsTheItemsOfTheLocalPlayer) {
    server->AddInboxItem("s-ann", {{"id", 4},
                                   {"sender_social_id", "s-bob"},
                                   {"sender_player_info", {{"player_name", "Bob"}, {"level", "12"}}},
                                   {"metadata", "{\"gift\":3}"},
                                   {"created_at", "2026-12-01T10:00:00Z"}});
    server->AddInboxItem("s-other", {{"id", 5}});
    auto items = Await(InboxManager::GetInbox());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Id, 4);
    EXPECT_EQ(items[0].OwnerSocialId, "s-ann");
    EXPECT_EQ(items[0].SenderPlayerInfo.PlayerName, "Bob");
    EXPECT_EQ(items[0].SenderPlayerInfo.Level, "12");
    EXPECT_EQ(items[0].Metadata, "{\"gift\":3}") << "passed through unread";
    EXPECT_EQ(items[0].CreatedAt, "2026-12-01T10:00:00Z");
    EXPECT_TRUE(server->requests().back().passedChecks);
}

TEST_F(InboxTest, EmptyAndNullRepliesAreAnEmptyListFailuresToo) {
    struct Case {
        const char* name;
        std::function<void(social_testing::LoopbackSocialServer&)> script;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"empty object", [](auto& s) { s.Answer("/inbox/get", 200, "{}"); }, false},
        {"null items", [](auto& s) { s.Answer("/inbox/get", 200, R"({"items":null})"); }, false},
        {"no body", [](auto& s) { s.Answer("/inbox/get", 201, ""); }, false},
        {"error reply", [](auto& s) { s.Answer("/inbox/get", 500, R"({"error_code":1,"msg":"down"})"); }, true},
        {"unreadable", [](auto& s) { s.AnswerMalformed("/inbox/get"); }, true},
        {"reset", [](auto& s) { s.AnswerReset("/inbox/get"); }, true},
    };
    for (const Case& c : cases) {
        logs.clear();
        c.script(*server);
        EXPECT_TRUE(Await(InboxManager::GetInbox()).empty()) << c.name;
        EXPECT_EQ(AnyLogContains("<InboxManager> Error getting inbox: Failed to retrieve inbox"), c.logged) << c.name;
        EXPECT_EQ(AnyLogContains("<InboxService> Error getting inbox: "), c.logged) << c.name;
    }
    server->Answer("/inbox/get", 500, R"({"error_code":1,"msg":"down"})");
    logs.clear();
    Await(InboxManager::GetInbox());
    EXPECT_TRUE(AnyLogContains("<InboxService> Error getting inbox: Error 1: down"));
}

TEST_F(InboxTest, MarkAsReadAnswersWhetherTheServiceAcceptedIt) {
    server->AddInboxItem("s-ann", {{"id", 4}});
    server->AddInboxItem("s-ann", {{"id", 6}});
    EXPECT_TRUE(Await(InboxManager::MarkAsRead(4)));
    EXPECT_EQ(server->ReadInboxIds(), std::vector<int>{4});
    auto left = Await(InboxManager::GetInbox());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Id, 6);

    logs.clear();
    EXPECT_FALSE(Await(InboxManager::MarkAsRead(99)));
    EXPECT_TRUE(AnyLogContains("<InboxService> Error marking inbox item as read: Error 404: inbox item not found"));
    EXPECT_TRUE(AnyLogContains("<InboxManager> Error marking inbox item as read: Failed to mark inbox item as read"));

    server->Answer("/inbox/mark_as_read", 200, "not even JSON");
    EXPECT_TRUE(Await(InboxManager::MarkAsRead(6))) << "the mark reply's body is not read";
    server->AnswerNothing("/inbox/mark_as_read");
    RemoteConfig::GetInstance().SetValues({{"inbox_base_timeout", "1"}});
    EXPECT_FALSE(Await(InboxManager::MarkAsRead(6)));
}

TEST_F(InboxTest, TheServiceRaisesItsOwnExceptionWithTheFailureInside) {
    server->Answer("/inbox/get", 404, R"({"error_code":2,"msg":"no inbox"})");
    auto task = InboxService::GetInboxAsync();
    ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
    try {
        task.Result();
        ADD_FAILURE() << "should fail";
    } catch (const InboxOperationException& e) {
        EXPECT_STREQ(e.what(), "Failed to retrieve inbox");
        try {
            std::rethrow_exception(e.inner());
        } catch (const std::runtime_error& inner) {
            EXPECT_STREQ(inner.what(), "Error 2: no inbox");
        }
    }
}

}  // namespace
