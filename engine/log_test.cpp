/*
 * Checks which listeners hear a log line, when it carries a stack trace, and when it reaches
 * stderr. Most tests subscribe through Lines, which records entries for as long as it lives, or
 * through lambdas that note the order of calls. The log's state is shared by the whole process, so
 * each test removes its listeners and puts back the settings it moved.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Subscribes on construction and unsubscribes in the destructor body, before seen is destroyed.
// The listener captures this, so an instance must stay where it was built.
struct Lines {
    explicit Lines(bool keepsTraces)
        : id(Log::AddListener([this](const LogEntry& e) { seen.push_back(e); }, keepsTraces)) {}
    ~Lines() { Log::RemoveListener(id); }
    int id;
    std::vector<LogEntry> seen;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(LogTest, ErrorLinesCarryATraceOnlyWhileAListenerKeepsThem) {
    Lines plain(false);
    Log::Error("nobody keeps this one");
    ASSERT_EQ(plain.seen.size(), 1u);
    EXPECT_EQ(plain.seen[0].stackTrace, "");
    {
        Lines keeper(true);
        Log::Error("kept");
        Log::Exception("kept too");
        Log::Warning("warnings never carry one");
        ASSERT_EQ(keeper.seen.size(), 3u);
        EXPECT_NE(keeper.seen[0].stackTrace.find("  at "), std::string::npos);
        EXPECT_NE(keeper.seen[1].stackTrace.find("  at "), std::string::npos);
        EXPECT_EQ(keeper.seen[2].stackTrace, "");
        ASSERT_EQ(plain.seen.size(), 4u);
        // plain did not ask for traces, yet it gets this one: the entry is built once and handed
        // to each listener.
        EXPECT_EQ(plain.seen[1].stackTrace, keeper.seen[0].stackTrace) << "every listener sees the same line";
    }
    Log::Error("the keeper left");
    ASSERT_EQ(plain.seen.size(), 5u);
    EXPECT_EQ(plain.seen[4].stackTrace, "");
}

TEST_F(LogTest, RemovingAnUnknownOrRemovedListenerLeavesTheKeepersCounted) {
    Lines keeper(true);
    {
        Lines other(true);
        // Two keepers are counted here. This call brings the count to 1, and the destructor's call
        // finds no such id and must leave it there; a second decrement would cost keeper its
        // trace.
        Log::RemoveListener(other.id);  // removed twice: once here, once by its destructor
    }
    Log::RemoveListener(12345);
    Log::Error("still kept");
    ASSERT_EQ(keeper.seen.size(), 1u);
    EXPECT_FALSE(keeper.seen[0].stackTrace.empty());
}

TEST_F(LogTest, ListenersAddedOrRemovedWhileALineIsWrittenCountFromTheNextLine) {
    std::vector<std::string> heard;
    int late = 0;
    const int removed = Log::AddListener([&](const LogEntry& e) { heard.push_back("removed:" + e.message); });
    const int changer = Log::AddListener([&](const LogEntry& e) {
        heard.push_back("changer:" + e.message);
        // Ids start at 1, so 0 means the swap has not happened yet, and later lines skip it.
        if (late != 0) return;
        // The line "one" is still walking the old list, so late first hears "two".
        Log::RemoveListener(removed);
        late = Log::AddListener([&](const LogEntry& l) { heard.push_back("late:" + l.message); });
    });
    Log::Info("one");
    Log::Info("two");
    Log::RemoveListener(changer);
    Log::RemoveListener(late);
    Log::Info("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"removed:one", "changer:one", "changer:two", "late:two"}));
}

// Every listener of a line hears that line whole, whatever a listener before it logged, and
// the next line, shorter or longer, carries nothing of the one before.
TEST_F(LogTest, EachListenerHearsItsLineWholeAfterAListenerLoggedInside) {
    std::vector<std::string> heard;
    // Added before the recorder below, so its inner line is logged while that recorder still waits
    // for the outer one.
    const int chatty = Log::AddListener([&](const LogEntry& e) {
        heard.push_back("chatty:" + e.message);
        // Goes to no listener, which is why the recorder ends up with exactly one entry per outer
        // line.
        Log::Error("a line logged inside, longer than the lines around it");
    });
    Lines after(true);
    // Long, short, empty, then long again: text left over from an earlier line would show.
    const std::string lines[] = {"a first line of some length", "short", "", "a line of another length"};
    for (const std::string& line : lines) Log::Warning(line);
    Log::RemoveListener(chatty);
    ASSERT_EQ(after.seen.size(), std::size(lines));
    for (size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_EQ(heard[i], "chatty:" + lines[i]);
        EXPECT_EQ(after.seen[i].message, lines[i]);
        EXPECT_EQ(after.seen[i].type, LogType::Warning);
        EXPECT_EQ(after.seen[i].stackTrace, "") << "a warning carries no trace";
    }
    Log::Error("an error");
    ASSERT_EQ(after.seen.size(), std::size(lines) + 1);
    EXPECT_NE(after.seen.back().stackTrace.find("  at "), std::string::npos);
    Log::Info("then info");
    EXPECT_EQ(after.seen.back().stackTrace, "") << "the error's trace is not carried on";
}

// The stderr switch and level hold from the next line on, whatever lines came before; each
// is set only when it changes, so every step below moves one of them alone.
TEST_F(LogTest, StderrFollowsItsSwitchAndLevelFromTheNextLine) {
    struct Case {
        bool on;
        LogType min;
        LogType type;
        bool printed;
    };
    const Case cases[] = {
        {true, LogType::Info, LogType::Info, true},         {true, LogType::Warning, LogType::Info, false},
        {true, LogType::Warning, LogType::Error, true},     {false, LogType::Warning, LogType::Exception, false},
        {true, LogType::Warning, LogType::Exception, true}, {true, LogType::Exception, LogType::Error, false},
        {true, LogType::Info, LogType::Warning, true},
    };
    Log::SetStderrEnabled(true);
    Log::SetStderrLevel(LogType::Info);
    bool on = true;
    LogType min = LogType::Info;
    for (const Case& c : cases) {
        // The assignment inside the call keeps the local copy in step with the log's setting.
        if (c.on != on) Log::SetStderrEnabled(on = c.on);
        if (c.min != min) Log::SetStderrLevel(min = c.min);
        testing::internal::CaptureStderr();
        Log::Write(c.type, "the line");
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.find("the line") != std::string::npos, c.printed)
            << "on " << c.on << " min " << int(c.min) << " type " << int(c.type);
    }
    // TearDown turns only the switch back on, so the level is restored here.
    Log::SetStderrLevel(LogType::Info);
}

}  // namespace
}  // namespace engine
