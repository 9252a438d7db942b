#pragma once
// Moves the camera target that the rig's virtual camera follows: to the board's start anchor
// while the board is edited, along with the leading hook tip while hooks fly, to the
// shredder anchor while the pull runs, and through the boss reveal.
//
//   CameraManager::Instance()->SetCamera(VeskCameraType::InGame, 1.f);   // throw pressed
//
// The follow runs in LateUpdate, after the tips have moved and before the rig's brain
// places the camera.
#include <functional>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "foundation/scene_singleton.h"
#include "presentation/camera_follow_source.h"
#include "presentation/camera_settings.h"
#include "presentation/virtual_camera_controller.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class CameraManager : public SceneSingleton<CameraManager> {
public:
    // World units a second of the reveal's way back, and its shortest duration.
    static constexpr float RevealReturnSpeed = 45.f;
    static constexpr float RevealReturnMinDuration = 0.2f;
    static constexpr float RevealHoldSeconds = 2.f;

    // delay: the move's duration, seconds. Ignored during a boss reveal.
    void SetCamera(VeskCameraType type, float delay);
    // Puts the target at targetZ at once; 2 real seconds later delayComplete runs and the
    // target goes back to the start anchor, onComplete running when it is there. Returns
    // the 2-second call.
    engine::TweenRef RevealAnimation(float targetZ, std::function<void()> delayComplete,
                                     std::function<void()> onComplete);
    void ShakeCamera();
    // Stops the running move; Start also puts the target on the start anchor at once.
    void ForceSetCamera(VeskCameraType type);
    VirtualCameraController* GetCamera() const { return m_camera.get(); }
    void SetSolidBackground(const glm::vec4& color);
    void SetSkyboxBackground() {}

    // Scene set-up.
    void SetMainVirtualCamera(VirtualCameraController* camera) { m_camera = camera; }
    void SetCameraTarget(engine::GameObject* target);
    void SetGridTransform(engine::Transform* anchor);
    void SetShredderTransform(engine::Transform* anchor);
    // The throw manager; owner keeps the source alive (null clears it).
    void SetFollowSource(ICameraFollowSource* source, engine::Component* owner);
    void SetCameraSettings(const CameraSettings& settings) { m_cameraSettings = settings; }

    // Readers (tests, tools).
    engine::GameObject* cameraTarget() const { return m_cameraTarget.get(); }
    const CameraSettings& cameraSettings() const { return m_cameraSettings; }
    // The view of the last SetCamera call acted on.
    VeskCameraType currentType() const { return _currentType; }
    bool isFollowing() const { return _shouldFollow; }
    bool isRevealPlaying() const { return _revealPlaying; }
    bool isSearchPaused() const { return _wait; }
    float lerp() const { return _lerp; }
    float movementOffset() const { return _movementOffset; }
    float hookOffset() const { return _hookOffset; }
    CameraFollowTip* highestTip() const { return _highestTip.get(); }
    engine::TweenRef cameraTween() const { return _camTween; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    ICameraFollowSource* Source() const;
    void Follow();
    void FindHighestTip(const std::vector<CameraFollowTip*>& tips);
    void TakeOver(CameraFollowTip* tip);
    engine::Routine PauseSearch();
    engine::Camera* MainCamera();

    CameraSettings m_cameraSettings;
    engine::Ref<VirtualCameraController> m_camera;
    engine::Ref<engine::GameObject> m_cameraTarget;
    // The start and shredder anchors' objects.
    engine::Ref<engine::GameObject> m_gridTransform;
    engine::Ref<engine::GameObject> m_shredderTransform;
    engine::Ref<engine::Component> _sourceOwner;
    ICameraFollowSource* _source = nullptr;

    engine::Ref<engine::Camera> _camera;
    float _lerp = 0.f;
    float _hookOffset = 0.f;
    float _movementOffset = 0.f;
    engine::Ref<CameraFollowTip> _highestTip;
    bool _tipChanged = false;
    bool _wait = false;
    engine::WaitForSeconds _waitForSeconds{1.f};
    bool _shouldFollow = false;
    bool _first = true;
    bool _revealPlaying = false;
    engine::TweenRef _camTween;
    engine::TweenRef _tween;
    VeskCameraType _currentType = VeskCameraType::Start;
    // Reused every frame of the follow; its room is taken while the scene loads.
    static constexpr size_t TipRoom = 64;
    std::vector<CameraFollowTip*> _tips;
};
