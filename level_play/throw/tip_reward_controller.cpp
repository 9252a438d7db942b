/*
 * Flies a prize tip up its column as a chain of tweens. StartThrow binds the column and config,
 * then Throw picks a target and starts one leg along z. The end of a leg decides whether the tip
 * breaks the object and goes on, strikes it and bounces back for another leg, or finishes. Counted
 * breaks and blows use up the hits that limit the chain. Init must come before StartThrow, since
 * the column is found through the level object it stores.
 */
#include "level_play/throw/tip_reward_controller.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_objective.h"
#include "level_play/objects/hook_rows.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/throw_column_data.h"
#include "level_play/throw/throw_manager.h"
#include "presentation/haptic_manager.h"

namespace {

// Powers are compared as floats, so above 2^24 neighbouring whole numbers can become equal:
// 16777217 turns into 16777216.
float AsObjectPower(uint64_t power) { return static_cast<float>(static_cast<double>(power)); }

}  // namespace

void TipRewardController::Awake() {
    _shouldInfinite = RemoteConfigUtility::GetInstance().GetBool(RemoteKey::ICE_TIP_INFINITE);
}

void TipRewardController::OnEnable() {
    engine::Ref<TipRewardController> self(this);
    // A new level or a retry: a reward still flying belongs to the lane that is gone.
    _levelInitToken = VeskGameManager::OnLevelInitialize.Subscribe([self] {
        // The callback holds a Ref and tests it, since the event may outlive the reward. A reward
        // that has not started flying is left alone.
        if (self && self->_flying) self->OnFinish();
    });
}

void TipRewardController::OnDisable() { _levelInitToken.Reset(); }

void TipRewardController::OnDestroy() {
    _tween.Kill();
    // A reward destroyed in mid-flight by someone else does not pass through OnFinish, so its
    // grant on the column is given back here.
    ReleaseInfiniteHit();
}

void TipRewardController::SetParts(TipModelListSo models, engine::MeshRenderer* tip, engine::GameObject* badge,
                                   engine::Text* levelText) {
    m_modelListSo = std::move(models);
    m_meshFilter = tip;
    m_canvas = badge;
    m_tipLevelText = levelText;
}

void TipRewardController::Init(LevelObject& levelObject) { _levelObject = &levelObject; }

void TipRewardController::LoadData(int level) {
    const GridObjectSerializable* row = hook_rows::Find(level);
    if (!row) return;
    SetModel(level);
    if (auto* badge = m_canvas.get()) badge->SetActive(true);
    if (auto* text = m_tipLevelText.get()) text->SetText(std::to_string(level));
    _power = row->gridObjectHealth;
    _hitTimes = static_cast<float>(row->hitCount);
    if (auto* manager = ThrowManager::Instance()) _throwConfig = manager->GetThrowConfig();
}

void TipRewardController::SetModel(int level) {
    _model = m_modelListSo.GetTipModel(level);
    if (auto* tip = m_meshFilter.get()) tip->label = "L" + std::to_string(level);
}

void TipRewardController::StartThrow(LevelObject& thrower) {
    _thrower = &thrower;
    auto* manager = ThrowManager::Instance();
    LevelObject* self = _levelObject.get();
    auto column = manager && self ? manager->GetThrowColumnData(self) : nullptr;
    _throwColumnData = column;
    _levelObjective = manager ? manager->CurrentObjective() : nullptr;
    if (manager) _throwConfig = manager->GetThrowConfig();
    if (_shouldInfinite && column && !_holdsInfiniteHit) {
        column->SetInfiniteHit(true);
        _holdsInfiniteHit = true;
    }
    // Set before Throw: with no target, Throw already ends in OnFinish, which clears the flag, and
    // setting it afterwards would mark a finished reward as flying.
    _flying = true;
    Throw(false);
    if (auto* badge = m_canvas.get()) badge->SetActive(false);
}

void TipRewardController::Throw(bool isTab) {
    FindTarget();
    MoveTarget(isTab);
}

void TipRewardController::FindTarget() {
    auto column = Column();
    LevelObject* found = nullptr;
    if (column) {
        const float z = transform().position().z;
        for (const auto& entry : column->LevelObjectList) {
            LevelObject* o = entry.get();
            if (!o || o->GetObjectType() == ObjectType::IceHookReward) continue;
            // Only objects ahead count: for a tip at z 4, one at z 4 is passed over and one at z 6
            // qualifies. The first match in list order wins, so the column's order decides the
            // target, not a comparison of distances.
            if (o->transform().position().z <= z || o->IsDestroyed()) continue;
            if (o == _thrower.get()) continue;
            found = o;
            break;
        }
    }
    _target = found;
}

