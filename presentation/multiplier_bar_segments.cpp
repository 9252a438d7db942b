/*
 * The manager turns a text list into numbers, hands them to the segments by index, and finds the
 * segment under an angle. SetType picks the list, but the segments take its numbers only at the
 * next InitializeControllers, which each SetValueAndGetMultiplier call runs first. A segment keeps
 * its own number and look, with _isActive guarding against a repeat of the same look.
 */
#include "presentation/multiplier_bar_segments.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui_tweens.h"
#include "foundation/remote_config_utility.h"

namespace {

constexpr float kLookSeconds = 0.1f;

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

void WinUiMultiplierController::Start() {
    // Set to true only so that DeActiveText does not return early; the passive look is then really
    // applied.
    _isActive = true;
    DeActiveText();
}

void WinUiMultiplierController::Init(float multiplier) {
    m_multiplier = multiplier;
    DeActiveText();
    if (Tmp) Tmp->SetText(fmt::format("x{}", multiplier));
}

// The half-open range lets neighbours share a bound: with ranges 45..27 and 27..9, an angle of 27
// belongs to the second only.
bool WinUiMultiplierController::IsValueInActiveSpace(float value) const {
    return ActiveSpace.y < value && value <= ActiveSpace.x;
}

void WinUiMultiplierController::SetActiveText() {
    if (_isActive) return;
    _isActive = true;
    Look(ActiveScale, ActiveColor);
}

void WinUiMultiplierController::DeActiveText() {
    if (!_isActive) return;
    _isActive = false;
    Look(1.f, PassiveColor);
}

void WinUiMultiplierController::Look(float scale, const glm::vec4& color) {
    engine::Text* text = Tmp.get();
    if (!text) return;
    // A newer look replaces one still under way instead of fighting it.
    _scaleTween.Kill();
    _colorTween.Kill();
    _scaleTween = engine::Tweens::Scale(text->gameObject().transform(), scale, kLookSeconds);
    _colorTween = engine::UiTweens::ColorTo(*text, color, kLookSeconds);
}

WinUiMultiplierManager::WinUiMultiplierManager()
    : Config{{RemoteKey::DYNAMIC_BAR_MULTIPLIERS, "2;2;3;3;4"},
             {RemoteKey::CHALLENGE_DYNAMIC_BAR_MULTIPLIERS, "1.2;1.2;1.5;1.5;2"}},
      _activeMultiplier{RemoteKey::DYNAMIC_BAR_MULTIPLIERS, "2;2;3;3;4"} {}

void WinUiMultiplierManager::Awake() { InitializeControllers(); }

void WinUiMultiplierManager::SetType(MultiplierType type) {
    const RemoteKey key = type == MultiplierType::ChallengeEnd ? RemoteKey::CHALLENGE_DYNAMIC_BAR_MULTIPLIERS
                                                               : RemoteKey::DYNAMIC_BAR_MULTIPLIERS;
    // The pair holds a copy of the text, so a later change to Config takes effect at the next
    // SetType. The [] lookup adds an empty entry if the key has been removed from Config.
    _activeMultiplier = {key, Config[key]};
}

// One bad part rejects the whole list: "2;;3" and "2;3;" each contain an empty part, and "2x"
// leaves a character unread. Spaces around a number are fine, as in "2; 3".
std::optional<std::vector<float>> WinUiMultiplierManager::ParseList(const std::string& text) {
    std::vector<float> out;
    size_t from = 0;
    while (true) {
        const size_t sep = text.find(';', from);
        const std::string part = Trim(text.substr(from, sep == std::string::npos ? std::string::npos : sep - from));
        float value = 0.f;
        const char* end = part.data() + part.size();
        // from_chars skips no leading blanks, hence the Trim, and reads a dot as the decimal sign
        // whatever the locale. It also accepts "inf" and "nan", which the finite test below turns
        // away.
        auto [ptr, ec] = std::from_chars(part.data(), end, value);
        if (part.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
        out.push_back(value);
        if (sep == std::string::npos) break;
        from = sep + 1;
    }
    return out;
}

const std::vector<float>& WinUiMultiplierManager::FallbackMultipliers() {
    static const std::vector<float> fallback{1.2f, 1.2f, 1.5f, 1.5f, 2.f};
    return fallback;
}

// The result can be longer than the segment list, or shorter when there are more segments than the
// fallback has numbers, so callers must check the index.
std::vector<float> WinUiMultiplierManager::ReadMultipliers() const {
    const auto& [key, builtIn] = _activeMultiplier;
    const std::string text = RemoteConfigUtility::GetInstance().GetRemoteWithKey(key, builtIn, true);
    const std::vector<float>& fallback = FallbackMultipliers();
    std::optional<std::vector<float>> parsed = ParseList(text);
    if (!parsed) {
        engine::Log::Error(fmt::format("[WinUiMultiplierManager] multipliers \"{}\" do not parse; using the fallback",
                                       text));
        return fallback;
    }
    if (parsed->size() >= Controllers.size()) return *parsed;
    engine::Log::Error(fmt::format("[WinUiMultiplierManager] multipliers \"{}\" cover {} of {} segments; the rest "
                                   "take the fallback's",
                                   text, parsed->size(), Controllers.size()));
    // For five segments, "3;3" becomes 3, 3, 1.5, 1.5, 2: the fallback is read from the same
    // index, not from its start. A sixth segment would get nothing here and shows 1 through
    // InitializeControllers.
    for (size_t i = parsed->size(); i < Controllers.size() && i < fallback.size(); ++i) parsed->push_back(fallback[i]);
    return *parsed;
}

void WinUiMultiplierManager::InitializeControllers() {
    const std::vector<float> multipliers = ReadMultipliers();
    for (size_t i = 0; i < Controllers.size(); ++i)
        if (auto* segment = Controllers[i].get()) segment->Init(i < multipliers.size() ? multipliers[i] : 1.f);
}

float WinUiMultiplierManager::SetValueAndGetMultiplier(float value) {
    InitializeControllers();
    float multiplier = 1.f;
    // The loop does not stop at a match, because the segments after it still have to be set
    // passive. If ranges overlap, the last match gives the multiplier.
    for (auto& ref : Controllers) {
        WinUiMultiplierController* segment = ref.get();
        if (!segment) continue;
        if (segment->IsValueInActiveSpace(value)) {
            segment->SetActiveText();
            multiplier = segment->GetMultiplier();
        } else {
            segment->DeActiveText();
        }
    }
    return multiplier;
}

void WinUiMultiplierManager::SetControllers(std::vector<WinUiMultiplierController*> controllers) {
    Controllers.clear();
    // A null pointer keeps its slot, so the numbers of the later segments do not shift; the loops
    // over Controllers skip it.
    for (auto* c : controllers) Controllers.emplace_back(c);
}
