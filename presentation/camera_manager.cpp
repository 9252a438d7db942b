/*
 * Drives one target object either by a tween held in _camTween or by a blend that runs in
 * LateUpdate while _shouldFollow is set. SetCamera switches between the two and kills the running
 * tween first; RevealAnimation locks that switch through _revealPlaying until its hold ends. While
 * following, Follow collects the tips, lets FindHighestTip choose the leader and moves the target
 * part of the way. _lerp, _movementOffset and _tipChanged carry the follow from frame to frame.
 * The follow source must be set before Start, which reads its hook offset once.
 */
#include "presentation/camera_manager.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/data_manager.h"

namespace {
// Past this z the tip is followed from 3 units further back, so more lane shows ahead.
constexpr float kFarTipZ = 7.f;
constexpr float kFarTipDrop = 3.f;
}  // namespace

void CameraManager::Awake() {
    _tips.reserve(TipRoom);
    _camera = engine::Camera::main();
    m_cameraSettings = DataManager::InitSerializable<CameraSettings>(RemoteKey::CAMERA_SETTINGS);
    if (!m_cameraTarget) {
        // A child of the rig, so a shake of the rig shakes the view.
        m_cameraTarget = gameObject().world().CreateGameObject("CameraTarget", &transform());
    }
}

void CameraManager::Start() {
    // The pause length is copied here, so settings given after Start change the blend and the
    // distances but not the pause.
    _waitForSeconds = engine::WaitForSeconds{m_cameraSettings.waitTime};
    if (ICameraFollowSource* source = Source()) _hookOffset = source->HookOffset();
}

void CameraManager::SetCameraTarget(engine::GameObject* target) { m_cameraTarget = target; }
void CameraManager::SetGridTransform(engine::Transform* anchor) {
    m_gridTransform = anchor ? &anchor->gameObject() : nullptr;
}
void CameraManager::SetShredderTransform(engine::Transform* anchor) {
    m_shredderTransform = anchor ? &anchor->gameObject() : nullptr;
}

void CameraManager::SetFollowSource(ICameraFollowSource* source, engine::Component* owner) {
    _source = source;
    _sourceOwner = owner;
}

// The interface is a plain pointer that cannot tell when its object is gone, so it is handed out
// only while the owner reference holds.
ICameraFollowSource* CameraManager::Source() const { return _sourceOwner ? _source : nullptr; }

engine::Camera* CameraManager::MainCamera() {
    if (!_camera) _camera = engine::Camera::main();
    return _camera.get();
}

void CameraManager::SetCamera(VeskCameraType type, float delay) {
    if (_revealPlaying) return;
    _camTween.Kill();
    _currentType = type;
    engine::GameObject* target = m_cameraTarget.get();
    engine::GameObject* destination = nullptr;
    switch (type) {
        case VeskCameraType::Shredder:
            destination = m_shredderTransform.get();
            break;
        case VeskCameraType::InGame:
            _movementOffset = 0.f;
            _shouldFollow = true;
            return;
        case VeskCameraType::Start:
            // Spent on the first Start call even when the target or the anchor is null. That call
            // makes no tween; later ones move over delay seconds.
            if (_first) {
                _first = false;
                if (target && m_gridTransform) target->transform().SetPosition(m_gridTransform->transform().position());
                return;
            }
            destination = m_gridTransform.get();
            break;
        default:
            return;
    }
    // Dropping the tip makes the next follow begin with the first tip of the list instead of the
    // old leader.
    _highestTip.reset();
    _shouldFollow = false;
    if (!target || !destination) return;
    _camTween = engine::Tweens::Move(target->transform(), destination->transform().position(), delay)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(target);
}

void CameraManager::ForceSetCamera(VeskCameraType type) {
    // Unlike SetCamera this also acts during a reveal: killing the hold runs its OnKill, which
    // clears _revealPlaying and ends the reveal.
    _camTween.Kill();
    if (type != VeskCameraType::Start) return;
    if (m_cameraTarget && m_gridTransform)
        m_cameraTarget->transform().SetPosition(m_gridTransform->transform().position());
}

engine::TweenRef CameraManager::RevealAnimation(float targetZ, std::function<void()> delayComplete,
                                                std::function<void()> onComplete) {
    _revealPlaying = true;
    _camTween.Kill();
    engine::Transform* follow = nullptr;
    if (auto* controller = m_camera.get())
        if (auto* virtualCamera = controller->GetVirtualCamera()) follow = virtualCamera->follow();
    if (!follow && m_cameraTarget) follow = &m_cameraTarget->transform();
    // With nothing to follow the distance is 0 and the minimum of 0.2 s applies. Between z 0 and
    // 30 the way back takes 30 / 45 = 0.67 s; between 0 and 5 it would be 0.11 s and is raised to
    // 0.2 s.
    float firstZ = targetZ;
    if (follow) {
        glm::vec3 p = follow->position();
        firstZ = p.z;
        p.z = targetZ;
        follow->SetPosition(p);
    }
    // The way back at 45 units a second, never instant: a reveal target at or behind the
    // first z would otherwise give no time or a negative one.
    const float duration = std::max(std::abs(targetZ - firstZ) / RevealReturnSpeed, RevealReturnMinDuration);
    engine::Ref<CameraManager> self(this);
    // The reveal ends once, also when another camera move cuts its hold or its way back short:
    // whoever waits for it (the boss level's buttons) must not wait for ever.
    auto held = std::make_shared<bool>(false);
    auto ended = std::make_shared<bool>(false);
    auto end = [ended, onComplete] {
        if (*ended) return;
        *ended = true;
        if (onComplete) onComplete();
    };
    _camTween = engine::Tweens::DelayedCall(RevealHoldSeconds, [self, duration, delayComplete, held, end] {
                    *held = true;
                    if (!self) return;
                    // Cleared before SetCamera, which would otherwise return at once. held is
                    // already true, so when SetCamera kills this call its OnKill does nothing.
                    self->_revealPlaying = false;
                    self->SetCamera(VeskCameraType::Start, duration);
                    if (engine::Tween* back = self->_camTween.get()) {
                        back->SetEase(engine::Ease::OutSine);
                        // Hooked to the kill and not to arrival alone, so a move that cuts the way
                        // back short ends the reveal too.
                        back->OnKill(end);
                    } else {
                        end();
                    }
                    if (delayComplete) delayComplete();
                })
                    .SetUpdate(true)
                    .SetTarget(&gameObject())
                    .OnKill([self, held, delayComplete, end] {
                        if (*held) return;
                        if (self) self->_revealPlaying = false;
                        if (delayComplete) delayComplete();
                        end();
                    });
    return _camTween;
}

