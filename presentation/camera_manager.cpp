#include "presentation/camera_manager.h"

void CameraManager::SetCamera(VeskCameraType type, float) { _currentType = type; }
