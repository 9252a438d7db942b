#pragma once
// The board objects' shared press and release channel: a press raises OnMouseButtonDown
// with the object's utilities, a release OnMouseButtonUp. The board manager and the
// shredder listen; listeners run in the order they subscribed. One shared asset:
//
//   auto channel = DragObjectEventSo::Shared();
//   engine::EventToken t = channel->AddListenerMouseUp([](DragObjectUtilities* o) { ... });
//
// Dropping the token removes the listener. Main thread only.
#include <functional>
#include <memory>

#include "engine/event.h"

class DragObjectUtilities;

class DragObjectEventSo {
public:
    using Listener = std::function<void(DragObjectUtilities*)>;

    // The scene's one channel: the asset registered as "DragObjectEventSo", made and
    // registered on first use.
    static std::shared_ptr<DragObjectEventSo> Shared();

    [[nodiscard]] engine::EventToken AddListenerMouseUp(Listener listener);
    [[nodiscard]] engine::EventToken AddListenerMouseDown(Listener listener);
    static void RemoveListener(engine::EventToken& token) { token.Reset(); }

    void InvokeMouseUp(DragObjectUtilities* utilities) const { OnMouseButtonUp.Invoke(utilities); }
    void InvokeMouseDown(DragObjectUtilities* utilities) const { OnMouseButtonDown.Invoke(utilities); }
    // Every listener goes.
    void Clear();

    engine::Event<DragObjectUtilities*> OnMouseButtonUp;
    engine::Event<DragObjectUtilities*> OnMouseButtonDown;
};
