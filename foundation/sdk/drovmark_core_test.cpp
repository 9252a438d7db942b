/*
 * Runs the publisher core against a loopback HTTP server and checks what it sends, keeps and logs.
 * An online test writes settings that point at the server, starts the core, steps the world until
 * the open is answered or the queue is empty, and then compares the requests the server recorded.
 * Without a server address the core runs offline, where it counts as opened at once and requests
 * are just logged. Settings and launch options are written before the core starts. Preferences and
 * the remote config outlive a core, which is what the restart tests build on.
 */
#include "foundation/sdk/drovmark_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/loopback_http_server.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/sdk/utils.h"

namespace {

using engine::LoopbackHttpServer;
using engine::StepUntil;

// keys and values are parallel arrays: hook_price pairs with 25 and shop_enabled with true. There
// is no ad_config section, and the open test relies on that to see an absent section stay without
// a value.
constexpr const char* kOpenAnswer = R"({"tag":"ab_group_b",
 "data":{"keys":["hook_price","shop_enabled"],"values":["25","true"]},
 "gdpr_required":true,"tos":{"required":true,"version":"3","url":"https://example.invalid/tos"},
 "internal_config":{"ads_disabled":false,"dynamic_events_enabled":true}})";

class DrovmarkCoreTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Gives a body just to the open request; other paths get a default answer, which the queue
        // takes as delivered. A test that sets its own handler replaces this one, open answer
        // included.
        server.SetHandler([](const LoopbackHttpServer::Request& r) {
            LoopbackHttpServer::Response answer;
            if (r.target == DrovmarkConstants::OpenPath) answer.body = kOpenAnswer;
            return answer;
        });
    }
    // The publisher_url setting is what puts the core online; the restart tests write an empty
    // settings object to take the next core offline.
    void GoOnline() { WriteSettings({{"publisher_url", server.url("")}}); }

    // Bodies the server received on a path, in arrival order.
    std::vector<nlohmann::ordered_json> Received(const std::string& path) const {
        // Holds attempts, not deliveries: a request answered with an error is recorded too, so an
        // event that was retried twice appears three times.
        std::vector<nlohmann::ordered_json> out;
        for (auto& r : server.requests())
            if (r.target == path) out.push_back(nlohmann::ordered_json::parse(r.body));
        return out;
    }
    // Waits until the core's queue is empty (everything delivered or dropped).
    bool Drained(DrovmarkCore* core) {
        // Both conditions are needed, because pendingRequests does not count the open:
        // QueueSurvivesARestart reads 2 with two events waiting and the open still unanswered.
        return StepUntil(*world, [core] { return core->opened() && core->pendingRequests() == 0; },
                         std::chrono::seconds(10));
    }
    static std::vector<std::string> Types(const std::vector<nlohmann::ordered_json>& bodies) {
        std::vector<std::string> out;
        for (auto& b : bodies) out.push_back(b["type"].get<std::string>());
        return out;
    }

    LoopbackHttpServer server;
};

