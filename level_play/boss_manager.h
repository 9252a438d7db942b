#pragma once
// Boss levels: the table of boss rows, the reveal when a lane with a boss is built, the
// count of boss levels won and the boss analytics. The boss object itself is the boss
// vehicle kind, which asks here for its row and its model template.
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "level_play/boss_level_data.h"

class LevelObject;

// A boss model template and the boss type it shows.
struct BossVehicleTemplate {
    BossType bossType = BossType::ArmoredBus_Orange;
    std::string templateName;
};

class BossManager : public SceneSingleton<BossManager> {
public:
    static constexpr const char* PlayedLevelCount = "played_boss_level_count";

    // The reveal's screens, for the screens above level play to follow: the boss screen
    // shows at the reveal's start and hides half-way; the top bar and the settings button
    // hide with the reveal (false) and come back at its end (true), after the hook-buying
    // screen and before the no-ads button.
    inline static engine::Event<bool> OnBossScreen;
    inline static engine::Event<bool> OnRevealScreens;

    // Loads the boss table; registers the boss model templates.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A fresh build of a lane with a boss: hides the upgrade screen, the top bar and the
    // no-ads button while the boss is shown, then brings them back.
    void RevealBossLevel();
    // The row of the player's level number, else the first row; nothing when the table is
    // empty (the boss then keeps the power of its template).
    std::optional<BossLevelData> GetBossData();
    std::optional<BossLevelData> GetBossLevelData(int level) const;
    // The template of that type, else the first one; empty when there are none.
    std::string GetBossPrefab(BossType type) const;

    void OnBossLevelCompleted();
    void OnBossLevelFailed();
    int GetPlayedBossLevelCount() const;
    // One more boss level won, saved at once.
    void SetPlayedLastBossLevel();

    const BossLevels& bossLevels() const { return m_bossLevelsSerializable; }
    void SetBossLevels(BossLevels levels) { m_bossLevelsSerializable = std::move(levels); }
    const std::optional<BossLevelData>& currentBossData() const { return _currentBossData; }
    bool isRevealing() const { return _revealing; }
    // The world z the reveal looks at.
    float revealZ() const { return _revealZ; }

    // How long the boss stays in view before the camera goes back (real seconds), and how
    // far past its z the camera looks.
    static constexpr float RevealDuration = 2.f;
    float m_revealCamOffsetZ = 10.f;

    // The boss model templates, one per type; registered once.
    static const std::vector<BossVehicleTemplate>& DefaultBossVehicles();
    static void RegisterTemplates();

    // Kept for the flow's tests: boss levels ended this session.
    int completed() const { return _completed; }
    int failed() const { return _failed; }

private:
    void OnLevelStart();
    LevelObject* FindBossObject() const;
    void SetRevealScreens(bool shown);

    BossLevels m_bossLevelsSerializable;
    std::vector<BossVehicleTemplate> m_bossVehicles;
    std::optional<BossLevelData> _currentBossData;
    engine::EventTokens _tokens;
    bool _revealing = false;
    float _revealZ = 0.f;
    int _completed = 0;
    int _failed = 0;
};
