#pragma once
// The highest hook level ever spawned into an unlocked board cell ("user_max_level",
// default 1). The board's SpawnController raises and stores it; services below the board
// (the shop switch) read it here.
#include "foundation/vesk_pref_adapter.h"

struct MaxHookLevel {
    static constexpr const char* PrefKey = "user_max_level";

    static int Read() { return VeskPrefAdapter::GetInt(PrefKey, 1); }
};
