/*
 * Holds the state of one object in the lane, its power, flags, income and look, and leaves the
 * type's own behaviour to a handler. Hits lower the power, and reaching zero tells the handler; a
 * pull moves the object to the shredder, and the handler reports back when that is done. An object
 * replaced during play keeps its place and carries the replacement as a child clone, to which
 * hits, destruction and shredding are passed on. OnReset undoes an attempt and retires the clone,
 * and Initialize ends by running it.
 */
#include "level_play/objects/level_object.h"

#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/readable_numbers.h"
#include "foundation/remote_config_utility.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/debug_level_object_handler.h"
#include "level_play/objects/level_car_effect_controller.h"
#include "level_play/objects/level_object_destroyer_controller.h"
#include "level_play/objects/resettable_object.h"
#include "level_play/throw/throw_config.h"
#include "level_play/throw/throw_manager.h"
#include "presentation/haptic_manager.h"
#include "presentation/text_effect_controller.h"

namespace {

// What a broken object is drawn with ("blowed": the acid leaves such objects alone).
std::shared_ptr<engine::Material> GrayMaterial() {
    // One material shared by all broken objects, made on first use.
    static const auto gray = engine::Material::Create("LevelObjectBlowedGray", glm::vec4(0.45f, 0.45f, 0.45f, 1.f));
    return gray;
}

// Pulls happen inside a throw; an object pulled without a throw manager (tools, tests) uses
// the default timings at steady speed.
ThrowManager* FindThrowManager() {
    auto* world = engine::World::CurrentOrNull();
    return world ? world->FindFirstObjectOfType<ThrowManager>(true) : nullptr;
}

}  // namespace

LevelObject::LevelObject() = default;
LevelObject::~LevelObject() = default;

void LevelObject::SetHandler(std::unique_ptr<ILevelObjectHandler> handler) {
    m_levelObjectHandler = std::move(handler);
}

// Creates a debug handler when none was set, so callers never have to check for null.
ILevelObjectHandler& LevelObject::Handler() {
    if (!m_levelObjectHandler) m_levelObjectHandler = std::make_unique<DebugLevelObjectHandler>();
    return *m_levelObjectHandler;
}

void LevelObject::SetPivot(engine::Transform* pivot) { m_pivot = pivot ? &pivot->gameObject() : nullptr; }

void LevelObject::SetPowerLabel(engine::MeshRenderer* label) {
    _powerLabel = label;
    RefreshPowerLabel();
}

// Rounds up, so a power of 0.4 reads 1 and an object with power left never shows 0; an emptied one
// shows no number.
void LevelObject::RefreshPowerLabel() {
    if (auto* label = _powerLabel.get())
        label->label = m_objectPower > 0.f ? ReadableNumbers::FormatNumber(std::ceil(m_objectPower)) : "";
}

void LevelObject::SetResettableObject(ResettableObject* resettable) { m_resettableObject = resettable; }

void LevelObject::Initialize(const ObjectConfig& config, float objectPower, int income) {
    _lg = VLogger("LevelObject_" + gameObject().name(), false);
    Handler();
    // A skinned mesh wins over a plain one; the object may have neither, and then keeps its look
    // throughout.
    engine::Renderer* renderer = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (!renderer) renderer = GetComponentInChildren<engine::MeshRenderer>(true);
    _renderer = renderer;
    // Taken only once: an object set up again while gray would otherwise store gray as its own
    // look.
    if (renderer && !_initialMaterial) _initialMaterial = renderer->sharedMaterial();

    m_ObjectType = config.ObjectType;
    transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    m_objectIncome = income;
    _initialPos = config.Position();
    // The start power and position must be set before OnReset below, which copies them back into
    // the current state.
    m_objectPower = _startPower = objectPower;
    _isShredder = false;

    Handler().Initialize(*this);
    // Data is loaded before OnReset, so the handler's own reset already works with it.
    Handler().LoadData(config.Data);

    OnReset();
    transform().SetLocalPosition(_initialPos);
    RefreshPowerLabel();
    _lg.Log("Initialized");
}

