/*
 * Turns marked-up label text into lines of styled runs in one forward pass over the bytes. Run
 * offers each '<...>' body to Tag, which either applies it to the parser's state and has it
 * swallowed, or refuses it so that the '<' goes in as ordinary text. The style of the next
 * character comes from separate stacks of open colours and sizes and from two depth counters, so
 * tags of different kinds may close in any order. RichText::Parse builds a new Parser for every
 * call, and the colour tags read their values through RichText::ParseColor.
 */
#include "engine/sdl/rich_text.h"

#include <cctype>
#include <charconv>
#include <map>

namespace engine::sdl {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Outer spaces go first, then one matching pair of quotes, so spaces inside the quotes survive and
// a lone quote stays. The result is a view into the caller's characters and owns nothing.
std::string_view Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Style {
    glm::vec4 color;
    float size;
    bool bold = false;
    bool italic = false;
};

// An icon run never matches, so text after an icon starts a run of its own instead of being
// appended to the icon.
bool SameStyle(const RichTextRun& r, const Style& s) {
    return r.sprite.empty() && r.color == s.color && r.size == s.size && r.bold == s.bold && r.italic == s.italic;
}

class Parser {
public:
    // The first line exists before any input is read; lines_.back() in AddChar and Tag relies on
    // that.
    Parser(glm::vec4 color, float size) : base_{color, size} { lines_.emplace_back(); }

    std::vector<RichTextLine> Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                lines_.emplace_back();
                ++i;
                continue;
            }
            if (c == '<') {
                // In "a<3 and <b>" the body found first is "3 and <b". Tag refuses it, only the
                // '<' is consumed, and the scan still reaches the real <b> later.
                size_t close = s.find('>', i + 1);
                if (close != std::string_view::npos && Tag(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            AddChar(c);
            ++i;
        }
        // The lines are moved out, so a Parser is good for a single Run.
        return std::move(lines_);
    }

private:
    Style Top() const {
        Style s = base_;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        // Counted rather than switched: after <b><b> it takes two closing tags to end the bold.
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        return s;
    }

    void AddChar(char c) {
        Style s = Top();
        auto& runs = lines_.back().runs;
        // A run is opened by the first character that needs it, not by the tag, so "a<b></b>b"
        // stays the single run "ab".
        if (runs.empty() || !SameStyle(runs.back(), s)) runs.push_back({"", "", s.color, s.size, s.bold, s.italic});
        runs.back().text += c;
    }

    // True when the body is a tag we understand (and it was applied).
    bool Tag(std::string_view body) {
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        // The name is the leading letters and rest keeps its separator: "color=#F00" splits into
        // "color" and "=#F00". A body that starts with anything else gets an empty name and is
        // refused.
        size_t n = 0;
        while (n < body.size() && std::isalpha(static_cast<unsigned char>(body[n]))) ++n;
        std::string name = Lower(body.substr(0, n));
        std::string_view rest = body.substr(n);
        if (closing) {
            // Closing tags must be exact: "</b >" has a space left over and stays text.
            if (!rest.empty()) return false;
            if (name == "b") return Pop(bold_);
            if (name == "i") return Pop(italic_);
            if (name == "color") return PopBack(colors_);
            if (name == "size") return PopBack(sizes_);
            return false;
        }
        if (name == "br" && rest.empty()) {
            lines_.emplace_back();
            return true;
        }
        if (name == "b" && rest.empty()) return ++bold_, true;
        if (name == "i" && rest.empty()) return ++italic_, true;
        // A known tag with a value we cannot read is still hidden, as the label's plain text
        // hides it; it repeats the style in force so its closing tag stays matched.
        if ((name == "color" || name == "size") && rest.size() > 1 && rest.front() == '=') {
            std::string_view value = Unquote(rest.substr(1));
            if (name == "color") {
                glm::vec4 c = Top().color;
                RichText::ParseColor(value, c);
                colors_.push_back(c);
                return true;
            }
            float size = Top().size;
            ParseSize(value, size);
            sizes_.push_back(size);
            return true;
        }
        if (name == "sprite" && rest.size() > 1 && (rest.front() == ' ' || rest.front() == '=')) {
            std::string_view value = rest.front() == '=' ? rest.substr(1) : std::string_view();
            if (rest.front() == ' ') {
                // Lower works byte for byte, so a position found in the lowered copy also holds in
                // rest. The id is cut from rest itself and keeps its case.
                size_t at = Lower(rest).find("name=");
                if (at != std::string::npos) {
                    value = rest.substr(at + 5);
                    value = value.substr(0, value.find(' '));
                }
            }
            value = Unquote(value);
            // A sprite tag without an id is hidden and adds no run.
            if (value.empty()) return true;
            Style s = Top();
            lines_.back().runs.push_back({"", std::string(value), s.color, s.size, s.bold, s.italic});
            return true;
        }
        return false;
    }

    // Writes out only on success. The number must use up the whole value, so "20px" fails, and !(f
    // > 0.f) also turns away NaN. A percentage scales the size in force, not the base: with 40 in
    // force, "150%" gives 40 * 150 / 100 = 60.
    bool ParseSize(std::string_view v, float& out) const {
        bool percent = !v.empty() && v.back() == '%';
        if (percent) v.remove_suffix(1);
        float f = 0.f;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
        if (ec != std::errc() || end != v.data() + v.size() || !(f > 0.f)) return false;
        out = percent ? Top().size * f / 100.f : f;
        return true;
    }

    // A stray closing tag is still a tag (hidden), it just changes nothing.
    static bool Pop(int& depth) {
        if (depth > 0) --depth;
        return true;
    }
    template <class V>
    static bool PopBack(V& v) {
        if (!v.empty()) v.pop_back();
        return true;
    }

    Style base_;
    std::vector<glm::vec4> colors_;
    std::vector<float> sizes_;
    int bold_ = 0, italic_ = 0;
    std::vector<RichTextLine> lines_;
};

}  // namespace

// On false, out is left as it was; Tag depends on this to push the colour in force again. Names
// match in any case.
bool RichText::ParseColor(std::string_view v, glm::vec4& out) {
    static const std::map<std::string, glm::vec4> names = {
        {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    if (v.empty()) return false;
    if (v.front() != '#') {
        auto it = names.find(Lower(v));
        if (it == names.end()) return false;
        out = it->second;
        return true;
    }
    v.remove_prefix(1);
    std::vector<int> digits;
    for (char c : v) {
        int d = HexDigit(c);
        if (d < 0) return false;
        digits.push_back(d);
    }
    // Starts at all ones, so a value without alpha digits comes out opaque.
    glm::vec4 c{1.f};
    if (digits.size() == 3 || digits.size() == 4) {
        // A single digit stands for itself doubled, d * 16 + d = d * 17: F gives 255 and 8 gives
        // 136. A fourth digit is the alpha.
        for (size_t i = 0; i < digits.size(); ++i) c[static_cast<int>(i)] = static_cast<float>(digits[i] * 17) / 255.f;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (size_t i = 0; i < digits.size() / 2; ++i)
            c[static_cast<int>(i)] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f;
    } else {
        return false;
    }
    out = c;
    return true;
}

std::vector<RichTextLine> RichText::Parse(std::string_view text, glm::vec4 color, float size) {
    return Parser(color, size).Run(text);
}

}  // namespace engine::sdl