void CameraManager::ShakeCamera() {
    _tween.Kill();
    engine::Ref<engine::GameObject> rig(&gameObject());
    _tween = engine::Tweens::ShakePosition(transform(), 0.3f, 1.f, 5, 90.f).SetTarget(rig.get()).OnComplete([rig] {
        if (!rig) return;
        rig->transform().SetLocalPosition(glm::vec3(0.f));
        rig->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    });
}

void CameraManager::SetSolidBackground(const glm::vec4& color) {
    if (engine::Camera* camera = MainCamera()) {
        camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor(color);
    }
}

void CameraManager::LateUpdate() {
    if (!_shouldFollow) return;
    try {
        Follow();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("CameraManager follow: ") + e.what());
    }
}

void CameraManager::Follow() {
    ICameraFollowSource* source = Source();
    engine::GameObject* target = m_cameraTarget.get();
    if (!source || !target) return;
    _tips.clear();
    source->CollectFollowTips(_tips);
    if (_tips.empty()) return;
    // The first tip is adopted without TakeOver, so the blend keeps its current value instead of
    // restarting at lerpStart.
    if (!_highestTip) _highestTip = _tips.front();
    if (!_wait) FindHighestTip(_tips);
    CameraFollowTip* followed = _highestTip.get();
    if (!followed) return;
    const float z = followed->transform().position().z;
    float desired = z - _hookOffset;
    // With hook offset 0, a tip at 10 asks for 7. If it turns back to 8 it asks for 5, but 7 is
    // held while the throw runs.
    if (z > kFarTipZ) desired -= kFarTipDrop;
    // The camera does not move back while the throw runs, unless a new tip took over.
    if (!source->AllHooksThrowCompleted() && !_tipChanged) desired = std::max(desired, _movementOffset);
    desired = std::max(desired, 0.f);
    _movementOffset = desired;
    glm::vec3 p = target->transform().position();
    // A frame closes only the share _lerp of the gap, and the share grows afterwards, so
    // restarting it low eases the target toward a new tip.
    p.z += (desired - p.z) * std::clamp(_lerp, 0.f, 1.f);
    target->transform().SetPosition(p);
    _lerp += m_cameraSettings.lerpIncreaseAmount * engine::Time::deltaTime();
    _tipChanged = false;
}

void CameraManager::TakeOver(CameraFollowTip* tip) {
    _highestTip = tip;
    _tipChanged = true;
    _movementOffset = 0.f;
    _lerp = m_cameraSettings.lerpStart;
}

void CameraManager::FindHighestTip(const std::vector<CameraFollowTip*>& tips) {
    // The followed tip's place and state are read once for each tip followed: nothing moves
    // during the search.
    CameraFollowTip* seen = nullptr;
    float followedZ = 0.f;
    bool followedMoving = false;
    for (CameraFollowTip* tip : tips) {
        // Read again for each tip, since an earlier one in the list may just have taken over.
        CameraFollowTip* followed = _highestTip.get();
        if (!tip || !followed || tip == followed || !tip->IsMoving()) continue;
        if (followed != seen) {
            seen = followed;
            followedZ = followed->transform().position().z;
            followedMoving = followed->IsMoving();
        }
        const float tipZ = tip->transform().position().z;
        const float gap = std::abs(tipZ - followedZ);
        if (followedMoving) {
            // With the default distance and the leader at 5, a tip at 5.5 is ignored and one at 6
            // takes over: a gap of exactly 1 is enough.
            if (tipZ <= followedZ || gap < m_cameraSettings.ignoreMovingDistance) continue;
            TakeOver(tip);
        } else if (gap < m_cameraSettings.ignoreFinishDistance) {
            // A close swap leaves the blend and the running maximum as they are, so the view does
            // not restart.
            _highestTip = tip;
        } else {
            TakeOver(tip);
            _wait = true;
        }
    }
    // Follow skips the search while _wait is set, so a second pause cannot start during the first.
    // The loop has still weighed the remaining tips by now.
    if (_wait) StartRoutine(PauseSearch());
}

engine::Routine CameraManager::PauseSearch() {
    co_await _waitForSeconds;
    _wait = false;
}
