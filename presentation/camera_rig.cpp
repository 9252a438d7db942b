/*
 * Builds the virtual camera under the manager's object, points it at the manager's target and
 * hands its controller back to the manager.
 */
#include "presentation/camera_rig.h"


#include "engine/game_object.h"
#include "engine/virtual_camera.h"
#include "engine/world.h"
#include "presentation/camera_manager.h"
#include "presentation/virtual_camera_controller.h"

VirtualCameraController* CameraRig::Build(engine::World& world, CameraManager& manager) {
    // The target is a child of the rig, so a shake of the rig shakes the view.
    if (!manager.cameraTarget()) manager.SetCameraTarget(world.CreateGameObject("CameraTarget", &manager.transform()));
    engine::GameObject* go = world.CreateGameObject("InGameVirtualCamera", &manager.transform());
    go->transform().SetEulerAngles({Pitch, 0.f, 0.f});
    auto* virtualCamera = go->AddComponent<engine::VirtualCamera>();
    virtualCamera->SetFieldOfView(FieldOfView);
    // The target has to exist by now, since the virtual camera is given its transform here and a
    // later SetCameraTarget does not change it.
    if (engine::GameObject* target = manager.cameraTarget()) virtualCamera->SetFollow(&target->transform());
    virtualCamera->SetFollowOffset(FollowOffset);
    auto* controller = go->AddComponent<VirtualCameraController>();
    controller->m_cameraType = VeskCameraType::InGame;
    controller->SetVirtualCamera(virtualCamera);
    // Lets RevealAnimation find the transform that the view follows through this controller.
    manager.SetMainVirtualCamera(controller);
    return controller;
}
