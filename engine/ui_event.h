#pragma once
// Listener lists for widgets (button clicks, slider values). Listeners run in the order
// they were added; one that throws is logged and the rest still run; listeners may add or
// remove listeners (themselves included) while the list runs.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id RemoveListener takes.
    int AddListener(Listener fn) {
        int id = nextId_++;
        slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(fn)}));
        return id;
    }
    // False when no listener has that id (already removed, or never added).
    bool RemoveListener(int id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->live = false;
            slots_.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& s : slots_) s->live = false;
        slots_.clear();
    }
    void Invoke(Args... args) const {
        auto snapshot = slots_;  // listeners may change the list while we call
        for (auto& s : snapshot) {
            if (!s->live) continue;
            LogExceptions([&] { s->fn(args...); }, "a UI listener");
        }
    }
    size_t listenerCount() const { return slots_.size(); }

private:
    struct Slot {
        int id;
        Listener fn;
        bool live = true;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    int nextId_ = 1;
};

}  // namespace engine
