/*
 * Turns a level source into the list of levels. Generate walks the level ids in order, and a
 * level's place in that order, not its id, drives the ramps and the introduction of kinds. A level
 * made by hand is copied from the source; any other is built row by row from random streams seeded
 * with its id, then gets its special, its boss and its chests. A running z cursor moves away from
 * the board as rows are laid. Each level must pass the chest count check, and bad input raises
 * SourceError.
 */
#include "tools/level_gen/level_generator.h"

#include <algorithm>
#include <optional>

#include "level_play/objects/object_type.h"

namespace level_gen {

namespace {

// The same numbers on every machine: no library distribution is involved.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < 1.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // For n of 1 or less nothing is drawn, so the stream doesn't advance; this affects every later
    // number of the level.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t _state;
};

ObjectType Kind(const std::string& name) {
    auto type = ObjectTypeFromName(name);
    if (!type) throw SourceError("unknown object kind \"" + name + "\"");
    return *type;
}

ObjectConfig Place(ObjectType type, float x, float z, std::string data = {}) {
    ObjectConfig config;
    config.ObjectType = type;
    config.SetPosition(glm::vec3(x, 0.f, z));
    config.Data = std::move(data);
    return config;
}

// The comparison is exact, so a chest lane matches a lane only when both hold the same float.
bool Contains(const std::vector<float>& xs, float x) { return std::find(xs.begin(), xs.end(), x) != xs.end(); }

struct Item {
    ObjectType type;
    float x;
    int length;
    std::string data;
};

struct Row {
    float z;
    std::vector<Item> items;
    std::vector<float> freeLanes;  // in the row's shuffled lane order
};

// The special this level gets, if any: a special's first level always has it, later levels
// one of those so far now and then.
const SpecialSource* PickSpecial(const LevelSource& s, int position, Rng& rng) {
    std::vector<const SpecialSource*> eligible;
    for (const auto& special : s.specials) {
        // This returns before any draw, so a special's first level doesn't depend on specialShare.
        if (special.from == position) return &special;
        if (special.from < position) eligible.push_back(&special);
    }
    // A share of 0.25 gives a special to about a quarter of the later levels; Unit stays below 1,
    // so a share of 1 gives one to each.
    if (eligible.empty() || rng.Unit() >= s.specialShare) return nullptr;
    return eligible[static_cast<size_t>(rng.Below(static_cast<int>(eligible.size())))];
}

// Puts the special (and its partner when due) into the first row from `first` on with room.
void PlaceSpecial(const SpecialSource& special, int position, const std::vector<float>& chestLanes, int first,
                  std::vector<Row>& rows) {
    const bool partnered = !special.partner.empty() && position >= special.partnerFrom;
    auto fits = [&](float x, bool chestLaneOnly) {
        if (special.avoidChestLanes && Contains(chestLanes, x)) return false;
        return !chestLaneOnly || Contains(chestLanes, x);
    };
    // A row with a free chest lane first when the special prefers one, then any row.
    for (size_t k = 0; k < 2 * rows.size(); ++k) {
        const bool chestLaneOnly = special.preferChestLanes && k < rows.size();
        // Without a preference one pass over the rows is enough; with one, the second pass accepts
        // lanes away from the chests.
        if (!special.preferChestLanes && k >= rows.size()) break;
        // The search wraps round: with 4 rows and first 3 it visits rows 3, 0, 1, 2. If no row has
        // room, the level goes without the special.
        Row& row = rows[(static_cast<size_t>(first) + k) % rows.size()];
        auto lane = std::find_if(row.freeLanes.begin(), row.freeLanes.end(), [&](float x) { return fits(x, chestLaneOnly); });
        // A partnered special needs two free lanes in the same row, so the pair is placed together
        // or the search moves on.
        if (lane == row.freeLanes.end() || (partnered && row.freeLanes.size() < 2)) continue;
        row.items.push_back({Kind(special.type), *lane, 1, special.data});
        row.freeLanes.erase(lane);
        if (partnered) {
            row.items.push_back({Kind(special.partner), row.freeLanes.front(), 1, {}});
            row.freeLanes.erase(row.freeLanes.begin());
        }
        return;
    }
}

LevelConfig GenerateLevel(const LevelSource& s, int position, int id) {
    // The seed depends on the id alone, so a level's numbers don't depend on how many draws other
    // levels made. Within the level the order of draws matters: adding or moving one changes all
    // that follow.
    Rng rng(s.seed ^ (static_cast<uint64_t>(static_cast<int64_t>(id)) * 0xD1B54A32D192ED03ull));
    // Specials draw from their own stream, so changing them leaves the rows, kinds and shields as
    // they were.
    Rng specialRng(s.specialSeed ^ (static_cast<uint64_t>(static_cast<int64_t>(id)) * 0x9E3779B97F4A7C15ull));
    const bool twoChests = id < 0;
    const auto& chestLanes = twoChests ? s.twoChestLanes : s.oneChestLanes;
    // With introduceEvery 5, position 12 gives 1 + 12 / 5 = 3 kinds, capped at the number the
    // source lists.
    const int kindCount = std::min<int>(static_cast<int>(s.kinds.size()), 1 + position / std::max(1, s.introduceEvery));
    const int rowCount = std::max(1, s.rows.At(position));
    // The upper bound is the number of lanes, because each item of a row takes a lane of its own
    // by index.
    const int perRowMax = std::clamp(s.perRow.At(position), 1, static_cast<int>(s.lanes.size()));
    // Positions count from 0, so bossEvery 10 puts bosses at positions 9, 19 and so on.
    const bool boss = s.bossEvery > 0 && (position + 1) % s.bossEvery == 0;
    // The value -1 matches no row, which means no crate in this level; cashRow works the same way.
    const int crateRow = (s.crateEvery > 0 && !s.crates.empty() && (position + 1) % s.crateEvery == 0) ? rng.Below(rowCount) : -1;
    const int cashRow = (!s.cash.empty() && rng.Unit() < s.cashChance) ? rng.Below(rowCount) : -1;

    // The strongest kind introduced so far that lets a tip through once broken.
    auto openKind = [&]() -> const KindSource& {
        for (int k = kindCount - 1; k > 0; --k)
            if (s.kinds[static_cast<size_t>(k)].type != s.wall) return s.kinds[static_cast<size_t>(k)];
        return s.kinds.front();
    };

    LevelConfig level;
    level.LevelId = id;
    level.LevelObjective.LevelEndChestCount = twoChests ? 2 : 1;
    float cursor = s.firstRowZ;
    std::vector<Row> rows;
    for (int row = 0; row < rowCount; ++row) {
        std::vector<float> lanes = s.lanes;
        // Shuffles the lanes by swapping from the back, so taking them in order gives distinct
        // random lanes.
        for (size_t i = lanes.size(); i > 1; --i) std::swap(lanes[i - 1], lanes[static_cast<size_t>(rng.Below(static_cast<int>(i)))]);
        if (!chestLanes.empty() && rng.Unit() < s.chestLaneShare) {
            const float chestLane = chestLanes[static_cast<size_t>(rng.Below(static_cast<int>(chestLanes.size())))];
            auto at = std::find(lanes.begin(), lanes.end(), chestLane);
            // A row has at least one item and fills lanes from the front, so the lane moved there
            // is sure to be occupied.
            if (at != lanes.end()) std::iter_swap(lanes.begin(), at);
        }
        const int count = 1 + rng.Below(perRowMax);
        std::vector<Item> items;
        for (int i = 0; i < count; ++i) {
            const int newest = kindCount - 1;
            const int older = std::min(s.recentKinds, newest);
            // With 5 kinds introduced and recentKinds 2, newest is 4 and older is 2, so the pick
            // is 4, or else 3 or 2. With one kind, older is 0 and the pick is 0.
            const int pick = (older == 0 || rng.Unit() < s.newestShare) ? newest : newest - 1 - rng.Below(older);
            const KindSource* kind = &s.kinds[static_cast<size_t>(pick)];
            const float x = lanes[static_cast<size_t>(i)];
            // A wall before a chest would make the level unwinnable.
            if (kind->type == s.wall && Contains(chestLanes, x)) kind = &openKind();
            std::string type = kind->type;
            std::string data;
            if (position + 1 >= s.shieldsFrom && !kind->shielded.empty() && rng.Unit() < s.shieldChance) {
                type = kind->shielded;
                // The shield count travels as text in the object's data: maxShields 3 gives "1",
                // "2" or "3".
                data = std::to_string(1 + rng.Below(std::max(1, s.maxShields)));
            }
            items.push_back({Kind(type), x, std::max(1, kind->length), data});
        }
        size_t freeLane = static_cast<size_t>(count);
        // When the items fill every lane, the crate is left out and not moved to another row.
        if (row == crateRow && freeLane < lanes.size()) {
            // With crateStepEvery 20, position 45 selects index 2; past the end of the list the
            // last crate stays in use.
            const size_t step = std::min(s.crates.size() - 1, static_cast<size_t>(position / std::max(1, s.crateStepEvery)));
            items.push_back({Kind(s.crates[step]), lanes[freeLane++], 1, {}});
        }
        if (row == cashRow && freeLane < lanes.size()) {
            const size_t step = std::min(s.cash.size() - 1, static_cast<size_t>(position / std::max(1, s.cashStepEvery)));
            items.push_back({Kind(s.cash[step]), lanes[freeLane++], 1, {}});
        }
        int depth = 1;
        for (const auto& item : items) depth = std::max(depth, item.length);
        // An object stands from its position away from the board, so a row starts at the cursor.
        rows.push_back({cursor, std::move(items), std::vector<float>(lanes.begin() + static_cast<long>(freeLane), lanes.end())});
        // The deepest item sets the spacing: depth 2, unitLength 1.5 and rowGap 3 move the next
        // row 6 further along negative z.
        cursor -= depth * s.unitLength + s.rowGap;
    }
    // Specials come after all rows are built, since the search may need any row's free lanes.
    if (const SpecialSource* special = PickSpecial(s, position, specialRng))
        PlaceSpecial(*special, position, chestLanes, specialRng.Below(rowCount), rows);
    for (const Row& row : rows)
        for (const auto& item : row.items) level.ObjectList.push_back(Place(item.type, item.x, row.z, item.data));
    if (boss) {
        const float x = chestLanes.empty() ? 0.f : chestLanes.front();
        // The cursor already stands past the last row, and it moves on by the boss's length so
        // that the chests end up behind the boss.
        level.ObjectList.push_back(Place(Kind(s.boss), x, cursor));
        cursor -= s.bossLength * s.unitLength + s.rowGap;
    }
    for (float x : chestLanes) level.ObjectList.push_back(Place(ObjectType::LevelEnd, x, cursor - s.chestGap));
    return level;
}

// No chests are added here; the hand-made level must list its own, or CheckChests rejects it.
LevelConfig HandLevel(const HandLevelSource& hand) {
    LevelConfig level;
    level.LevelId = hand.id;
    level.LevelObjective.LevelEndChestCount = hand.id < 0 ? 2 : 1;
    for (const auto& o : hand.objects) level.ObjectList.push_back(Place(Kind(o.type), o.x, o.z, o.data));
    return level;
}

void CheckChests(const LevelConfig& level) {
    const auto chests = std::count_if(level.ObjectList.begin(), level.ObjectList.end(),
                                      [](const ObjectConfig& o) { return o.ObjectType == ObjectType::LevelEnd; });
    // Generated levels can fail too: they get one chest per chest lane, so the lane list must
    // match the objective's count.
    if (chests != level.LevelObjective.LevelEndChestCount)
        throw SourceError("level " + std::to_string(level.LevelId) + " has " + std::to_string(chests) + " level-end chests, needs " +
                          std::to_string(level.LevelObjective.LevelEndChestCount));
}

}  // namespace

