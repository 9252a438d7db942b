/*
 * Evaluates a condition text in three passes: Tokenize splits it into tokens, ShuntingYard puts
 * them into reverse Polish order, and EvaluateRPN runs them on a value stack against the context.
 * Nothing is shared between calls except the constant precedence table. Errors travel inward as an
 * empty optional or a plain false, and EvaluateExpression folds both into false. Comparisons work
 * on mixed kinds, so the conversion rules in ToBoolean, EqualsWithTypeConversion and Compare
 * decide what a condition means.
 */
#include "monetization/ad_kit/expression_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// A higher number binds tighter. An operator absent from this table makes ShuntingYard give up, so
// a new one needs an entry here as well as a branch in ApplyOperator.
constexpr std::array<std::pair<std::string_view, int>, 9> kPrecedence{{
    {"!", 5}, {"<", 4}, {">", 4}, {"<=", 4}, {">=", 4}, {"==", 3}, {"!=", 3}, {"&&", 2}, {"||", 1}}};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Callers check IsNumeric first; the other kinds would read as 0. 64-bit integers beyond 2^53 are
// rounded, so neighbouring large values can compare as equal.
double AsDouble(const ExpressionValue& v) {
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            // bool counts as arithmetic in C++, so it has to be excluded by name.
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
                return static_cast<double>(x);
            else
                return 0;
        },
        v);
}

// Used by Compare for two values of different kinds. Numbers take their shortest form, so the
// double 12.0 reads "12", and no locale is involved.
std::string TextForm(const ExpressionValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return x;
            } else {
                char buf[64];
                // The longest shortest-form double takes about 24 characters, so 64 always suffice
                // and the error code needs no check.
                auto r = std::to_chars(buf, buf + sizeof buf, x);
                return std::string(buf, r.ptr);
            }
        },
        v);
}

template <class T>
int Sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Changes A to Z only, so the device's locale cannot alter which texts count as booleans.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

// Single "=", "&" and "|" belong here although the table lacks them: they become operator tokens
// that ShuntingYard rejects, instead of parts of a name.
bool ExpressionParser::IsOperatorChar(char c) {
    return c == '!' || c == '&' || c == '=' || c == '|' || c == '<' || c == '>';
}

std::optional<int> ExpressionParser::Precedence(std::string_view op) {
    for (auto& [name, p] : kPrecedence)
        if (name == op) return p;
    return std::nullopt;
}

// Checks the whole shape by hand before converting, because from_chars alone would also take "inf"
// and "nan" and would stop quietly at trailing text. Those words must stay identifiers.
std::optional<double> ExpressionParser::ParseNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    // This also turns away empty text, which the read of text[0] below relies on.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exp = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exp;
        if (exp == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // from_chars takes no leading '+'; it never looks at the locale.
    std::string_view body = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), value);
    // from_chars leaves value untouched when out of range, so it is set here: "1e400" becomes
    // infinity and "-1e400" minus infinity.
    if (r.ec == std::errc::result_out_of_range) {
        value = body[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        // A tiny value under-flows to 0; its exponent is negative.
        if (body.find("e-") != std::string_view::npos || body.find("E-") != std::string_view::npos) value = 0;
    } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    return value;
}

// The order of the tests decides the type, and the identifier is what remains. Booleans match in
// lower case only, so "True" is looked up as a name, as is "1,5".
void ExpressionParser::AddToken(std::vector<Token>& tokens, const std::string& text) {
    if (Precedence(text))
        tokens.push_back({TokenType::Operator, text});
    else if (text == "true" || text == "false")
        tokens.push_back({TokenType::Boolean, text});
    else if (ParseNumber(text))
        tokens.push_back({TokenType::Number, text});
    else
        tokens.push_back({TokenType::Identifier, text});
}

