/*
 * Picks the boss row for the player's level, stages the boss reveal and reports boss results to
 * analytics and prefs. Awake registers the model templates and loads the table; GetBossData then
 * chooses a row and keeps it in _currentBossData. OnLevelStart reads that kept row, so the choice
 * has to come before the level starts for its power to be reported. RevealBossLevel hides the
 * surrounding screens and hands two callbacks to the camera, or to a timed routine when there is
 * no camera; the second callback brings the screens back.
 */
#include "level_play/boss_manager.h"

#include <glm/vec4.hpp>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/data_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/boss_vehicle.h"
#include "level_play/level_manager.h"
#include "level_play/objects/boss_vehicle_level_object_handler.h"
#include "level_play/objects/level_object.h"
#include "level_play/scene_lookup.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "presentation/camera_manager.h"
#include "presentation/ui_manager.h"

namespace {

using scene_lookup::FindInScene;
using scene_lookup::FindScreen;

// The parameters are taken by value because the coroutine outlives the call: after the wait it
// runs the copy of the action kept in its own frame.
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds{seconds};
    action();
}

}  // namespace

const std::vector<BossVehicleTemplate>& BossManager::DefaultBossVehicles() {
    static const std::vector<BossVehicleTemplate> vehicles = {
        {BossType::ArmoredBus_Orange, "BossVehicle_ArmoredBus_Orange"},
        {BossType::ArmoredBus_Green, "BossVehicle_ArmoredBus_Green"},
        {BossType::ArmoredBus_Purple, "BossVehicle_ArmoredBus_Purple"},
    };
    return vehicles;
}

void BossManager::RegisterTemplates() {
    struct Look {
        BossType type;
        glm::vec4 colour;
    };
    const Look looks[] = {
        {BossType::ArmoredBus_Orange, {0.95f, 0.5f, 0.1f, 1.f}},
        {BossType::ArmoredBus_Green, {0.2f, 0.7f, 0.3f, 1.f}},
        {BossType::ArmoredBus_Purple, {0.55f, 0.25f, 0.75f, 1.f}},
    };
    for (const Look& look : looks) {
        std::string name;
        for (const auto& v : DefaultBossVehicles())
            if (v.bossType == look.type) name = v.templateName;
        // A name already registered is skipped, so the Awake of a later manager can run this
        // again.
        if (engine::Templates::Has(name)) continue;
        // name and look are captured by value: the factory runs when the template is instantiated,
        // after this loop's locals are gone.
        engine::Templates::Register(name, [name, look](engine::World& world, engine::Transform* parent) {
            auto* go = world.CreateGameObject(name, parent);
            go->AddComponent<BossVehicle>()->m_bossType = look.type;
            // An armoured bus across two lanes, long along the lane.
            auto* body = go->AddComponent<engine::MeshRenderer>();
            body->size = glm::vec3(3.6f, 2.4f, 7.5f);
            body->SetSharedMaterial(engine::Material::Create(name, look.colour));
            body->label = "BOSS";
            return go;
        });
    }
}

void BossManager::Awake() {
    RegisterTemplates();
    if (m_bossVehicles.empty()) m_bossVehicles = DefaultBossVehicles();
    // DataManager falls back to the resource, then to an empty table; never throws.
    m_bossLevelsSerializable = DataManager::InitSerializable<BossLevels>(RemoteKey::BOSS_LEVELS);
}

void BossManager::OnEnable() { _tokens += VeskGameManager::OnLevelStart.Subscribe([this] { OnLevelStart(); }); }

void BossManager::OnDisable() { _tokens.Clear(); }

void BossManager::OnLevelStart() {
    auto* levels = FindInScene<LevelManager>();
    if (!levels || !levels->IsBossLevel()) return;
    // An empty table gives no row; then there is no boss power to report.
    if (_currentBossData) VeskEvent::BossLevelStarted(MathExtensions::ClampToInt(_currentBossData->bossPower));
}

// Scans the built objects on each call and returns the first boss, or null without a level manager
// or a boss.
LevelObject* BossManager::FindBossObject() const {
    auto* levels = FindInScene<LevelManager>();
    if (!levels) return nullptr;
    for (LevelObject* obj : levels->GetLevelObjects())
        if (obj->GetObjectType() == ObjectType::BossVehicle) return obj;
    return nullptr;
}

