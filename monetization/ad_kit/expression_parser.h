#pragma once
// Decides whether a remote condition text ("level >= 20 && isBuyer == false") holds for a
// map of named values. Evaluation never fails outward: any error (a name missing from the
// context, a token or operator it does not know, an unbalanced stack, a text that is no
// boolean) makes the condition false. Numbers are read with '.' as the decimal point,
// whatever the device's locale. Nothing is cached: each call tokenises again.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Empty, a boolean, a number of one of the listed widths, or a text.
using ExpressionValue = std::variant<std::monostate, bool, int32_t, int64_t, uint64_t, float, double, std::string>;
using ExpressionContext = std::map<std::string, ExpressionValue, std::less<>>;

class ExpressionParser {
public:
    enum class TokenType { Number = 0, String = 1, Boolean = 2, Identifier = 3, Operator = 4, LeftParen = 5, RightParen = 6 };
    struct Token {
        TokenType Type;
        std::string Value;
        bool operator==(const Token&) const = default;
    };

    static bool EvaluateExpression(const ExpressionContext& context, std::string_view expression) noexcept;

    // The steps, each on its own for tests.
    static std::vector<Token> Tokenize(std::string_view expression);
    static void AddToken(std::vector<Token>& tokens, const std::string& text);
    static bool IsOperatorChar(char c);
    // The operator's precedence, or none for a text outside the table.
    static std::optional<int> Precedence(std::string_view op);
    // Reverse Polish order; none when an operator is not in the table.
    static std::optional<std::deque<Token>> ShuntingYard(const std::vector<Token>& tokens);
    // None for an error (the condition is false).
    static std::optional<bool> EvaluateRPN(const ExpressionContext& context, std::deque<Token> queue);
    static std::optional<bool> ApplyOperator(std::string_view op, const ExpressionValue& left,
                                             const ExpressionValue& right);
    static bool EqualsWithTypeConversion(const ExpressionValue& left, const ExpressionValue& right);
    static int Compare(const ExpressionValue& left, const ExpressionValue& right);
    static bool IsNumeric(const ExpressionValue& value);
    // A number in the C locale's form: sign, digits, one '.', an exponent.
    static std::optional<double> ParseNumber(std::string_view text);
    // True, false, or none for a text that is neither.
    static std::optional<bool> ToBoolean(const ExpressionValue& value);
};
