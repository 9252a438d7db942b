#pragma once
// Builds the lane of level objects for the level the player is on: the level data, the
// object power table, the level order and how it loops past its end, the fail counters,
// the collected-object record and each level's objective. The challenge feature asks it
// to build a chosen level id instead.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "foundation/scene_singleton.h"
#include "foundation/vlogger.h"
#include "level_play/level_data.h"
#include "level_play/level_object_pool.h"
#include "level_play/level_object_prefab_data.h"
#include "level_play/level_objective.h"
#include "level_play/level_session_utility.h"
#include "level_play/object_power_data.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

class LevelEndTracker;
class LevelObject;

class LevelManager : public SceneSingleton<LevelManager> {
public:
    static constexpr int ChallengeIndexBase = 10000;
    static constexpr const char* FAIL_PREF_KEY = "FailPref";
    static constexpr const char* FAIL_PREF_PERSISTENT_KEY = "FailPrefPersistent";
    // The template of the chest area at the end of the lane.
    static constexpr const char* LevelEndTemplate = "LevelEndEnvironment";

    // 1 to 210, then -101 to -90, joined by ';'.
    static const std::string& BuiltInLevelOrder();

    // The order used when the remote one is unusable; a scene may replace it.
    std::string DEFAULT_LEVEL_ORDER = BuiltInLevelOrder();
    std::string FAIL_PREF = FAIL_PREF_KEY;
    std::string FAIL_PREF_PERSISTENT = FAIL_PREF_PERSISTENT_KEY;

    // For the screens and cards above level play. The goal pop-up of a build or retry: the
    // level index built and its level-end box count.
    inline static engine::Event<int, int> OnGoalPopUp;
    // Each object a fresh build places while the level tutorials are on: its kind may bring
    // up a tutorial card.
    inline static engine::Event<LevelObject&> OnTutorialObjectPlaced;

    LevelManager();
    ~LevelManager() override;

    // Makes the lane parent when the scene gave none; adds "lane" to the state dump.
    void Awake() override;

    // Loads the data, the power table and the order; the game flow calls it at wake-up.
    void Initialize();

    // Builds level number `level` (1-based); the same number again is a retry in place.
    void LoadLoopedLevel(int level);
    // Index into the level order for a zero-based level index, looping past the end.
    int GetLoopedLevelIndex(int levelIndex) const;
    // A fresh build, or the retry when `level` (zero-based) equals the previous one.
    void InstantiateLevel(LevelConfig& config, int level);
    // levelIndex: 10000 + the challenge's order.
    void SpawnChallengeLevel(int id, int levelIndex);
    // The challenge built last, again (a retry in place).
    void SpawnPreviousLevel();
    void SetEnvironment();

    // The current level's objective, its chest count from the two-chest list.
    LevelObjective& GetLevelObjective();
    float GetLevelLength() const;
    bool IsChallengeLevel() const { return _isChallengeLevel; }
    bool IsBossLevel() const { return _isBossLevel; }
    // The level index built last: a level number - 1, or 10000 + a challenge's order.
    int GetLevelIndex() const { return _previousLevel; }
    // Rockets and TNT of the current level's data.
    int GetRocketAndTntCount() const;

    // The two loss counters of the player's level.
    int GetFailCountResetted() const;
    int GetFailCountPersistent() const;
    // "FailPref" + n back to 0, saved.
    void ResetLevelPref();

    LevelSessionUtility& GetLevelSessionUtility() { return *_levelSessionUtility; }
    LevelSessionUtility& sessionUtility() { return GetLevelSessionUtility(); }
    // The current lane, in placement order (objects destroyed since are left out).
    std::vector<LevelObject*> GetLevelObjects() const;
    // Gives an object the lane does not hold (a replacement) back to its kind's pool; one the
    // lane holds goes back once, when the next fresh build cleans the lane up.
    void ReturnPool(LevelObject* obj);
    // Drops the object from the lane's list only.
    void RemoveFromPool(LevelObject* obj);

