#pragma once
// Finding a manager or a screen of the running scene from game code that holds no link to it.
#include "engine/world.h"
#include "presentation/ui_manager.h"

namespace scene_lookup {

template <class T>
T* FindInScene() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirstObjectOfType<T>() : nullptr;
}

// A screen of the scene, without the error line of a scene that has no screens.
template <class Screen>
Screen* FindScreen() {
    auto* ui = FindInScene<UiManager>();
    return ui ? ui->GetUi<Screen>() : nullptr;
}

}  // namespace scene_lookup
