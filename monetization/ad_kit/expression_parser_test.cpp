#include "monetization/ad_kit/expression_parser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <random>
#include <string>

namespace {

using TT = ExpressionParser::TokenType;

ExpressionContext Player() {
    return {{"level", int32_t{12}},
            {"isBuyer", false},
            {"ltv", 0.75f},
            {"timespend", int64_t{45}},
            {"totalInterstitialCount", int32_t{3}},
            {"big", uint64_t{18000000000000000000ull}},
            {"n", std::string("abc")},
            {"abc", std::string("xyz")},
            {"flagText", std::string("TRUE")},
            {"word", std::string("hello")},
            {"none", std::monostate{}}};
}

TEST(ExpressionParserTest, EvaluatesConditionsAgainstTheContext) {
    struct Case {
        const char* expression;
        bool expected;
    };
    const Case cases[] = {
        {"level >= 10 && isBuyer == false", true},
        {"level > 12", false},
        {"level>=12", true},
        {"(level > 10) && !isBuyer", true},
        {"ltv > 0.5", true},  // a float context value against a double literal
        {"ltv < 0.5", false},
        {"timespend >= 45 && totalInterstitialCount != 4", true},
        {"big > 2e19", false},
        {"big > 1e18", true},
        {"level == 12.0", true},
        {"level == -1 || level < -0.5e1", false},
        // Quoted texts are values, unquoted names are context entries.
        {"\"abc\" == n", true},
        {"abc == n", false},
        {"abc == \"xyz\"", true},
        {"\"a b (c)\" == \"a b (c)\"", true},
        // A name missing from the context makes the whole condition false, even inside "||".
        {"true || missing", false},
        {"missing == 1 || level == 12", false},
        // Two "!" in a row give false whatever the value: fused as one unknown operator, or
        // apart, where the second moves the first to the output before any operand.
        {"!!isBuyer", false},
        {"! !isBuyer", false},
        {"! ! level", false},
        {"!isBuyer", true},
        // Single "=", "&" or "|" and odd pairs are no operators of the table.
        {"level = 12", false},
        {"level & 12", false},
        {"(level =! 12) || true", false},
        // Missing and extra closing parentheses still evaluate.
        {"(level > 10 && (isBuyer == false)", true},
        {"level > 10)) && true", true},
        {"", false},
        {"   ", false},
        {"()", false},
        {"level", true},  // a non-zero number is true
        {"none", false},  // an empty value is false
        {"flagText", true},  // "true" in any letter case
        {"word", false},  // any other text is an error
        {"word || true", false},
        {"level 12", false},  // two values left on the stack
        {"&& level", false},  // too few operands
        {"!", false},
        {"n < word", true},  // texts by ordinal order
        {"isBuyer < true", true},
        {"level < word", true},  // different kinds: their text forms, "12" before "hello"
        {"none < level", true},  // empty before everything
        {"none == none", true},
        {"none != level", true},
        {"isBuyer == 0", false},  // a boolean is no number
        {"\"12\" == level", false},  // a number never equals a text
        {"\"unterminated == n", false},
    };
    const auto context = Player();
    for (const auto& c : cases)
        EXPECT_EQ(ExpressionParser::EvaluateExpression(context, c.expression), c.expected) << c.expression;
}

TEST(ExpressionParserTest, TokenisesWordsQuotesAndFusedOperators) {
    using Tokens = std::vector<ExpressionParser::Token>;
    EXPECT_EQ(ExpressionParser::Tokenize("a_b>=-1&&(\"x y\"!=2.5)"),
              (Tokens{{TT::Identifier, "a_b"},
                      {TT::Operator, ">="},
                      {TT::Number, "-1"},
                      {TT::Operator, "&&"},
                      {TT::LeftParen, "("},
                      {TT::String, "x y"},
                      {TT::Operator, "!="},
                      {TT::Number, "2.5"},
                      {TT::RightParen, ")"}}));
    // Whatever the pair, two operator characters make one operator; a third starts the next.
    EXPECT_EQ(ExpressionParser::Tokenize("a<!=b"),
              (Tokens{{TT::Identifier, "a"}, {TT::Operator, "<!"}, {TT::Operator, "="}, {TT::Identifier, "b"}}));
    EXPECT_EQ(ExpressionParser::Tokenize("true false True 1e3 1,5"),
              (Tokens{{TT::Boolean, "true"},
                      {TT::Boolean, "false"},
                      {TT::Identifier, "True"},
                      {TT::Number, "1e3"},
                      {TT::Identifier, "1,5"}}));
}

TEST(ExpressionParserTest, GroupsEveryOperatorFromTheLeft) {
    auto rpn = ExpressionParser::ShuntingYard(ExpressionParser::Tokenize("a || b && c == d"));
    ASSERT_TRUE(rpn);
    std::string text;
    for (auto& t : *rpn) text += t.Value + " ";
    EXPECT_EQ(text, "a b c d == && || ");
    EXPECT_FALSE(ExpressionParser::ShuntingYard(ExpressionParser::Tokenize("a = b")));
    EXPECT_EQ(ExpressionParser::ApplyOperator("=", int32_t{1}, int32_t{1}), false);
}

// A comma-decimal locale for both the C library and the C++ streams.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(ExpressionParserTest, ReadsNumbersWithAPointWhateverTheLocale) {
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    for (const char* name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name)) break;

    const auto context = Player();
    EXPECT_TRUE(ExpressionParser::EvaluateExpression(context, "ltv > 0.5"));
    EXPECT_FALSE(ExpressionParser::EvaluateExpression(context, "ltv > 0.8"));
    EXPECT_TRUE(ExpressionParser::EvaluateExpression(context, "level == 12.0"));
    // The device's own form is not a number here: a name missing from the context.
    EXPECT_FALSE(ExpressionParser::EvaluateExpression(context, "ltv > 0,5"));

    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(saved);
}