    std::string GetLevelObjectPrefab(ObjectType type) const { return m_levelObjectPrefabData.GetLevelObjectPrefab(type); }
    std::string GetLevelObjectSprite(ObjectType type) const { return m_levelObjectPrefabData.GetLevelObjectSprite(type); }
    const LevelObjectPrefabData& GetLevelObjectPrefabData() const { return m_levelObjectPrefabData; }
    const ObjectPowerConfig* GetObjectPowerData(ObjectType type) const { return _runtimeObjectPowerData.GetObjectPowerConfig(type); }
    // The unlock steps of the level-won screen, set up from the order and the data.
    LevelEndTracker* GetLevelEndTracker() const;

    // Scene set-up.
    void SetLevelObjectParent(engine::Transform* parent);
    engine::Transform* levelObjectParent() const;
    void SetChallengeEnvItems(std::vector<engine::GameObject*> items);
    void SetGrounds(std::vector<engine::MeshRenderer*> grounds);

    // What is loaded and built, for the flow, the dump and tests.
    const LevelData& levelData() const { return _runtimeLevelData; }
    const ObjectPowerData& objectPowerData() const { return _runtimeObjectPowerData; }
    const std::vector<int>& levelOrder() const { return _levelOrder; }
    int loopLevelCount() const { return _loopLevelCount; }
    const LevelConfig* currentLevelConfig() const { return _currentLevelConfig; }
    engine::GameObject* levelEndEnvironment() const;
    LevelObjectPool& pool() { return *_poolDictionary; }
    // In-place retries in a row of the level built last, and builds of any kind.
    int retryCount() const { return _retryCount; }
    int buildCount() const { return _buildCount; }
    // Times the goal pop-up was asked for.
    int goalPopUps() const { return _goalPopUps; }

    // The lane as JSON: level id, objective, and each object's kind, local position, power.
    nlohmann::ordered_json DumpLane() const;

    // The chest area at the end of the lane; registered once.
    static void RegisterTemplates();

private:
    void InitLevelOrder(const std::string& text);
    void ParseLevelOrder(const std::string& text);
    void ValidateLevelOrder();
    void LoadLevelData();
    void LoadObjectPowerData();
    void OnFailLevel(int level);
    void IncreaseFailCount();
    void CleanUpLane();
    bool IsInLane(const LevelObject* obj) const;
    // Listed in the collected-object record, which hides it in the player's own level.
    bool IsCollected(LevelObject& obj, bool hideCollected) const;
    void ShowGoalPopUp(const LevelConfig& config, int level);
    void ShowTutorial(LevelObject& obj);
    std::string FailKey(const std::string& prefix) const;

    engine::Ref<LevelEndTracker> m_levelEndTracker;
    LevelObjectPrefabData m_levelObjectPrefabData = LevelObjectPrefabData::Default();
    engine::Ref<engine::GameObject> m_levelObjectParent;
    std::string m_levelEndPrefab = LevelEndTemplate;
    LevelData _runtimeLevelData;
    ObjectPowerData _runtimeObjectPowerData;
    std::vector<engine::Ref<LevelObject>> _objectList;
    std::vector<engine::Ref<engine::GameObject>> m_challengeEnvItems;
    std::vector<engine::Ref<engine::MeshRenderer>> m_grounds;
    std::shared_ptr<engine::Material> m_challengeMaterial;
    std::shared_ptr<engine::Material> m_defaultMaterial;
    int _previousLevel = -1;
    int _previousId = 0;
    float _levelLength = 0.f;
    int _loopLevelCount = 10;
    engine::Ref<engine::GameObject> _levelEndEnv;
    std::vector<int> _levelOrder;
    VLogger _vlogger{"LevelManager", true};
    bool _isChallengeLevel = false;
    bool _isBossLevel = false;
    std::unique_ptr<LevelObjectPool> _poolDictionary;
    LevelConfig* _currentLevelConfig = nullptr;
    std::unique_ptr<LevelSessionUtility> _levelSessionUtility;
    std::vector<std::string> _levelObjectives;
    bool _shouldTutorialLevelGenerate = true;
    std::vector<int> _failedLevelIds;
    std::vector<int> _newList;
    // When a level has nothing to build (its data is gone), the objective still answers.
    LevelConfig _emptyConfig;
    int _retryCount = 0;
    int _buildCount = 0;
    int _goalPopUps = 0;
};