TEST_F(DrovmarkCoreTest, AnEventReachesTheServerWithItsExactBody) {
    GoOnline();
    DrovmarkCore* core = StartCore();
    core->userId = "user-1";
    // The envelope carries the downloaded user tag once the open has answered.
    while (!core->opened()) {
        world->Step(0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read after the last step and before the event, since the clock moves on with the steps in
    // Drained. The narrowing to float matters for the text: a float widened again shows its
    // rounding, as 0.1f does with 0.10000000149011612.
    std::string realTime = nlohmann::json(static_cast<float>(world->time().realtimeSinceStartup)).dump();
    Drovmark::SetLtvProvider([] { return 1.5f; });

    Params p;
    // Values are numbered within their own kind, not by position: tab and from become key_string1
    // and key_string2 although count and price stand between them, count becomes key_int1 and
    // price key_double1. Unused slots up to 8 are still sent, with empty keys.
    p.Set("tab", "hooks").Set("count", 3).Set("price", 2.5).Set("from", "shop");
    p.customData = "cd";
    Drovmark::Event("shop_opened", 7, &p, "7");
    ASSERT_TRUE(Drained(core));

    // The body is compared as text, so key order and number format count as well as the values: 0
    // in place of 0.0 would fail.
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/v3/open");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/v3/event");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    // The open request took order 0.
    EXPECT_EQ(requests[1].body,
              R"({"platform":"android","idfa":"","idfv":"device-1","bundle":"com.vesk.throwline","lang":"en",)"
              R"("app_version":"1.2.3","build_number":"1","device_cpu_arch":"ARM64 FP ASIMD AES",)"
              R"("os_version":"Android OS 14 / API-34","sdk_version":"4.2.0","kelvash_version":"4.2.0",)"
              R"("device_model":"Pixel 8","user_tag":"ab_group_b","create_date":1700000000123,)"
              R"("session_id":1700000000123,"real_session_id":1,"real_time_since_start_up":)" + realTime +
              R"(,"first_install_time":1700000000123,"install_time":1700000000123,"timezone_offset":"00:00:00",)"
              R"("user_id":"user-1","drovmark_id":"user-1","consent_status":"","order":1,"mirror_data":[],)"
              R"("adid":"","network_name":"","campaign_name":"","adgroup_name":"","creative_name":"","ua_cost":0.0,)"
              R"("locale":"en_US","type":"shop_opened","level":7,"level_id":"7","level_time":0,"ltv":1.5,)"
              R"("key_string1":"tab","value_string1":"hooks","key_string2":"from","value_string2":"shop",)"
              R"("key_string3":"","value_string3":"","key_string4":"","value_string4":"",)"
              R"("key_string5":"","value_string5":"","key_string6":"","value_string6":"",)"
              R"("key_string7":"","value_string7":"","key_string8":"","value_string8":"",)"
              R"("key_int1":"count","value_int1":3,"key_int2":"","value_int2":0,"key_int3":"","value_int3":0,)"
              R"("key_int4":"","value_int4":0,"key_int5":"","value_int5":0,"key_int6":"","value_int6":0,)"
              R"("key_int7":"","value_int7":0,"key_int8":"","value_int8":0,)"
              R"("key_double1":"price","value_double1":2.5,"key_double2":"","value_double2":0.0,)"
              R"("key_double3":"","value_double3":0.0,"key_double4":"","value_double4":0.0,)"
              R"("key_double5":"","value_double5":0.0,"key_double6":"","value_double6":0.0,)"
              R"("key_double7":"","value_double7":0.0,"key_double8":"","value_double8":0.0,"custom_data":"cd"})");
}

TEST_F(DrovmarkCoreTest, EventsAndTransactionsArriveInOrderWithConsecutiveOrderNumbers) {
    GoOnline();
    DrovmarkCore* core = StartCore();
    Drovmark::Event("a", 1);
    Drovmark::Transaction("cash", 1, 50, 150, "level_end");
    Drovmark::Event("b", 1);
    Drovmark::Event("c", 2);
    ASSERT_TRUE(Drained(core));

    auto events = Received("/v3/event");
    EXPECT_EQ(Types(events), (std::vector<std::string>{"a", "b", "c"}));
    auto transactions = Received("/v3/transaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]["amount"], 50);
    EXPECT_EQ(transactions[0]["final_amount"], 150);
    EXPECT_EQ(transactions[0]["source"], "level_end");

    // Events and transactions draw from one counter. The open took 0, so a, cash, b and c get 1,
    // 2, 3 and 4.
    std::vector<int> orders;
    for (auto& r : server.requests())
        if (r.target != "/v3/open") orders.push_back(nlohmann::json::parse(r.body)["order"].get<int>());
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4}));
}

