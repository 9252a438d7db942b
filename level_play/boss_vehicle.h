#pragma once
// Marks a boss model template with the boss type it shows.
#include "engine/component.h"
#include "level_play/boss_level_data.h"

class BossVehicle : public engine::Component {
public:
    BossType m_bossType = BossType::ArmoredBus_Orange;
    BossType GetBossType() const { return m_bossType; }
};