void TipRewardController::MoveTarget(bool isTab) {
    // HitComplete can come here without a new search, so a target lost during the bounce gets one
    // more search before the flight ends.
    if (!_target) {
        engine::Log::Exception("Target is null");
        FindTarget();
        if (!_target) {
            OnFinish();
            engine::Log::Exception("Find Target is null");
            return;
        }
    }
    LevelObject* t = _target.get();
    const float z = t->GetConnectionPoint().position().z;
    // Duration grows with distance, which keeps the average speed equal on short and long legs:
    // 0.05 s per unit over 8 units takes 0.4 s at scale 1.
    const float duration = _throwConfig.TipUnitDuration * std::fabs(z - transform().position().z);
    engine::Ref<TipRewardController> self(this);
    _tween.Kill();
    _tween = engine::TweenRef(engine::Tweens::MoveZ(transform(), z, duration)
                                  .SetEase(isTab ? engine::Ease::InSine : engine::Ease::Linear)
                                  .OnUpdate([self] {
                                      if (self) self->MoveTweenUpdate();
                                  })
                                  .OnComplete([self] {
                                      if (self) self->MoveTweenComplete();
                                  }));
    // Each leg is a new tween, so it takes over the current scale here instead of waiting for the
    // next Update.
    SetTimeScale(_currentTimeScale);
}

void TipRewardController::MoveTweenUpdate() {
    LevelObject* t = _target.get();
    // Something else may break the target during the approach; the tip then turns to the next one
    // at once. A level end is exempt and is flown to regardless.
    if (t && !t->IsLevelEnd() && t->IsDestroyed() && _hitTimes > 0.f) Throw(false);
}

void TipRewardController::MoveTweenComplete() {
    LevelObject* t = _target.get();
    if (!t) {
        Throw(false);
        return;
    }
    // An object that does not count as a hit is broken without using one up, and the flight goes
    // on.
    if (!t->IsObjectHit()) {
        t->SetDestroyed(false, false);
        Throw(false);
        HapticManager::Medium();
        return;
    }
    if (t->IsUnbreakable() || t->IsLevelEnd()) {
        OnFinish();
        return;
    }
    // A shield sends even a weak object to the blow below. A break costs one hit: 2 hits become 1
    // and the tip flies on, 1 becomes 0 and it finishes.
    if (t->GetObjectPower() <= AsObjectPower(_power) && !t->HasShield()) {
        t->SetDestroyed(false, false);
        _hitTimes -= 1.f;
        if (_hitTimes >= 1.f)
            Throw(false);
        else
            OnFinish();
        return;
    }
    if (_hitTimes >= 1.f)
        HitEffect();
    else
        OnFinish();
}

void TipRewardController::HitEffect() {
    HapticManager::Medium();
    if (LevelObject* t = _target.get()) t->DecreasePower(_power, LevelObject::AnimationType::Punch);
    _hitTimes -= 1.f;
    engine::Ref<TipRewardController> self(this);
    _tween.Kill();
    _tween = engine::TweenRef(engine::Tweens::MoveZ(transform(), transform().position().z - _throwConfig.MoveBackDistance,
                                                    _throwConfig.HitEffectDuration)
                                  .SetEase(engine::Ease::OutCirc)
                                  .OnComplete([self] {
                                      if (self) self->HitComplete();
                                  }));
}

void TipRewardController::HitComplete() {
    // Out of hits, the tip returns to the same target without a search. With power 10 and 2 hits
    // against plain power 25, the blows leave 15 and then 5; this last approach finds 5 within its
    // power and breaks the object before finishing.
    if (_hitTimes < 1.f) {
        MoveTarget(false);
        return;
    }
    Throw(true);
}

void TipRewardController::OnFinish() {
    _tween.Kill();
    _flying = false;
    ReleaseInfiniteHit();
    gameObject().SetActive(false);
    gameObject().world().Destroy(&gameObject());
}

void TipRewardController::ReleaseInfiniteHit() {
    // OnFinish releases the grant and OnDestroy comes here again afterwards; the flag keeps it to
    // one release for one grant.
    if (!_holdsInfiniteHit) return;
    _holdsInfiniteHit = false;
    if (auto column = Column()) column->SetInfiniteHit(false);
}

void TipRewardController::SetTimeScale(float scale) {
    if (auto* t = _tween.get()) t->SetTimeScale(scale);
}

void TipRewardController::Update() {
    // Until the objective is complete the scale stays at 1; from then on it follows the manager's
    // throw clock each frame.
    if (!_flying || !_levelObjective || !_levelObjective->IsLevelObjectiveCompleted()) return;
    if (auto* manager = ThrowManager::Instance()) {
        _currentTimeScale = manager->ThrowMultiplierController.GetThrowValue();
        SetTimeScale(_currentTimeScale);
    }
}
