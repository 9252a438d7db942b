#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// Moves the camera target between the game's views. Until the rig exists it only keeps
// the view asked for last.
#include "foundation/scene_singleton.h"

enum class VeskCameraType { Start = 0, InGame = 1, LevelEnd = 2, Shredder = 3, Camera_02 = 4, Camera_03 = 5, Camera_04 = 6 };

class CameraManager : public SceneSingleton<CameraManager> {
public:
    // delay: the move's duration, seconds.
    void SetCamera(VeskCameraType type, float delay);
    VeskCameraType currentType() const { return _currentType; }

private:
    VeskCameraType _currentType = VeskCameraType::Start;
};
