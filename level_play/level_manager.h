#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// Builds the lane of level objects. Until the level data exists this only keeps which
// level is built (a looped level by number, or a challenge level by 10000 + its order)
// and counts rebuilds of the same level as retries.
#include "foundation/scene_singleton.h"
#include "level_play/level_objective.h"

// The collected-object record of one level number.
struct LevelSessionUtility {
    int levelNumber = 0;
    void ResetData(int level) { levelNumber = level; }
};

class LevelManager : public SceneSingleton<LevelManager> {
public:
    static constexpr int ChallengeIndexBase = 10000;

    void Awake() override;
    void Initialize();

    // Builds the player's level number; the same index again is a retry.
    void LoadLoopedLevel(int levelNumber);
    void SpawnChallengeLevel(int levelId, int levelIndex);
    // Resets the level built last in place.
    void SpawnPreviousLevel();

    // The index of the level built last: the looped index, or 10000 + a challenge's order.
    int GetLevelIndex() const { return _levelIndex; }
    bool IsChallengeLevel() const { return _isChallenge; }
    bool IsBossLevel() const { return false; }
    int GetRocketAndTntCount() const { return 0; }
    LevelObjective& GetLevelObjective() { return _objective; }
    LevelSessionUtility& sessionUtility() { return _session; }

    int retryCount() const { return _retryCount; }
    int buildCount() const { return _buildCount; }

private:
    void Build(int index, bool challenge);

    LevelObjective _objective;
    LevelSessionUtility _session;
    int _levelIndex = -1;
    bool _isChallenge = false;
    int _retryCount = 0;
    int _buildCount = 0;
};
