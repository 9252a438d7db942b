#pragma once
// The camera editor: moves and turns the game's virtual camera by dragging handles, with
// every other screen switched off while it is open. A position can be saved, loaded back
// and reset to the one the editor first saw; nothing is stored beyond the scene.
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/virtual_camera.h"
#include "presentation/canvas_controller.h"

class DebugCameraSettingsCanvasController : public CanvasController {
public:
    float Multiplier = 10.f;

    void Show(ScreenCallback onComplete = nullptr) override;
    void BotSliderFunc(float delta);
    void RightSliderFunc(float delta);
    void LeftSliderFunc(float delta);
    void Circle(glm::vec2 delta);
    void SetSavedCamera();
    void CheckMiniGameChanged(bool isNormal);
    void Unloaded() { Hide(); }

    void Close();
    void Save();
    void Load();
    void Reset();

    // Readers (tests).
    engine::VirtualCamera* camera() const { return _camera.get(); }
    const engine::Text* positionText() const { return _positionText.get(); }
    const engine::Text* rotationText() const { return _rotationText.get(); }
    bool saved() const { return _saved; }

protected:
    void Awake() override;

private:
    void Build();
    void WriteValues();
    float K() const { return Multiplier * 0.001f; }

    engine::Ref<engine::VirtualCamera> _camera;
    engine::Ref<engine::Text> _positionText, _rotationText;
    bool _saved = false;
    bool _isNormal = true;
    int _lastLevel = 1;
    glm::vec3 _firstOffset{0.f}, _firstRotation{0.f};
    glm::vec3 _savedOffset{0.f}, _savedRotation{0.f};
    std::vector<engine::Ref<engine::Canvas>> _switchedOff;
};

// A drag handle of the camera editor: the rotation circle, or a slider along one axis.
class InGameCameraDragging : public engine::Component, public engine::IDragHandler {
public:
    enum class Axis { X, Y, Z };
    engine::Ref<DebugCameraSettingsCanvasController> cameraController;
    Axis axis = Axis::X;
    bool IsCircle = false;

    void OnDrag(engine::PointerEventData& data) override;
};
