/*
 * Checks the number helpers against a table of words, then sends commands through Parse to see
 * what reaches the parser and how each kind of failure is worded. The dispatch test registers its
 * own "test-" commands first, because Parse and Has look in a table shared by the whole process.
 */
#include "engine/script_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(ScriptCommandsTest, NumberHelpersAcceptOnlyWholeWords) {
    struct Case {
        const char* word;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    // An empty optional means the word must be refused. "2.5" is refused only as an int, since
    // reading stops at the point, and "99999999999" overflows an int but fits a float.
    const Case cases[] = {
        {"12", 12, 12.f},       {"-3", -3, -3.f},         {"2.5", std::nullopt, 2.5f},
        {"", std::nullopt, std::nullopt},  {"12x", std::nullopt, std::nullopt},
        {"x", std::nullopt, std::nullopt}, {" 1", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.f}, {"nan", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptCommands::ParseInt(c.word), c.asInt) << "'" << c.word << "'";
        EXPECT_EQ(ScriptCommands::ParseFloat(c.word), c.asFloat) << "'" << c.word << "'";
    }
}

TEST(ScriptCommandsTest, ParseDispatchesByNameAndPrefixesErrorsWithIt) {
    std::vector<std::string> seen;
    ScriptCommands::Register("test-echo", [&](const std::vector<std::string>& args) {
        seen = args;
        if (args.empty()) return ScriptParse::Fail("needs a word");
        return ScriptParse::Ok([](ScriptContext&) {});
    });
    // The return type is spelled out because a body that only throws would deduce void, which does
    // not convert to ScriptParser.
    ScriptCommands::Register("test-throws", [](const std::vector<std::string>&) -> ScriptParse {
        throw std::invalid_argument("bad cell");
    });
    // Neither error nor action is set, which Parse must turn into a failure itself.
    ScriptCommands::Register("test-empty", [](const std::vector<std::string>&) { return ScriptParse{}; });

    EXPECT_TRUE(ScriptCommands::Parse({"test-echo", "a", "b c"}).ok());
    // The name is stripped and "b c" stays one argument: Parse never splits words again.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b c"}));

    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    const Case cases[] = {
        {{"test-echo"}, "test-echo: needs a word"},
        {{"test-throws", "1"}, "test-throws: bad cell"},
        {{"test-empty"}, "test-empty: the command gave no action"},
        {{"no-such"}, "unknown command 'no-such'"},
        {{}, "missing command"},
    };
    for (const auto& c : cases) {
        ScriptParse r = ScriptCommands::Parse(c.words);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(ScriptCommands::Has("test-echo"));
}

}  // namespace
}  // namespace engine