// Signs are ordinary word characters, since there is no arithmetic: "-1" is one number and
// "level-1" is one name.
std::vector<ExpressionParser::Token> ExpressionParser::Tokenize(std::string_view expression) {
    std::vector<Token> tokens;
    std::string word;
    bool inQuotes = false;
    auto flush = [&] {
        if (!word.empty()) AddToken(tokens, word);
        word.clear();
    };
    for (size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        // Quotes are tested before anything else so that spaces, parentheses and operator
        // characters inside them stay text.
        if (c == '"') {
            word += c;
            if (!inQuotes) {
                inQuotes = true;
            } else {
                // Trims the quotes at both ends: for "x y" first is 1 and last is 3, which leaves
                // the three characters between. A pair with nothing inside finds no such character
                // and gives an empty text.
                const size_t first = word.find_first_not_of('"');
                const size_t last = word.find_last_not_of('"');
                tokens.push_back({TokenType::String, first == std::string::npos ? "" : word.substr(first, last - first + 1)});
                word.clear();
                inQuotes = false;
            }
        } else if (inQuotes) {
            word += c;
        } else if (IsSpace(c)) {
            flush();
        } else if (c == '(' || c == ')') {
            flush();
            tokens.push_back({c == '(' ? TokenType::LeftParen : TokenType::RightParen, std::string(1, c)});
        } else if (IsOperatorChar(c)) {
            flush();
            std::string op(1, c);
            // Takes two operator characters whatever they are, so "&&!" splits into "&&" and "!",
            // while "!!" becomes one operator that the table does not know.
            if (i + 1 < expression.size() && IsOperatorChar(expression[i + 1])) op += expression[++i];
            tokens.push_back({TokenType::Operator, op});
        } else {
            word += c;
        }
    }
    // Adds the last word. A quote left open also ends here, still with its opening mark, and so
    // becomes an identifier.
    flush();
    return tokens;
}

std::optional<std::deque<ExpressionParser::Token>> ExpressionParser::ShuntingYard(const std::vector<Token>& tokens) {
    std::deque<Token> output;
    std::vector<Token> stack;
    for (const Token& token : tokens) {
        switch (token.Type) {
            case TokenType::Number:
            case TokenType::String:
            case TokenType::Boolean:
            case TokenType::Identifier:
                output.push_back(token);
                break;
            case TokenType::Operator: {
                const auto mine = Precedence(token.Value);
                if (!mine) return std::nullopt;
                // Popping on equal precedence groups from the left: "a < b < c" gives a b < c <.
                // In "a || b && c" the "||" (1) stays below "&&" (2), so "&&" is applied first.
                // Only operators found in the table are pushed, so the dereference always has a
                // value.
                while (!stack.empty() && stack.back().Type == TokenType::Operator &&
                       *Precedence(stack.back().Value) >= *mine) {
                    output.push_back(stack.back());
                    stack.pop_back();
                }
                stack.push_back(token);
                break;
            }
            case TokenType::LeftParen:
                stack.push_back(token);
                break;
            case TokenType::RightParen:
                while (!stack.empty() && stack.back().Type != TokenType::LeftParen) {
                    output.push_back(stack.back());
                    stack.pop_back();
                }
                // Drops the matching "(". With an extra ")" the stack is already empty and the
                // token is ignored.
                if (!stack.empty()) stack.pop_back();
                break;
        }
    }
    // An unclosed "(" is moved out too; EvaluateRPN skips it.
    while (!stack.empty()) {
        output.push_back(stack.back());
        stack.pop_back();
    }
    return output;
}

bool ExpressionParser::IsNumeric(const ExpressionValue& v) {
    return std::holds_alternative<int32_t>(v) || std::holds_alternative<int64_t>(v) ||
           std::holds_alternative<uint64_t>(v) || std::holds_alternative<float>(v) || std::holds_alternative<double>(v);
}

