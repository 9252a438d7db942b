// The remote values from outside bytes. The first byte picks what the rest is:
//   0: a --remote-config file, read by the runner and taken by the SDK core at wake-up;
//   1: the open response the SDK core stored from the backend, taken at wake-up;
//   2: one remote text, given to every key under the name its read uses.
// Then every key is read the way the game reads it: the typed reads by the key table, the
// number parsers and the JSON tables.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/runner.h"
#include "engine/launch_options.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "foundation/data_manager.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/remote_config.h"
#include "fuzz/fuzz_support.h"
#include "level_play/boss_level_data.h"
#include "level_play/object_power_data.h"
#include "level_play/throw/multiplier_data.h"
#include "level_play/throw/throw_config.h"
#include "merge_board/buyable_grids.h"
#include "merge_board/grid_data_store.h"
#include "merge_board/grid_object_setter.h"
#include "merge_board/incremental/incremental_manager.h"
#include "presentation/level_end_money.h"

namespace {

// Where the SDK core keeps the backend's last open response.
constexpr const char* kOpenDocumentKey = "drovmark_open_response";

void ReadEveryKey() {
    const RemoteConfigUtility& remote = RemoteConfigUtility::GetInstance();
    for (const RemoteKeyInfo& info : AllRemoteKeys()) {
        switch (info.fallback.type) {
            case RemoteDefault::Type::Bool: remote.GetBool(info.key); break;
            case RemoteDefault::Type::Float: remote.GetFloat(info.key); break;
            case RemoteDefault::Type::Text: remote.GetString(info.key); break;
            case RemoteDefault::Type::None: break;
        }
    }
    const RemoteConfig& store = RemoteConfig::GetInstance();
    for (const std::string& name : store.GetKeys()) {
        store.GetInt(name, 0);
        store.GetDouble(name, 0.0);
        RemoteConfigUtility::UnreadNameProblem(name);
    }
    DataManager::InitSerializable<BuyableGrids>(RemoteKey::BUYABLE_GRIDS_DATA);
    DataManager::InitSerializable<LockedGrids>(RemoteKey::LOCKED_GRIDS_DATA);
    DataManager::InitSerializable<RemoteGridData>(RemoteKey::GRID_ROW_LENGHT);
    DataManager::InitSerializable<CashGridMoneyList>(RemoteKey::CASH_GRID_MONEY);
    DataManager::InitSerializable<IncrementalDataList>(RemoteKey::INCREMENTAL_DATAS);
    DataManager::InitSerializable<GridObjectSerialList>(RemoteKey::GRID_OBJECT_DATAS);
    DataManager::InitSerializable<BossLevels>(RemoteKey::BOSS_LEVELS);
    DataManager::InitSerializable<MultiplierDataList>(RemoteKey::PULL_MULTIPLIER);
    DataManager::InitSerializable<MultiplierDataList>(RemoteKey::THROW_MULTIPLIER);
    DataManager::InitSerializable<ThrowConfig>(RemoteKey::THROW_CONFIG);
    DataManager::InitSerializable<LevelEndMoney>(RemoteKey::LEVEL_END_MONEY_DATA);
    remote.GetRemoteJsonWithKey(RemoteKey::OBJECT_POWER_DATA, ObjectPowerData{}, true);
}

// The SDK core wakes in a world of its own and takes the stored and launch values.
void WakeCore() {
    auto world = std::make_unique<engine::World>();
    DrovmarkCore::Create(*world);
    world->Step(0.25f);
    ReadEveryKey();
    world->Quit();
}

void LaunchFile(const std::string& text) {
    const std::string path = fuzz::ScratchDir() + "/remote.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::string problem;
    auto config = ReadRemoteConfig(path, problem);
    if (!config) return;
    engine::LaunchOptions options = engine::LaunchOptions::Current();
    options.remoteConfig = std::move(*config);
    engine::LaunchOptions::Set(options);
    WakeCore();
    options.remoteConfig = nlohmann::json::object();
    engine::LaunchOptions::Set(options);
}

void EveryName(const std::string& text) {
    std::map<std::string, std::string> values;
    for (const RemoteKeyInfo& info : AllRemoteKeys())
        values[RemoteConfigUtility::GetInstance().GetDrovmarkKey(info.key, info.versioned)] = text;
    RemoteConfig::GetInstance().SetValues(values);
    ReadEveryKey();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::SetUpProcess();
    fuzz::FreshAppState();
    const std::string rest = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: LaunchFile(rest); break;
        case 1:
            engine::PrefsStore::Instance().SetString(kOpenDocumentKey, rest);
            WakeCore();
            break;
        default: EveryName(rest); break;
    }
    return 0;
}
