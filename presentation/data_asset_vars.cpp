#include "presentation/data_asset_vars.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

int EventVar::AddListener(Listener f) {
    const int id = _nextId++;
    _listeners.emplace_back(id, std::move(f));
    return id;
}

bool EventVar::RemoveListener(int id) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](const auto& l) { return l.first == id; });
    if (it == _listeners.end()) return false;
    _listeners.erase(it);
    return true;
}

void EventVar::Invoke() const {
    auto snapshot = _listeners;  // listeners may add or remove listeners
    for (auto& [id, f] : snapshot)
        if (f) engine::LogExceptions([&listener = f] { listener(); }, "an event listener");
}

void EventVar::Clear() {
    _listeners.clear();
    // The channel always has a listener, so raising it never needs a check.
    _listeners.emplace_back(0, [] {});
}
