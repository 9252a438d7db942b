/*
 * Runs a block that holds a prize and breaks open at zero power. LoadData turns the level's text
 * into power, prize type and tip level, makes the prize in its holder, then lets ApplyPowerRules
 * replace the power and take the crack reference. OnDecreasePower sizes the crack masks from that
 * reference; OnPowerZero frees the prize, throws the shards and sets _cubeDestroyed. OnReset reads
 * that flag to choose between leaving the block out and making it whole again, and clears it after
 * the new prize is made.
 */
#include "level_play/objects/ice_cube_level_object_handler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/remote_config_utility.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/objects/hook_rows.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/resettable_object.h"
#include "merge_board/spawn_controller.h"

namespace {

// Takes the whole text or nothing: "10,5" is refused because parsing stops at the comma, before
// the end. Spaces around the number are dropped first, since from_chars does not skip them. It
// does accept "inf" and "nan", which the isfinite test turns away.
std::optional<float> ReadNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    float value = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The name is lowered but part is not, so part must be passed in lower case.
bool NameHas(ObjectType type, const char* part) {
    std::string name = ObjectTypeName(type);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(part) != std::string::npos;
}

}  // namespace

// The fields are views into data, so they are read here and not kept. Fields after the third are
// ignored, but a third that is present must be a number: "10;58;" is refused while "10;58" gets
// tip level 1.
std::optional<IceCubeLevelObjectHandler::Contents> IceCubeLevelObjectHandler::ParseData(const std::string& data) {
    std::vector<std::string_view> fields;
    std::string_view rest(data);
    for (size_t at; (at = rest.find(';')) != std::string_view::npos; rest.remove_prefix(at + 1))
        fields.push_back(rest.substr(0, at));
    // What follows the last semicolon is a field too; without this "10;58" would give one field
    // and be refused.
    fields.push_back(rest);
    if (fields.size() < 2) return std::nullopt;
    const auto power = ReadNumber(fields[0]);
    const auto type = ReadNumber(fields[1]);
    const auto tip = fields.size() > 2 ? ReadNumber(fields[2]) : std::optional<float>(1.f);
    // The type must be a whole number, so 41.5 is refused rather than cut to 41.
    if (!power || !type || !tip || *power < 0.f || *type != std::trunc(*type)) return std::nullopt;
    const auto kind = ObjectTypeFromValue(MathExtensions::ClampToInt(*type));
    if (!kind || *kind == ObjectType::None) return std::nullopt;
    // A tip level below 1 is raised to 1, not refused.
    return Contents{*power, *kind, std::max(*tip, 1.f)};
}

// Same field order as ParseData, so the text can be read back. Floats take their shortest form:
// 10.f is written "10", 2.5f "2.5".
std::string IceCubeLevelObjectHandler::FormatData(const Contents& c) {
    return fmt::format("{};{};{}", c.power, ObjectTypeValue(c.type), c.tipLevel);
}

// Replaces earlier parts instead of adding to them. Without a prizeParent the prize is made
// directly under the block, and PrizeInPlace then answers false.
void IceCubeLevelObjectHandler::SetParts(engine::MeshRenderer* ice, engine::Transform* prizeParent,
                                         std::vector<RigidbodyResettable*> shards,
                                         std::vector<engine::RectTransform*> masks) {
    m_renderer = ice;
    m_objectParent = prizeParent ? &prizeParent->gameObject() : nullptr;
    m_objectParts.clear();
    for (auto* s : shards) m_objectParts.emplace_back(s);
    m_Masks.clear();
    for (auto* m : masks) m_Masks.emplace_back(m);
}

// Stores the values that GetData writes; the prize already standing and the block's current power
// are not touched here.
void IceCubeLevelObjectHandler::SetTargetType(ObjectType type, int tipLevel, float power) {
    m_targetType = type;
    m_tipLevel = static_cast<float>(std::max(tipLevel, 1));
    m_objectPower = power;
}

void IceCubeLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    // A new layout, perhaps of a block back from the pool: whole, whatever it was before.
    _cubeDestroyed = false;
}

void IceCubeLevelObjectHandler::LoadData(const std::string& data) {
    const Contents c = ParseData(data).value_or(Contents{});
    m_objectPower = c.power;
    m_targetType = c.type;
    m_tipLevel = c.tipLevel;
    // Set before the rules run: where no rule applies, the start power read at the end of
    // ApplyPowerRules is this one.
    if (LevelObject* block = _levelObject.get()) block->SetPower(m_objectPower);
    // A new layout gets a new prize: the old one may be of another kind or out of the block.
    RemovePrize();
    SpawnTarget();
    ApplyPowerRules();
}

