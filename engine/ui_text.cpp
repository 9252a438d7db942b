#include "engine/ui_text.h"

#include <cctype>

namespace engine {

namespace {
// Tag body between '<' and '>': a known opening or closing tag, or not a tag at all.
bool IsKnownTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t n = 0;
    while (n < body.size() && std::isalpha(static_cast<unsigned char>(body[n]))) ++n;
    std::string name;
    for (size_t i = 0; i < n; ++i) name += static_cast<char>(std::tolower(static_cast<unsigned char>(body[i])));
    std::string_view rest = body.substr(n);
    if (closing) return rest.empty() && (name == "b" || name == "i" || name == "color" || name == "size");
    if (name == "b" || name == "i" || name == "br") return rest.empty();
    if (name == "color" || name == "size") return rest.size() > 1 && rest.front() == '=';
    if (name == "sprite") return rest.size() > 1 && (rest.front() == ' ' || rest.front() == '=');
    return false;
}
}  // namespace

std::string Text::StripTags(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = s.substr(i + 1, close - i - 1);
                if (IsKnownTag(body)) {
                    if (body.size() == 2 && std::tolower(static_cast<unsigned char>(body[0])) == 'b' &&
                        std::tolower(static_cast<unsigned char>(body[1])) == 'r')
                        out += '\n';
                    i = close + 1;
                    continue;
                }
            }
        }
        out += s[i++];
    }
    return out;
}

}  // namespace engine
