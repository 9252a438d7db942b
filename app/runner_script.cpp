/*
 * Turns the text of a runner script into actions sorted by frame. Parse takes the text line by
 * line, has Split cut the line into words, checks the leading @FRAME word and hands the remaining
 * words to engine::ScriptCommands, so the commands must be registered before Parse is called. A
 * bad line adds an error and reading goes on, so one pass reports the bad lines together. A script
 * comes back only when no line failed.
 */
#include "app/runner_script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

// A quote opens a quoted word only at the word's start: ab"c d" gives the two words ab"c and d". A
// '#' ends an unquoted word even in its middle, so x#y gives x.
std::optional<std::vector<std::string>> RunnerScript::Split(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Consumes the escaped character here, so an escaped quote never reaches the
                // closing test above. A backslash before anything else stays as it is.
                if (q == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                word += q;
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') word += line[i++];
        }
        // Pushed even when empty, so "" counts as an argument.
        words.push_back(std::move(word));
    }
    return words;
}

bool RunnerScript::hasQuit() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const ScriptLine& l) { return l.command == "quit"; });
}

std::optional<RunnerScript> RunnerScript::Parse(const std::string& text, const std::string& source,
                                                std::vector<std::string>& errors) {
    RunnerScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // The caller's vector may already hold errors; only those added by this call make it fail.
    size_t errorsBefore = errors.size();
    auto fail = [&](const std::string& msg) {
        errors.push_back(source + ":" + std::to_string(lineNo) + ": " + msg);
    };
    while (std::getline(in, raw)) {
        // Counted before any skip, so blank and comment lines keep the numbers true to the file.
        ++lineNo;
        std::string err;
        auto words = Split(raw, err);
        if (!words) {
            fail(err);
            continue;
        }
        if (words->empty()) continue;
        const std::string& at = words->front();
        if (at.size() < 2 || at[0] != '@') {
            fail("expected '@FRAME command ...', got '" + at + "'");
            continue;
        }
        int64_t frame = 0;
        const char* end = at.data() + at.size();
        // Parsing must reach the end of the word, so @12x is refused. A minus sign is read as part
        // of the number, and -2 then fails the test for frames below 1.
        auto [p, ec] = std::from_chars(at.data() + 1, end, frame);
        if (ec != std::errc() || p != end || frame < 1) {
            // A number too long for 64 bits is out of range too.
            const bool tooLarge = ec == std::errc::result_out_of_range && at[1] != '-';
            fail(tooLarge ? "frame " + at.substr(1) + " lies beyond the last frame " +
                                std::to_string(engine::ScriptCommands::kMaxFrame)
                          : "bad frame '" + at.substr(1) + "' (frames are whole numbers from 1)");
            continue;
        }
        // Catches numbers that fit 64 bits but exceed kMaxFrame.
        if (frame > engine::ScriptCommands::kMaxFrame) {
            fail("frame " + at.substr(1) + " lies beyond the last frame " + std::to_string(engine::ScriptCommands::kMaxFrame));
            continue;
        }
        if (words->size() < 2) {
            fail("missing command after " + at);
            continue;
        }
        std::vector<std::string> command(words->begin() + 1, words->end());
        engine::ScriptParse parsed = engine::ScriptCommands::Parse(command);
        if (!parsed.ok()) {
            fail(parsed.error);
            continue;
        }
        script.lines_.push_back({lineNo, frame, command.front(), std::move(parsed.action)});
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    // The sort must be stable to keep file order within a frame, and lastFrame relies on it by
    // reading the last element.
    std::stable_sort(script.lines_.begin(), script.lines_.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.frame < b.frame; });
    return script;
}