// The result depends on the prize type, tip level, hook rows and remote values, not on the power
// already held, so loading a text written by GetData again does not multiply it twice. With a
// constant of 4 and a level-3 hook of 50, "10;58;3" becomes 200.
void IceCubeLevelObjectHandler::ApplyPowerRules() {
    LevelObject* block = _levelObject.get();
    if (!block) return;
    const auto& remote = RemoteConfigUtility::GetInstance();
    std::optional<float> power;
    if (m_targetType == ObjectType::IceHookReward) {
        // A level without a row leaves power empty, so the Data's value stands.
        if (const auto* row = hook_rows::Find(MathExtensions::ClampToInt(m_tipLevel)))
            power = remote.GetFloat(RemoteKey::ICE_HIT_CONSTANT) * static_cast<float>(row->gridObjectHealth);
    } else if (NameHas(m_targetType, "chest")) {
        auto* levels = LevelManager::Instance();
        const bool challenge = levels && levels->IsChallengeLevel();
        const float denominator = remote.GetFloat(RemoteKey::ICE_CHEST_DENOMINATOR);
        // The test for above zero keeps out a division by zero and a negative power.
        if (!challenge && denominator > 0.f)
            if (const auto* row = hook_rows::Find(SpawnController::GetMaxHookLevel()))
                power = static_cast<float>(row->gridObjectHealth) / denominator;
    }
    // An outside factor that gives no usable power leaves the Data's.
    if (power && std::isfinite(*power) && *power >= 0.f) {
        m_objectPower = *power;
        block->SetPower(m_objectPower);
    }
    // Every rule, or none, ends with the crack reference: never 0 from an earlier layout.
    _startPower = block->GetStartPower();
}

// Writes the power as laid out, after the rules. Hits do not change m_objectPower, so a damaged
// block still gives its full value.
std::optional<std::string> IceCubeLevelObjectHandler::GetData() {
    return FormatData({m_objectPower, m_targetType, m_tipLevel});
}

// True for a prize still under its holder and not on its way out; one freed by OnPowerZero has
// another parent and fails the last test.
bool IceCubeLevelObjectHandler::PrizeInPlace() const {
    const LevelObject* prize = m_prizeObject.get();
    return prize && !prize->IsDestroying() && !prize->gameObject().IsDestroying() && m_objectParent &&
           prize->transform().parent() == &m_objectParent->transform();
}

// Switched off before Destroy so that it takes no part while its destruction is pending. The
// reference is dropped at once, so SpawnTarget can make a new prize straight away.
void IceCubeLevelObjectHandler::RemovePrize() {
    if (LevelObject* prize = m_prizeObject.get()) {
        prize->gameObject().SetActive(false);
        prize->gameObject().world().Destroy(&prize->gameObject());
    }
    m_prizeObject.reset();
}

void IceCubeLevelObjectHandler::SpawnTarget() {
    LevelObject* block = _levelObject.get();
    if (!block) return;
    // An unbroken block keeps its prize through a reset; after shattering a new one is made in any
    // case.
    if (PrizeInPlace() && !_cubeDestroyed) return;
    RemovePrize();
    auto* levels = LevelManager::Instance();
    const std::string templateName = levels ? levels->GetLevelObjectPrefab(m_targetType) : ObjectTypeName(m_targetType);
    engine::Transform* parent = m_objectParent ? &m_objectParent->transform() : &block->transform();
    engine::GameObject* made = block->gameObject().world().Instantiate(templateName, parent);
    LevelObject* prize = made ? made->GetComponent<LevelObject>() : nullptr;
    // A template without a LevelObject cannot be a prize; what was made is removed and the block
    // stays empty.
    if (!prize) {
        if (made) made->world().Destroy(made);
        return;
    }
    // Named after its block, so what it records as collected never matches a lane object.
    made->SetName(block->gameObject().name() + "_" + std::to_string(block->GetCounter()) + "_prize");
    ObjectConfig config;
    config.ObjectType = m_targetType;
    glm::vec3 at = block->GetInitialPos();
    at.z -= 0.1f;  // sorts right after the block in its column
    config.SetPosition(at);
    // The tip level is passed as the prize's power; IceTipRewardLevelObjectHandler reads it back
    // from there.
    prize->Initialize(config, m_tipLevel, 0);
    // Done after Initialize, which was given a lane position; the prize has to end at the origin
    // of its holder.
    prize->transform().SetLocalPosition(glm::vec3(0.f));
    prize->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Inside the ice, blasts reach the block, not the prize.
    _prizeLayer = made->layer();
    made->SetLayer(engine::LayerMask::kDefault);
    m_prizeObject = prize;
}

// SetMasks gives each mask the same square side, so the first one's width stands for all.
float IceCubeLevelObjectHandler::maskSide() const {
    const auto* mask = m_Masks.empty() ? nullptr : m_Masks.front().get();
    return mask ? mask->sizeDelta().x : 0.f;
}

void IceCubeLevelObjectHandler::SetMasks(float side) {
    for (auto& m : m_Masks)
        if (auto* mask = m.get()) mask->SetSizeDelta(glm::vec2(side));
}

