/*
 * Loads the level data, object powers and level order, each from a remote value with a local
 * fallback, and lays out the chosen level as pooled objects under one lane parent. Awake prepares
 * pool, materials and lane; Initialize must then run before a level is loaded. Normal and
 * challenge levels both pass through InstantiateLevel, which builds a fresh lane, or resets the
 * standing one when the level index equals that of the last build. The current level is held as a
 * pointer into the loaded data or the empty stand-by config, so neither may be replaced while that
 * pointer is in use.
 */
#include "level_play/level_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/state_dump.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/crash_log_helper.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_compression.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_garbage_collector.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/boss_manager.h"
#include "level_play/level_end_tracker.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/scene_lookup.h"

namespace {

// True for an empty string too. The unsigned char parameter matters: isspace is undefined for
// negative char values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Keeps empty items: "1;2;" gives "1", "2" and "", and an empty text gives one empty item. A
// trailing separator therefore makes ParseLevelId reject a whole level order.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        items.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return items;
        start = at + 1;
    }
}

// A signed 32-bit decimal; blanks around it are allowed, nothing else.
int ParseLevelId(const std::string& item) {
    size_t b = 0;
    size_t e = item.size();
    while (b < e && std::isspace(static_cast<unsigned char>(item[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(item[e - 1]))) --e;
    // from_chars takes a leading minus but no plus, so the plus is stepped over here.
    if (b < e && item[b] == '+') ++b;
    int value = 0;
    const char* first = item.data() + b;
    const char* last = item.data() + e;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Three faults end here: a blank item, a number outside the int range, and text left after the
    // digits, as in "12a", where ptr stops at the "a".
    if (b == e || ec != std::errc() || ptr != last) throw std::invalid_argument("Level Order item is not a level id: \"" + item + "\"");
    return value;
}

using scene_lookup::FindInScene;

}  // namespace

// The order of last resort: ids 1 to 210, then -101 to -90, 222 in all. The last id gets no
// separator, since an empty item after it would not parse. The text is made on the first call and
// kept.
const std::string& LevelManager::BuiltInLevelOrder() {
    static const std::string order = [] {
        std::string text;
        for (int id = 1; id <= 210; ++id) text += std::to_string(id) + ";";
        for (int id = -101; id <= -90; ++id) text += std::to_string(id) + (id == -90 ? "" : ";");
        return text;
    }();
    return order;
}

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// Can be called by each manager that wakes: the level end template is registered only when it is
// not there yet.
void LevelManager::RegisterTemplates() {
    RegisterLevelObjectTemplates();
    if (engine::Templates::Has(LevelEndTemplate)) return;
    engine::Templates::Register(LevelEndTemplate, [](engine::World& world, engine::Transform* parent) {
        auto* go = world.CreateGameObject(LevelEndTemplate, parent);
        // Placed at the left lane's x: the chest area spans the five lanes from there and
        // reaches away from the board.
        auto* area = world.CreateGameObject("Area", &go->transform());
        // InstantiateLevel puts the environment at x -4, so this 4 brings the area back to x 0 of
        // the lane.
        area->transform().SetLocalPosition(glm::vec3(4.f, 0.f, -3.f));
        auto* floor = area->AddComponent<engine::MeshRenderer>();
        floor->size = glm::vec3(10.f, 0.1f, 6.f);
        floor->SetSharedMaterial(engine::Material::Create("LevelEndArea", glm::vec4(0.95f, 0.78f, 0.25f, 1.f)));
        // The caption goes on a strip along the area's near edge, clear of the goal chests'
        // own captions in the middle of it.
        auto* sign = world.CreateGameObject("FinishSign", &area->transform());
        sign->transform().SetLocalPosition(glm::vec3(0.f, 0.06f, 2.6f));
        auto* strip = sign->AddComponent<engine::MeshRenderer>();
        strip->size = glm::vec3(10.f, 0.02f, 0.6f);
        strip->SetSharedMaterial(engine::Material::Create("LevelEndSign", glm::vec4(0.85f, 0.65f, 0.15f, 1.f)));
        strip->label = "FINISH";
        return go;
    });
}

// Fills in only what has not been set yet, so materials, a lane or a pool given beforehand are
// kept.
void LevelManager::Awake() {
    RegisterTemplates();
    // Analytics asks whoever runs the lane, without an error line when nobody does.
    VeskEvent::SetChallengeLevelSource([] {
        auto* manager = FindInScene<LevelManager>();
        return manager && manager->IsChallengeLevel();
    });
    if (!_levelSessionUtility) _levelSessionUtility = std::make_unique<LevelSessionUtility>();
    if (!_poolDictionary) _poolDictionary = std::make_unique<LevelObjectPool>(m_levelObjectPrefabData);
    // Both materials come before the lane below, because the road made there takes the default
    // one.
    if (!m_defaultMaterial) m_defaultMaterial = engine::Material::Create("Ground", glm::vec4(0.35f, 0.37f, 0.4f, 1.f));
    if (!m_challengeMaterial) m_challengeMaterial = engine::Material::Create("GroundChallenge", glm::vec4(0.45f, 0.25f, 0.6f, 1.f));
    if (!m_levelObjectParent) {
        // Without a scene-made lane: one in front of the board, local z falling away from it.
        auto* lane = gameObject().world().CreateGameObject("LevelObjectParent", &transform());
        lane->transform().SetLocalScale(glm::vec3(1.f, 1.f, -1.f));
        m_levelObjectParent = engine::Ref<engine::GameObject>(lane);
        auto* ground = gameObject().world().CreateGameObject("Ground", &lane->transform());
        ground->transform().SetLocalPosition(glm::vec3(0.f, -0.55f, -100.f));
        auto* road = ground->AddComponent<engine::MeshRenderer>();
        road->size = glm::vec3(11.f, 0.1f, 200.f);
        road->SetSharedMaterial(m_defaultMaterial);
        m_grounds.emplace_back(road);
    }
    // The provider finds the scene's manager when asked, so it never outlives one.
    engine::StateDump::Register("lane", [] {
        auto* manager = FindInScene<LevelManager>();
        return manager ? manager->DumpLane() : nlohmann::ordered_json();
    });
}

// The order of steps matters: level data comes before the level order, which is checked against
// it, and the tracker comes last because it needs the order in its final form.
void LevelManager::Initialize() {
    // The lane's level lives in the data about to be replaced.
    _currentLevelConfig = nullptr;
    _poolDictionary = std::make_unique<LevelObjectPool>(m_levelObjectPrefabData);
    _vlogger = VLogger("LevelManager", true);
    _levelSessionUtility = std::make_unique<LevelSessionUtility>();
    LoadLevelData();
    LoadObjectPowerData();
    auto& remote = RemoteConfigUtility::GetInstance();
    // A negative count would loop over nothing; 0 repeats the last id.
    _loopLevelCount = remote.GetRemoteIntWithKey(RemoteKey::REMOTE_LOOP_LEVEL_COUNT, 10, true, 0);
    const std::string orderText = remote.GetRemoteWithKey(RemoteKey::LEVEL_ORDER, DEFAULT_LEVEL_ORDER, true);
    _shouldTutorialLevelGenerate = remote.GetRemoteWithKey(RemoteKey::SHOW_TUTORIAL_LEVEL_GENERATE, true, true);
    _levelObjectives = Split(remote.GetString(RemoteKey::TWO_OBJECTIVE_LEVELS), ';');
    InitLevelOrder(orderText);
    ValidateLevelOrder();
    // InitLevelOrder falls back only for text that does not parse. This covers text that parses
    // but names no level in the data; when that text was the default order already, a second try
    // would give the same result.
    if (_levelOrder.empty() && orderText != DEFAULT_LEVEL_ORDER) {
        engine::Log::Error("Level Order has no playable level; using the built-in order.");
        InitLevelOrder(DEFAULT_LEVEL_ORDER);
        ValidateLevelOrder();
    }
    if (_levelOrder.empty()) engine::Log::Error("Level Order is empty: the level data holds none of its ids.");
    // The scene's tracker beside this manager, else one of its own.
    if (!m_levelEndTracker) {
        auto* tracker = gameObject().GetComponent<LevelEndTracker>();
        m_levelEndTracker = engine::Ref<LevelEndTracker>(tracker ? tracker : gameObject().AddComponent<LevelEndTracker>());
    }
    // Uses the validated order, so the step positions match the indices that GetLoopedLevelIndex
    // returns.
    m_levelEndTracker->Initialize(_levelOrder, _runtimeLevelData);
}

LevelEndTracker* LevelManager::GetLevelEndTracker() const { return m_levelEndTracker.get(); }

// The bundled resource is read first and stays in place unless the remote text decodes completely.
// With neither readable the data is empty, and ValidateLevelOrder then drops every id.
void LevelManager::LoadLevelData() {
    _runtimeLevelData = LevelData{};
    const auto resource = engine::Resources::LoadText("DefaultLevel");
    try {
        if (!resource) throw std::runtime_error("the resource DefaultLevel is missing");
        _runtimeLevelData = LevelData::FromCompressedText(*resource);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("DefaultLevel cannot be read: ") + e.what());
    }
    const std::string remote = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::LEVEL_DATA, "", true);
    if (IsBlank(remote)) return;
    try {
        // A throw happens before the assignment, so a bad remote text leaves the DefaultLevel data
        // as it was.
        _runtimeLevelData = LevelData::FromCompressedText(remote);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LEVEL_DATA is not compressed level data (") + e.what() + "); using DefaultLevel.");
    }
}

