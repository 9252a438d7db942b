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
        // Calls under way: while one runs, removed slots stay in the list (dead) so the
        // indices it walks hold, and go when the outermost call ends.
        int invoking = 0;
        bool removed = false;

        void Remove(typename std::vector<std::shared_ptr<Slot>>::iterator it) {
            (*it)->live = false;
            if (invoking > 0)
                removed = true;
            else
                slots.erase(it);
        }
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
                    if ((*it)->id == id && (*it)->live) { s->Remove(it); break; }
                }
            }
        });
    }

    // Calls the subscribers there when the call starts, in order, skipping any removed
    // meanwhile; copies nothing, so a call allocates nothing.
    void Invoke(Args... args) const {
        const std::shared_ptr<State> state = state_;  // a subscriber may destroy the event
        const size_t count = state->slots.size();
        ++state->invoking;
        for (size_t i = 0; i < count; ++i) {
            Slot* s = state->slots[i].get();
            if (!s->live) continue;
            LogExceptions([&] { s->fn(args...); }, "event subscriber");
        }
        if (--state->invoking == 0 && state->removed) {
            state->removed = false;
            std::erase_if(state->slots, [](const std::shared_ptr<Slot>& s) { return !s->live; });
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& s : state_->slots) n += s->live ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& s : state_->slots) s->live = false;
        if (state_->invoking > 0)
            state_->removed = true;
        else
            state_->slots.clear();
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
