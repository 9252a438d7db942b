#pragma once
// One virtual camera of the rig and the view it is for.
#include "engine/object.h"
#include "engine/virtual_camera.h"

enum class VeskCameraType { Start = 0, InGame = 1, LevelEnd = 2, Shredder = 3, Camera_02 = 4, Camera_03 = 5, Camera_04 = 6 };

class VirtualCameraController : public engine::Component {
public:
    VeskCameraType m_cameraType = VeskCameraType::InGame;

    VeskCameraType GetCameraType() const { return m_cameraType; }
    engine::VirtualCamera* GetVirtualCamera() const { return m_virtualCamera.get(); }
    void SetVirtualCamera(engine::VirtualCamera* camera) { m_virtualCamera = camera; }

private:
    engine::Ref<engine::VirtualCamera> m_virtualCamera;
};
