/*
 * Keeps a count of shields between the hits and the vehicle's power. While the count is above
 * zero, OnDecreasePower returns the power unchanged and OnPowerUpdated takes one shield instead;
 * after that both pass straight to the base handler. LoadData sets the count and the pieces shown,
 * and OnReset goes back to that count. HasShield also asks for the blend shape controller, so a
 * loaded count has no effect until InitBlendShapeController has run.
 */
#include "level_play/objects/shield_basic_level_object_handler.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/game_object.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_destroyer_controller.h"

void ShieldBasicLevelObjectHandler::SetRenderers(engine::SkinnedMeshRenderer* armour,
                                                 const std::vector<engine::SkinnedMeshRenderer*>& pieces) {
    m_renderer = armour;
    m_renderers.assign(pieces.begin(), pieces.end());
}

// Trims white space at both ends, then reads the whole rest as one integer: " +3 " gives 3 and
// "-2" gives -2, while "3x", an empty text or a number too big for int gives 1.
int ShieldBasicLevelObjectHandler::ParseShieldCount(const std::string& data) {
    size_t begin = 0, end = data.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(data[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(data[end - 1]))) --end;
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
    if (begin < end && data[begin] == '+') ++begin;
    int value = 0;
    const char* first = data.data() + begin;
    const char* last = data.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use, so ptr short of last means trailing
    // text.
    if (first == last || ec != std::errc() || ptr != last) return 1;
    return value;
}

void ShieldBasicLevelObjectHandler::InitBlendShapeController() {
    BasicLevelObjectHandler::InitBlendShapeController();
    _shieldBlendShapeController = std::make_unique<BlendShapeController>(m_renderer.get());
}

bool ShieldBasicLevelObjectHandler::HasShield() { return _shieldBlendShapeController && _leftShieldCount > 0; }

float ShieldBasicLevelObjectHandler::OnDecreasePower(float currentValue, uint64_t decreaseValue) {
    if (HasShield()) return currentValue;
    return BasicLevelObjectHandler::OnDecreasePower(currentValue, decreaseValue);
}

void ShieldBasicLevelObjectHandler::OnPowerUpdated(float power, LevelObjectAnimationType animationType) {
    if (!HasShield()) {
        BasicLevelObjectHandler::OnPowerUpdated(power, animationType);
        return;
    }
    const bool lastShield = _leftShieldCount == 1;
    --_leftShieldCount;
    // The count has already dropped, so the weight is the share left: of 4 shields the first hit
    // gives 75 and the last gives 0. The divisor can't be zero here, as a count above zero never
    // exceeds _initShieldCount.
    const float weight = static_cast<float>(_leftShieldCount * 100) / static_cast<float>(_initShieldCount);
    std::function<void()> breakOff;
    if (lastShield) {
        engine::Ref<LevelObjectDestroyerController> destroyer = m_DestroyerController;
        engine::Ref<LevelObject> object = _levelObject;
        // Captures refs instead of this and tests both when it runs, as either object may be gone
        // by then.
        breakOff = [destroyer, object] {
            if (destroyer && object) destroyer->ApplyExplosionShield(object->transform().position(), 20.f, 15.f);
        };
    }
    _shieldBlendShapeController->UpdateBlendShape(weight, 0.1f, std::move(breakOff));
}

void ShieldBasicLevelObjectHandler::ShowShields(int count) {
    const int pieces = static_cast<int>(m_renderers.size());
    // With 4 pieces a count of 10 shows 3 and a count of -2 shows none; the outer max also covers
    // an empty list, where pieces - 1 is -1.
    const int shown = std::max(0, std::min(count, pieces - 1));
    for (int i = 0; i < shown; ++i)
        if (auto* piece = m_renderers[static_cast<size_t>(i)].get()) piece->gameObject().SetActive(true);
}

void ShieldBasicLevelObjectHandler::HideShields() {
    for (auto& piece : m_renderers)
        if (piece) piece->gameObject().SetActive(false);
}

void ShieldBasicLevelObjectHandler::LoadData(const std::string& data) {
    const int count = ParseShieldCount(data);
    // ShowShields only switches pieces on, so without hiding first, loading 1 after 3 would leave
    // three showing.
    HideShields();
    ShowShields(count);
    _initShieldCount = _leftShieldCount = count;
}

void ShieldBasicLevelObjectHandler::OnReset() {
    BasicLevelObjectHandler::OnReset();
    if (_shieldBlendShapeController) _shieldBlendShapeController->OnReset();
    _leftShieldCount = _initShieldCount;
    HideShields();
    ShowShields(_leftShieldCount);
}

std::optional<std::string> ShieldBasicLevelObjectHandler::GetData() {
    int shown = 0;
    for (auto& piece : m_renderers)
        if (piece && piece->gameObject().activeSelf()) ++shown;
    return std::to_string(shown);
}