// A server that fails loses nothing: each request is retried until it goes through, in order.
TEST_F(DrovmarkCoreTest, FailingServerLosesNoEventAndKeepsTheOrder) {
    struct Case {
        const char* name;
        void (LoopbackHttpServer::*fail)(bool);
    };
    const Case cases[] = {{"answers 500", &LoopbackHttpServer::SetServerError},
                          {"drops the connection", &LoopbackHttpServer::SetDropConnections}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer flaky;
        flaky.SetHandler([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{}; });
        WriteSettings({{"publisher_url", flaky.url("")}});
        world.reset();  // worlds must go in the reverse order of their making
        world = std::make_unique<engine::World>();
        DrovmarkCore* core = StartCore();
        // The open must be through before the failure is switched on, or its retries would be
        // counted as attempts of the first event. A default answer is enough for the core to count
        // as opened.
        ASSERT_TRUE(StepUntil(*world, [core] { return core->opened(); }));

        (flaky.*c.fail)(true);
        Drovmark::Event("first", 1);
        Drovmark::Event("second", 1);
        Drovmark::Event("third", 1);
        ASSERT_TRUE(StepUntil(*world, [&] { return flaky.requestCount() >= 3; }));  // open, then "first" twice
        // A request being retried stays in the queue until it succeeds, so first is counted along
        // with the two that wait behind it.
        EXPECT_EQ(core->pendingRequests(), 3u);
        (flaky.*c.fail)(false);
        ASSERT_TRUE(Drained(core));

        std::vector<std::string> types;
        for (auto& r : flaky.requests())
            if (r.target == "/v3/event") types.push_back(nlohmann::json::parse(r.body)["type"].get<std::string>());
        // Every attempt went out in order; the last three are the ones that got through.
        ASSERT_GE(types.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(types.end() - 3, types.end()),
                  (std::vector<std::string>{"first", "second", "third"}));
        // Everything ahead of the last three must be a retry of first: with five entries this
        // looks at 0 and 1. Adding 3 to i avoids subtracting from an unsigned size, which would
        // wrap for a shorter list.
        for (size_t i = 0; i + 3 < types.size(); ++i) EXPECT_EQ(types[i], "first");
        EXPECT_TRUE(AnyLogContains("<REQUEST> Sending to /v3/event failed"));
        // The core goes while flaky, which it sends to, still exists. Clearing the preferences
        // keeps the second case from starting with state stored by the first.
        world.reset();
        ClearPrefs();
    }
}

TEST_F(DrovmarkCoreTest, RetriesBackOffOneTwoFourSecondsOfRealTime) {
    GoOnline();
    DrovmarkCore* core = StartCore();
    ASSERT_TRUE(StepUntil(*world, [core] { return core->opened(); }));
    server.SetServerError(true);
    Drovmark::Event("e", 1);
    std::vector<double> attemptTimes;
    ASSERT_TRUE(StepUntil(*world, [&] {
        size_t events = Received("/v3/event").size();
        while (attemptTimes.size() < events) attemptTimes.push_back(world->time().realtimeSinceStartup);
        return events >= 4;
    }, std::chrono::seconds(20)));
    // Each attempt waits out the delay of the failures so far (counted in the frames' real
    // time; a frame of slack for when the answer and the poll fall in the same frame).
    for (size_t i = 1; i < 4; ++i) {
        double gap = attemptTimes[i] - attemptTimes[i - 1];
        // Just a lower bound, because a slow frame or answer lengthens a gap. Four attempts give
        // three gaps, and for a delay of 4 seconds the gap must be at least 3.98.
        EXPECT_GE(gap, RequestQueue::RetryDelaySeconds(static_cast<int>(i)) - 0.02) << "attempt " << i;
    }
}

