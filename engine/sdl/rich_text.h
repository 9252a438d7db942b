#pragma once
// Splits a label's rich text into lines of styled runs: <color=#RRGGBB[AA]> (or a plain
// colour name), <size=N> or <size=N%>, <b>, <i>, each closed by </...>; <sprite name=x>
// as an icon run; <br> and '\n' end a line. Anything else between '<' and '>' stays text,
// so what is shown is exactly the label's plain text. A known tag with an unreadable value
// is hidden and changes nothing.
#include <string>
#include <string_view>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine::sdl {

struct RichTextRun {
    std::string text;    // empty for an icon
    std::string sprite;  // the icon's sprite id; empty for text
    glm::vec4 color{1.f};
    float size = 36.f;
    bool bold = false;
    bool italic = false;
};

struct RichTextLine {
    std::vector<RichTextRun> runs;
};

class RichText {
public:
    // At least one line, even for an empty text. Runs of a line never share a style.
    static std::vector<RichTextLine> Parse(std::string_view text, glm::vec4 color, float size);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a few names (white, black, red, green, blue, yellow,
    // orange, grey/gray); false when it is none of these.
    static bool ParseColor(std::string_view value, glm::vec4& out);
};

}  // namespace engine::sdl
