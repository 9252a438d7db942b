#pragma once
// The race's four simulated opponents. They do not play: after each of the player's won or
// lost levels each bot moves on by chance, from its own remote profile, and at a scene start
// during a race they jump by the time the game was closed. Saved in "bot_data_pref" so a
// race survives restarts; owned by RaceManager, which reads the slots.
//
//   bots.Initialize(this);                    // profiles, then the saved bots
//   bots.SpawnBots(4);                        // a new race
//   bots.Refresh(BotRefreshType::LevelComplete);
//
// A slot may be empty (a damaged save): nothing steps, saves or reads a bot there.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "meta_features/race/bot_serializable.h"

class RaceManager;

class BotManager {
public:
    static constexpr const char* BotDataPref = "bot_data_pref";
    static constexpr int SlotCount = 4;
    using Slots = std::array<std::optional<BotSerializable>, SlotCount>;

    // Loads the profiles (BOT_DECISIONS) and restores the saved bots. owner gives the race's
    // length, target and the time the game was closed.
    void Initialize(RaceManager* owner);
    // count new bots (at most four) at level 0 with four different names, then saved.
    void SpawnBots(int count);
    // LevelComplete and LevelFail step every bot by its profile; SessionStart moves them by
    // the offline time. Saved after each.
    void Refresh(BotRefreshType type);

    const Slots& GetBotSerializableArray() const { return _bots; }
    int botCount() const { return _botCount; }
    const std::vector<BotDecisionSerializable>& profiles() const { return _profiles; }

    // A uniform draw in [0, 100] below percent.
    bool CheckProbability(float percent);
    // A name of the pool not yet given in this run and not held by a slot now; once the pool
    // has nothing left to give, every name comes back, so the draw always ends.
    std::string GetRandomBotName();
    void SaveBotData();

    // The offline steps: seconds / duration x target in single precision, truncated.
    static int OfflineSteps(int seconds, int durationSeconds, int targetLevels);
    // The built-in nicknames.
    static const std::vector<std::string>& NamePool();
    // Names still to give in this run (tests start from a full pool).
    static std::vector<std::string>& RemainingNames();
    static void ResetNamePool();

    // Tests: the uniform draws in [0, 100]; null restores the engine random.
    void SetDrawSource(std::function<float()> draw) { _draw = std::move(draw); }
    void SetProfiles(std::vector<BotDecisionSerializable> profiles) { _profiles = std::move(profiles); }

private:
    void InitBots();
    void UpdateBotByLevel(bool success);
    void UpdateBotByTime();
    float Draw();

    RaceManager* _owner = nullptr;
    Slots _bots;
    std::vector<BotDecisionSerializable> _profiles;
    int _botCount = 0;
    std::function<float()> _draw;
};