TEST_F(DrovmarkCoreTest, QueueSurvivesARestart) {
    std::string db = (dataDir / "prefs.sqlite3").string();
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(db));
    GoOnline();
    // With connections dropped from the start the open cannot get through, and the events wait
    // behind it. That is why the list at the end holds the first two events once each, with no
    // failed attempts among them.
    server.SetDropConnections(true);
    DrovmarkCore* core = StartCore();
    Drovmark::Event("before_restart_1", 3);
    Drovmark::Event("before_restart_2", 3);
    ASSERT_TRUE(StepUntil(*world, [&] { return server.requestCount() >= 1; }));
    EXPECT_EQ(core->pendingRequests(), 2u);
    Restart();

    // Read the store back from its file, as a new process would.
    engine::PrefsStore::Instance().Close();
    ASSERT_TRUE(engine::PrefsStore::Instance().Open((dataDir / "other.sqlite3").string()));
    ASSERT_TRUE(engine::PrefsStore::Instance().Open(db));
    server.SetDropConnections(false);
    core = StartCore();
    // Read before a new event is sent, so both entries come from the stored queue.
    EXPECT_EQ(core->pendingRequests(), 2u);
    Drovmark::Event("after_restart", 3);
    ASSERT_TRUE(Drained(core));
    engine::PrefsStore::Instance().Close();

    EXPECT_EQ(Types(Received("/v3/event")), (std::vector<std::string>{"before_restart_1", "before_restart_2",
                                                                       "after_restart"}));
    auto events = Received("/v3/event");
    // With a counter that began again, the new open would take 0 and after_restart 1, which is not
    // above the 2 that before_restart_2 got in the first run.
    EXPECT_GT(events[2]["order"].get<int>(), events[1]["order"].get<int>());  // the counter was kept
}

TEST_F(DrovmarkCoreTest, ARefusedRequestIsDroppedAndTheRestGoOn) {
    GoOnline();
    server.SetHandler([](const LoopbackHttpServer::Request& r) {
        LoopbackHttpServer::Response answer;
        // The quotes are part of the search, so it matches the event's type value. Status 400 is
        // final for the queue, unlike the 500 of the failing-server test, which is retried.
        if (r.body.find("\"bad\"") != std::string::npos) answer.status = 400;
        return answer;
    });
    DrovmarkCore* core = StartCore();
    Drovmark::Event("bad", 1);
    Drovmark::Event("good", 1);
    ASSERT_TRUE(Drained(core));
    // The refused request is listed because it did reach the server; its single entry shows that
    // it was not tried again.
    EXPECT_EQ(Types(Received("/v3/event")), (std::vector<std::string>{"bad", "good"}));
    EXPECT_TRUE(AnyLogContains("<REQUEST> Dropped a request to /v3/event that the backend refused (status 400)"));
}

TEST_F(DrovmarkCoreTest, OpenAnswerSetsRemoteValuesAndSectionsRaisesTheEventsAndIsKeptForTheNextStart) {
    GoOnline();
    std::vector<std::string> raised;
    bool gdpr = false;
    ComplianceTosResponse tos;
    // Subscribed before the core starts, because initialized is raised during StartCore. The
    // tokens are declared after the locals their callbacks capture by reference, so they are
    // destroyed first.
    auto t1 = DrovmarkCore::onInitialized.Subscribe([&] { raised.push_back("initialized"); });
    auto t2 = DrovmarkCore::onOpen.Subscribe([&](bool g, ComplianceTosResponse t) {
        raised.push_back("open");
        gdpr = g;
        tos = t;
    });
    auto t3 = DrovmarkCore::onRemoteConfigLoaded.Subscribe([&] { raised.push_back("remote"); });

    DrovmarkCore* core = StartCore();
    EXPECT_EQ(raised, std::vector<std::string>{"initialized"});
    ASSERT_TRUE(StepUntil(*world, [core] { return core->opened(); }));
    EXPECT_EQ(raised, (std::vector<std::string>{"initialized", "open", "remote"}));
    EXPECT_TRUE(gdpr);
    EXPECT_TRUE(tos.required);
    EXPECT_EQ(tos.version, "3");
    EXPECT_EQ(RemoteConfig::GetInstance().Get("hook_price", ""), "25");
    EXPECT_EQ(RemoteConfig::GetInstance().userTag, "ab_group_b");
    ASSERT_TRUE(core->openResponse.internal_config.has_value());
    EXPECT_TRUE(core->openResponse.internal_config->dynamic_events_enabled);
    EXPECT_FALSE(core->openResponse.ad_config.has_value());

    // Next start, offline: the stored document is what the game reads.
    Restart();
    // RemoteConfig is a singleton that outlives the core. Without clearing it, the values of the
    // first run would still be there and the check would pass with nothing read from storage.
    RemoteConfig::GetInstance().Clear();
    WriteSettings(nlohmann::json::object());
    core = StartCore();
    EXPECT_TRUE(core->opened());
    EXPECT_EQ(RemoteConfig::GetInstance().Get("shop_enabled", ""), "true");
    EXPECT_TRUE(core->openResponse.internal_config.has_value());
}

