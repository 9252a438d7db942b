/*
 * Exercises the console through its public interface, with messages going through the real log,
 * and then checks the keyboard's frame timing separately. Each test makes its own World and, where
 * needed, takes the console from it, so no actions, variables or lines carry over. The log's
 * stderr switch is shared beyond one world, so the tests that write many lines turn it off and
 * back on around the loop.
 */
#include "engine/debug_console.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <string>

#include "engine/keyboard.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

TEST(DebugConsoleTest, ActionsRunOnlyWhileEnabledAndAnEqualNameReplaces) {
    engine::World world;
    auto& console = engine::DebugConsole::Of(world);
    int first = 0, second = 0;
    console.RegisterAction("Go", [&] { ++first; });
    EXPECT_FALSE(console.Invoke("Go")) << "off by default";
    console.SetEnabled(true);
    EXPECT_TRUE(console.Invoke("Go"));
    // Taken before the replacement, so the next check shows that replacing an action moves the
    // version even though the list keeps its length.
    const uint64_t version = console.actionsVersion();
    console.RegisterAction("Go", [&] { ++second; });
    EXPECT_GT(console.actionsVersion(), version);
    EXPECT_TRUE(console.Invoke("Go"));
    // Still 1 after two successful runs: the second went to the replacement alone.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(console.actions().size(), 1u);
    console.UnregisterAction("Go");
    EXPECT_FALSE(console.Invoke("Go"));
    console.SetOpen(true);
    console.SetEnabled(false);
    EXPECT_FALSE(console.open()) << "switching it off closes it";
}

TEST(DebugConsoleTest, VariablesKeepTheirKindAndRefuseWhatDoesNotFit) {
    engine::World world;
    auto& console = engine::DebugConsole::Of(world);
    console.AddIntVariable("Level", 1);
    console.AddTextVariable("Color Hex", "#FFFFF");
    console.AddIntVariable("Level", 7);
    EXPECT_EQ(console.GetInt("Level"), 1) << "a second registration keeps the value";
    struct Case {
        const char* name;
        const char* text;
        bool taken;
    };
    const Case cases[] = {{"Level", "9", true},   {"Level", "-3", true},        {"Level", "9x", false},
                          {"Level", "", false},   {"Level", "99999999999", false}, {"Color Hex", "#00FF00", true},
                          {"Nope", "1", false}};
    // The rows run in order on one console, so Level goes to 9, then to -3, and the refused texts
    // after that must leave -3 in place.
    for (const auto& c : cases) EXPECT_EQ(console.SetValue(c.name, c.text), c.taken) << c.name << "=" << c.text;
    EXPECT_EQ(console.GetInt("Level"), -3);
    EXPECT_EQ(console.GetText("Color Hex"), "#00FF00");
    // The fallback of 5 comes back because the kinds differ, not because the name is unknown.
    EXPECT_EQ(console.GetInt("Color Hex", 5), 5) << "a text variable has no number";
}

TEST(DebugConsoleTest, TheLogPanelKeepsTheLatestLines) {
    engine::World world;
    auto& console = engine::DebugConsole::Of(world);
    engine::Log::SetStderrEnabled(false);
    for (size_t i = 0; i < engine::DebugConsole::kLogLines + 5; ++i) engine::Log::Info("line " + std::to_string(i));
    engine::Log::Warning("last");
    engine::Log::SetStderrEnabled(true);
    ASSERT_EQ(console.logLines().size(), engine::DebugConsole::kLogLines);
    EXPECT_EQ(console.logLines().back(), "[warning] last");
    EXPECT_EQ(console.logLines().front(), "line 6");
}

// Each kind of line, short and long, while the panel fills and after it is full (plain lines
// with room are copied in place, the others written into a recycled line): every line reads
// as its tag and message, and the panel holds exactly the latest.
TEST(DebugConsoleTest, EachLineReadsAsItsTagAndMessageBeforeAndAfterThePanelIsFull) {
    engine::World world;
    auto& console = engine::DebugConsole::Of(world);
    struct Kind {
        engine::LogType type;
        const char* tag;
    };
    const Kind kinds[] = {{engine::LogType::Info, ""},
                          {engine::LogType::Warning, "[warning] "},
                          {engine::LogType::Error, "[error] "},
                          {engine::LogType::Exception, "[exception] "},
                          {engine::LogType::Info, ""}};
    // Seven lengths against five kinds share no common factor, so every pairing of kind and length
    // comes up within 35 lines, both before the panel fills and in the 60 lines after.
    const size_t sizes[] = {0, 3, 15, 16, 41, 700, 1};
    std::deque<std::string> expected;
    engine::Log::SetStderrEnabled(false);
    for (size_t i = 0; i < engine::DebugConsole::kLogLines + 60; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        // The letter changes with each line, so text left over from a recycled line would show up
        // as a mismatch in the longer messages.
        std::string message(sizes[i % std::size(sizes)], static_cast<char>('a' + i % 26));
        // front() needs at least one character, and the length of 0 comes up regularly.
        if (!message.empty()) message.front() = '#';
        engine::Log::Write(kind.type, message);
        expected.push_back(kind.tag + message);
        // Mirrors the panel's limit: the list reaches 201 for a moment and loses its oldest line.
        if (expected.size() > engine::DebugConsole::kLogLines) expected.pop_front();
        // Comparing the newest line on every pass stops at the first wrong one; the comparison
        // after the loop covers the order and the dropped lines.
        ASSERT_EQ(console.logLines().back(), expected.back()) << "line " << i;
    }
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(console.logLines(), expected);
}

TEST(KeyboardTest, AKeyAndTypedTextAreSeenInTheNextFrameOnly) {
    engine::World world;
    engine::Keyboard::InjectKeyDown(engine::Key::Backquote);
    engine::Keyboard::InjectText("ab");
    // Injected input waits for a step, so nothing is visible yet.
    EXPECT_FALSE(engine::Keyboard::GetKeyDown(engine::Key::Backquote));
    world.Step(1.f / 60.f);
    EXPECT_TRUE(engine::Keyboard::GetKeyDown(engine::Key::Backquote));
    EXPECT_FALSE(engine::Keyboard::GetKeyDown(engine::Key::Return));
    EXPECT_EQ(engine::Keyboard::inputString(), "ab");
    // No new input was injected, so this step has to clear both the key press and the text.
    world.Step(1.f / 60.f);
    EXPECT_FALSE(engine::Keyboard::GetKeyDown(engine::Key::Backquote));
    EXPECT_EQ(engine::Keyboard::inputString(), "");
}

}  // namespace
