#pragma once
// Makes the built-in level data from a readable source (levels_source.json): which kinds
// each level uses, how many rows of objects it has and where its chests stand. The source
// holds every tunable, so tuning means editing it and running level_gen again.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "level_play/level_data.h"

namespace level_gen {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A kind the lanes may hold, in the order levels introduce it.
struct KindSource {
    std::string type;  // ObjectType member name
    int length = 1;    // how far it reaches along the lane, away from the board
    // The shielded variant, used once shields start; empty for none.
    std::string shielded;
};
JSON_RECORD(KindSource, type, length, shielded)

// A booster or puzzle kind: first placed at level position `from` (0-based), then now and
// then in later levels, one special a level, in a free lane of a row.
struct SpecialSource {
    std::string type;  // ObjectType member name
    int from = 0;
    std::string data;
    // Never before a chest: it would stop the tips there.
    bool avoidChestLanes = false;
    // Before a chest when a row has room there (a prize that flies on up its column).
    bool preferChestLanes = false;
    // Placed beside it in its row from level position partnerFrom on (a puzzle wall's button).
    std::string partner;
    int partnerFrom = 0;
};
JSON_RECORD(SpecialSource, type, from, data, avoidChestLanes, preferChestLanes, partner, partnerFrom)

// A value that grows by `step` every `every` levels, from `start`, up to `max`.
struct Ramp {
    int start = 1;
    int every = 10;
    int step = 1;
    int max = 1;
    int At(int position) const;
};
JSON_RECORD(Ramp, start, every, step, max)

struct PlacedSource {
    std::string type;
    float x = 0.f;
    float z = 0.f;
    std::string data;
};
JSON_RECORD(PlacedSource, type, x, z, data)

// A level made by hand; it replaces the generated one of that id.
struct HandLevelSource {
    int id = 0;
    std::vector<PlacedSource> objects;
};
JSON_RECORD(HandLevelSource, id, objects)

struct LevelSource {
    uint64_t seed = 1;
    // Level ids in play order, as inclusive ranges [from, to]; negative ids need two chests.
    std::vector<std::vector<int>> levelIds;
    std::vector<float> lanes{-4.f, -2.f, 0.f, 2.f, 4.f};
    std::vector<float> oneChestLanes{0.f};
    std::vector<float> twoChestLanes{-2.f, 2.f};
    float firstRowZ = -12.f;
    float unitLength = 1.f;  // z per unit of an object's length
    float rowGap = 2.f;
    float chestGap = 6.f;
    std::vector<KindSource> kinds;
    int introduceEvery = 10;  // a new kind every this many levels
    int recentKinds = 4;      // older kinds still mixed in besides the newest
    float newestShare = 0.5f;
    Ramp rows;
    Ramp perRow;
    // How often a row puts something before a chest.
    float chestLaneShare = 0.6f;
    int shieldsFrom = 30;
    float shieldChance = 0.25f;
    int maxShields = 2;
    std::string wall = "prfb_unbreakable_wall";
    float cashChance = 0.6f;
    std::vector<std::string> cash;
    int cashStepEvery = 40;
    int crateEvery = 4;
    std::vector<std::string> crates;
    int crateStepEvery = 50;
    int bossEvery = 25;
    std::string boss = "BossVehicle";
    int bossLength = 8;
    std::vector<HandLevelSource> levels;
    std::vector<SpecialSource> specials;
    // How often a level after a special's first one holds one of the specials so far.
    float specialShare = 0.4f;
    // Seeds the specials' own draws, so adding one leaves the rest of every level as it was.
    uint64_t specialSeed = 1;
};
JSON_RECORD(LevelSource, seed, levelIds, lanes, oneChestLanes, twoChestLanes, firstRowZ, unitLength, rowGap, chestGap, kinds,
            introduceEvery, recentKinds, newestShare, rows, perRow, chestLaneShare, shieldsFrom, shieldChance, maxShields, wall, cashChance, cash,
            cashStepEvery, crateEvery, crates, crateStepEvery, bossEvery, boss, bossLength, levels, specials, specialShare, specialSeed)

// The level ids of the source, in play order.
std::vector<int> LevelIds(const LevelSource& source);

// Throws SourceError on an unknown kind name, an empty id range or a source without kinds.
LevelData Generate(const LevelSource& source);
LevelData GenerateFromText(const std::string& sourceJson);

}  // namespace level_gen