// The handler decides what a hit costs and hears the result. Power is compared with exactly 0, so
// a handler has to return 0, not a negative number, for the object to count as emptied.
void LevelObject::DecreasePower(uint64_t value, AnimationType animationType) {
    _lg.Log("DecreasePower " + std::to_string(value));
    const float newPower = Handler().OnDecreasePower(m_objectPower, value);
    m_objectPower = newPower;
    Handler().OnPowerUpdated(newPower, animationType);
    RefreshPowerLabel();
    if (m_objectPower == 0.f && !_isDestroyed) OnPowerZero();
    if (auto* clone = _cloneObject.get()) clone->DecreasePower(value, animationType);
}

// Works in two stages, each done once until a reset: emptying, then blowing up.
// SetDestroyed(false, false) followed by SetDestroyed(true, true) therefore blows up an object
// that was already emptied, without a second OnPowerZero.
void LevelObject::SetDestroyed(bool setBlown, bool shouldParticle) {
    if (!Handler().IsDestroyable()) return;
    if (!_isDestroyed) {
        m_objectPower = 0.f;
        RefreshPowerLabel();
        OnPowerZero();
        _isDestroyed = true;
    }
    if (setBlown && !_isExploded) {
        _isExploded = true;
        const bool explosions =
            RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::IS_EXPLOSION_ENABLED, true, true);
        // The remote switch governs only the particle; the gray look and the income follow in any
        // case.
        if (explosions && shouldParticle) {
            if (auto* effect = LevelCarEffectController::GetEffect("Explosion")) {
                effect->transform().SetPosition(transform().position() + glm::vec3(0.f, 0.f, 2.f));
                effect->transform().SetLocalScale(glm::vec3(1.5f));
                effect->Play(true);
            }
        }
        SetMaterial(false);
        PayIncome(m_objectIncome, PayoutText::RisingAboveObject);
    }
    if (auto* clone = _cloneObject.get()) clone->SetDestroyed(setBlown, shouldParticle);
}

// Returns true only for the call that uses up the payment. An amount of 0 returns before the flag
// is set, so a later call with a real amount can still pay.
bool LevelObject::PayIncome(int amount, PayoutText text) {
    if (_isIncomePaid || amount == 0) return false;
    _isIncomePaid = true;
    if (auto* currency = CurrencyManager::Instance()) currency->AddInGameMoney(amount);
    if (auto* texts = TextEffectController::Instance()) {
        const glm::vec3 at = transform().position();
        if (text == PayoutText::AheadOfObject)
            texts->Display(amount, at + glm::vec3(0.f, 0.f, 3.f));
        else
            texts->DisplayWorldUI(amount, at + glm::vec3(0.f, 1.f, 0.f), at + glm::vec3(0.f, 5.5f, 0.f));
    }
    return true;
}

// Can run more than once in an attempt: DecreasePower calls it at 0 without setting _isDestroyed,
// and a SetDestroyed after that calls it again. Handlers with a one-time effect need their own
// flag.
void LevelObject::OnPowerZero() {
    // Counted before the handler runs, because the chest's handler asks the objective whether the
    // milestone is met.
    if (IsLevelEnd())
        if (auto* manager = LevelManager::Instance()) manager->GetLevelObjective().AddFinish(this);
    _lg.Log("OnPowerZero");
    Handler().OnPowerZero();
    HapticManager::Medium();
    if (auto* clone = _cloneObject.get()) clone->OnPowerZero();
}

void LevelObject::Pull() {
    _lg.Log("Pull");
    _throwManager = FindThrowManager();
    const ThrowConfig config = _throwManager ? _throwManager->GetThrowConfig() : ThrowConfig{};
    _isPulling = true;
    Handler().OnPullStart();
    if (auto* clone = _cloneObject.get()) clone->Handler().OnPullStart();
    // An object that stays put goes straight on to the shredder step, within this call.
    if (!Handler().IsPullable()) {
        CompletePull(config.ShredderDuration);
        return;
    }
    _pullTween.Kill();
    // PullDuration is time per unit of distance, so objects move at one speed wherever they start:
    // 0.1 over 20 units takes 2 s.
    const float distance = std::fabs(transform().localPosition().z - config.AnimationPosition);
    // The tween may end after the object is gone; the reference lets the callback notice.
    engine::Ref<LevelObject> self = this;
    const float shredderDuration = config.ShredderDuration;
    _pullTween = engine::Tweens::LocalMoveZ(transform(), config.AnimationPosition, config.PullDuration * distance)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self, shredderDuration] {
                         if (self) self->CompletePull(shredderDuration);
                     });
}