// The order matters: once empty, boolean and numbers are handled, text is the only kind left for
// std::get.
std::optional<bool> ExpressionParser::ToBoolean(const ExpressionValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return false;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (IsNumeric(v)) return AsDouble(v) != 0;
    const std::string lower = LowerAscii(std::get<std::string>(v));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// The bound is the smallest positive double, so only a difference of exactly 0 counts as equal.
// The float 0.75f equals 0.75, but 0.1f widened to double does not equal 0.1.
bool ExpressionParser::EqualsWithTypeConversion(const ExpressionValue& left, const ExpressionValue& right) {
    if (IsNumeric(left) && IsNumeric(right))
        return std::fabs(AsDouble(left) - AsDouble(right)) < std::numeric_limits<double>::denorm_min();
    const bool leftEmpty = std::holds_alternative<std::monostate>(left);
    const bool rightEmpty = std::holds_alternative<std::monostate>(right);
    if (leftEmpty && rightEmpty) return true;
    if (leftEmpty || rightEmpty) return false;
    return left == right;  // same kind and value; a number never equals a text
}

// Gives a negative, zero or positive order. The number 12 and the text "12" give 0 here, so "<="
// holds for them although "==" does not.
int ExpressionParser::Compare(const ExpressionValue& left, const ExpressionValue& right) {
    const bool leftEmpty = std::holds_alternative<std::monostate>(left);
    const bool rightEmpty = std::holds_alternative<std::monostate>(right);
    if (leftEmpty || rightEmpty) return leftEmpty == rightEmpty ? 0 : (leftEmpty ? -1 : 1);
    if (IsNumeric(left) && IsNumeric(right)) return Sign(AsDouble(left), AsDouble(right));
    // Two numbers have returned by now, so equal indexes mean two booleans or two texts.
    if (left.index() == right.index()) {
        if (auto* b = std::get_if<bool>(&left)) return Sign(*b, std::get<bool>(right));
        return Sign(std::get<std::string>(left), std::get<std::string>(right));
    }
    // For example true against the text "abc" compares "True" with "abc", and "T" sorts before
    // "a", so the result is -1.
    return Sign(TextForm(left), TextForm(right));
}

std::optional<bool> ExpressionParser::ApplyOperator(std::string_view op, const ExpressionValue& left,
                                                    const ExpressionValue& right) {
    // Both sides are converted before either is used, so there is no short circuit: a text that is
    // no boolean spoils "||" even when the other side is true.
    if (op == "&&" || op == "||") {
        const auto l = ToBoolean(left);
        const auto r = ToBoolean(right);
        if (!l || !r) return std::nullopt;
        return op == "&&" ? (*l && *r) : (*l || *r);
    }
    if (op == "==") return EqualsWithTypeConversion(left, right);
    if (op == "!=") return !EqualsWithTypeConversion(left, right);
    if (op == "<") return Compare(left, right) < 0;
    if (op == ">") return Compare(left, right) > 0;
    if (op == "<=") return Compare(left, right) <= 0;
    if (op == ">=") return Compare(left, right) >= 0;
    return false;
}

// With level 12 and isBuyer false, "level >= 10 && isBuyer == false" arrives as level 10 >=
// isBuyer false == &&. The stack goes 12, 10, then true, then true, false, false, then true, true,
// and ends as true.
std::optional<bool> ExpressionParser::EvaluateRPN(const ExpressionContext& context, std::deque<Token> queue) {
    std::vector<ExpressionValue> stack;
    for (const Token& token : queue) {
        switch (token.Type) {
            case TokenType::Number:
                stack.emplace_back(ParseNumber(token.Value).value_or(0));
                break;
            case TokenType::String:
                stack.emplace_back(token.Value);
                break;
            case TokenType::Boolean:
                stack.emplace_back(token.Value == "true");
                break;
            case TokenType::Identifier: {
                auto it = context.find(token.Value);
                if (it == context.end()) return false;
                stack.push_back(it->second);
                break;
            }
            case TokenType::Operator: {
                // The only operator with one operand, so it is handled before the check for two
                // and never reaches ApplyOperator.
                if (token.Value == "!") {
                    if (stack.empty()) return false;
                    const auto v = ToBoolean(stack.back());
                    if (!v) return std::nullopt;
                    stack.back() = !*v;
                    break;
                }
                if (stack.size() < 2) return false;
                // The right operand was pushed last and comes off first; swapping the two would
                // reverse "<" and ">".
                ExpressionValue right = std::move(stack.back());
                stack.pop_back();
                ExpressionValue left = std::move(stack.back());
                stack.pop_back();
                const auto result = ApplyOperator(token.Value, left, right);
                if (!result) return std::nullopt;
                stack.emplace_back(*result);
                break;
            }
            case TokenType::LeftParen:
            case TokenType::RightParen:
                break;
        }
    }
    // A complete condition leaves exactly one value. Blank text leaves none and "level 12" leaves
    // two.
    if (stack.size() != 1) return false;
    return ToBoolean(stack.front());
}

bool ExpressionParser::EvaluateExpression(const ExpressionContext& context, std::string_view expression) noexcept {
    try {
        const auto queue = ShuntingYard(Tokenize(expression));
        if (!queue) return false;
        return EvaluateRPN(context, *queue).value_or(false);
    } catch (...) {
        // Only allocation can throw here; a condition that cannot be evaluated is false.
        return false;
    }
}
