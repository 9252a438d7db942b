#pragma once
// Small screens and a canvas root for the screen framework's tests.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/log.h"
#include "engine/testing/log_capture.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "foundation/sdk/remote_config.h"
#include "presentation/canvas_controller.h"
#include "presentation/singleton_canvas_controller.h"
#include "presentation/ui_manager.h"

// Test kinds carry the names of real screens (the remote list names screens by their simple
// name); the namespace keeps them apart from the real ones and shows up in full names.
namespace screen_kinds {

struct CoinOfferCanvasController : CanvasController {};
struct SkipLevelCanvasController : CanvasController {};
struct TopBarCanvasController : CanvasController {};
struct MissingScreen : CanvasController {};
struct WideTopBar : TopBarCanvasController {};

struct SlowScreen : CanvasController {
    SlowScreen() { FadeAnimationDuration = 1.f; }
};

// Counts the Hide calls that reach it, whoever makes them.
struct CountingScreen : CanvasController {
    int hides = 0;
    void Hide() override {
        ++hides;
        CanvasController::Hide();
    }
};

struct BrokenHideScreen : CanvasController {
    void Hide() override { throw std::runtime_error("broken hide"); }
};

struct SettingsCanvasController : SingletonCanvasController<SettingsCanvasController> {};

}  // namespace screen_kinds

namespace screen_test {

using LogCapture = engine::testing::AllLogLines;

// The name a versioned read of this key resolves to in the running app version.
inline std::string Versioned(const std::string& baseName) { return baseName + "_v" + engine::Application::version(); }

inline void SetRemote(bool uiSystemEnabled, const std::string& disabledUiList) {
    RemoteConfig::GetInstance().Clear();
    RemoteConfig::GetInstance().SetValues({{Versioned("is_ui_system_enabled"), uiSystemEnabled ? "true" : "false"},
                                           {Versioned("disabled_ui_list"), disabledUiList}});
}

// A screen object: canvas and fade group first, so the screen finds them when it wakes.
// Shown: canvas on, alpha 1, taps and raycasts on; hidden: all off and alpha 0.
template <class T>
T* AddScreen(engine::World& world, engine::Transform* parent, const std::string& name, bool shown) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    // A screen covers the whole canvas: what it anchors to an edge sits on the screen's edge.
    go->AddComponent<engine::RectTransform>()->StretchToParent();
    go->AddComponent<engine::Canvas>()->SetEnabled(shown);
    go->AddComponent<engine::CanvasGroup>()->SetShown(shown);
    return go->AddComponent<T>();
}

struct ScreenState {
    bool canvasOn;
    bool interactable;
    bool blocksRaycasts;
    float alpha;
};

template <class Screen>
ScreenState StateOf(const Screen& s) {
    auto* canvas = s.template GetComponent<engine::Canvas>();
    auto* group = s.template GetComponent<engine::CanvasGroup>();
    return {canvas->enabled(), group->interactable(), group->blocksRaycasts(), group->alpha()};
}

// A world with a canvas root and an initialised registry pointing at it.
class ScreenFixture {
public:
    explicit ScreenFixture(bool uiSystemEnabled = true, const std::string& disabledUiList = "") {
        SetRemote(uiSystemEnabled, disabledUiList);
        UiManager::ResetInstanceField();
        root = world.CreateGameObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        registry = world.CreateGameObject("UiManager")->AddComponent<UiManager>();
        registry->SetCanvasParent(&root->transform());
        registry->Initialize();
    }
    ~ScreenFixture() { RemoteConfig::GetInstance().Clear(); }

    // Frames of at most 0.1 s: the world clamps a longer frame.
    void Wait(float seconds) {
        while (seconds > 1e-6f) {
            const float dt = seconds < 0.1f ? seconds : 0.1f;
            world.Step(dt);
            seconds -= dt;
        }
    }

    template <class T>
    T* Add(const std::string& name, bool shown = false, engine::Transform* parent = nullptr) {
        return AddScreen<T>(world, parent ? parent : &root->transform(), name, shown);
    }

    engine::World world;
    engine::GameObject* root = nullptr;
    UiManager* registry = nullptr;
};

}  // namespace screen_test