// The flag is cleared first, so Update stops driving the time scale before the shredder step
// begins.
void LevelObject::CompletePull(float shredderDuration) {
    _lg.Log("PullComplete");
    _isPulling = false;
    Handler().OnPullComplete();
    OnShredder(shredderDuration);
}

void LevelObject::Update() {
    if (!_isPulling) return;
    // The pull clock: every pulled object of a throw speeds up together.
    _currentTimeScale = _throwManager ? _throwManager->PullMultiplierController.GetPullValue() : 1.f;
    // The tween was made for steady speed; scaling its time is what speeds the pull up.
    if (auto* tween = _pullTween.get()) tween->SetTimeScale(_currentTimeScale);
    Handler().OnTimeScaleUpdate(_currentTimeScale);
}

void LevelObject::OnShredder(float duration) {
    _lg.Log("OnShredder");
    _isShredder = true;
    engine::Ref<LevelObject> self = this;
    // The handler chooses when to call back, at once or after its animation; _isShredder stays set
    // until then.
    Handler().OnShredder(duration, [self] {
        if (self) self->ShredderFinished();
    });
    // The clone runs its own shredder step and finishes it on its own handler.
    if (auto* clone = _cloneObject.get()) clone->OnShredder(duration);
}

void LevelObject::ShredderFinished() {
    _lg.Log("OnShredderComplete");
    _isShredder = false;
    Handler().OnShredderComplete();
}

void LevelObject::OnMoveBase() {
    _lg.Log("OnMoveBase");
    Handler().OnMoveBase();
    if (auto* clone = _cloneObject.get()) clone->OnMoveBase();
}

void LevelObject::SetHooked() {
    _isHooked = true;
    if (auto* clone = _cloneObject.get()) clone->SetHooked();
}

void LevelObject::OnReset() {
    _lg.Log("OnReset");
    SetMaterial(true);
    if (auto* resettable = m_resettableObject.get()) resettable->OnReset();
    _isShredder = _isDestroyed = _isExploded = _isHooked = false;
    _isIncomePaid = false;
    m_objectPower = _startPower;
    // Runs after the flags and the power are restored, so the handler sees a fresh object; the
    // position is set after it, so the start position wins.
    Handler().OnReset();
    transform().SetLocalPosition(_initialPos);
    RefreshPowerLabel();
    // Must come before RetireClone, which clears the reference tested here.
    if (_cloneObject) ShowOwnModel(true);
    RetireClone();
}

// The clone gets its own material back before it returns to the pool, so it does not come out gray
// next time.
void LevelObject::RetireClone() {
    if (auto* clone = _cloneObject.get()) {
        clone->SetMaterial(true);
        clone->gameObject().SetActive(false);
        if (auto* manager = LevelManager::Instance()) manager->ReturnPool(clone);
    }
    _cloneObject.reset();
}

// Sets only the flag, here and on the clone: no handler call, no payment and no change of look.
void LevelObject::SyncFinalDestroyDecision(bool isDestroyed) {
    _isDestroyed = isDestroyed;
    if (auto* clone = _cloneObject.get()) clone->SyncFinalDestroyDecision(isDestroyed);
}

// Changes the start power too, so a reset returns to the new value. After SetCurrentPower(50) on
// an object that started with 100, a reset gives 100 again.
void LevelObject::SetPower(float power) {
    m_objectPower = _startPower = power;
    RefreshPowerLabel();
    if (auto* clone = _cloneObject.get()) clone->SetPower(power);
}

void LevelObject::SetCurrentPower(float power) {
    m_objectPower = power;
    RefreshPowerLabel();
    if (auto* clone = _cloneObject.get()) clone->SetCurrentPower(power);
}

void LevelObject::SetMaterial(bool initialState) {
    auto* renderer = _renderer.get();
    if (!renderer) return;
    renderer->SetSharedMaterial(initialState ? _initialMaterial : GrayMaterial());
}

