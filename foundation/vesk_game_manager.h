#pragma once
// The game flow's base: the four static level events through which the subsystems meet,
// and the stored level index. The index is zero-based and lives in preference "level";
// the level number players see and analytics report is index + 1.
//
//   auto token = VeskGameManager::OnLevelComplete.Subscribe([] { ... });
#include <string>

#include "engine/component.h"
#include "engine/event.h"

class VeskGameManager : public engine::Component {
public:
    using GameEvents = engine::Event<>;

    static constexpr const char* LevelSaveString = "level";
    // Kept for callers that named the key this way.
    static constexpr const char* LEVEL_PREF = LevelSaveString;

    // A level has been built and shown.
    inline static GameEvents OnLevelInitialize;
    // The player has thrown; raised before the throw starts.
    inline static GameEvents OnLevelStart;
    // Never raised for a challenge level.
    inline static GameEvents OnLevelFail;
    inline static GameEvents OnLevelComplete;

    // When false, development runs inside the editor leave the stored index alone.
    bool ShouldSaveProgress = true;

    // The stored index, read as 0 to kMaxLevelIndex: a damaged store may hold any int, and
    // the levels after it are counted from it.
    static constexpr int kMaxLevelIndex = 999999999;
    static int GetLevelIndex();
    // The level number the player sees; challenge levels do not change it.
    static int GetLevel();
    // "level_<number>".
    static std::string GetLevelString();

    virtual void OnLevelInitialized() = 0;
    virtual void OnLevelStarted() = 0;
    virtual void OnLevelCompleted() = 0;
    virtual void OnLevelFailed() = 0;
    // Writes the index and saves the store at once.
    virtual void SaveLevel(int targetLevel);

    void SkipLevel();
    // Stays at the first level when already there: a negative index cannot be built.
    void PreviousLevel();
    // A negative target counts as the first level.
    void JumpToLevel(int targetLevel);
    // The same index again, which the level manager treats as a retry.
    void RestartLevel();

    static void LevelInitialized() { OnLevelInitialize.Invoke(); }
    static void LevelStart() { OnLevelStart.Invoke(); }
    static void LevelFail() { OnLevelFail.Invoke(); }
    static void LevelComplete() { OnLevelComplete.Invoke(); }

protected:
    VeskGameManager() = default;
};
