/*
 * Keeps a table from command name to parser and turns a line's words into an action or an error
 * message. Register fills the table; Parse looks up the first word and hands the rest to its
 * parser, which may call the number helpers. The table has no lock.
 */
#include "engine/script_commands.h"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

namespace engine {
namespace {
// Built on first use, so Register also works from another file's static initialiser.
std::map<std::string, ScriptParser>& Parsers() {
    static std::map<std::string, ScriptParser> m;
    return m;
}
}  // namespace

void ScriptCommands::Register(const std::string& name, ScriptParser parser) { Parsers()[name] = std::move(parser); }

bool ScriptCommands::Has(const std::string& name) { return Parsers().count(name) > 0; }

std::vector<std::string> ScriptCommands::Names() {
    std::vector<std::string> out;
    for (auto& [name, p] : Parsers()) out.push_back(name);
    return out;
}

ScriptParse ScriptCommands::Parse(const std::vector<std::string>& words) {
    if (words.empty()) return ScriptParse::Fail("missing command");
    auto it = Parsers().find(words[0]);
    if (it == Parsers().end()) return ScriptParse::Fail("unknown command '" + words[0] + "'");
    std::vector<std::string> args(words.begin() + 1, words.end());
    ScriptParse r;
    try {
        r = it->second(args);
    } catch (const std::exception& e) {
        return ScriptParse::Fail(words[0] + ": " + e.what());
    }
    // The error is tested first: a result holding both an error and an action fails.
    if (!r.error.empty()) return ScriptParse::Fail(words[0] + ": " + r.error);
    if (!r.action) return ScriptParse::Fail(words[0] + ": the command gave no action");
    return r;
}

std::optional<int> ScriptCommands::ParseInt(const std::string& word) {
    int v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    // from_chars stops at the first character that does not fit: "12x" leaves p at the x, and
    // "99999999999" sets ec.
    if (word.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<float> ScriptCommands::ParseFloat(const std::string& word) {
    float v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    // from_chars reads "nan" and "inf" as numbers, so isfinite has to reject them.
    if (word.empty() || ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace engine
