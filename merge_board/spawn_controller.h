#pragma once
// Partial: only what GameConstants needs so far; the full class comes later.
// The board's spawner keeps the highest hook level ever spawned into an unlocked cell in
// the int preference "user_max_level".
class SpawnController {
public:
    static constexpr const char* MaxLevelPrefKey = "user_max_level";

    // The stored highest hook level; 1 before any hook was spawned.
    static int GetMaxHookLevel();
};
