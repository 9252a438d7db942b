#include "level_play/level_data.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "foundation/vesk_compression.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A decimal number with a point, as written by any locale-free writer; the whole item must be it.
bool ParseFloat(std::string_view item, float& out) {
    item = Trim(item);
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    if (item.empty()) return false;
    const char* end = item.data() + item.size();
    auto [ptr, ec] = std::from_chars(item.data(), end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

glm::vec3 ObjectConfig::StringToVector3(const std::string& text) {
    const size_t split = text.find(';');
    if (split == std::string::npos) return glm::vec3(0.f);
    std::string_view rest(text);
    rest.remove_prefix(split + 1);
    // Items after the second are ignored.
    const std::string_view zItem = rest.substr(0, rest.find(';'));
    float x = 0.f;
    float z = 0.f;
    if (!ParseFloat(std::string_view(text).substr(0, split), x) || !ParseFloat(zItem, z)) return glm::vec3(0.f);
    return glm::vec3(x, 0.f, z);
}

// One decimal, halves away from zero; a negative value that rounds to zero keeps its sign.
std::string ObjectConfig::Vector3ToString(const glm::vec3& position) {
    auto oneDecimal = [](float value) {
        if (!std::isfinite(value)) value = 0.f;
        // float × 10 is exact in a double, so a true half is seen as one.
        const double tenths = std::round(static_cast<double>(value) * 10.0);
        // Far beyond a whole count of tenths a float has no fraction: its exact digits read
        // back as the same float.
        if (std::fabs(tenths) >= 1e18) return fmt::format("{:.1f}", static_cast<double>(value));
        const long long whole = static_cast<long long>(std::fabs(tenths));
        const bool negative = std::signbit(value) && value != 0.f;
        return fmt::format("{}{}.{}", negative ? "-" : "", whole / 10, whole % 10);
    };
    return oneDecimal(position.x) + ";" + oneDecimal(position.z);
}

const LevelConfig* LevelData::FindLevel(int levelId) const {
    for (const auto& level : LevelConfigList)
        if (level.LevelId == levelId) return &level;
    return nullptr;
}

LevelConfig* LevelData::FindLevel(int levelId) {
    return const_cast<LevelConfig*>(static_cast<const LevelData*>(this)->FindLevel(levelId));
}

LevelData LevelData::FromCompressedText(const std::string& text) {
    // Every game scene load reads the same level text: the last one read is kept parsed
    // (main thread only), so a restart copies it instead of parsing it again.
    static std::string keptText;
    static std::optional<LevelData> kept;
    if (kept && keptText == text) return *kept;
    LevelData read = engine::FromJsonText<LevelData>(VeskCompression::Decompress(text));
    kept = read;
    keptText = text;
    return read;
}

std::string LevelData::ToCompressedText() const { return VeskCompression::Compress(engine::ToJsonText(*this)); }