namespace {

// Null both for a missing boss and for an object whose utility is another kind of handler, so
// callers test one pointer for both cases.
BossVehicleLevelObjectHandler* BossHandler(LevelObject* boss) {
    return boss ? dynamic_cast<BossVehicleLevelObjectHandler*>(boss->GetUtility()) : nullptr;
}

}  // namespace

// Either screen may be absent from the scene; the event goes out regardless, after the upgrade
// screen has changed and before the ad button does.
void BossManager::SetRevealScreens(bool shown) {
    auto* upgrade = FindScreen<IncrementalCanvasController>();
    auto* noAds = FindScreen<NoAdsUiController>();
    if (shown) {
        if (upgrade) upgrade->Show();
        OnRevealScreens.Invoke(true);
        if (noAds) noAds->ShowAdButton();
    } else {
        if (upgrade) upgrade->Hide();
        OnRevealScreens.Invoke(false);
        if (noAds) noAds->HideButton();
    }
}

void BossManager::RevealBossLevel() {
    LevelObject* boss = FindBossObject();
    // Leaving before anything is hidden matters: with no boss, no callback would be set up to
    // bring the screens back.
    if (!boss) return;
    if (auto* handler = BossHandler(boss)) handler->HealthBarEnable(false);
    OnBossScreen.Invoke(true);
    _revealing = true;
    SetRevealScreens(false);
    // The camera looks past the boss meanwhile: its z plus m_revealCamOffsetZ.
    _revealZ = boss->transform().position().z + m_revealCamOffsetZ;
    // The callbacks run later, so they hold references they can check. If the manager is gone
    // nothing is restored; if only the boss is gone, the screens still come back and just the
    // health bar is skipped.
    engine::Ref<BossManager> self(this);
    engine::Ref<LevelObject> bossRef(boss);
    auto atDelay = [] { OnBossScreen.Invoke(false); };
    auto atEnd = [self, bossRef] {
        if (!self) return;
        self->_revealing = false;
        self->SetRevealScreens(true);
        if (auto* handler = BossHandler(bossRef.get())) handler->HealthBarEnable(true);
    };
    if (auto* camera = FindInScene<CameraManager>()) {
        camera->RevealAnimation(_revealZ, atDelay, atEnd);
        return;
    }
    // No camera rig in the scene: the reveal still ends after its time.
    StartRoutine(AfterSeconds(RevealDuration, [atDelay, atEnd] {
        // Both steps run together here, so the boss screen stays up for the full two seconds.
        atDelay();
        atEnd();
    }));
}

std::optional<BossLevelData> BossManager::GetBossLevelData(int level) const {
    for (const auto& row : m_bossLevelsSerializable.bossLevels)
        if (row.targetLevel == level) return row;
    return std::nullopt;
}

// Stores its answer as well as returning it. With rows for levels 5 and 7 in that order, level 7
// gets its own row and level 6 gets row 5; an empty table resets the stored row to nothing.
std::optional<BossLevelData> BossManager::GetBossData() {
    _currentBossData = GetBossLevelData(VeskGameManager::GetLevel());
    if (!_currentBossData && !m_bossLevelsSerializable.bossLevels.empty()) _currentBossData = m_bossLevelsSerializable.bossLevels.front();
    return _currentBossData;
}

std::string BossManager::GetBossPrefab(BossType type) const {
    for (const auto& v : m_bossVehicles)
        if (v.bossType == type) return v.templateName;
    return m_bossVehicles.empty() ? std::string() : m_bossVehicles.front().templateName;
}

void BossManager::OnBossLevelCompleted() {
    ++_completed;
    SetPlayedLastBossLevel();
    VeskEvent::BossLevelCompleted();
}

void BossManager::OnBossLevelFailed() {
    ++_failed;
    auto* handler = BossHandler(FindBossObject());
    // Without a boss or its handler the damage is sent as 0, so the failure is still reported.
    VeskEvent::BossLevelFailed(handler ? handler->GetDamage() : 0);
}

// A missing key reads as 0, so the first win stores 1.
int BossManager::GetPlayedBossLevelCount() const { return VeskPrefAdapter::GetInt(PlayedLevelCount, 0); }

void BossManager::SetPlayedLastBossLevel() {
    VeskPrefAdapter::SetInt(PlayedLevelCount, GetPlayedBossLevelCount() + 1);
    VeskPrefAdapter::Save();
}
