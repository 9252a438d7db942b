#pragma once
// A label. The text is kept exactly as set, rich-text tags included: <color=#RRGGBB>,
// <size=N>, <b>, <i> (each closed by </...>), <sprite name=x> and <br>; '\n' breaks lines.
#include <string>
#include <string_view>

#include "engine/ui_graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

    // The text without its tags; <br> becomes '\n'. Anything between '<' and '>' that is
    // not one of the tags above is kept as written.
    std::string PlainText() const { return StripTags(text_); }
    static std::string StripTags(std::string_view richText);

private:
    std::string text_;
    int fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace engine
