#pragma once
// The hook tip an ice block gives as its prize. It shows the tip of a board level with a
// level badge; freed, it flies on up its column like a thrown tip, with the power and hit
// count of a board hook of that level, and is gone when its flight ends. While it flies the
// column's hooks may have unlimited hits (ICE_TIP_INFINITE): each reward holds its own
// grant on the column, so the first to finish does not end the other's.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/throw/throw_config.h"
#include "level_play/throw/tip_model_list_so.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine
class LevelObject;
struct LevelObjective;
class ThrowColumnData;

class TipRewardController : public engine::Component {
public:
    // Template set-up: the tip meshes by level, the tip shown, the badge and its text.
    void SetParts(TipModelListSo models, engine::MeshRenderer* tip, engine::GameObject* badge, engine::Text* levelText);

    void Init(LevelObject& levelObject);
    // Takes the board hook row of that level: tip, badge, power and hits. Without a row
    // nothing changes.
    void LoadData(int level);
    void SetModel(int level);
    // The prize reached zero power: off along the column that holds it.
    void StartThrow(LevelObject& thrower);
    void Throw(bool isTab);
    void SetTimeScale(float scale);

    uint64_t power() const { return _power; }
    float hitTimes() const { return _hitTimes; }
    bool isFlying() const { return _flying; }
    LevelObject* target() const { return _target.get(); }
    const std::string& model() const { return _model; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FindTarget();
    void MoveTarget(bool isTab);
    void MoveTweenUpdate();
    void MoveTweenComplete();
    void HitEffect();
    void HitComplete();
    void OnFinish();
    void ReleaseInfiniteHit();
    std::shared_ptr<ThrowColumnData> Column() const { return _throwColumnData.lock(); }

    TipModelListSo m_modelListSo;
    engine::Ref<engine::MeshRenderer> m_meshFilter;
    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::Text> m_tipLevelText;
    engine::Ref<LevelObject> _levelObject;
    uint64_t _power = 0;
    float _hitTimes = 0.f;
    std::weak_ptr<ThrowColumnData> _throwColumnData;
    engine::Ref<LevelObject> _target;
    engine::TweenRef _tween;
    ThrowConfig _throwConfig;
    const LevelObjective* _levelObjective = nullptr;
    float _currentTimeScale = 1.f;
    engine::Ref<LevelObject> _thrower;
    bool _shouldInfinite = true;
    bool _holdsInfiniteHit = false;
    bool _flying = false;
    std::string _model;
    engine::EventToken _levelInitToken;
};
