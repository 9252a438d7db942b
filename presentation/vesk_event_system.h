#pragma once
// The screens' event system: switches taps on the UI on and off and forwards synthetic taps.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "foundation/scene_singleton.h"
#include "presentation/vesk_touch_input_module.h"

class VeskEventSystem : public SceneSingleton<VeskEventSystem> {
public:
    // The scene's event system, or null.
    static VeskEventSystem* Current();

    void SetInputState(bool state);
    bool GetInputState() const { return _inputEnabled; }
    void Click(glm::vec2 screenPoint);

    void SetInputModule(VeskTouchInputModule* module) { m_inputModule = module; }

private:
    engine::Ref<VeskTouchInputModule> m_inputModule;
    bool _inputEnabled = true;
};