// Generated conditions from the grammar, then mutated character by character: none may
// crash or throw, whatever it evaluates to.
TEST(ExpressionParserTest, SurvivesGeneratedAndMutatedConditions) {
    std::mt19937 rng(20261229);
    const char* atoms[] = {"level", "isBuyer", "ltv", "timespend", "n", "missing", "none", "word", "12", "-3.5", "1e400",
                           "1e-400", "true", "false", "\"abc\"", "\"\"", "big", "0"};
    const char* ops[] = {"&&", "||", "==", "!=", "<", ">", "<=", ">=", "=", "&", "|", "!!", "=<", "<>"};
    const std::string alphabet = "()!&|=<>\" \t.,-+e0123456789abcxyzlv_";
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto generate = [&](auto&& self, int depth) -> std::string {
        const int kind = depth > 4 ? 0 : pick(5);
        if (kind == 0) return atoms[pick(int(std::size(atoms)))];
        if (kind == 1) return "!" + self(self, depth + 1);
        if (kind == 2) return "(" + self(self, depth + 1) + ")";
        return self(self, depth + 1) + " " + ops[pick(int(std::size(ops)))] + " " + self(self, depth + 1);
    };
    const auto context = Player();
    int evaluated = 0, trueCount = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = generate(generate, 0);
        const int mutations = pick(4);
        for (int m = 0; m < mutations && !text.empty(); ++m) {
            const size_t at = size_t(pick(int(text.size())));
            switch (pick(3)) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, 1, alphabet[size_t(pick(int(alphabet.size())))]); break;
                default: text[at] = alphabet[size_t(pick(int(alphabet.size())))]; break;
            }
        }
        if (i % 500 == 0) text = std::string(size_t(200 + i), '(') + text + std::string(size_t(i), '!');
        bool result = false;
        EXPECT_NO_THROW(result = ExpressionParser::EvaluateExpression(context, text)) << text;
        ++evaluated;
        trueCount += result ? 1 : 0;
    }
    EXPECT_EQ(evaluated, 3000);
    // The generator reaches both answers, so the run exercises the evaluator, not just errors.
    EXPECT_GT(trueCount, 100);
    EXPECT_LT(trueCount, 2900);
}

}  // namespace
