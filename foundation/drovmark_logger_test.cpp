/*
 * Writes real log lines and looks at the "log" events that come out. The fixture collects those
 * events, and StartLogger adds the component and steps the world once, because the remote switch
 * is read in Start. A test that changes the switch must therefore do so before StartLogger. The
 * ignore list is read again for each forwarded line, and its matching rules are also tested
 * directly, without a world.
 */
#include "foundation/drovmark_logger.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/sdk/sdk_test_fixture.h"

namespace {

class DrovmarkLoggerTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Subscribed before the core starts; the type check keeps other events out of the list, so
        // the size checks count forwarded lines alone.
        eventToken = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            if (e.type == "log") sent.push_back(e);
        });
        StartCore();
    }
    void TearDown() override {
        // The level source is static and outlives the logger, so it would carry over into the next
        // test.
        DrovmarkLogger::SetLevelSource(nullptr);
        eventToken.Reset();
        SdkTest::TearDown();
    }

    // A logger that has had its first frame.
    DrovmarkLogger* StartLogger() {
        auto* logger = world->CreateGameObject("DrovmarkLogger")->AddComponent<DrovmarkLogger>();
        // The first frame runs Start, which reads the switch and subscribes. The earlier OnEnable
        // does nothing because started() is still false.
        world->Step(0.1f);
        return logger;
    }
    static void Remote(const std::string& name, const std::string& text) {
        RemoteConfig::GetInstance().SetValues({{name, text}});
    }

    std::vector<EventData> sent;
    engine::EventToken eventToken;
};

TEST_F(DrovmarkLoggerTest, ForwardsErrorsAndExceptionsAsLogEvents) {
    DrovmarkLogger* logger = StartLogger();
    ASSERT_TRUE(logger->enabled());
    ASSERT_TRUE(logger->subscribed());

    engine::Log::Info("just saying");
    engine::Log::Warning("careful");
    engine::Log::Error("hook pool empty");
    engine::Log::Exception(std::runtime_error("bad level data"));

    ASSERT_EQ(sent.size(), 2u) << "info and warning lines stay local";
    // The exception's what() text becomes the log_string, and the type parameter follows the kind
    // of log call.
    const char* expected[][2] = {{"hook pool empty", "Error"}, {"bad level data", "Exception"}};
    for (size_t i = 0; i < sent.size(); ++i) {
        const EventData& e = sent[i];
        EXPECT_EQ(e.level, -1) << "no game flow to ask for the level";
        // Slots are filled in the order of the Set calls in Forward, so a change of that order
        // breaks these index checks.
        EXPECT_EQ(e.key_string[0], "log_string");
        EXPECT_EQ(e.value_string[0], expected[i][0]);
        EXPECT_EQ(e.key_string[1], "stacktrace");
        EXPECT_FALSE(e.value_string[1].empty());
        EXPECT_EQ(e.key_string[2], "type");
        EXPECT_EQ(e.value_string[2], expected[i][1]);
        EXPECT_EQ(e.key_double[0], "") << "sent to the SDK directly, without app_time";
    }
}

TEST_F(DrovmarkLoggerTest, CarriesThePlayersLevel) {
    // Forward calls the source for each line it sends, so a changing level would show in later
    // events.
    DrovmarkLogger::SetLevelSource([] { return 12; });
    StartLogger();
    engine::Log::Error("x");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].level, 12);
}

TEST_F(DrovmarkLoggerTest, RemoteSwitchOffDisablesIt) {
    // Start passes this value to SetEnabled and skips Subscribe when it is false.
    Remote("submit_logs_v1.2.3", "false");
    DrovmarkLogger* logger = StartLogger();
    EXPECT_FALSE(logger->enabled());
    EXPECT_FALSE(logger->subscribed());
    engine::Log::Error("x");
    EXPECT_TRUE(sent.empty());
}

TEST_F(DrovmarkLoggerTest, StopsWhenDisabledOrDestroyedAndResumesWhenEnabled) {
    DrovmarkLogger* logger = StartLogger();
    // OnDisable removes the listener, so the line written meanwhile is lost and is not sent on
    // re-enable.
    logger->SetEnabled(false);
    EXPECT_FALSE(logger->subscribed());
    engine::Log::Error("while off");
    logger->SetEnabled(true);
    engine::Log::Error("back on");
    // OnDestroy unsubscribes too, so after the step the last line finds no listener.
    world->Destroy(&logger->gameObject());
    world->Step(0.1f);
    engine::Log::Error("gone");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value_string[0], "back on");
}

TEST_F(DrovmarkLoggerTest, LinesFromOtherThreadsAreSentOnTheMainThread) {
    StartLogger();
    // The join makes sure the line has been written before the check. The listener sees a foreign
    // thread id and just posts to the world's queue, so nothing has been sent yet.
    std::thread([] { engine::Log::Error("from the network thread"); }).join();
    EXPECT_TRUE(sent.empty());
    // The step runs the queued call, which forwards the line on this thread.
    world->Step(0.1f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value_string[0], "from the network thread");
}

TEST_F(DrovmarkLoggerTest, IgnoreListDropsMatchingLines) {
    // Both the line and the entries are lower-cased, so "timeout" matches "Request Timeout after
    // 30 s" and "network" matches "NETWORK unreachable".
    Remote("ignored_log_strings_v1.2.3", "network;timeout");
    StartLogger();
    engine::Log::Exception("Request Timeout after 30 s");
    engine::Log::Error("NETWORK unreachable");
    engine::Log::Error("hook pool empty");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value_string[0], "hook pool empty");
}

TEST_F(DrovmarkLoggerTest, DefaultEmptyIgnoreListDropsNothing) {
    StartLogger();
    // An empty list still yields one empty entry, which would be found in any line if IsIgnored
    // did not skip it.
    engine::Log::Error("anything");
    EXPECT_EQ(sent.size(), 1u);
}

// One row: a log line, an ignore list, and whether the line is dropped under it.
struct IgnoreCase {
    const char* message;
    const char* list;
    bool ignored;
};

TEST(DrovmarkLoggerIgnoreTest, Matching) {
    // Entries are trimmed before they are compared: "network; full" gives "network" and "full",
    // and the second is found in "disk full". An empty message contains no non-empty entry, so it
    // is kept.
    const IgnoreCase cases[] = {
        {"Request Timeout", "network;timeout", true},
        {"request timeout", "TimeOut", true},
        {"disk full", "network;timeout", false},
        // "" is inside every text; empty entries must match nothing.
        {"disk full", "", false},
        {"disk full", ";", false},
        {"disk full", "network;;", false},
        {"disk full", " ; ", false},
        {"disk full", "network; full", true},
        {"", "network", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(DrovmarkLogger::IsIgnored(c.message, c.list), c.ignored)
            << '"' << c.message << "\" / \"" << c.list << '"';
}

}  // namespace