int Ramp::At(int position) const {
    const int grown = every > 0 ? start + (position / every) * step : start;
    // With start 2, step 1, every 10 and max 4, position 35 grows to 5 and is cut to 4. A max
    // below start counts as start.
    return std::min(grown, std::max(start, max));
}

std::vector<int> LevelIds(const LevelSource& source) {
    std::vector<int> ids;
    for (const auto& range : source.levelIds) {
        if (range.size() != 2 || range[0] > range[1]) throw SourceError("levelIds holds a range that is not [from, to]");
        // Both ends belong to the range, so [5, 7] gives 5, 6 and 7. The ranges are joined in
        // source order, which fixes each level's position.
        for (int id = range[0]; id <= range[1]; ++id) ids.push_back(id);
    }
    return ids;
}

LevelData Generate(const LevelSource& source) {
    // GenerateLevel takes the first kind and clamps to the lane count, so neither list may be
    // empty by then.
    if (source.kinds.empty()) throw SourceError("the source names no kinds");
    if (source.lanes.empty()) throw SourceError("the source names no lanes");
    const std::vector<int> ids = LevelIds(source);
    if (ids.empty()) throw SourceError("the source names no level ids");
    LevelData data;
    for (size_t position = 0; position < ids.size(); ++position) {
        const int id = ids[position];
        auto hand = std::find_if(source.levels.begin(), source.levels.end(), [id](const HandLevelSource& h) { return h.id == id; });
        // A hand-made level uses up its position, so the generated levels after it ramp as if it
        // were one of them.
        data.LevelConfigList.push_back(hand != source.levels.end() ? HandLevel(*hand) : GenerateLevel(source, static_cast<int>(position), id));
        CheckChests(data.LevelConfigList.back());
    }
    return data;
}

LevelData GenerateFromText(const std::string& sourceJson) {
    LevelSource source;
    std::string error;
    if (!engine::TryFromJsonText(sourceJson, source, &error)) throw SourceError("the source does not parse: " + error);
    return Generate(source);
}

}  // namespace level_gen
