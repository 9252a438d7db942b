#pragma once
// The idle-state screen: shown and hidden like any screen; its buttons belong to the scene.
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class IdleStateCanvas : public CanvasController {
public:
    static constexpr const char* DEFAULT_TXT = "BuyButtonDefault";

    // onAction is not kept: nothing runs when the screen hides.
    void Show(ScreenCallback onAction = nullptr) override;
    void SetButtons() {}

    static IdleStateCanvas* Create(engine::World& world, engine::Transform& root);

private:
    engine::Ref<engine::Button> BuyButton, ThrowButton;
};
