// The level data from outside: the input is the plain JSON the level text packs (packed
// here, so mutations reach the reader past the gzip check), read the way the level manager
// reads remote LEVEL_DATA, written back, and its first levels built into a lane.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/json_record.h"
#include "engine/world.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_compression.h"
#include "fuzz/fuzz_support.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"

namespace {

constexpr size_t kLevelsBuilt = 3;

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    fuzz::FreshAppState();
    const std::string packed = VeskCompression::Compress(fuzz::Text(data, size));
    LevelData levels;
    try {
        levels = LevelData::FromCompressedText(packed);
    } catch (const CompressionError&) {
        std::abort();  // it was packed just now
    } catch (const engine::JsonError&) {
        return 0;
    }
    // What is written reads back as the same data.
    const std::string written = engine::ToJsonText(levels);
    Check(engine::ToJsonText(LevelData::FromCompressedText(levels.ToCompressedText())) == written);

    std::string order;
    for (size_t i = 0; i < levels.LevelConfigList.size() && i < kLevelsBuilt; ++i) {
        for (const ObjectConfig& object : levels.LevelConfigList[i].ObjectList) object.Position();
        order += (i ? ";" : "") + std::to_string(levels.LevelConfigList[i].LevelId);
    }
    RemoteConfig::GetInstance().SetValues({{"level_data_v1.0", packed}, {"level_order_v1.0", order}});

    auto world = std::make_unique<engine::World>();
    auto* manager = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    manager->Initialize();
    for (int level = 1; level <= static_cast<int>(kLevelsBuilt); ++level) {
        manager->LoadLoopedLevel(level);
        world->Step(1.f / 60.f);
        manager->DumpLane().dump();
    }
    world->Quit();
    return 0;
}