TEST_F(DrovmarkCoreTest, AFailedOpenIsRetriedAndAnUnusableAnswerKeepsTheStoredValues) {
    GoOnline();
    server.SetServerError(true);
    DrovmarkCore* core = StartCore();
    ASSERT_TRUE(StepUntil(*world, [&] { return server.requestCount() >= 2; }));
    EXPECT_FALSE(core->opened());

    server.SetServerError(false);
    server.SetHandler([](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response answer;
        // Valid JSON, but the tag is a number where the usable answer has text. The core logs it,
        // does not take 5 as the tag, and still counts as opened.
        answer.body = R"({"tag": 5})";
        return answer;
    });
    ASSERT_TRUE(StepUntil(*world, [core] { return core->opened(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(AnyLogContains("<OPEN> Unusable open response"));
    EXPECT_EQ(RemoteConfig::GetInstance().userTag, "");
}

TEST_F(DrovmarkCoreTest, OfflineTakesTheLaunchRemoteConfigAndOnlyLogsRequests) {
    SetLaunch([](engine::LaunchOptions& o) {
        // Four kinds of JSON value, to check how each becomes text: a string is taken without its
        // quotes, false and 0.25 as JSON writes them, and the object as compact JSON.
        o.remoteConfig = {{"hook_price", "40"}, {"shop_enabled", false}, {"ratio", 0.25}, {"table", {{"a", 1}}}};
    });
    int loaded = 0;
    auto token = DrovmarkCore::onRemoteConfigLoaded.Subscribe([&] { ++loaded; });
    DrovmarkCore* core = StartCore();
    EXPECT_FALSE(core->online());
    EXPECT_TRUE(core->opened());
    EXPECT_EQ(loaded, 1);
    auto& rc = RemoteConfig::GetInstance();
    EXPECT_EQ(rc.Get("hook_price", ""), "40");
    EXPECT_EQ(rc.Get("shop_enabled", ""), "false");
    EXPECT_EQ(rc.Get("ratio", ""), "0.25");
    EXPECT_EQ(rc.Get("table", ""), R"({"a":1})");

    Drovmark::Event("e", 1);
    // An offline request is logged and let go; it does not wait in the queue for a later online
    // start.
    EXPECT_EQ(core->pendingRequests(), 0u);
    EXPECT_TRUE(Logged("<REQUEST> Offline, not sent: /v3/event"));
}

TEST_F(DrovmarkCoreTest, LaunchRemoteConfigIsLaidOverTheDownloadedValues) {
    GoOnline();
    SetLaunch([](engine::LaunchOptions& o) { o.remoteConfig = {{"hook_price", "99"}}; });
    DrovmarkCore* core = StartCore();
    ASSERT_TRUE(StepUntil(*world, [core] { return core->opened(); }));
    // The overlay works key by key: hook_price is 25 in the answer and 99 from the launch options,
    // so 99 wins, while shop_enabled, which the launch options do not name, keeps the downloaded
    // value.
    EXPECT_EQ(RemoteConfig::GetInstance().Get("hook_price", ""), "99");
    EXPECT_EQ(RemoteConfig::GetInstance().Get("shop_enabled", ""), "true");
}

TEST_F(DrovmarkCoreTest, SecretsAppearInNoLogLineAndNoRequest) {
    // The four values share one piece of text, so a single search finds any of them in a log line,
    // a body or a header.
    WriteSettings({{"publisher_url", server.url("")},
                   {"game_id", "gid-5ecret-1"},
                   {"game_secret", "gsec-5ecret-2"},
                   {"sdk_key_android", "ka-5ecret-3"},
                   {"sdk_key_ios", "ki-5ecret-4"}});
    // Starting against a failing server brings the lines written on failure and retry into the
    // logs that are searched below.
    server.SetServerError(true);
    DrovmarkCore* core = StartCore();
    EXPECT_EQ(core->gameID, "gid-5ecret-1");
    EXPECT_EQ(core->gameSecret, "gsec-5ecret-2");
    EXPECT_EQ(core->settings().sdkKey(), "ka-5ecret-3");
    ASSERT_TRUE(StepUntil(*world, [&] { return server.requestCount() >= 2; }));
    server.SetServerError(false);
    Params p;
    p.Set("k", "v");
    Drovmark::Event("e", 1, &p);
    Drovmark::Transaction("coin", 1, 5, 10, "shop");
    Drovmark::LevelStarted(1, "1");
    Drovmark::LevelFailed(1, "1");
    bool answered = false;
    core->IsIapBanned([&](bool, std::string) { answered = true; });
    ASSERT_TRUE(Drained(core));
    ASSERT_TRUE(StepUntil(*world, [&] { return answered; }));

    // With no log lines the loop below would pass without checking anything.
    ASSERT_FALSE(logs.empty());
    for (auto& e : logs) EXPECT_EQ(e.message.find("5ecret"), std::string::npos) << e.message;
    for (auto& r : server.requests()) {
        EXPECT_EQ(r.body.find("5ecret"), std::string::npos) << r.target;
        for (auto& [name, value] : r.headers) EXPECT_EQ(value.find("5ecret"), std::string::npos) << name;
    }
}

TEST_F(DrovmarkCoreTest, IsIapBannedAnswersOnTheMainThread) {
    GoOnline();
    server.SetHandler([](const LoopbackHttpServer::Request& r) {
        LoopbackHttpServer::Response answer;
        if (r.target == DrovmarkConstants::IapBannedPath) answer.body = R"({"banned":true,"message":"chargeback"})";
        return answer;
    });
    DrovmarkCore* core = StartCore();
    int calls = 0;
    bool banned = false;
    std::string message;
    core->IsIapBanned([&](bool b, std::string m) {
        ++calls;
        banned = b;
        message = m;
    });
    // The callback must not run inside the call. It runs while the world is stepped, on the
    // stepping thread, which is why the test can use plain locals without a lock.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(StepUntil(*world, [&] { return calls > 0; }));
    EXPECT_TRUE(banned);
    EXPECT_EQ(message, "chargeback");

    // Offline: not banned, still answered later rather than inside the call.
    Restart();
    WriteSettings(nlohmann::json::object());
    core = StartCore();
    calls = 0;
    // Set to the opposite of the expected answer, so that false has to come from the callback.
    banned = true;
    core->IsIapBanned([&](bool b, std::string) {
        ++calls;
        banned = b;
    });
    EXPECT_EQ(calls, 0);
    world->Step(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(banned);
}

TEST_F(DrovmarkCoreTest, CoreSurvivesSceneLoadsAndIsTheOnlyOne) {
    world->RegisterScene(1, [](engine::World& w) { w.CreateGameObject("game"); });
    DrovmarkCore* core = StartCore();
    world->LoadScene(1);
    world->Step(0.25f);
    EXPECT_EQ(DrovmarkCore::Instance(), core);
    EXPECT_EQ(DrovmarkCore::Create(*world), core);

    engine::GameObject* extra = world->CreateGameObject("copy");
    // Create would have returned the existing core, so the second one is added by hand. It is gone
    // after the next step, and the first stays the instance.
    extra->AddComponent<DrovmarkCore>();
    world->Step(0.25f);
    EXPECT_EQ(DrovmarkCore::Instance(), core);
    EXPECT_EQ(world->FindObjectsOfType<DrovmarkCore>().size(), 1u);

    world->Destroy(&core->gameObject());
    world->Step(0.25f);
    EXPECT_EQ(DrovmarkCore::Instance(), nullptr);
}

TEST_F(DrovmarkCoreTest, IdentityIsKeptAcrossStartsAndSessionsAreCounted) {
    DrovmarkCore* core = StartCore();
    std::string userId = core->userId;
    EXPECT_EQ(userId.size(), 36u);
    EXPECT_EQ(core->realSessionId, 1);
    EXPECT_EQ(core->firstInstallTime, kStartMs);

    // Three days and five seconds later. Days are counted in full: 259205000 ms divided by
    // 86400000 gives 3, and the five seconds left over are ignored.
    nowMs += 3 * 86400000LL + 5000;
    Restart();
    core = StartCore();
    EXPECT_EQ(core->userId, userId);
    EXPECT_EQ(core->realSessionId, 2);
    EXPECT_EQ(core->firstInstallTime, kStartMs);
    EXPECT_EQ(core->DaysSinceFirstInstall(), 3);
    EXPECT_EQ(core->GetCurrentSession().start_time, nowMs);
}

TEST_F(DrovmarkCoreTest, TimeSpentIsRecordedAcrossRuns) {
    DrovmarkCore* core = DrovmarkCore::Create(*world);
    // Eight steps of 0.5 s make 4 s, and a third of a second more makes 4.3333 s, held as 4333
    // whole milliseconds. The restart writes that total to the file, and the next core begins from
    // it instead of zero.
    world->StepFrames(8, 0.5f);
    world->Step(1.f / 3.f);
    EXPECT_EQ(core->timeSpend, 4333);
    Restart();
    EXPECT_EQ(Utils::ReadLongFromFile(DrovmarkConstants::TimeSpend), 4333);
    core = DrovmarkCore::Create(*world);
    EXPECT_EQ(core->timeSpend, 4333);
}

TEST_F(DrovmarkCoreTest, SessionAccessedAfterItEndedIsRecreatedWithAnError) {
    DrovmarkCore* core = StartCore();
    world->Quit();
    // Quitting has ended the session. The clock moves on so that a start time equal to nowMs can
    // only belong to a session made by the call below.
    nowMs += 1000;
    SessionData& s = core->GetCurrentSession();
    EXPECT_EQ(s.start_time, nowMs);
    EXPECT_TRUE(Logged("<SESSION> Current session was null when accessed"));
}

// Serves the attribution role alone, so a lookup for the social network role must return null. The
// type's name is part of the log line the test expects, so renaming it changes that text.
struct FakeAdapter : IAttributionDrovmarkAdapter {
    void GetAdid(std::function<void(const std::string&)>) override {}
    void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const AdapterTextMap&) override {}
    void TrackAttributionEvent(const std::string&) override {}
    std::string revenueSource() const override { return "mediation"; }
};

TEST_F(DrovmarkCoreTest, AdaptersAreFoundByTheRoleTheyServe) {
    DrovmarkCore* core = StartCore();
    EXPECT_EQ(core->GetAdapter<IAttributionDrovmarkAdapter>(), nullptr);
    auto adapter = std::make_shared<FakeAdapter>();
    core->AddAdapters(adapter);
    EXPECT_EQ(core->GetAdapter<IAttributionDrovmarkAdapter>(), adapter);
    EXPECT_EQ(core->GetAdapter<ISocialNetworkDrovmarkAdapter>(), nullptr);
    EXPECT_TRUE(Logged("<Adapters> Adapter added: FakeAdapter"));
}

}  // namespace
