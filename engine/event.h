#pragma once
// Static game events: subscribers run in subscription order; one that throws is logged
// and the rest still run; subscribers may unsubscribe anyone during a call.
#include <functional>
#include <memory>
#include <vector>

#include "engine/log.h"

namespace engine {

class EventToken {
public:
    EventToken() = default;
    explicit EventToken(std::function<void()> unsubscribe) : unsub_(std::move(unsubscribe)) {}
    EventToken(EventToken&& o) noexcept : unsub_(std::move(o.unsub_)) { o.unsub_ = nullptr; }
    EventToken& operator=(EventToken&& o) noexcept {
        if (this != &o) { Reset(); unsub_ = std::move(o.unsub_); o.unsub_ = nullptr; }
        return *this;
    }
    ~EventToken() { Reset(); }
    void Reset() { if (unsub_) { auto f = std::move(unsub_); unsub_ = nullptr; f(); } }
    bool active() const { return static_cast<bool>(unsub_); }

private:
    std::function<void()> unsub_;
};

// Keeps several tokens and drops them together (components in OnDisable/OnDestroy).
class EventTokens {
public:
    void Add(EventToken t) { tokens_.push_back(std::move(t)); }
    EventTokens& operator+=(EventToken t) { Add(std::move(t)); return *this; }
    void Clear() { tokens_.clear(); }
    size_t size() const { return tokens_.size(); }
private:
    std::vector<EventToken> tokens_;
};

template <class... Args>
class Event {
    struct Slot {
        int id;
        std::function<void(Args...)> fn;
        bool live = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int nextId = 1;
    };

public:
    Event() : state_(std::make_shared<State>()) {}

    [[nodiscard]] EventToken Subscribe(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{state_->nextId++, std::move(fn)});
        state_->slots.push_back(slot);
        std::weak_ptr<State> ws = state_;
        int id = slot->id;
        return EventToken([ws, id] {
            if (auto s = ws.lock()) {
                for (auto it = s->slots.begin(); it != s->slots.end(); ++it) {
                    if ((*it)->id == id) { (*it)->live = false; s->slots.erase(it); break; }
                }
            }
        });
    }

    void Invoke(Args... args) const {
        auto snapshot = state_->slots;  // subscribers may change the list while we call
        for (auto& s : snapshot) {
            if (!s->live) continue;
            LogExceptions([&] { s->fn(args...); }, "event subscriber");
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t SubscriberCount() const { return state_->slots.size(); }
    void Clear() { for (auto& s : state_->slots) s->live = false; state_->slots.clear(); }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
