#pragma once
// The time-out of one wait, on real time or game time. Its timer ends with it: a CancelAfter
// timer stays pending after the wait, and one still pending when its world goes is never freed.
#include "engine/task.h"

class ChatTimeout {
public:
    explicit ChatTimeout(double seconds, bool realtime = true) {
        engine::Delay(seconds, realtime, stop_.Token()).Then([source = source_](const engine::Task<void>& t) {
            if (t.IsCompletedSuccessfully()) source.Cancel();
        });
    }
    ~ChatTimeout() { stop_.Cancel(); }
    ChatTimeout(const ChatTimeout&) = delete;
    ChatTimeout& operator=(const ChatTimeout&) = delete;

    engine::CancellationToken Token() const { return source_.Token(); }
    bool IsCancellationRequested() const { return source_.IsCancellationRequested(); }

private:
    engine::CancellationTokenSource source_;
    engine::CancellationTokenSource stop_;
};