// Goes from empty data to the resource, then to the remote value, with what has been loaded so far
// passed along as the default.
void LevelManager::LoadObjectPowerData() {
    _runtimeObjectPowerData = ObjectPowerData{};
    if (const auto text = engine::Resources::LoadText("ObjectPowerData")) {
        std::string error;
        if (!engine::TryFromJsonText(*text, _runtimeObjectPowerData, &error)) {
            engine::Log::Error("ObjectPowerData does not parse (" + error + ")");
            // Clears whatever a failed parse may have filled in before it stopped.
            _runtimeObjectPowerData = ObjectPowerData{};
        }
    } else {
        engine::Log::Error("ObjectPowerData: there is no resource ObjectPowerData");
    }
    _runtimeObjectPowerData = RemoteConfigUtility::GetInstance().GetRemoteJsonWithKey(RemoteKey::OBJECT_POWER_DATA, _runtimeObjectPowerData, true);
}

// Collects the ids in a local list and moves it over only once all items have parsed, so a throw
// leaves _levelOrder unchanged.
void LevelManager::ParseLevelOrder(const std::string& text) {
    if (IsBlank(text)) throw std::invalid_argument("Level Order is null or whitespace ");
    std::vector<int> ids;
    for (const auto& item : Split(text, ';')) ids.push_back(ParseLevelId(item));
    _levelOrder = std::move(ids);
}

