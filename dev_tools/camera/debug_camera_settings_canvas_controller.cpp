/*
 * Runs an in-game editor for the current virtual camera. Build creates the panel, the buttons and
 * the drag handles when the controller wakes; a drag reaches InGameCameraDragging, which passes
 * its delta to a slider method or to Circle, and these change the camera and refresh the two
 * texts. Show has to come first, since it finds the camera the other methods work on and records
 * which canvases Close must switch back on. The camera is held by a reference that may be empty,
 * and then the edits do nothing.
 */
#include "dev_tools/camera/debug_camera_settings_canvas_controller.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "foundation/vesk_game_manager.h"
#include "presentation/camera_manager.h"
#include "presentation/screen_parts.h"
#include "presentation/virtual_camera_controller.h"

namespace {

std::string VectorText(const glm::vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

const glm::vec4 kPanel{0.1f, 0.1f, 0.14f, 0.85f};
const glm::vec4 kButton{0.25f, 0.45f, 0.85f, 1.f};
const glm::vec4 kHandle{0.9f, 0.6f, 0.1f, 1.f};

}  // namespace

void DebugCameraSettingsCanvasController::Awake() {
    CanvasController::Awake();
    Build();
}

void DebugCameraSettingsCanvasController::Build() {
    using namespace ScreenParts;
    engine::World& world = gameObject().world();
    engine::Transform& t = transform();
    AddImage(world, t, "CameraEditorPanel", {0.f, 700.f}, {1000.f, 420.f}, kPanel);
    _positionText = AddText(world, t, "PositionValueText", {0.f, 820.f}, {960.f, 80.f}, "", 40);
    _rotationText = AddText(world, t, "RotationValueText", {0.f, 740.f}, {960.f, 80.f}, "", 40);
    engine::Ref<DebugCameraSettingsCanvasController> self(this);
    auto button = [&](const char* name, float x, const char* label, void (DebugCameraSettingsCanvasController::*fn)()) {
        engine::Button* b = AddButton(world, t, name, {x, 600.f}, {220.f, 100.f}, label, kButton);
        // A click that arrives after this controller is gone finds the Ref empty and does nothing,
        // where a captured this would dangle.
        b->onClick.AddListener([self, fn] {
            if (self) (self.get()->*fn)();
        });
    };
    button("CloseButton", -360.f, "CLOSE", &DebugCameraSettingsCanvasController::Close);
    button("SaveButton", -120.f, "SAVE", &DebugCameraSettingsCanvasController::Save);
    button("LoadButton", 120.f, "LOAD", &DebugCameraSettingsCanvasController::Load);
    button("ResetButton", 360.f, "RESET", &DebugCameraSettingsCanvasController::Reset);
    auto handle = [&](const char* name, glm::vec2 at, glm::vec2 size, const char* caption, InGameCameraDragging::Axis axis,
                      bool circle) {
        AddImage(world, t, name, at, size, kHandle);
        // Finds the image's object by the name just given to it, so a handle's name must not be
        // used elsewhere in the world.
        engine::GameObject* go = world.FindByName(name);
        auto* drag = go->AddComponent<InGameCameraDragging>();
        drag->cameraController = self;
        drag->axis = axis;
        drag->IsCircle = circle;
        AddText(world, go->transform(), std::string(name) + "Caption", {0.f, 0.f}, size, caption, 36);
    };
    handle("BotSlider", {0.f, -760.f}, {800.f, 90.f}, "X", InGameCameraDragging::Axis::X, false);
    handle("RightSlider", {440.f, -200.f}, {90.f, 800.f}, "Y", InGameCameraDragging::Axis::Y, false);
    handle("LeftSlider", {-440.f, -200.f}, {90.f, 800.f}, "Z", InGameCameraDragging::Axis::Z, false);
    // The axis is a filler here: OnDrag tests IsCircle first and then never looks at it.
    handle("CircleHandle", {0.f, -200.f}, {300.f, 300.f}, "TURN", InGameCameraDragging::Axis::X, true);
}

void DebugCameraSettingsCanvasController::Show(ScreenCallback onComplete) {
    auto* rig = CameraManager::Instance();
    VirtualCameraController* controller = rig ? rig->GetCamera() : nullptr;
    _camera = controller ? controller->GetVirtualCamera() : nullptr;
    if (engine::VirtualCamera* cam = _camera.get()) {
        // Until something is saved, each Show takes the current view as the one Reset returns to.
        // After a Save, reopening keeps the earlier first view.
        if (!_saved) {
            _firstOffset = cam->followOffset();
            _firstRotation = cam->transform().eulerAngles();
        }
    }
    _switchedOff.clear();
    for (engine::Canvas* canvas : gameObject().world().FindObjectsOfType<engine::Canvas>()) {
        // Canvases that are already off, or sit under an inactive object, stay out of the list;
        // otherwise Close would switch on screens that were not on before.
        if (&canvas->gameObject() == &gameObject() || !canvas->enabled() || !canvas->gameObject().activeInHierarchy()) continue;
        const std::string& name = canvas->gameObject().name();
        if (name == "SafeArea" || name == "---UI---") continue;
        canvas->SetEnabled(false);
        _switchedOff.emplace_back(canvas);
    }
    WriteValues();
    CanvasController::Show(std::move(onComplete));
}

void DebugCameraSettingsCanvasController::WriteValues() {
    engine::VirtualCamera* cam = _camera.get();
    if (!cam) return;
    if (auto* p = _positionText.get()) p->SetText(VectorText(cam->transform().position()));
    if (auto* r = _rotationText.get()) r->SetText(VectorText(cam->transform().eulerAngles()));
}

// The offset moves along the camera's own right axis, not the world's, so the direction follows
// the current rotation. With Multiplier 10, K() is 0.01 and a drag of 100 moves 1 unit.
void DebugCameraSettingsCanvasController::BotSliderFunc(float d) {
    if (auto* cam = _camera.get()) cam->SetFollowOffset(cam->followOffset() + cam->transform().right() * K() * d);
    WriteValues();
}

void DebugCameraSettingsCanvasController::RightSliderFunc(float d) {
    if (auto* cam = _camera.get()) cam->SetFollowOffset(cam->followOffset() + cam->transform().up() * K() * d);
    WriteValues();
}

// OnDrag passes the vertical part of the drag here: a delta of 300 gives 3 units along the
// camera's forward axis.
void DebugCameraSettingsCanvasController::LeftSliderFunc(float d) {
    if (auto* cam = _camera.get()) cam->SetFollowOffset(cam->followOffset() + cam->transform().forward() * K() * d);
    WriteValues();
}

void DebugCameraSettingsCanvasController::Circle(glm::vec2 delta) {
    if (auto* cam = _camera.get()) {
        const glm::vec3 e = cam->transform().eulerAngles();
        // A positive y delta lowers the pitch, a positive x delta raises the yaw, and roll is
        // kept. From (40, 0, 0) a delta of (10, 10) gives 40 - 0.5 = 39.5 and 0 + 0.75 = 0.75.
        cam->transform().SetEulerAngles({e.x - 5.f * delta.y * K(), e.y + 7.5f * delta.x * K(), e.z});
    }
    WriteValues();
}

void DebugCameraSettingsCanvasController::Close() {
    // A canvas may have been destroyed meanwhile, so each Ref is tested. The list is emptied
    // afterwards, and a second Close switches nothing on.
    for (auto& canvas : _switchedOff)
        if (auto* c = canvas.get()) c->SetEnabled(true);
    _switchedOff.clear();
    Hide();
}

void DebugCameraSettingsCanvasController::Save() {
    engine::VirtualCamera* cam = _camera.get();
    if (!cam) return;
    _savedOffset = cam->followOffset();
    _savedRotation = cam->transform().eulerAngles();
    _saved = true;
}

void DebugCameraSettingsCanvasController::Load() {
    engine::VirtualCamera* cam = _camera.get();
    if (!cam || !_saved) return;
    cam->SetFollowOffset(_savedOffset);
    cam->transform().SetEulerAngles(_savedRotation);
    WriteValues();
}

// Works without a Save and leaves the saved view alone, so Load can still go back to it
// afterwards.
void DebugCameraSettingsCanvasController::Reset() {
    engine::VirtualCamera* cam = _camera.get();
    if (!cam) return;
    cam->transform().SetPosition(_firstOffset);
    cam->transform().SetEulerAngles(_firstRotation);
    cam->SetFollowOffset(_firstOffset);
    WriteValues();
}

void DebugCameraSettingsCanvasController::SetSavedCamera() {
    if (!_saved) return;
    engine::VirtualCamera* cam = _camera.get();
    if (!cam) return;
    cam->transform().SetPosition(_savedOffset);
    cam->transform().SetEulerAngles(_savedRotation);
}

// Drops the save unless this call and the one before both had isNormal false at the same level.
// From the starting state (true, level 1), a first call with false at level 1 clears and a second
// one keeps; a call with true clears each time.
void DebugCameraSettingsCanvasController::CheckMiniGameChanged(bool isNormal) {
    const int level = VeskGameManager::GetLevelIndex();
    if (!isNormal && level == _lastLevel && isNormal == _isNormal) return;
    _isNormal = isNormal;
    _lastLevel = level;
    _saved = false;
    _savedOffset = glm::vec3(0.f);
    _savedRotation = glm::vec3(0.f);
}

void InGameCameraDragging::OnDrag(engine::PointerEventData& data) {
    auto* editor = cameraController.get();
    if (!editor) return;
    if (IsCircle) return editor->Circle(data.delta);
    switch (axis) {
        case Axis::X: editor->BotSliderFunc(data.delta.x); break;
        case Axis::Y: editor->RightSliderFunc(data.delta.y); break;
        case Axis::Z: editor->LeftSliderFunc(data.delta.y); break;
    }
}
