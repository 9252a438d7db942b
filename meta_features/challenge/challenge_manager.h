#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// Challenge levels: a challenge is built under the level index 10000 + its order, and
// sends its own events instead of the game flow's level events.
#include <functional>

#include "foundation/scene_singleton.h"

class ChallengeManager : public SceneSingleton<ChallengeManager> {
public:
    static constexpr const char* CompleteLevelPref = "CompleteLevelPref";

    void SpawnChallengeLevel(int level, int order);
    // level: the challenge index. Opens the challenge success screen; when it closes the
    // player's own level is initialised again, then action runs.
    void OnChallengeCompleted(int level, std::function<void()> action);
    // Every third failure turns dragging off so the player heads back.
    void OnChallengeFailed(int levelIndex);

    int failCount() const { return _failCount; }

private:
    int _failCount = 0;
};
