#include "engine/ui_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextTest, PlainTextDropsKnownTagsOnly) {
    struct Case {
        const char* rich;
        const char* plain;
    };
    const Case cases[] = {
        {"<color=#FFD200>+250</color> coins", "+250 coins"},
        {"<size=48><b>LEVEL</b></size> 12", "LEVEL 12"},
        {"Get <sprite name=coin> x3", "Get  x3"},
        {"two<br>lines\nthree", "two\nlines\nthree"},
        {"<B>Loud</B> <i>quiet</i>", "Loud quiet"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"<color>no value</color>", "<color>no value"},
        {"unclosed <b", "unclosed <b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::StripTags(c.rich), c.plain) << c.rich;
}

TEST(TextTest, KeepsTheTextVerbatim) {
    Text t;
    t.SetText("<color=#FF0000>-5</color>");
    EXPECT_EQ(t.text(), "<color=#FF0000>-5</color>");
    EXPECT_EQ(t.PlainText(), "-5");
}

}  // namespace
}  // namespace engine