// Tries the given text, then the scene's default order, then the built-in one, logging each
// failure. The last call stands outside any try block because its text is generated in a form that
// parses.
void LevelManager::InitLevelOrder(const std::string& text) {
    try {
        ParseLevelOrder(text);
        return;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    try {
        ParseLevelOrder(DEFAULT_LEVEL_ORDER);
        return;
    } catch (const std::exception& e) {
        // A scene order that does not parse either: the built-in one always does.
        engine::Log::Exception(e);
    }
    ParseLevelOrder(BuiltInLevelOrder());
}

// Drops the ids that have no level data and keeps the others in their order. In the editor a
// missing id is a warning, elsewhere it is logged as an exception.
void LevelManager::ValidateLevelOrder() {
    _failedLevelIds.clear();
    _newList.clear();
    _newList = _levelOrder;
    for (int id : _newList)
        if (!_runtimeLevelData.FindLevel(id)) _failedLevelIds.push_back(id);
    // An id is listed once per occurrence and each pass erases one: with 7 missing, 1;7;7;2 lists
    // 7 twice and ends as 1;2. The find cannot miss, as every failed id came from _newList.
    for (int id : _failedLevelIds) {
        const std::string message = "Level Order is not valid. LevelId =" + std::to_string(id);
        if (engine::Application::isEditor())
            engine::Log::Warning(message);
        else
            engine::Log::Exception(message);
        _newList.erase(std::find(_newList.begin(), _newList.end(), id));
    }
    _levelOrder = _newList;
}

// Maps a 0-based level index to a position in the order; past the end it cycles through the last
// loop + 1 positions. Returns -1 only for an empty order, and a negative index gives 0.
int LevelManager::GetLoopedLevelIndex(int levelIndex) const {
    const int count = static_cast<int>(_levelOrder.size());
    if (count == 0) {
        CrashLogHelper::LogWhenNull(nullptr, "_levelOrder");
        return -1;
    }
    const int n = count - 1;
    const int loop = _loopLevelCount;
    if (levelIndex <= n) return std::max(0, levelIndex);
    // With 222 levels and a loop count of 10, n is 221: index 222 gives 221 + 1 - 10 = 212, index
    // 231 gives 221, index 232 gives 211, and 233 gives 212 again. A loop count of 0 always gives
    // n.
    const int a = n + ((levelIndex - n) % (loop + 1)) - loop;
    // Reached when the loop is longer than the order: with 5 levels and a loop count of 10, index
    // 5 gives 4 + 1 - 10 = -5, and the first level is used.
    if (a < 0) {
        engine::Log::Exception(fmt::format("Level Value is NEGATIVE {0}:{1}", levelIndex, a));
        return 0;
    }
    return std::min(a, n);
}

// Takes the level number counted from 1. A missing level still builds, as an empty lane, so the
// state below stays consistent.
void LevelManager::LoadLoopedLevel(int level) {
    _isChallengeLevel = false;
    _levelSessionUtility->SetRecording(true);
    const int index = GetLoopedLevelIndex(level - 1);
    LevelConfig* config = index >= 0 ? _runtimeLevelData.FindLevel(_levelOrder[static_cast<size_t>(index)]) : nullptr;
    if (!config) {
        engine::Log::Error(fmt::format("Level {0} has no level data to build", level));
        // Kept in a member and not in a local, because _currentLevelConfig goes on pointing at it
        // after this call.
        _emptyConfig = LevelConfig{};
        config = &_emptyConfig;
    }
    // The collected-object record follows the lane: a record of another level is replaced,
    // so its names never hide objects here.
    if (level - 1 != _previousLevel && _levelSessionUtility->GetLevel() != level) _levelSessionUtility->ResetData(level);
    InstantiateLevel(*config, level - 1);
    SetEnvironment();
    // Set only after the build, which compares the new index with the old value to tell a retry
    // from a new level. It holds the index before looping, so two level numbers that loop to the
    // same id are still built separately.
    _previousLevel = level - 1;
    _vlogger.Log(fmt::format("Instantiated level={0} level_id={1}", level, config->LevelId));
}

// Calls the pool directly: this class's own ReturnPool refuses objects that are still in the lane
// list. Objects destroyed in the meantime read as null and are skipped.
void LevelManager::CleanUpLane() {
    for (auto it = _objectList.rbegin(); it != _objectList.rend(); ++it)
        if (LevelObject* obj = it->get()) _poolDictionary->ReturnPool(obj, "");
    _objectList.clear();
    // The level end environment is not pooled. It is destroyed, and the reference is cleared so
    // that the next LevelEnd object makes a new one.
    if (engine::GameObject* env = _levelEndEnv.get()) gameObject().world().Destroy(env);
    _levelEndEnv.reset();
}

// Builds the lane for a 0-based index, or hands over to OnFailLevel when that index was the last
// one built. Callers set _isChallengeLevel before the call, since loop strength and hiding depend
// on it, and _previousLevel after it.
void LevelManager::InstantiateLevel(LevelConfig& config, int level) {
    _currentLevelConfig = &config;
    // Done ahead of the retry branch, so a retry also starts with a reset objective.
    config.LevelObjective.ResetObjective();
    ++_buildCount;
    if (level == _previousLevel) {
        OnFailLevel(level);
        return;
    }
    _retryCount = 0;
    _isBossLevel = false;
    CleanUpLane();

    // A challenge's 10000-based index counts no passes of the order: its lane is as strong
    // as its level's first pass, so it stays winnable.
    const int orderCount = static_cast<int>(_levelOrder.size());
    // Counts full passes of the order: with 222 levels, index 221 gives 0, 222 gives 1 and 444
    // gives 2. The result picks the power for that pass.
    const int loop = orderCount > 0 && !_isChallengeLevel
                         ? std::max(0, static_cast<int>(std::floor(static_cast<float>(level) / static_cast<float>(orderCount))))
                         : 0;
    // Only the player's own level hides what was collected in it.
    const bool hideCollected = !_isChallengeLevel && _levelSessionUtility->GetLevel() == level + 1;
    engine::Transform* parent = levelObjectParent();

    int counter = 0;
    for (const ObjectConfig& objectConfig : config.ObjectList) {
        // Advances for objects that cannot be built as well, so the counter equals the position in
        // ObjectList and recorded names keep matching.
        const int c = counter++;
        const ObjectType kind = objectConfig.ObjectType;
        if (kind == ObjectType::BossVehicle) {
            _isBossLevel = true;
        } else if (kind == ObjectType::LevelEnd && !_levelEndEnv) {
            // Objects lie at negative local z, so a LevelEnd at z -120 makes the level length 120.
            // Once an environment stands, further LevelEnd objects change neither it nor the
            // length. The LevelEnd object itself is still fetched from the pool below.
            const float z = objectConfig.Position().z;
            if (engine::GameObject* env = gameObject().world().Instantiate(m_levelEndPrefab, parent)) {
                env->transform().SetLocalPosition(glm::vec3(-4.f, -0.45f, z));
                _levelEndEnv = engine::Ref<engine::GameObject>(env);
            }
            _levelLength = -z;
        }
        LevelObject* obj = _poolDictionary->GetObject(kind, parent);
        if (!obj) {
            engine::Log::Error(fmt::format("Level {0}: object {1} ({2}) cannot be built and is left out", config.LevelId, c,
                                           ObjectTypeName(kind)));
            continue;
        }
        obj->SetCounter(c);
        if (IsCollected(*obj, hideCollected)) obj->gameObject().SetActive(false);
        // Listed before its first reset, so a hidden one stays lent to the lane.
        _objectList.emplace_back(obj);
        // Without a power row the object keeps the power and income it already has, and the gap is
        // logged.
        if (const ObjectPowerConfig* row = _runtimeObjectPowerData.GetObjectPowerConfig(obj->GetObjectType())) {
            obj->Initialize(objectConfig, row->PowerForLoop(loop), row->Reward);
        } else {
            obj->Initialize(objectConfig, obj->GetObjectPower(), obj->GetIncome());
            engine::Log::Error(fmt::format("ObjectPowerConfig not found for {0}", ObjectTypeName(kind)));
        }
        if (_shouldTutorialLevelGenerate) ShowTutorial(*obj);
    }
    // Waits until the loop has laid out all objects, wherever in the list the boss vehicle stands.
    if (_isBossLevel)
        if (auto* bosses = FindInScene<BossManager>()) bosses->RevealBossLevel();
    ShowGoalPopUp(config, level);
    VeskGarbageCollector::CollectGarbage();
}

// Resets the standing lane for another attempt instead of rebuilding it. The fail counts go up
// first, so the pop-up check at the end already includes this fail.
void LevelManager::OnFailLevel(int level) {
    ++_retryCount;
    IncreaseFailCount();
    engine::Transform* parent = levelObjectParent();
    // The session record counts levels from 1 while level is an index from 0, hence the + 1.
    const bool hideCollected = !_isChallengeLevel && _levelSessionUtility->GetLevel() == level + 1;
    for (auto it = _objectList.rbegin(); it != _objectList.rend();) {
        LevelObject* obj = it->get();
        if (!obj || obj->IsDestroying() || obj->gameObject().IsDestroying()) {
            // Erases while walking backwards: std::next(it).base() points at the element itself.
            // In A B C with it on B, erase returns the position of C, and the reverse iterator
            // made from it reads A next.
            it = decltype(it)(_objectList.erase(std::next(it).base()));
            continue;
        }
        obj->transform().SetParent(parent, false);
        // The retry is laid out as a fresh build would be: only what the record lists stays
        // hidden; a chest taken in the lost attempt, or a crate or cash that found no cell,
        // stands again.
        obj->gameObject().SetActive(!IsCollected(*obj, hideCollected));
        // Runs after the object is back under the lane parent and its active state is set.
        obj->OnReset();
        ++it;
    }
    // With a setting of 3, the pop-up comes with persistent counts of 1 and 2 but not 3.
    const float retriesWithGoal = RemoteConfigUtility::GetInstance().GetFloat(RemoteKey::LEVEL_RETRY_PREEVENT_COUNT);
    if (_currentLevelConfig && retriesWithGoal > static_cast<float>(GetFailCountPersistent())) ShowGoalPopUp(*_currentLevelConfig, level);
}

void LevelManager::ShowGoalPopUp(const LevelConfig& config, int level) {
    // The count the config holds now: the data's, or what GetLevelObjective left on it.
    const int goal = config.LevelObjective.LevelEndChestCount;
    // Shows the pop-up when the goal reaches the trigger: with a trigger of 2, a goal of 1 is
    // passed over and a goal of 2 is shown.
    if (RemoteConfigUtility::GetInstance().GetFloat(RemoteKey::GOAL_TRIGGER_COUNT) > static_cast<float>(goal)) return;
    OnGoalPopUp.Invoke(level, goal);
    ++_goalPopUps;
}

// Uses the player's level number, not the index of the lane, so fails in a challenge are stored
// under the player's current level.
std::string LevelManager::FailKey(const std::string& prefix) const { return prefix + std::to_string(VeskGameManager::GetLevel()); }

// Raises two counts: the one ResetLevelPref can clear, and a persistent one that leaves challenge
// attempts out.
void LevelManager::IncreaseFailCount() {
    VeskPrefAdapter::SetInt(FailKey(FAIL_PREF), GetFailCountResetted() + 1);
    if (!_isChallengeLevel) VeskPrefAdapter::SetInt(FailKey(FAIL_PREF_PERSISTENT), GetFailCountPersistent() + 1);
    VeskPrefAdapter::Save();
}

int LevelManager::GetFailCountResetted() const { return VeskPrefAdapter::GetInt(FailKey(FAIL_PREF), 0); }

int LevelManager::GetFailCountPersistent() const { return VeskPrefAdapter::GetInt(FailKey(FAIL_PREF_PERSISTENT), 0); }

// Clears the resettable count of the player's current level only; the persistent count stays.
void LevelManager::ResetLevelPref() {
    VeskPrefAdapter::SetInt(FailKey(FAIL_PREF), 0);
    VeskPrefAdapter::Save();
}

// Builds a level by id, outside the level order and with session recording off. The index and not
// the id decides whether this is a retry, so a different challenge needs a different index.
void LevelManager::SpawnChallengeLevel(int id, int levelIndex) {
    _isChallengeLevel = true;
    _levelSessionUtility->SetRecording(false);
    LevelConfig* config = _runtimeLevelData.FindLevel(id);
    if (!config) {
        engine::Log::Error(fmt::format("Challenge level id {0} has no level data", id));
        _emptyConfig = LevelConfig{};
        // Keeps the requested id on the empty config, so the lane dump still names it.
        _emptyConfig.LevelId = id;
        config = &_emptyConfig;
    }
    InstantiateLevel(*config, levelIndex);
    SetEnvironment();
    _previousLevel = levelIndex;
    _previousId = id;
}

// Passes _previousLevel itself, so InstantiateLevel always takes its retry branch: the lane is
// reset in place and a fail is counted.
void LevelManager::SpawnPreviousLevel() {
    LevelConfig* config = _runtimeLevelData.FindLevel(_previousId);
    if (!config) config = _currentLevelConfig ? _currentLevelConfig : &_emptyConfig;
    InstantiateLevel(*config, _previousLevel);
    SetEnvironment();
}

// Follows _isChallengeLevel, so it has to run after that flag is set. Items and grounds that no
// longer exist are skipped.
void LevelManager::SetEnvironment() {
    for (auto& item : m_challengeEnvItems)
        if (item) item->SetActive(_isChallengeLevel);
    for (auto& ground : m_grounds)
        if (ground) ground->SetSharedMaterial(_isChallengeLevel ? m_challengeMaterial : m_defaultMaterial);
}

// More than a getter: it writes the chest count into the current config, where ShowGoalPopUp and
// DumpLane read it later. With a list of "12;15", level id 12 gets 2 chests and 13 gets 1. Before
// any level is loaded it works on the empty config.
LevelObjective& LevelManager::GetLevelObjective() {
    LevelConfig& config = _currentLevelConfig ? *_currentLevelConfig : _emptyConfig;
    if (!_levelObjectives.empty()) {
        // Asked by every hook thrown: the id is compared as written, without a string made.
        char digits[16];
        // An int needs at most 11 characters, as in -2147483648, so the 16 are enough. Comparing
        // text means that an entry "012" does not match id 12.
        const std::string_view id(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, config.LevelId).ptr - digits));
        const bool twoChests = std::find(_levelObjectives.begin(), _levelObjectives.end(), id) != _levelObjectives.end();
        config.LevelObjective.LevelEndChestCount = twoChests ? 2 : 1;
    }
    return config.LevelObjective;
}