// Returns the new power, held at 0 or above. With a start power of 100, a hit of 60 leaves 40 and
// a side of (1 - 0.4) × 1.5 = 0.9.
float IceCubeLevelObjectHandler::OnDecreasePower(float currentValue, uint64_t decreaseValue) {
    const float power = std::max(currentValue - static_cast<float>(decreaseValue), 0.f);
    // A block laid out without power has nothing to crack.
    const float side = _cubeDestroyed || !(_startPower > 0.f) ? 0.f : (1.f - power / _startPower) * MaskScale;
    SetMasks(side);
    return power;
}

void IceCubeLevelObjectHandler::OnPowerUpdated(float, LevelObjectAnimationType) {
    LevelObject* block = _levelObject.get();
    if (!block) return;
    // The running shake ends before the next begins, so quick hits do not leave several tweens
    // turning the block.
    _tween.Kill(true);
    _tween = engine::TweenRef(engine::Tweens::ShakeRotation(block->transform(), 0.1f, 10.f, 10, 90.f));
}

void IceCubeLevelObjectHandler::OnPowerZero() {
    LevelObject* block = _levelObject.get();
    // A second call before a reset does nothing, so the prize is freed once.
    if (!block || _cubeDestroyed) return;
    if (auto* ice = m_renderer.get()) ice->SetEnabled(false);
    _tween.Kill();
    LevelObject* prize = m_prizeObject.get();
    glm::vec3 centre = block->transform().position();
    if (prize) {
        // Moved out of the holder before scaling, so that the target of 1 counts against the
        // block's parent and not the shrunken holder. Parent and layer are both settled before
        // SetDestroyed lets the prize react.
        prize->transform().SetParent(block->transform().parent(), true);
        prize->gameObject().SetLayer(_prizeLayer);
        _tween = engine::TweenRef(engine::Tweens::Scale(prize->transform(), glm::vec3(1.f), 0.3f));
        centre = prize->transform().position();
        engine::Ref<LevelObject> hold(prize);
        prize->SetDestroyed(false, false);
    }
    for (auto& s : m_objectParts) {
        RigidbodyResettable* shard = s.get();
        if (!shard) continue;
        // Kept in a list because OnReset has to stop these before it restores the scale.
        _shardTweens.push_back(engine::TweenRef(engine::Tweens::Scale(shard->transform(), glm::vec3(0.f), 2.f)));
        shard->AddExplosionForce(750.f, centre + glm::vec3(0.f, 0.2f, 0.f), 5.f);
    }
    _cubeDestroyed = true;
    // The last hit can leave the masks at their full side of 1.5.
    SetMasks(0.f);
}

// Goes by the stored type, so the answer holds even when the prize object is gone. It covers money
// as well as chests, unlike the power rule.
bool IceCubeLevelObjectHandler::IsPrizeKept() const {
    return std::find(DontResetThisTypes.begin(), DontResetThisTypes.end(), m_targetType) != DontResetThisTypes.end();
}

// The kept-out path leaves _cubeDestroyed set; the next Initialize clears it.
void IceCubeLevelObjectHandler::OnReset() {
    LevelObject* block = _levelObject.get();
    if (!block) return;
    if (_cubeDestroyed && IsPrizeKept()) {
        // The chest or money it held stays collected, and so does the block.
        block->gameObject().SetActive(false);
        if (auto* levels = LevelManager::Instance())
            levels->GetLevelSessionUtility().AddObject(block->gameObject().name() + "_" +
                                                       std::to_string(block->GetCounter()));
        return;
    }
    // A shrink still running would pull the shards back to zero after their scale is restored.
    for (auto& t : _shardTweens) t.Kill();
    _shardTweens.clear();
    for (auto& s : m_objectParts) {
        if (RigidbodyResettable* shard = s.get()) {
            shard->transform().SetLocalScale(glm::vec3(1.f));
            shard->OnReset();
        }
    }
    SetMasks(0.f);
    // A prize hit while the block stood (a blast reaching it) is made anew as well.
    if (LevelObject* prize = m_prizeObject.get(); prize && (prize->IsDestroyed() || prize->IsExploded())) RemovePrize();
    // Must come before the flag is cleared, since SpawnTarget reads it. A whole prize in an
    // unbroken block is left as it is.
    SpawnTarget();
    if (auto* ice = m_renderer.get()) ice->SetEnabled(true);
    _cubeDestroyed = false;
}

// Also runs when OnReset switches a kept-out block off, which removes the freed chest or money.
// Nothing is done during destruction.
void IceBlockWatcher::OnDisable() {
    if (IsDestroying() || gameObject().IsDestroying()) return;
    auto* block = GetComponent<LevelObject>();
    if (auto* ice = block ? dynamic_cast<IceCubeLevelObjectHandler*>(block->GetUtility()) : nullptr) ice->OnBlockPutAway();
}

// A prize still in its holder is hidden along with the block and can stay.
void IceCubeLevelObjectHandler::OnBlockPutAway() {
    if (m_prizeObject && !PrizeInPlace()) RemovePrize();
}

// Stops the tweens so none goes on moving transforms that are being destroyed.
void IceCubeLevelObjectHandler::OnDestroy() {
    _tween.Kill();
    for (auto& t : _shardTweens) t.Kill();
}
