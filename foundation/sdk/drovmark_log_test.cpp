/*
 * Checks the log through a real core that has a recording analytics adapter: lines are read back
 * from the engine log, and breadcrumbs, errors and custom keys from the adapter. The log switch
 * and the log listeners are global and outlast a test's core, so they are put back after use. Most
 * tests call the log directly; the last two go through SendRequest on an offline core, where a
 * request ends as a log line and a breadcrumb.
 */
#include "foundation/sdk/drovmark_log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

// Records what the log passes on, as short text. With failing set, the three calls the log makes
// throw instead and nothing is recorded.
struct CrashReporter : IAnalyticsDrovmarkAdapter {
    std::vector<std::string> breadcrumbs;
    std::vector<std::string> errors;
    std::vector<std::string> keys;
    bool failing = false;

    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string& key, const std::string& value) override {
        if (failing) throw std::runtime_error("reporter offline");
        keys.push_back(key + "=" + value);
    }
    void LogEvent(const std::string&, const AdapterParameters&) override {}
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel level, const std::string& filter, const std::string& message) override {
        if (failing) throw std::runtime_error("reporter offline");
        breadcrumbs.push_back(std::string(level == BreadcrumbLevel::Info ? "INFO " : "ERROR ") + filter + ": " +
                              message);
    }
    void RecordError(const std::string& message) override {
        if (failing) throw std::runtime_error("reporter offline");
        errors.push_back(message);
    }
};

class DrovmarkLogTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The log finds the reporter through the running core, so without a core its breadcrumbs
        // would go nowhere. Lines written by the start are cleared afterwards.
        DrovmarkCore::Create(*world)->AddAdapters(reporter);
        logs.clear();
    }
    void TearDown() override {
        // The switch is a global, so a test that left it off would silence the lines that later
        // tests look for.
        DrovmarkLog::SetEnabled(true);
        SdkTest::TearDown();
    }
    std::shared_ptr<CrashReporter> reporter = std::make_shared<CrashReporter>();
};

TEST_F(DrovmarkLogTest, LinesFollowTheSwitchBreadcrumbsAlwaysGo) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        DrovmarkLog::SetEnabled(on);
        logs.clear();
        reporter->breadcrumbs.clear();
        DrovmarkLog::Log("SHOP", "opened");
        DrovmarkLog::LogError("SHOP", "no stock", false);
        EXPECT_EQ(Logged("<SHOP> opened"), on);
        EXPECT_EQ(Logged("<SHOP> no stock"), on);
        // The breadcrumbs are the same with the switch on or off. The error is not critical, so
        // nothing is recorded as an error.
        EXPECT_EQ(reporter->breadcrumbs, (std::vector<std::string>{"INFO SHOP: opened", "ERROR SHOP: no stock"}));
        EXPECT_TRUE(reporter->errors.empty());
    }
}

// A line built in place logs and leaves a breadcrumb as the plain call does, the
// breadcrumb on the text after the head.
TEST_F(DrovmarkLogTest, ALineBuiltInPlaceIsLoggedAsThePlainCallLogsIt) {
    struct Case {
        const char* filter;
        std::string message;
    };
    // With the empty message the line is just its head, and the offset equals the line's length,
    // where substr still returns empty text. The 300 characters make the line grow far past its
    // head.
    const Case cases[] = {
        {"EVENT", "Event: shop_opened, Level: 3, Parameters: {}"},
        {"REQUEST", ""},
        {"TRANSACTION", std::string(300, 'x')},
    };
    for (bool on : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.filter) + (on ? " on" : " off"));
            DrovmarkLog::SetEnabled(on);
            logs.clear();
            reporter->breadcrumbs.clear();
            DrovmarkLog::Log(c.filter, c.message);
            std::string line;
            const size_t at = DrovmarkLog::StartLine(line, c.filter);
            line.append(c.message);
            DrovmarkLog::LogLine(c.filter, line, at);
            const std::string expected = std::string("<") + c.filter + "> " + c.message;
            std::vector<std::string> lines;
            for (auto& e : logs)
                if (e.type == engine::LogType::Info) lines.push_back(e.message);
            const std::vector<std::string> both = {expected, expected};
            EXPECT_EQ(lines, on ? both : std::vector<std::string>());
            const std::string crumb = std::string("INFO ") + c.filter + ": " + c.message;
            EXPECT_EQ(reporter->breadcrumbs, (std::vector<std::string>{crumb, crumb}));
        }
    // A line that already holds text keeps it; the message begins after the filter.
    std::string line = "ab";
    // The 2 characters already there, 3 of NET, and 3 for the brackets and the space give 8.
    EXPECT_EQ(DrovmarkLog::StartLine(line, "NET"), 8u);
    EXPECT_EQ(line, "ab<NET> ");
}

TEST_F(DrovmarkLogTest, ACriticalErrorIsRecordedOnTheCrashReport) {
    DrovmarkLog::LogError("NET", "socket closed", true);
    EXPECT_EQ(reporter->errors, std::vector<std::string>{"[NET] socket closed"});
    bool errorLine = false;
    for (auto& e : logs) errorLine |= e.type == engine::LogType::Error && e.message == "<NET> socket closed";
    EXPECT_TRUE(errorLine);
}

