/*
 * Drives the transport against a loopback server and checks what callers, the server and the log
 * get to see. Post sends one request through the manager and the SDK core, waits for a callback
 * and returns the recorded Outcome; tests that need their own callbacks start the routine
 * themselves. The server is scripted before a request goes out, and the core's ids and secret are
 * set before the manager or request record that copies them is built. The last two tests cover the
 * other ways to consume a reply, HandleResponse and MakeRequestAsync, whose treatment of 201 and
 * 204 differs from the callbacks'.
 */
#include "social/transport/generic_network_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/sdk/utils.h"
#include "social/player/player.h"
#include "social/testing/social_test_fixture.h"
#include "social/transport/generic_response_ops.h"
#include "social/transport/social_request_async.h"

namespace {

const char* kPlayerBody = R"({"player_name":"Ann","social_id":"s-1","team":null})";

// What one request reported, through whichever callbacks it called.
struct Outcome {
    // Needed beside kind, because a second callback would overwrite the first one's kind and go
    // unnoticed.
    int calls = 0;
    std::string kind;  // "response", "error" or "failed"
    int64_t code = 0;
    std::optional<Player> data;
    std::string text;
};

class SocialTransportTest : public SocialTest {
protected:
    Outcome Post(const std::string& endpoint, int timeout = 5, bool withFailed = true,
                 GenericNetworkManager<Player>::OnResponse onResponse = {}) {
        // Held by each recording callback as well, so one that runs after Post has returned still
        // writes to a live object.
        auto out = std::make_shared<Outcome>();
        if (!onResponse) {
            onResponse = [out](const GenericResponse<Player>& r) {
                ++out->calls;
                out->kind = "response";
                out->code = r.responseCode;
                out->data = r.data;
            };
        }
        auto onError = [out](const std::string& text) {
            ++out->calls;
            out->kind = "error";
            out->text = text;
        };
        // Left empty when withFailed is false, which makes the manager turn a status of 400 or
        // above into an onError text.
        social_transport::OnFailedResponse onFailed;
        if (withFailed) {
            onFailed = [out](const engine::HttpResponse& r) {
                ++out->calls;
                out->kind = "failed";
                out->code = r.status;
                out->text = r.body;
            };
        }
        // Built anew for each call, so it copies the id and secret the core holds now; a test can
        // change the secret between two calls.
        GenericNetworkManager<Player> manager;
        std::string url = GenericResponseOps::Endpoints().Api + endpoint;
        // onError is passed twice: the routine uses it for errors of the request, StartOnCore for
        // a missing core.
        social_transport::StartOnCore(
            manager.PostWithResponseSocial(url, R"({"user_id":"u-1"})", onResponse, onError, timeout, false, onFailed),
            onError);
        // Eight seconds outlast the default time-out of five, so a request that times out still
        // reports before this wait gives up.
        EXPECT_TRUE(Until([&] { return out->calls > 0; }, std::chrono::seconds(8))) << endpoint;
        world->StepFrames(3);  // a second outcome would come by now
        return *out;
    }
};

TEST_F(SocialTransportTest, SendsTheFourHeadersInOrderWithTheBodysSignatureAndTheServerAgrees) {
    Outcome o = Post("/player");
    EXPECT_EQ(o.kind, "response");
    ASSERT_EQ(server->requests().size(), 1u);
    auto seen = server->requests()[0];
    EXPECT_TRUE(seen.passedChecks);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, R"({"user_id":"u-1"})");
    // Skips other headers but keeps the order received, so the single comparison below checks both
    // order and values.
    std::vector<std::string> names;
    for (auto& [name, value] : seen.headers)
        if (name == "Content-Type" || name == "Content-Encoding" || name == "Authorization" || name == "GameID")
            names.push_back(name + "=" + value);
    const std::string signature = social_testing::LoopbackSocialServer::Sign(seen.body, "secret-7");
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type=application/json", "Content-Encoding=gzip",
                                                "Authorization=" + signature, "GameID=game-7"}));
    EXPECT_EQ(signature.size(), 64u);
    EXPECT_EQ(signature.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Utils::SignString(seen.body, "secret-7"), signature) << "same text, same secret, same value";

    // The next manager signs with this secret while the server still checks against the old one,
    // so the request comes back as a 401.
    core->gameSecret = "another-secret";
    Outcome refused = Post("/player");
    EXPECT_EQ(refused.kind, "failed");
    EXPECT_EQ(refused.code, 401);
    EXPECT_EQ(server->failedChecks(), 1);
}