void LevelManager::ShowTutorial(LevelObject& obj) { OnTutorialObjectPlaced.Invoke(obj); }

float LevelManager::GetLevelLength() const {
    // Asked at every throw: the logger's whole line is written in one stack buffer (the
    // shortest text of the float, as fmt::format gives it), only when the logger keeps it.
    if (!_vlogger.isEnabled) return _levelLength;
    // Opens with the bracket that closes the prefix, so a length of 120 gives "[LevelManager]
    // Level Length: 120".
    static constexpr std::string_view kMessage = "] Level Length: ";
    fmt::memory_buffer line;
    line.push_back('[');
    line.append(_vlogger.prefix);
    line.append(kMessage);
    fmt::format_to(std::back_inserter(line), "{}", _levelLength);
    engine::Log::Info(std::string_view(line.data(), line.size()));
    return _levelLength;
}

// Counts what the level's config lists, not what still stands in the lane; 0 before any level is
// loaded.
int LevelManager::GetRocketAndTntCount() const {
    if (!_currentLevelConfig) return 0;
    return static_cast<int>(std::count_if(_currentLevelConfig->ObjectList.begin(), _currentLevelConfig->ObjectList.end(), [](const ObjectConfig& o) {
        return o.ObjectType == ObjectType::FireworkHorizontal || o.ObjectType == ObjectType::Tnt;
    }));
}

