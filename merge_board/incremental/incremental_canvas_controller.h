#pragma once
// The screen below the board with the hook-buying buttons and the throw button, in one of
// several layouts chosen remotely (INCREMENTAL_VERSION; an unknown one falls back to the
// first). Without authored layouts the screen builds its own: "BuyHarpoonButton",
// "ThrowButton" and the rewarded hook button "RewardedHookButton", the names the runner's
// `click` presses.
//
//   UiManager::Get<IncrementalCanvasController>()->SetButton(DataType::BuyHarpoon);
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "merge_board/incremental/data_type.h"
#include "presentation/canvas_controller.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class IncrementalButtonSetter;

class IncrementalCanvasController : public CanvasController {
public:
    static constexpr const char* BuyHarpoonButtonName = "BuyHarpoonButton";
    static constexpr const char* ThrowButtonName = "ThrowButton";

    struct IncrementalButtonVersion {
        int Version = 0;
        engine::Ref<engine::GameObject> Parent;
        std::vector<engine::Ref<IncrementalButtonSetter>> ButtonSetters;
        engine::Ref<engine::Button> ThrowButton;
    };

    // Scene set-up, before the screen wakes; none makes the screen build its own layout.
    void SetButtonVersions(std::vector<IncrementalButtonVersion> versions) { buttonVersions = std::move(versions); }

    // The layout of INCREMENTAL_VERSION, else the first; only it is shown.
    void SetVersion();
    // Refreshes the buttons and the throw button, then fades in.
    void Show(ScreenCallback onAction = nullptr) override;
    void SetButtons(DataType type);
    void SetButton(DataType type) { SetButtons(type); }
    void SetThrowButton();
    // The first button of that kind in the active layout; null without one.
    IncrementalButtonSetter* GetButton(DataType type) const;
    void SetActiveButton(DataType type, bool active);
    void SetActiveThrowButton(bool active);
    // The button's screen point (its pivot), for the tutorial finger.
    glm::vec2 GetButtonPos(DataType type) const;
    engine::Button* GetThrowButton() const;

    // Test aid: every button of the active layout raises its click, one per frame, in a
    // cycle, until StopTest.
    void TestButton();
    void StopTest();

    int versionNumber() const { return _versionNumber; }
    const IncrementalButtonVersion* activeVersion() const { return _version; }
    const std::vector<IncrementalButtonVersion>& versions() const { return buttonVersions; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildDefaultLayout();
    engine::Button* BuildRewardedHookButton(engine::Transform& root);
    engine::Routine TestRoutine();

    std::vector<IncrementalButtonVersion> buttonVersions;
    int _versionNumber = 0;
    const IncrementalButtonVersion* _version = nullptr;
    engine::EventTokens _tokens;
};