TEST_F(SocialTransportTest, EachReplyEndsInExactlyOneCallbackOfItsKind) {
    struct Case {
        const char* name;
        std::function<void(social_testing::LoopbackSocialServer&)> script;
        bool withFailed;
        std::string kind;
        // Compared for "response" and "failed" only; an error carries a text and no status.
        int64_t code;
        bool hasData;
        // The expected beginning of the text. An empty one matches anything, as for the malformed
        // and reset rows, which only require that some text arrives.
        std::string textStart;
    };
    // The rows cover both sides of the 400 limit. Below it the body is parsed, so 200 with [1,2]
    // ends in onError and an empty 204 is a response without data. From 400 on it is never parsed
    // as a Player, so "oops" with status 500 reaches onFailed untouched.
    const std::vector<Case> cases = {
        {"200 with a record", [](auto& s) { s.Answer("/player", 200, kPlayerBody); }, true, "response", 200, true, ""},
        {"200 empty", [](auto& s) { s.Answer("/player", 200, ""); }, true, "response", 200, false, ""},
        {"201 with a record", [](auto& s) { s.Answer("/player", 201, kPlayerBody); }, true, "response", 201, true, ""},
        {"204", [](auto& s) { s.Answer("/player", 204, ""); }, true, "response", 204, false, ""},
        {"404 to onFailed", [](auto& s) { s.Answer("/player", 404, R"({"error_code":7,"msg":"nope"})"); }, true,
         "failed", 404, false, R"({"error_code":7,"msg":"nope"})"},
        {"404 without onFailed", [](auto& s) { s.Answer("/player", 404, R"({"error_code":7,"msg":"nope"})"); },
         false, "error", 0, false, "Error 7: nope"},
        {"400 without body or onFailed", [](auto& s) { s.Answer("/player", 400, ""); }, false, "error", 0, false,
         "Error 0: Error code is null"},
        {"500 not JSON without onFailed", [](auto& s) { s.Answer("/player", 500, "oops"); }, false, "error", 0, false,
         "Error -1: Error parsing response, error: "},
        {"500 to onFailed", [](auto& s) { s.Answer("/player", 500, "oops"); }, true, "failed", 500, false, "oops"},
        {"200 not JSON", [](auto& s) { s.AnswerMalformed("/player"); }, true, "error", 0, false, ""},
        {"200 the wrong JSON", [](auto& s) { s.Answer("/player", 200, "[1,2]"); }, true, "error", 0, false,
         "expected an object"},
        {"reset", [](auto& s) { s.AnswerReset("/player"); }, true, "error", 0, false, ""},
    };
    for (const Case& c : cases) {
        c.script(*server);
        Outcome o = Post("/player", 5, c.withFailed);
        // Post has let three more frames pass after the first callback, so a count of 1 also rules
        // out a late second one.
        EXPECT_EQ(o.calls, 1) << c.name;
        EXPECT_EQ(o.kind, c.kind) << c.name;
        if (c.kind != "error") {
            EXPECT_EQ(o.code, c.code) << c.name;
        }
        EXPECT_EQ(o.data.has_value(), c.hasData) << c.name;
        if (c.hasData) {
            EXPECT_EQ(o.data->playerName, "Ann") << c.name;
        }
        if (c.kind == "error") {
            EXPECT_FALSE(o.text.empty()) << c.name;
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "Error 7: nope" gives 0, a text that starts differently gives npos.
        EXPECT_EQ(o.text.rfind(c.textStart, 0), 0u) << c.name << ": " << o.text;
    }
}

TEST_F(SocialTransportTest, ASilentServerEndsInTheTimeOutAndNoTimeOutMeansTheSettingsBound) {
    server->AnswerNothing("/player");
    auto started = std::chrono::steady_clock::now();
    Outcome o = Post("/player", 0);  // the fixture's bound is 1 s
    auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(o.kind, "error");
    EXPECT_EQ(o.text, "timeout");
    // The 100 ms below the bound leave room for timer rounding, while a request that failed at
    // once would fall well short.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
}

TEST_F(SocialTransportTest, AThrowingResponseCallbackIsLoggedAndReportsNothingElse) {
    server->Answer("/player", 200, kPlayerBody);
    // onError and onFailed share one counter, as either of them running would be a second outcome.
    int responses = 0, others = 0;
    GenericNetworkManager<Player> manager;
    // The empty handler at the end matters only if no core exists; errors of the request itself go
    // to the lambda that counts others.
    social_transport::StartOnCore(
        manager.PostWithResponseSocial(
            GenericResponseOps::Endpoints().PlayerEp, "{}",
            [&](const GenericResponse<Player>&) {
                // Counted before the throw, or the wait below would never see that the callback
                // ran.
                ++responses;
                throw std::runtime_error("caller fault");
            },
            [&](const std::string&) { ++others; }, 5, false, [&](const engine::HttpResponse&) { ++others; }),
        {});
    ASSERT_TRUE(Until([&] { return responses > 0; }));
    world->StepFrames(3);
    EXPECT_EQ(responses, 1);
    EXPECT_EQ(others, 0) << "neither onError nor onFailed may run after onResponse";
    EXPECT_TRUE(AnyLogContains("caller fault"));
}

TEST_F(SocialTransportTest, TheLogShowsUrlStatusAndBodyWithoutDeviceIdsOrSecrets) {
    // Set before PlayerRequest is built below, because the envelope is filled when the record is
    // constructed.
    core->idfa = "ADVERTISING-ID-42";
    core->idfv = "VENDOR-ID-43";
    core->adid = "ATTRIBUTION-ID-44";
    auto done = std::make_shared<bool>(false);
    GenericNetworkManager<Player> manager;
    social_transport::StartOnCore(
        manager.PostWithResponseSocial(GenericResponseOps::Endpoints().PlayerEp,
                                       GenericResponseOps::PrepareBodyJson(PlayerRequest{}),
                                       [done](const GenericResponse<Player>&) { *done = true; }, {}, 5),
        {});
    ASSERT_TRUE(Until([&] { return *done; }));
    ASSERT_EQ(server->requests().size(), 1u);
    const std::string sent = server->requests()[0].body;
    EXPECT_NE(sent.find("ADVERTISING-ID-42"), std::string::npos) << "the service gets them";
    // The closing brace in the pattern pins request_id as the last member: the envelope writes the
    // BaseData members first and then the id, and this request adds nothing after it.
    EXPECT_NE(sent.find(",\"request_id\":1700000000123}"), std::string::npos) << "the envelope ends with its id";
    EXPECT_TRUE(AnyLogContains("URL: " + GenericResponseOps::Endpoints().PlayerEp));
    EXPECT_TRUE(AnyLogContains("RES CODE:200"));
    // Proves that the body was logged at all; without it, the absence checks below would pass on
    // an empty log.
    EXPECT_TRUE(AnyLogContains("BODY:{\"platform\""));
    // The first three values are in the request body and must be masked there. secret-7 only signs
    // and game-7 travels in a header, and LogRequest is given neither.
    for (const char* secret : {"ADVERTISING-ID-42", "VENDOR-ID-43", "ATTRIBUTION-ID-44", "secret-7", "game-7"})
        EXPECT_FALSE(AnyLogContains(secret)) << secret;
}

TEST_F(SocialTransportTest, TlsWorksWithATrustedCertificateAndFailsWithAnUnverifiedOne) {
    // Both servers speak TLS; the second argument decides whether the client can verify the
    // certificate.
    StartServer(true, true);
    EXPECT_EQ(Post("/player").kind, "response");
    StartServer(true, false);
    Outcome o = Post("/player");
    EXPECT_EQ(o.kind, "error");
    EXPECT_EQ(o.text.rfind("tls:", 0), 0u) << o.text;
    // The handshake fails before any HTTP is sent, so the server has no request to record.
    EXPECT_EQ(server->requests().size(), 0u);
}

TEST_F(SocialTransportTest, HandleResponseMapsStatusesToTheCallbacks) {
    struct Case {
        std::optional<GenericResponse<Player>> response;
        std::string expected;
    };
    Player ann;
    ann.playerName = "Ann";
    // A 201 drops its record even when it has one, so ann comes out as "none". 202 and 204 both
    // fall through to the error branch, which passes on errorMessage, empty for 204.
    const std::vector<Case> cases = {
        {std::nullopt, "error:Response is null"},
        {GenericResponse<Player>(200, "", false, false, ann), "response:Ann"},
        {GenericResponse<Player>(200, "", false, false, std::nullopt), "response:none"},
        {GenericResponse<Player>(201, "", false, false, ann), "response:none"},
        {GenericResponse<Player>(204, "", false, false, std::nullopt), "error:"},
        {GenericResponse<Player>(202, "odd", false, false, std::nullopt), "error:odd"},
    };
    for (const Case& c : cases) {
        // Starts empty in each round, so a case in which no callback runs fails the comparison.
        std::string got;
        GenericResponseOps::HandleResponse<Player>(
            c.response ? &*c.response : nullptr,
            [&](const std::optional<Player>& p) { got = "response:" + (p ? p->playerName : std::string("none")); },
            [&](const std::string& e) { got = "error:" + e; });
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(SocialTransportTest, TheAwaitableRequestYieldsTheRecordOrFailsWithTheTexts) {
    struct Case {
        const char* name;
        std::function<void(social_testing::LoopbackSocialServer&)> script;
        bool ok;
        bool hasData;
        std::string textStart;
    };
    // A 201 keeps its record here, unlike in HandleResponse, and a 204 fails the task, although
    // PostWithResponseSocial reports it as a response.
    const std::vector<Case> cases = {
        {"200", [](auto& s) { s.Answer("/player", 200, kPlayerBody); }, true, true, ""},
        {"201 keeps its body", [](auto& s) { s.Answer("/player", 201, kPlayerBody); }, true, true, ""},
        {"200 empty", [](auto& s) { s.Answer("/player", 200, ""); }, true, false, ""},
        {"204", [](auto& s) { s.Answer("/player", 204, ""); }, false, false, ""},
        {"404 with body", [](auto& s) { s.Answer("/player", 404, R"({"error_code":3,"msg":"gone"})"); }, false,
         false, "Error 3: gone"},
        {"403 without body", [](auto& s) { s.Answer("/player", 403, ""); }, false, false,
         "Error 0: Error code is null"},
        {"502 not JSON", [](auto& s) { s.Answer("/player", 502, "<html>"); }, false, false,
         "Error -1: Error parsing response, error: "},
        {"200 not JSON", [](auto& s) { s.AnswerMalformed("/player"); }, false, false, ""},
        {"time-out", [](auto& s) { s.AnswerNothing("/player"); }, false, false, "timeout"},
        {"reset", [](auto& s) { s.AnswerReset("/player"); }, false, false, ""},
    };
    // Stored under the key that each MakeRequestAsync call below names, for the row in which the
    // server never answers.
    RemoteConfig::GetInstance().SetValues({{"social_test_timeout", "1"}});
    for (const Case& c : cases) {
        c.script(*server);
        auto task = social_transport::MakeRequestAsync<Player>(GenericResponseOps::Endpoints().PlayerEp,
                                                               PlayerRequest{}, "social_test_timeout", 30);
        // Stops the test on failure, since reading Result below needs a completed task.
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); })) << c.name;
        EXPECT_EQ(task.IsCompletedSuccessfully(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(task.Result().has_value(), c.hasData) << c.name;
            if (c.hasData) {
                EXPECT_EQ(task.Result()->socialId, "s-1") << c.name;
            }
            continue;
        }
        try {
            // Rethrows the task's failure. If it returned instead, the success check above would
            // already have reported the case.
            task.Result();
        } catch (const std::runtime_error& e) {
            std::string text = e.what();
            EXPECT_EQ(text.rfind(c.textStart, 0), 0u) << c.name << ": " << text;
            // An empty textStart accepts any text, so the 204 row is pinned here to exactly the
            // empty one and all other failures to a text that says something.
            if (std::string(c.name) == "204") {
                EXPECT_EQ(text, "") << "the reply's empty error text";
            } else {
                EXPECT_FALSE(text.empty()) << c.name;
            }
            // Both failures reach the awaiting caller as text alone, so a reset must not read like
            // a time-out.
            if (std::string(c.name) == "reset") {
                EXPECT_NE(text, "timeout");
            }
        }
    }
}

}  // namespace