TEST_F(DrovmarkLogTest, AFailingCrashReporterIsLoggedNeverRaised) {
    reporter->failing = true;
    EXPECT_NO_THROW(DrovmarkLog::LogCustomKey("user_tag", "b"));
    // A critical error calls the adapter twice, for the breadcrumb and for the record. Both throw
    // here, and neither exception may escape.
    EXPECT_NO_THROW(DrovmarkLog::LogError("NET", "x", true));
    EXPECT_TRUE(Logged("Failed to set custom key: reporter offline"));
    reporter->failing = false;
    DrovmarkLog::LogCustomKey("user_tag", "b");
    // The key that failed earlier is not sent again once the reporter works, so there is one
    // entry.
    EXPECT_EQ(reporter->keys, std::vector<std::string>{"user_tag=b"});
}

// The reporter is looked up again when the core gains an adapter or another core runs: a
// line goes to the reporter of the core running then, never to one of a core gone.
TEST_F(DrovmarkLogTest, BreadcrumbsGoToTheReporterOfTheCoreRunningNow) {
    DrovmarkLog::Log("A", "first");
    struct Case {
        const char* what;
        bool newCore;
    };
    for (const Case& c : {Case{"a reporter added to the running core", false}, Case{"a core of a new world", true}}) {
        SCOPED_TRACE(c.what);
        if (c.newCore) Restart();
        auto replacement = std::make_shared<CrashReporter>();
        // Without a reporter of its own the core's first line reaches none.
        DrovmarkCore* core = c.newCore ? DrovmarkCore::Create(*world) : DrovmarkCore::Instance();
        ASSERT_NE(core, nullptr);
        if (c.newCore) {
            // The fixture still holds the old reporter, so a line wrongly sent to it would show up
            // here.
            const size_t before = reporter->breadcrumbs.size();
            DrovmarkLog::Log("B", "no reporter");
            EXPECT_EQ(reporter->breadcrumbs.size(), before);
        }
        // A second analytics adapter: the first one added still answers.
        core->AddAdapters(replacement);
        DrovmarkLog::Log("C", c.what);
        // Compared with this case's own text, because the first case leaves its breadcrumb on the
        // old reporter: in the second case the last entry there still names the first case and
        // does not match.
        const bool toOld = !reporter->breadcrumbs.empty() && reporter->breadcrumbs.back() == std::string("INFO C: ") + c.what;
        const bool toNew = !replacement->breadcrumbs.empty();
        EXPECT_EQ(toOld, !c.newCore);
        EXPECT_EQ(toNew, c.newCore);
    }
    EXPECT_EQ(reporter->breadcrumbs.front(), "INFO A: first");
}

}  // namespace

// Offline, each request writes its own path's line and breadcrumb, while the paths come and
// go more often than lines are kept.
TEST_F(DrovmarkLogTest, EachOfflineRequestLogsItsOwnPath) {
    DrovmarkCore* core = DrovmarkCore::Instance();
    ASSERT_TRUE(core);
    ASSERT_FALSE(core->online());
    // /v3/event returns after two other paths and again after four, so its line is checked both
    // soon after its last use and later.
    const char* paths[] = {"/v3/event", "/v3/transaction", "/a", "/v3/event", "/b", "/c",
                           "/d",        "/e",              "/v3/event", "/a", "/v3/transaction"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        logs.clear();
        reporter->breadcrumbs.clear();
        core->SendRequest(path, "");
        const std::string message = std::string("Offline, not sent: ") + path;
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].message, "<REQUEST> " + message);
        EXPECT_EQ(reporter->breadcrumbs, (std::vector<std::string>{"INFO REQUEST: " + message}));
    }
}

// A listener that sends requests of other paths while an offline line is written does not
// change that line's breadcrumb.
TEST_F(DrovmarkLogTest, RequestsSentFromAListenerLeaveTheLineBeingWritten) {
    DrovmarkCore* core = DrovmarkCore::Instance();
    ASSERT_TRUE(core);
    int listener = engine::Log::AddListener([core](const engine::LogEntry& e) {
        // The exact match also ends the nesting: the five inner requests log other paths, so the
        // listener returns at once for them.
        if (e.message != "<REQUEST> Offline, not sent: /outer") return;
        for (const char* path : {"/n1", "/n2", "/n3", "/n4", "/n5"}) core->SendRequest(path, "");
    });
    core->SendRequest("/outer", "");
    engine::Log::RemoveListener(listener);
    // The outer line reaches the listener before its own breadcrumb is added, so the five inner
    // breadcrumbs come first and the outer one is sixth.
    ASSERT_EQ(reporter->breadcrumbs.size(), 6u);
    EXPECT_EQ(reporter->breadcrumbs.front(), "INFO REQUEST: Offline, not sent: /n1");
    EXPECT_EQ(reporter->breadcrumbs.back(), "INFO REQUEST: Offline, not sent: /outer");
    logs.clear();
    // With the listener gone, the same path is sent again to see that the inner requests left its
    // line unchanged for later use.
    core->SendRequest("/outer", "");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "<REQUEST> Offline, not sent: /outer");
}
