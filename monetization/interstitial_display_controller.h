#pragma once
// Level-based interstitial rules: when remote configuration sets any of them, they replace
// the ad manager's time gates. They look at the level number shown, the levels won and lost
// since the app started, and the time of the last ad. A negative field switches its rule
// off; the defaults switch every rule off.
#include <cstdint>

#include "engine/json_record.h"

struct LevelInterstitialDisplaySettings {
    int32_t levelFrequency = 0;             // after every n-th won level
    int32_t levelStartLevelFrequency = -1;  // won levels before levelFrequency starts counting
    int32_t interShowLevel = -1;            // lowest level number (on when > 0)
    int32_t isForAllSeasonStartLevel = -1;  // levels won in this run first (on when > 0)
    int32_t cooldownTime = -1;              // seconds after the last ad (on when >= 0)
    int32_t failFrequency = -1;             // after every n-th lost level (on when >= 0)
};
JSON_RECORD(LevelInterstitialDisplaySettings, levelFrequency, levelStartLevelFrequency, interShowLevel,
            isForAllSeasonStartLevel, cooldownTime, failFrequency)

class InterstitialDisplayController {
public:
    // What the rules read, at the moment of asking.
    struct Counters {
        int level = 0;  // L, the level number shown
        int won = 0;    // W, levels won this run
        int lost = 0;   // F, levels lost this run
    };

    // The remote LEVEL_INTER_DISPLAY_SETTINGS, else its resource file; unreadable: defaults.
    void Init();
    bool IsActive() const;
    // lastAdTime and now in seconds of the same clock.
    bool ShouldDisplayInterstitialDueLevel(double lastAdTime, double now, const Counters& counters) const;

    LevelInterstitialDisplaySettings levelInterstitial;
};
