/*
 * Once its power is gone, the ball climbs on a tween, picks random objects in reach, sends a beam
 * at each, blows them up together and then hides. Control passes along tween callbacks:
 * OnPowerZero starts Rise, whose completion calls CreateLasers, which fills the target and beam
 * lists and hands over to ShootLasers. The two lists are parallel, index by index. The callbacks
 * hold this handler's pointer, so OnReset and OnDestroy kill the tweens before they drop the
 * beams.
 */
#include "level_play/objects/disco_ball_level_object_handler.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/extensions/other_extensions.h"
#include "foundation/extensions/vesk_extensions_utility.h"
#include "level_play/level_manager.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/helicopter_level_object_handler.h"
#include "level_play/objects/level_object.h"

namespace {

// Aims at the top centre of the bounds for a basic handler, worked out in the target's own space
// so that its rotation and scale count, and at 0.45 above the origin for other kinds.
glm::vec3 AimPoint(LevelObject& target) {
    if (auto* basic = dynamic_cast<BasicLevelObjectHandler*>(target.GetUtility())) {
        const engine::Bounds bounds = basic->GetBounds();
        return target.transform().TransformPoint(bounds.center + glm::vec3(0.f, bounds.extents.y, 0.f));
    }
    return target.transform().position() + glm::vec3(0.f, 0.45f, 0.f);
}

// The beam reaches from its start toward the aim by the given share.
void StretchBeam(engine::GameObject& beam, const glm::vec3& from, const glm::vec3& aim, float share) {
    // With the two points almost on top of each other there is no direction to look along, so the
    // beam keeps its rotation.
    if (glm::distance(from, aim) > 1e-4f) beam.transform().LookAt(aim);
    if (auto* line = beam.GetComponent<engine::LineRenderer>()) line->positions = {from, from + (aim - from) * share};
}

}  // namespace

void DiscoBallLevelObjectHandler::SetModel(engine::Transform* model) {
    m_discoBallModel = model ? &model->gameObject() : nullptr;
}

void DiscoBallLevelObjectHandler::SetActive(bool active) {
    if (LevelObject* self = _levelObject.get()) self->gameObject().SetActive(active);
}

// Three straight pieces that meet at 1.3 and 0.7, for a phase from 0 to 1. Phase 0.5 falls in the
// middle piece, 1.3 - 1.2 * 0.25 = 1, and phase 1 gives 1 like phase 0, so the wrap does not jump.
float DiscoBallLevelObjectHandler::PulseScale(float phase) {
    if (phase < 0.25f) return 1.f + 1.2f * phase;
    if (phase < 0.75f) return 1.3f - 1.2f * (phase - 0.25f);
    return 0.7f + 1.2f * (phase - 0.75f);
}

void DiscoBallLevelObjectHandler::OnPowerZero() {
    // A second call before OnReset does nothing, so one attempt fires once.
    if (_isActivated) return;
    _isActivated = true;
    Rise();
}

void DiscoBallLevelObjectHandler::Rise() {
    LevelObject* self = _levelObject.get();
    if (!self) return;
    SetActive(true);
    _tween.Kill();
    engine::Transform& t = self->transform();
    // The goal is relative to the present height, which is why OnReset puts y back to 0: without
    // that a second firing would climb from 3 to 6.
    _tween = engine::Tweens::LocalMoveY(t, t.localPosition().y + RiseHeight, RiseDuration)
                 .SetEase(engine::Ease::InSine)
                 .SetTarget(&self->gameObject())
                 .OnUpdate([this] { RotateAndScaleAnimDiscoBall(engine::Time::deltaTime()); })
                 .OnComplete([this] { CreateLasers(); });
}

void DiscoBallLevelObjectHandler::RotateAndScaleAnimDiscoBall(float deltaTime) {
    // One pulse lasts 1 / 1.3, about 0.77 s. A single subtraction wraps the phase for steps
    // shorter than that.
    _animationTime += deltaTime * 1.3f;
    if (_animationTime > 1.f) _animationTime -= 1.f;
    auto* model = m_discoBallModel.get();
    if (!model) return;
    model->transform().SetLocalScale(glm::vec3(PulseScale(_animationTime)));
    model->transform().Rotate(glm::vec3(0.f, 20.f, 0.f));
}

std::vector<LevelObject*> DiscoBallLevelObjectHandler::Candidates() const {
    std::vector<LevelObject*> candidates;
    LevelObject* self = _levelObject.get();
    auto* levels = LevelManager::Instance();
    if (!self || !levels) return candidates;
    const float z = self->transform().localPosition().z;
    for (LevelObject* object : levels->GetLevelObjects()) {
        if (object == self || !object->gameObject().activeInHierarchy()) continue;
        const float at = object->transform().localPosition().z;
        // Beyond the ball means a smaller local z. For a ball at z 0, objects from -15 to 5 stay
        // in, both ends included.
        if (at < z - ReachBeyond || at > z + ReachBehind) continue;
        if (HelicopterLevelObjectHandler::IsIgnored(object->GetObjectType()) || object->IsDestroyed()) continue;
        candidates.push_back(object);
    }
    return candidates;
}

