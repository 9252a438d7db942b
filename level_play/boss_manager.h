#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// Boss levels: the flow reports how a boss level ended.
#include "foundation/scene_singleton.h"

class BossManager : public SceneSingleton<BossManager> {
public:
    void OnBossLevelCompleted() { ++_completed; }
    void OnBossLevelFailed() { ++_failed; }
    int completed() const { return _completed; }
    int failed() const { return _failed; }

private:
    int _completed = 0;
    int _failed = 0;
};
