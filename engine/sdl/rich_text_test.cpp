/*
 * Checks the rich text parser with tables of marked-up input against the expected lines and runs,
 * with the text of all runs joined and held against engine::Text::StripTags, and with colour
 * strings against their parsed values. Each table row is passed through the static functions of
 * RichText, so the tests share nothing but the constants below.
 */
#include "engine/sdl/rich_text.h"

#include <gtest/gtest.h>

#include "engine/ui_text.h"

namespace {

using engine::sdl::RichText;
using engine::sdl::RichTextLine;

const glm::vec4 kWhite{1.f};
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};
// The value of #ffcc00: CC is 12 * 16 + 12 = 204.
const glm::vec4 kGold{1.f, 204.f / 255.f, 0.f, 1.f};

// One run as a test writes it: text (or "@sprite"), colour, size, bold.
struct WantRun {
    // The '@' exists only in this table; it lets one string column describe both text and icon
    // runs.
    std::string text;
    glm::vec4 color;
    float size;
    bool bold = false;
};

// The outer braces of a row are lines and the inner ones runs, so {{}} is one line without runs,
// and "<br>" alone expects two such lines. The base size is 40, which is why 150% is expected as
// 60.
TEST(RichTextTest, TagsSplitTheTextIntoStyledRunsAndLines) {
    struct Case {
        std::string input;
        std::vector<std::vector<WantRun>> lines;
    };
    const Case cases[] = {
        {"", {{}}},
        {"plain", {{{"plain", kWhite, 40}}}},
        {"a<color=#FF0000>b</color>c", {{{"a", kWhite, 40}, {"b", kRed, 40}, {"c", kWhite, 40}}}},
        {"<color=#ffcc00>x<color=red>y</color>z</color>", {{{"x", kGold, 40}, {"y", kRed, 40}, {"z", kGold, 40}}}},
        {"<size=20>s</size><size=150%>m</size>", {{{"s", kWhite, 20}, {"m", kWhite, 60}}}},
        {"<b>B</b>n", {{{"B", kWhite, 40, true}, {"n", kWhite, 40}}}},
        {"one<br>two\nthree", {{{"one", kWhite, 40}}, {{"two", kWhite, 40}}, {{"three", kWhite, 40}}}},
        {"<br>", {{}, {}}},
        {"x<sprite name=coin>y", {{{"x", kWhite, 40}, {"@coin", kWhite, 40}, {"y", kWhite, 40}}}},
        {"<sprite=\"gem\">", {{{"@gem", kWhite, 40}}}},
        // Not tags: kept as written; a known tag with a bad value is hidden and changes nothing.
        {"a<3 and <unknown> <color=nope>b</color>", {{{"a<3 and <unknown> b", kWhite, 40}}}},
        {"<size=20><size=x>p</size>q</size>", {{{"pq", kWhite, 20}}}},
        // A closing tag with nothing open is hidden and changes nothing.
        {"x</color></b>y", {{{"xy", kWhite, 40}}}},
        // A colour left open runs to the end, over line breaks.
        {"<color=#F00>r\ns", {{{"r", kRed, 40}}, {{"s", kRed, 40}}}},
    };
    for (const auto& c : cases) {
        std::vector<RichTextLine> lines = RichText::Parse(c.input, kWhite, 40.f);
        // Asserted, not just expected: a wrong count ends the test here, before the loops below
        // index past the end of the table's row.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.input;
        for (size_t l = 0; l < lines.size(); ++l) {
            ASSERT_EQ(lines[l].runs.size(), c.lines[l].size()) << c.input << " line " << l;
            for (size_t r = 0; r < lines[l].runs.size(); ++r) {
                const auto& got = lines[l].runs[r];
                const auto& want = c.lines[l][r];
                std::string gotText = got.sprite.empty() ? got.text : "@" + got.sprite;
                EXPECT_EQ(gotText, want.text) << c.input;
                // Compared with a tolerance, as the components come from divisions by 255.
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.color[k], want.color[k], 1e-6f) << c.input << " run " << r;
                EXPECT_FLOAT_EQ(got.size, want.size) << c.input;
                EXPECT_EQ(got.bold, want.bold) << c.input;
            }
        }
    }
}

// What the window shows as text must be what the label holds without its tags.
TEST(RichTextTest, ShownTextMatchesTheLabelsPlainText) {
    // Valid, unknown and unreadable tags are mixed on purpose. "<sprite nameless>" has no "name="
    // and is hidden without a run, while "<notatag>" must stay visible.
    const char* inputs[] = {
        "<color=#00FF00>+12</color> coins<br>next <size=30>level</size>",
        "tap <b>here</b> <i>now</i>\nor <notatag> later",
        "<size=bad>x</size> <color=#12>y</color>",
        "100<sprite name=coin> and <sprite nameless>",
    };
    for (const char* input : inputs) {
        std::string shown;
        auto lines = RichText::Parse(input, kWhite, 36.f);
        for (size_t l = 0; l < lines.size(); ++l) {
            // Parse drops the line breaks themselves, so one goes back between lines. A <br> and a
            // written newline look the same here, and StripTags is expected to give '\n' for both.
            if (l > 0) shown += '\n';
            // An icon run has empty text and adds nothing.
            for (auto& run : lines[l].runs) shown += run.text;
        }
        EXPECT_EQ(shown, engine::Text::StripTags(input)) << input;
    }
}

TEST(RichTextTest, ColoursParseInEveryWrittenForm) {
    struct Case {
        const char* value;
        bool ok;
        glm::vec4 color;
    };
    // Hex 80 is 128, hence 128 / 255, and hex 33 is 51, hence 0.2. Five digits fit none of the
    // accepted lengths.
    const Case cases[] = {
        {"#FFF", true, {1, 1, 1, 1}},
        {"#00ff0080", true, {0, 1, 0, 128.f / 255.f}},
        {"#336699", true, {0.2f, 0.4f, 0.6f, 1}},
        {"Black", true, {0, 0, 0, 1}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"purpleish", false, {}},
    };
    for (const auto& c : cases) {
        // ParseColor writes no negative component, so a component it failed to set would show up
        // as -1.
        glm::vec4 got(-1.f);
        EXPECT_EQ(RichText::ParseColor(c.value, got), c.ok) << c.value;
        if (!c.ok) continue;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.color[k], 1e-6f) << c.value;
    }
}

}  // namespace
