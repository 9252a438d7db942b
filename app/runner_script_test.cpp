/*
 * Checks how the runner script is split into words, ordered by frame and refused with line
 * numbers. The fixture registers a small "say" command, so Parse has one known command whose
 * argument check can pass or fail. No script is run here: the tests look only at the words, the
 * parsed lines and the error texts.
 */
#include "app/runner_script.h"

#include <gtest/gtest.h>

#include "engine/script_commands.h"

namespace {

using engine::ScriptCommands;
using engine::ScriptParse;

class RunnerScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records the words it was given, so a test can tell which line is which.
        ScriptCommands::Register("say", [](const std::vector<std::string>& args) {
            // Parse reports this as "say: expects one word", so the command name is put in front
            // of the text outside this lambda.
            if (args.size() != 1) return ScriptParse::Fail("expects one word");
            return ScriptParse::Ok([](engine::ScriptContext&) {});
        });
    }
};

TEST_F(RunnerScriptTest, SplitHandlesQuotesCommentsAndEscapes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"@120 click BuyHarpoonButton        # a named button", {"@120", "click", "BuyHarpoonButton"}},
        {"@200 console \"1.Level/Skip Level\"", {"@200", "console", "1.Level/Skip Level"}},
        {"@1 say \"a # not a comment\" # but this is", {"@1", "say", "a # not a comment"}},
        {"@1 say \"q\\\"uote\\\\\"", {"@1", "say", "q\"uote\\"}},
        {"\t@5\tsay x\r", {"@5", "say", "x"}},
        {"@1 say \"\"", {"@1", "say", ""}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto words = RunnerScript::Split(c.line, error);
        ASSERT_TRUE(words.has_value()) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    EXPECT_FALSE(RunnerScript::Split("@1 say \"open", error).has_value());
    EXPECT_EQ(error, "unterminated quote");
}

TEST_F(RunnerScriptTest, LinesAreOrderedByFrameKeepingFileOrderWithinAFrame) {
    std::vector<std::string> errors;
    auto s = RunnerScript::Parse("# setup\n@30 say c\n\n@10 say a\n@30 say d\n@20 say b\n", "s.txt", errors);
    ASSERT_TRUE(s.has_value()) << (errors.empty() ? "" : errors[0]);
    std::vector<std::pair<int64_t, int>> order;
    for (auto& l : s->lines()) order.push_back({l.frame, l.line});
    EXPECT_EQ(order, (std::vector<std::pair<int64_t, int>>{{10, 4}, {20, 6}, {30, 2}, {30, 5}}));
    EXPECT_EQ(s->lastFrame(), 30);
    EXPECT_FALSE(s->hasQuit());
}

TEST_F(RunnerScriptTest, EveryBadLineIsReportedWithItsNumber) {
    const char* text =
        "@1 say ok\n"          // 1
        "say no-frame\n"       // 2
        "@x say bad\n"         // 3
        "@0 say zero\n"        // 4
        "@5\n"                 // 5
        "@6 shout hi\n"        // 6
        "@7 say\n"             // 7
        "@8 say \"open\n"      // 8
        "@-2 say neg\n"        // 9
        "@2147483648 say big\n"  // 10
        "@99999999999999999999 say huge\n";  // 11
    std::vector<std::string> errors;
    EXPECT_FALSE(RunnerScript::Parse(text, "play.txt", errors).has_value());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "play.txt:2: expected '@FRAME command ...', got 'say'",
                          "play.txt:3: bad frame 'x' (frames are whole numbers from 1)",
                          "play.txt:4: bad frame '0' (frames are whole numbers from 1)",
                          "play.txt:5: missing command after @5",
                          "play.txt:6: unknown command 'shout'",
                          "play.txt:7: say: expects one word",
                          "play.txt:8: unterminated quote",
                          "play.txt:9: bad frame '-2' (frames are whole numbers from 1)",
                          "play.txt:10: frame 2147483648 lies beyond the last frame 2147483647",
                          "play.txt:11: frame 99999999999999999999 lies beyond the last frame 2147483647",
                      }));
}

}  // namespace