void DiscoBallLevelObjectHandler::CreateLasers() {
    LevelObject* self = _levelObject.get();
    if (!self) return;
    const glm::vec3 from = self->transform().position() + glm::vec3(0.f, 0.5f, 0.f);
    const size_t n = static_cast<size_t>(OtherExtensions::NextInt(6, 8));
    std::vector<LevelObject*> candidates = Candidates();
    OtherExtensions::Shuffle(candidates);
    candidates.resize(std::min(n, candidates.size()));
    DestroyBeams();
    _targets.clear();
    for (LevelObject* target : candidates) {
        _targets.emplace_back(target);
        engine::GameObject* beam = m_laserPrefab ? m_laserPrefab() : nullptr;
        if (beam) {
            beam->transform().SetPosition(from);
            beam->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        }
        // A null beam is stored too, so _lasers[i] keeps belonging to _targets[i]; that target is
        // still blown up.
        _lasers.emplace_back(beam);
    }
    ShootLasers();
}

void DiscoBallLevelObjectHandler::ShootLasers() {
    LevelObject* self = _levelObject.get();
    if (!self) return;
    const glm::vec3 from = self->transform().position() + glm::vec3(0.f, 0.5f, 0.f);
    float longest = 0.f;
    for (size_t i = 0; i < _targets.size(); ++i) {
        LevelObject* target = _targets[i].get();
        if (!target) continue;
        const glm::vec3 aim = AimPoint(*target);
        // A target 10 units away takes 10 / 50 = 0.2 s; with a delay of 0.1 it is reached at 0.3
        // s. The latest such landing times everything after the loop.
        const float flight = glm::distance(from, aim) / BeamSpeed;
        const float delay = static_cast<float>(OtherExtensions::NextDouble() * 0.15);
        longest = std::max(longest, delay + flight);
        engine::Ref<engine::GameObject> beam = _lasers[i];
        auto& fly = engine::Tweens::Value(0.f, 1.f, flight, [beam, from, aim](float share) {
                        if (auto* b = beam.get()) StretchBeam(*b, from, aim, share);
                    })
                        .SetEase(engine::Ease::Linear)
                        .SetDelay(delay)
                        .SetUpdate(true)
                        .SetTarget(&self->gameObject());
        fly.OnComplete([this, beam] {
            // The landed beam stays visible for 0.2 s. This call carries no target object, so its
            // place in _pending is what lets KillPending find it.
            _pending.emplace_back(engine::Tweens::DelayedCall(0.2f, [beam] {
                                      if (auto* b = beam.get()) b->SetActive(false);
                                  }).SetUpdate(true));
        });
        _pending.emplace_back(fly);
    }
    // Every target goes at once, when the slowest beam lands.
    _pending.emplace_back(engine::Tweens::DelayedCall(longest, [this] {
                              for (auto& t : _targets)
                                  if (auto* target = t.get()) target->SetDestroyed(true, true);
                          })
                              .SetUpdate(true)
                              .SetTarget(&self->gameObject()));
    // The spin outlasts the blow-up: with longest at 0.3 s the ball hides at 0.66 s. With no
    // targets longest is 0 and the ball goes as soon as it has risen.
    _pending.emplace_back(
        VeskExtensionsUtility::To([this](float) { RotateAndScaleAnimDiscoBall(engine::Time::unscaledDeltaTime()); }, 1.f,
                                  2.2f * longest)
            .SetUpdate(true)
            .SetTarget(&self->gameObject())
            .OnComplete([this] { SetActive(false); }));
}

void DiscoBallLevelObjectHandler::KillPending() {
    // Killing one may complete nothing, but a kill's callbacks could add to the list.
    std::vector<engine::TweenRef> pending;
    pending.swap(_pending);
    for (auto& tween : pending) tween.Kill();
}

void DiscoBallLevelObjectHandler::DestroyBeams() {
    for (auto& beam : _lasers)
        if (auto* b = beam.get()) b->world().Destroy(b);
    _lasers.clear();
}

void DiscoBallLevelObjectHandler::OnReset() {
    _isActivated = false;
    // Tweens go first, since a late update would move the ball or scale the model after the pose
    // below is restored.
    _tween.Kill();
    KillPending();
    if (auto* model = m_discoBallModel.get()) {
        model->SetActive(true);
        model->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        model->transform().SetLocalScale(glm::vec3(1.f));
    }
    _animationTime = 0.f;
    if (LevelObject* self = _levelObject.get()) {
        glm::vec3 p = self->transform().localPosition();
        p.y = 0.f;
        self->transform().SetLocalPosition(p);
    }
    DestroyBeams();
    _targets.clear();
}

void DiscoBallLevelObjectHandler::OnDestroy() {
    _tween.Kill();
    KillPending();
    DestroyBeams();
}

std::vector<LevelObject*> DiscoBallLevelObjectHandler::targets() const {
    std::vector<LevelObject*> out;
    // A target that no longer exists comes out as null, so positions still match the beams.
    for (const auto& t : _targets) out.push_back(t.get());
    return out;
}