// Does nothing unless the handler is a basic one with a destroy controller, since that controller
// names the body to hide.
void LevelObject::ShowOwnModel(bool visible) {
    auto* basic = dynamic_cast<BasicLevelObjectHandler*>(m_levelObjectHandler.get());
    if (!basic || !basic->GetDestroyController()) return;
    if (auto* body = basic->GetDestroyController()->GetParentRenderer()) body->gameObject().SetActive(visible);
}

// Only objects with a basic handler can be replaced; for others nothing changes. The object stays
// as the parent and takes hits along with its clone.
void LevelObject::ReplaceWith(LevelObject* newObject) {
    if (!newObject) return;
    if (!dynamic_cast<BasicLevelObjectHandler*>(m_levelObjectHandler.get())) return;
    auto* manager = LevelManager::Instance();
    const ObjectPowerConfig* row = manager ? manager->GetObjectPowerData(newObject->GetObjectType()) : nullptr;
    // Without a power row the replacement cannot be set up, so it is hidden and the old model
    // stays.
    if (!row) {
        newObject->gameObject().SetActive(false);
        return;
    }
    ShowOwnModel(false);
    // A vehicle replaced a second time shows only its newest replacement.
    if (_cloneObject.get() != newObject) RetireClone();
    ObjectConfig config;
    config.ObjectType = newObject->GetObjectType();
    config.positionData = ObjectConfig::Vector3ToString(_initialPos);
    config.Data = "";
    if (newObject->transform().parent() != &transform()) newObject->transform().SetParent(&transform(), false);
    _cloneObject = newObject;
    newObject->_isClone = true;
    const float basePower = static_cast<float>(row->ObjectBasePower);
    newObject->Initialize(config, basePower, row->Reward);
    // Initialize placed the clone at a lane position, but it is now a child, so zero puts it
    // exactly on its parent.
    newObject->transform().SetLocalPosition(glm::vec3(0.f));
    // Only the current power changes; _startPower stays, so a reset brings back the replaced
    // object's own power.
    m_objectPower = basePower;
    RefreshPowerLabel();
}

// Zero, negatives and NaN give 0, and fractions are dropped, so 3.9 gives 3. The limit becomes
// 2^64 as a double, so whatever passes below it fits the cast.
uint64_t LevelObject::PowerAmount(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<uint64_t>(value);
}

engine::Transform& LevelObject::GetConnectionPoint() {
    if (auto* pivot = m_pivot.get()) return pivot->transform();
    return transform();
}

// Uses the start position, so the answer does not change while the object is pulled.
float LevelObject::GetDistance() const { return _initialPos.z; }

// Columns are 2 units apart and count up towards negative x: x = -2 is column 1. Exact halves go
// to the even column, so x = -1 (0.5) gives 0 and x = -3 (1.5) gives 2.
int LevelObject::GridIndex() const {
    const float v = transform().localPosition().x * -0.5f;
    const float lower = std::floor(v);
    const float frac = v - lower;
    float rounded;
    if (frac < 0.5f)
        rounded = lower;
    else if (frac > 0.5f)
        rounded = lower + 1.f;
    else
        rounded = std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
    return MathExtensions::ClampToInt(rounded);
}

bool LevelObject::IsPullable() { return Handler().IsPullable(); }
bool LevelObject::IsObjectHit() { return Handler().IsObjectDecreaseHit(); }
bool LevelObject::IsUnbreakable() { return Handler().IsUnbreakable(); }
bool LevelObject::IsLevelEnd() { return Handler().IsLevelEnd(); }
bool LevelObject::HasShield() { return Handler().HasShield(); }
std::optional<std::string> LevelObject::GetData() { return Handler().GetData(); }

void LevelObject::OnDestroy() {
    // Reads the member instead of calling Handler(), which would create a debug handler during
    // teardown.
    if (m_levelObjectHandler) m_levelObjectHandler->OnDestroy();
    if (auto* clone = _cloneObject.get())
        if (clone->m_levelObjectHandler) clone->m_levelObjectHandler->OnDestroy();
}