// Includes hidden objects; only those already destroyed are left out.
std::vector<LevelObject*> LevelManager::GetLevelObjects() const {
    std::vector<LevelObject*> objects;
    for (const auto& r : _objectList)
        if (LevelObject* obj = r.get()) objects.push_back(obj);
    return objects;
}

void LevelManager::ReturnPool(LevelObject* obj) {
    // A lane object stays lent to the lane until the next fresh build gives every copy back
    // once: a hidden object reset in place would otherwise wait in its pool while the lane
    // still holds it, and come back from the pool into a second slot.
    if (!_poolDictionary || IsInLane(obj)) return;
    _poolDictionary->ReturnPool(obj, "");
}

bool LevelManager::IsInLane(const LevelObject* obj) const {
    return std::any_of(_objectList.begin(), _objectList.end(), [obj](const engine::Ref<LevelObject>& r) { return r.get() == obj; });
}

// The record's key is the object's name, an underscore and its counter, so SetCounter must have
// run first. When hiding is off, no key is built.
bool LevelManager::IsCollected(LevelObject& obj, bool hideCollected) const {
    return hideCollected && _levelSessionUtility->IsObjectExist(obj.gameObject().name() + "_" + std::to_string(obj.GetCounter()));
}

// Takes the object off the lane list without giving it back. From then on CleanUpLane passes it
// over, and ReturnPool accepts it.
void LevelManager::RemoveFromPool(LevelObject* obj) {
    _objectList.erase(std::remove_if(_objectList.begin(), _objectList.end(), [obj](const engine::Ref<LevelObject>& r) { return r.get() == obj; }),
                      _objectList.end());
}

