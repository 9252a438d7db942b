#include "foundation/sdk/params.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

template <class V>
bool Store(ParamMap<V>& map, std::string_view key, V value, const char* typeName) {
    // The count first: a bag is rarely full, and the name's search is then not needed.
    if (map.size() >= static_cast<size_t>(Params::MaxParameterCount) && !map.Contains(key)) {
        engine::Log::Error("You cannot set more than " + std::to_string(Params::MaxParameterCount) + " " + typeName +
                           " values for event parameters.");
        return false;
    }
    map.Put(key, std::move(value));
    return true;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Whether some byte of the word is zero (exact for the word as a whole).
constexpr uint64_t HasZeroByte(uint64_t w) { return (w - kOnes) & ~w & kHighs; }

// Whether some byte of the word is below 0x20 or above 0x7e, or a quote or a backslash.
constexpr bool WordNeedsEscape(uint64_t w) {
    const uint64_t below = (w - 0x20 * kOnes) & ~w & kHighs;
    const uint64_t above = ((w + kOnes) | w) & kHighs;
    return below | above | HasZeroByte(w ^ ('"' * kOnes)) | HasZeroByte(w ^ ('\\' * kOnes));
}

// Text that JSON carries as it is: printable ASCII without quote or backslash. Every event's
// texts are checked, eight bytes at a time.
bool Plain(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (WordNeedsEscape(w)) return false;
    }
    if (left == 0) return true;
    uint64_t w;
    if (text.size() >= 8) {
        // The last eight bytes: the rest, and some already seen, in one fixed-size read.
        std::memcpy(&w, text.data() + text.size() - 8, 8);
        return !WordNeedsEscape(w);
    }
    // A short text in one word, its bytes read in fixed sizes (some twice), the rest spaces
    // (which need no escape).
    if (left >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + left - 4, 4);
        w = head | static_cast<uint64_t>(tail) << 32;
    } else {
        const auto at = [p](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
        w = (0x20 * kOnes & ~uint64_t{0xffffff}) | at(0) | at(left / 2) << 8 | at(left - 1) << 16;
    }
    return !WordNeedsEscape(w);
}

// A bag's text gathered in a stack buffer and handed to the line in one append: the pieces
// are a few bytes each, and a string append per piece costs more than its copy.
class JsonOut {
public:
    static constexpr size_t kRoom = 512;

    explicit JsonOut(std::string& out) : out_(out) {}
    ~JsonOut() { Flush(); }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    // Room for n more bytes (n at most kRoom), returned as where they go.
    char* Room(size_t n) {
        if (used_ + n > kRoom) Flush();
        char* at = buf_ + used_;
        used_ += n;
        return at;
    }
    // The last n bytes of Room's answer, left unwritten.
    void GiveBack(size_t n) { used_ -= n; }
    void Put(char c) { *Room(1) = c; }
    void Put(std::string_view text) {
        if (text.size() > kRoom) {
            Flush();
            out_.append(text);
            return;
        }
        std::memcpy(Room(text.size()), text.data(), text.size());
    }
    void Flush() {
        out_.append(buf_, used_);
        used_ = 0;
    }

private:
    std::string& out_;
    size_t used_ = 0;
    char buf_[kRoom];
};

// Written as the JSON library writes it; only plain text skips the library (log lines of
// every event take this path).
void AppendJson(JsonOut& out, const std::string& text) {
    if (!Plain(text)) {
        // Parameter texts come from the game; never let a stray byte make logging throw.
        out.Put(nlohmann::ordered_json(text).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        return;
    }
    if (text.size() + 2 > JsonOut::kRoom) {
        out.Put('"');
        out.Put(text);
        out.Put('"');
        return;
    }
    char* to = out.Room(text.size() + 2);
    to[0] = '"';
    std::memcpy(to + 1, text.data(), text.size());
    to[text.size() + 1] = '"';
}
void AppendJson(JsonOut& out, int value) {
    constexpr size_t kWidest = 11;  // "-2147483648"
    char* to = out.Room(kWidest);
    char* end = std::to_chars(to, to + kWidest, value).ptr;
    out.GiveBack(static_cast<size_t>(to + kWidest - end));
}
// The library's own number writer, without a document around the number: what dump() writes.
// The last few numbers' texts are kept by their bits: a frame's events all carry the same app
// time, and the frame-rate event its mean and median beside it.
void AppendJson(JsonOut& out, double value) {
    if (!std::isfinite(value)) {
        out.Put("null");
        return;
    }
    struct Kept {
        uint64_t bits = 0;
        size_t size = 0;  // none kept yet
        std::array<char, 64> text{};
    };
    constexpr size_t kKept = 4;
    thread_local std::array<Kept, kKept> kept;
    thread_local size_t next = 0;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    for (const Kept& k : kept) {
        if (k.size == 0 || k.bits != bits) continue;
        out.Put(std::string_view(k.text.data(), k.size));
        return;
    }
    Kept& k = kept[next];
    next = (next + 1) % kKept;
    const char* end = nlohmann::detail::to_chars(k.text.data(), k.text.data() + k.text.size(), value);
    k.bits = bits;
    k.size = static_cast<size_t>(end - k.text.data());
    out.Put(std::string_view(k.text.data(), k.size));
}

// head is the member's name as JSON with its colon and brace.
template <class V>
void AppendJson(JsonOut& out, std::string_view head, const ParamMap<V>& map) {
    out.Put(head);
    for (size_t i = 0; i < map.size(); ++i) {
        if (i > 0) out.Put(',');
        AppendJson(out, map[i].first);
        out.Put(':');
        AppendJson(out, map[i].second);
    }
    out.Put("},");
}

}  // namespace

Params& Params::Set(std::string_view key, const std::string& value) {
    Store(stringVals, key, value, "string");
    return *this;
}

Params& Params::Set(std::string_view key, std::string&& value) {
    Store(stringVals, key, std::move(value), "string");
    return *this;
}

Params& Params::Set(std::string_view key, int value) {
    Store(intVals, key, value, "int");
    return *this;
}

Params& Params::Set(std::string_view key, double value) {
    Store(doubleVals, key, value, "double");
    return *this;
}

std::string Params::ToString() const {
    std::string out;
    // Room for a usual bag.
    out.reserve(256);
    AppendTo(out);
    return out;
}

void Params::AppendTo(std::string& text) const {
    JsonOut out(text);
    out.Put('{');
    AppendJson(out, "\"stringVals\":{", stringVals);
    AppendJson(out, "\"intVals\":{", intVals);
    AppendJson(out, "\"doubleVals\":{", doubleVals);
    out.Put("\"customData\":");
    AppendJson(out, customData);
    out.Put('}');
}
