#include "presentation/vesk_touch_input_module.h"

#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_graphic.h"
#include "engine/ui_raycaster.h"
#include "engine/world.h"

void VeskTouchInputModule::Awake() {
    engine::World& world = gameObject().world();
    for (auto* other : world.FindObjectsOfType<VeskTouchInputModule>(true))
        if (other != this && &other->gameObject() != &gameObject()) world.Destroy(&other->gameObject());
}

void VeskTouchInputModule::Click(glm::vec2 screenPoint) {
    engine::Graphic* target = engine::UiRaycaster::Raycast(gameObject().world(), screenPoint);
    engine::Log::Info("Vesk " + (target ? target->gameObject().name() : std::string("null")));
    engine::Input::InjectPointerDown(0, screenPoint);
    engine::Input::InjectPointerUp(0, screenPoint);
}
