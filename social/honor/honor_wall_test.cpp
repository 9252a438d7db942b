#include "social/honor/honor_wall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/testing/social_test_fixture.h"

namespace {

class HonorWallTest : public SocialTest {
protected:
    std::string List() {
        std::string got;
        HonorWall::Instance().GetHonors(
            [&](const std::optional<HonorWallResponse>& list) {
                if (!list) {
                    got = "no list";
                    return;
                }
                got = "list:";
                for (auto& h : *list) got += " " + std::to_string(h.id) + "/" + h.name + "/" + h.social_id;
            },
            [&](const std::string& e) { got = "error: " + e; });
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        return got;
    }
    std::string Grant(int id) {
        std::string got;
        HonorWall::Instance().GrantHonor(id, [&] { got = "granted"; }, [&](const std::string& e) { got = "error: " + e; });
        EXPECT_TRUE(Until([&] { return !got.empty(); }));
        return got;
    }
};

TEST_F(HonorWallTest, AGrantedHonorIsListedOnThePlayersWall) {
    server->AddPlayer(core->userId, {{"player_name", "Ann"}, {"social_id", "s-ann"}});
    server->AddHonor({{"id", 3}, {"name", "First win"}, {"description", "Won a level"}});
    EXPECT_EQ(List(), "list:");
    EXPECT_EQ(Grant(3), "granted");
    EXPECT_EQ(List(), "list: 3/First win/s-ann");
    EXPECT_EQ(Grant(8), "error: honor not found") << "the service's message";
    for (auto& r : server->requests()) EXPECT_TRUE(r.passedChecks) << r.path;
}

TEST_F(HonorWallTest, RepliesMapToTheFacadesTwoCallbacks) {
    struct Case {
        const char* name;
        const char* endpoint;
        std::function<void(social_testing::LoopbackSocialServer&)> script;
        std::string expectedStart;
    };
    const std::vector<Case> cases = {
        {"list 201", "/honorwall", [](auto& s) { s.Answer("/honorwall", 201, "[]"); }, "no list"},
        {"list 204", "/honorwall", [](auto& s) { s.Answer("/honorwall", 204, ""); }, "error: "},
        {"list error reply", "/honorwall", [](auto& s) { s.Answer("/honorwall", 403, R"({"error_code":5,"msg":"no"})"); },
         "error: no"},
        {"list error without body", "/honorwall", [](auto& s) { s.Answer("/honorwall", 500, ""); },
         "error: Error code is null"},
        {"list reset", "/honorwall", [](auto& s) { s.AnswerReset("/honorwall"); }, "error: read: "},
        {"list silent", "/honorwall", [](auto& s) { s.AnswerNothing("/honorwall"); }, "error: timeout"},
        {"grant 201 with a body", "/honorwall/grant", [](auto& s) { s.Answer("/honorwall/grant", 201, "[1]"); },
         "granted"},
        {"grant 200 without a body", "/honorwall/grant", [](auto& s) { s.Answer("/honorwall/grant", 200, ""); },
         "granted"},
        {"grant 200 not JSON", "/honorwall/grant", [](auto& s) { s.Answer("/honorwall/grant", 200, "ok!"); },
         "granted"},
    };
    for (const Case& c : cases) {
        c.script(*server);
        std::string got = std::string(c.endpoint) == "/honorwall" ? List() : Grant(1);
        EXPECT_EQ(got.rfind(c.expectedStart, 0), 0u) << c.name << ": " << got;
        if (c.expectedStart == "error: ") {
            EXPECT_EQ(got, "error: ") << c.name << ": the reply's empty error text";
        }
    }
}

}  // namespace