// Null clears the parent. A parent set before Awake keeps Awake from making a lane and ground of
// its own.
void LevelManager::SetLevelObjectParent(engine::Transform* parent) {
    m_levelObjectParent = engine::Ref<engine::GameObject>(parent ? &parent->gameObject() : nullptr);
}

engine::Transform* LevelManager::levelObjectParent() const {
    engine::GameObject* parent = m_levelObjectParent.get();
    return parent ? &parent->transform() : nullptr;
}

// Replaces the whole list. The items change only at the next SetEnvironment, not here.
void LevelManager::SetChallengeEnvItems(std::vector<engine::GameObject*> items) {
    m_challengeEnvItems.clear();
    for (auto* item : items) m_challengeEnvItems.emplace_back(item);
}

void LevelManager::SetGrounds(std::vector<engine::MeshRenderer*> grounds) {
    m_grounds.clear();
    for (auto* ground : grounds) m_grounds.emplace_back(ground);
}

engine::GameObject* LevelManager::levelEndEnvironment() const { return _levelEndEnv.get(); }

// Describes the lane for the state dump. Before any level is loaded, the level id and the
// objective are null. Hidden objects are listed with active false, destroyed ones are left out,
// and positions are local to the parent.
nlohmann::ordered_json LevelManager::DumpLane() const {
    nlohmann::ordered_json lane;
    lane["levelIndex"] = _previousLevel;
    lane["levelId"] = _currentLevelConfig ? nlohmann::ordered_json(_currentLevelConfig->LevelId) : nlohmann::ordered_json();
    lane["challenge"] = _isChallengeLevel;
    lane["boss"] = _isBossLevel;
    nlohmann::ordered_json objective;
    if (_currentLevelConfig) {
        objective["LevelEndChestCount"] = _currentLevelConfig->LevelObjective.LevelEndChestCount;
        objective["collected"] = _currentLevelConfig->LevelObjective.GetCollectedChestCount();
    }
    lane["objective"] = objective;
    lane["length"] = _levelLength;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const auto& r : _objectList) {
        const LevelObject* obj = r.get();
        if (!obj) continue;
        const glm::vec3 p = obj->transform().localPosition();
        nlohmann::ordered_json o;
        o["kind"] = ObjectTypeName(obj->GetObjectType());
        o["position"] = {p.x, p.y, p.z};
        o["power"] = obj->GetObjectPower();
        o["active"] = obj->gameObject().activeSelf();
        objects.push_back(std::move(o));
    }
    lane["objects"] = std::move(objects);
    return lane;
}
