#pragma once
// The runner script: one command per line, "@FRAME command args", '#' starts a comment,
// blank lines are skipped. Words may be double-quoted ("1.Level/Skip Level"); inside
// quotes \" and \\ stand for a quote and a backslash.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/script_commands.h"

struct ScriptLine {
    int line = 0;         // 1-based line number in the file
    int64_t frame = 0;    // acts just before this frame is stepped (frames count from 1)
    std::string command;  // the command name
    engine::ScriptAction action;
};

class RunnerScript {
public:
    // Parses a whole script with the commands registered in engine::ScriptCommands.
    // On failure returns nullopt and fills errors with "<source>:<line>: <problem>".
    static std::optional<RunnerScript> Parse(const std::string& text, const std::string& source,
                                             std::vector<std::string>& errors);
    // Splits one line into words, without its comment. Nullopt (and error) on an open quote.
    static std::optional<std::vector<std::string>> Split(const std::string& line, std::string& error);

    // In frame order; lines of the same frame keep their file order.
    const std::vector<ScriptLine>& lines() const { return lines_; }
    bool hasQuit() const;
    int64_t lastFrame() const { return lines_.empty() ? 0 : lines_.back().frame; }

private:
    std::vector<ScriptLine> lines_;
};
