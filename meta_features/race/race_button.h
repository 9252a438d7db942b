#pragma once
// The race screens bind their buttons at every show: the one listener a screen keeps on a
// button is replaced, never added to.
#include <functional>
#include <utility>

#include "engine/ui_button.h"

namespace race_button {

// Replaces the listener `id` holds (none when -1) with call; id then holds the new one.
inline void Rebind(engine::Button* button, int& id, std::function<void()> call) {
    if (!button) return;
    if (id >= 0) button->onClick.RemoveListener(id);
    id = button->onClick.AddListener(std::move(call));
}

}  // namespace race_button
