/*
 * Checks the level generator against the shipped source file and the game's own resources. Most
 * tests parse the source, generate the levels in memory and walk them in play order, so an index
 * into LevelConfigList is a level position, while LevelId is only that level's id. One test
 * compares the result with the shipped DefaultLevel; others hold it to the default level-end list,
 * the power table and the hook table. The last two use small made-up inputs instead. Tuning the
 * source can therefore break a test with no code change.
 */
#include "tools/level_gen/level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/resources.h"
#include "foundation/remote_config_utility.h"
#include "level_play/level_manager.h"
#include "level_play/object_power_data.h"
#include "merge_board/grid_object_serializable.h"

namespace {

// Reads below THROWLINE_SOURCE_DIR, or below the working directory when that is unset, so a plain
// run has to start at the top of the tree. A file that cannot be opened gives an empty string
// here, and the trouble shows only once the text is parsed.
std::string SourceText() {
    const char* dir = std::getenv("THROWLINE_SOURCE_DIR");
    std::ifstream in(std::string(dir ? dir : ".") + "/tools/level_gen/levels_source.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

level_gen::LevelSource Source() { return engine::FromJsonText<level_gen::LevelSource>(SourceText()); }

// The shipped board hook of that level (resources/GRID_OBJECT_DATAS), the highest one past the top.
GridObjectSerializable Hook(int level) {
    const auto text = engine::Resources::LoadText("GRID_OBJECT_DATAS");
    GridObjectSerializable best;
    if (!text) {
        // ASSERT_* cannot be used in a function that returns a value, so this records the failure
        // and hands back a default hook.
        ADD_FAILURE() << "no resources/GRID_OBJECT_DATAS";
        return best;
    }
    const nlohmann::json table = nlohmann::json::parse(*text);
    for (const auto& row : table.at("GridObjectSerializables")) {
        const auto record = engine::FromJsonText<GridObjectSerializable>(row.dump());
        // Keeps the highest hook not above the asked level: if the table ended at level 3, asking
        // for 5 would give 3. Between rows of equal level the later one wins.
        if (record.objectType != GridObjectType::Hook || record.gridObjectLevel > level) continue;
        if (record.gridObjectLevel >= best.gridObjectLevel) best = record;
    }
    return best;
}

TEST(LevelGen, TheShippedDefaultLevelIsWhatTheSourceMakes) {
    const auto shipped = engine::Resources::LoadText("DefaultLevel");
    ASSERT_TRUE(shipped.has_value());
    const LevelData made = level_gen::GenerateFromText(SourceText());
    // Both sides are compared as decoded level data, so a difference in the compressed bytes alone
    // does not fail the test.
    EXPECT_EQ(engine::ToJsonText(LevelData::FromCompressedText(*shipped)), engine::ToJsonText(made))
        << "run level_gen after editing tools/level_gen/levels_source.json";
}

TEST(LevelGen, LevelsFollowTheBuiltInOrderAndEndInTheirChests) {
    const level_gen::LevelSource source = Source();
    const LevelData data = level_gen::Generate(source);
    std::string order;
    for (const auto& level : data.LevelConfigList) order += std::to_string(level.LevelId) + ";";
    order.pop_back();
    EXPECT_EQ(order, LevelManager::BuiltInLevelOrder());

    const ObjectType wall = *ObjectTypeFromName(source.wall);
    for (const auto& level : data.LevelConfigList) {
        const auto& chestLanes = level.LevelId < 0 ? source.twoChestLanes : source.oneChestLanes;
        // Rows run toward negative z, so the smallest z is the farthest row. It is taken from the
        // objects' own positions, which is why the chest can be compared with it exactly.
        float farthest = 0.f;
        for (const auto& o : level.ObjectList) farthest = std::min(farthest, o.Position().z);
        std::vector<float> chestXs;
        for (const auto& o : level.ObjectList) {
            const glm::vec3 p = o.Position();
            // This is an exact float match, so lane values have to pass from the source into the
            // positions unrounded.
            EXPECT_NE(std::find(source.lanes.begin(), source.lanes.end(), p.x), source.lanes.end()) << level.LevelId;
            if (o.ObjectType == ObjectType::LevelEnd) {
                chestXs.push_back(p.x);
                EXPECT_EQ(p.z, farthest) << level.LevelId << ": the chest ends the lane";
            }
        }
        // Compares order as well as content: a level with two chests must list them in the order
        // of twoChestLanes.
        EXPECT_EQ(chestXs, chestLanes) << level.LevelId;
        // Needs a second pass, because a wall may come before the chests in ObjectList and chestXs
        // is complete only now.
        for (const auto& o : level.ObjectList)
            if (o.ObjectType == wall) {
                EXPECT_EQ(std::count(chestXs.begin(), chestXs.end(), o.Position().x), 0) << level.LevelId << ": no wall before a chest";
            }
    }
}

// Splits the config string at semicolons, keeping its order: "3;1;7" becomes {3, 1, 7}. A trailing
// semicolon adds nothing, but an empty item in the middle makes stoi throw.
std::vector<int> DefaultLevelEndList() {
    const std::string text = RemoteConfigUtility::GetInstance().GetString(RemoteKey::LEVEL_END_OBJECT_LIST);
    std::vector<int> order;
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ';');) order.push_back(std::stoi(item));
    return order;
}

// Kinds come in the order of the default LEVEL_END_OBJECT_LIST (the specials it lists too),
// and grow in power with the level number against the board's hooks.
TEST(LevelGen, KindsArriveInTheLevelEndListOrderAndPowerGrowsGently) {
    const level_gen::LevelSource source = Source();
    const LevelData data = level_gen::Generate(source);
    const auto powerText = engine::Resources::LoadText("ObjectPowerData");
    ASSERT_TRUE(powerText.has_value());
    const auto power = engine::FromJsonText<ObjectPowerData>(*powerText);
    const std::vector<int> defaultOrder = DefaultLevelEndList();
    auto isListed = [&](ObjectType t) {
        return std::find(defaultOrder.begin(), defaultOrder.end(), ObjectTypeValue(t)) != defaultOrder.end();
    };

    std::map<ObjectType, ObjectType> base;  // a shielded variant counts as its vehicle
    std::vector<ObjectType> listed;
    for (const auto& k : source.kinds) {
        listed.push_back(*ObjectTypeFromName(k.type));
        if (!k.shielded.empty()) base[*ObjectTypeFromName(k.shielded)] = listed.back();
    }
    std::vector<ObjectType> specials;
    for (const auto& k : source.specials) {
        specials.push_back(*ObjectTypeFromName(k.type));
        // A partner is put into levels by its special, so it counts as a special of its own here.
        if (!k.partner.empty()) specials.push_back(*ObjectTypeFromName(k.partner));
    }
    std::vector<ObjectType> arrival;
    std::vector<float> strongest;  // per level, of the breakable kinds
    for (const auto& level : data.LevelConfigList) {
        float top = 0.f;
        for (const auto& o : level.ObjectList) {
            // The shielded form is folded into its plain kind for arrival only; the power lookups
            // below still use the object's real type, so the shield's extra strength counts.
            const ObjectType kind = base.count(o.ObjectType) ? base[o.ObjectType] : o.ObjectType;
            const bool isKind = std::find(listed.begin(), listed.end(), kind) != listed.end();
            const bool isSpecial = std::find(specials.begin(), specials.end(), kind) != specials.end();
            if (!isKind && !isSpecial) continue;
            ASSERT_NE(power.GetObjectPowerConfig(o.ObjectType), nullptr) << ObjectTypeName(o.ObjectType);
            // Records a kind the first time it is met, in play order. Specials missing from the
            // level-end list are left out, as the list gives them no place to be checked against.
            if (std::find(arrival.begin(), arrival.end(), kind) == arrival.end() && (isKind || isListed(kind)))
                arrival.push_back(kind);
            // The wall is listed among the kinds but is not meant to break, so its power must not
            // set the level's top.
            if (isKind && kind != *ObjectTypeFromName(source.wall))
                top = std::max(top, power.GetObjectPowerConfig(o.ObjectType)->PowerForLoop(0));
        }
        strongest.push_back(top);
    }

    auto next = defaultOrder.begin();
    for (ObjectType kind : arrival) {
        // Searches onward from the last match and never goes back. Entries that no level uses are
        // skipped over, but a kind that stands before the previous one in the list runs to the end
        // and fails.
        next = std::find(next, defaultOrder.end(), ObjectTypeValue(kind));
        ASSERT_NE(next, defaultOrder.end()) << ObjectTypeName(kind) << " arrives out of the list's order";
    }
    size_t listedSpecials = 0;
    for (ObjectType s : specials) listedSpecials += isListed(s) ? 1 : 0;
    // An arrival is recorded once per kind, so the sum matches only while the source names each
    // listed kind a single time.
    EXPECT_EQ(arrival.size(), listed.size() + listedSpecials) << "every kind of the source is used";

    // The strongest breakable object of each level falls to one hit of a hook one level up
    // every ten levels, and is at most twice the strongest of the ten levels before.
    for (size_t i = 0; i < strongest.size(); ++i) {
        // Positions 0 to 9 are held to the level 1 hook, 10 to 19 to level 2, and so on; past the
        // top of the table Hook keeps giving the highest one.
        const auto hook = Hook(1 + static_cast<int>(i) / 10);
        EXPECT_LE(strongest[i], static_cast<float>(hook.gridObjectHealth)) << "level position " << i;
        if (i >= 10) {
            // The window covers the ten positions before i and leaves i out, so a sudden jump
            // cannot hide behind its own value.
            const float before = *std::max_element(strongest.begin() + static_cast<long>(i - 10), strongest.begin() + static_cast<long>(i));
            EXPECT_LE(strongest[i], 2.f * before) << "level position " << i;
        }
    }
    float blockTop = 0.f;
    // Single levels may dip, so growth is checked on the maximum of each block of twenty. The last
    // block can be shorter, and its end is clamped to the list.
    for (size_t start = 0; start < strongest.size(); start += 20) {
        const float top = *std::max_element(strongest.begin() + static_cast<long>(start),
                                            strongest.begin() + static_cast<long>(std::min(start + 20, strongest.size())));
        EXPECT_GE(top, blockTop) << "levels from position " << start;
        blockTop = top;
    }
}

// Each special first stands in the level of its position, those the level-end list does not
// order within the first hundred levels; walls that avoid chests never stand before one, and
// a partner shares its row.
TEST(LevelGen, SpecialsArriveOnTheirLevelAndStandWhereTheyMay) {
    const level_gen::LevelSource source = Source();
    const LevelData data = level_gen::Generate(source);
    const std::vector<int> defaultOrder = DefaultLevelEndList();
    ASSERT_FALSE(source.specials.empty());
    for (const auto& special : source.specials) {
        SCOPED_TRACE(special.type);
        const ObjectType kind = *ObjectTypeFromName(special.type);
        if (std::find(defaultOrder.begin(), defaultOrder.end(), ObjectTypeValue(kind)) == defaultOrder.end()) {
            EXPECT_LT(special.from, 100);
        }
        // Stays -1 when the special is never placed, so the comparison with special.from below
        // fails for that case too.
        int first = -1;
        int count = 0;
        for (size_t i = 0; i < data.LevelConfigList.size(); ++i) {
            const LevelConfig& level = data.LevelConfigList[i];
            const auto& chestLanes = level.LevelId < 0 ? source.twoChestLanes : source.oneChestLanes;
            for (const auto& o : level.ObjectList) {
                if (o.ObjectType != kind) continue;
                ++count;
                if (first < 0) first = static_cast<int>(i);
                if (special.avoidChestLanes) {
                    EXPECT_EQ(std::count(chestLanes.begin(), chestLanes.end(), o.Position().x), 0) << level.LevelId;
                }
                // Before partnerFrom the special may stand alone. From there on, a partner at the
                // same z, which means the same row, is required for each one placed.
                if (special.partner.empty() || static_cast<int>(i) < special.partnerFrom) continue;
                const ObjectType partner = *ObjectTypeFromName(special.partner);
                EXPECT_TRUE(std::any_of(level.ObjectList.begin(), level.ObjectList.end(), [&](const ObjectConfig& p) {
                    return p.ObjectType == partner && p.Position().z == o.Position().z;
                })) << level.LevelId << ": its partner in its row";
            }
        }
        EXPECT_EQ(first, special.from);
        // Counts placed objects, not levels, so several in one level add up.
        EXPECT_GT(count, 3) << "it comes back in later levels";
    }
}

TEST(LevelGen, TheFirstLevelFallsToOneLevelOneHook) {
    const LevelData data = level_gen::Generate(Source());
    const auto power = engine::FromJsonText<ObjectPowerData>(engine::Resources::LoadText("ObjectPowerData").value_or("{}"));
    const LevelConfig* first = data.FindLevel(1);
    ASSERT_NE(first, nullptr);
    const auto hook = Hook(1);
    // Hook may return a default or lower record, so this makes sure the level 1 hook was really
    // found before its numbers are used.
    ASSERT_EQ(hook.gridObjectLevel, 1);
    int hitsNeeded = 0;  // objects in the chest's lane, the chest included
    for (const auto& o : first->ObjectList) {
        // Lane x = 0 is taken as the chest's lane, so this test depends on the source keeping the
        // first level's chest in the middle.
        if (o.Position().x != 0.f) continue;
        const ObjectPowerConfig* row = power.GetObjectPowerConfig(o.ObjectType);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(row->PowerForLoop(0), static_cast<float>(hook.gridObjectHealth)) << ObjectTypeName(o.ObjectType);
        ++hitsNeeded;
    }
    // Each object in the lane falls to one hit, as checked above, so the number of objects is the
    // number of hits one hook must have.
    EXPECT_LE(hitsNeeded, hook.hitCount);
}

// Each source is broken in one way and must be refused with a SourceError whose message contains
// the given text. Another exception type is not caught here and fails the test, so parse errors
// have to be turned into SourceError by the generator.
TEST(LevelGen, BrokenSourcesAreRefused) {
    struct Case {
        const char* name;
        const char* source;
        const char* error;
    };
    // In the last case level 1 has a positive id and so needs one chest, but its only object is a
    // van, hence "has 0 level-end chests, needs 1".
    const Case cases[] = {
        {"not JSON", "{", "does not parse"},
        {"no kinds", R"({"levelIds":[[1,2]]})", "no kinds"},
        {"unknown kind", R"({"levelIds":[[1,2]],"kinds":[{"type":"Spaceship_9x9"}]})", "unknown object kind \"Spaceship_9x9\""},
        {"reversed range", R"({"levelIds":[[5,1]],"kinds":[{"type":"Van_2x1"}]})", "not [from, to]"},
        {"hand level without its chest",
         R"({"levelIds":[[1,1]],"kinds":[{"type":"Van_2x1"}],"levels":[{"id":1,"objects":[{"type":"Van_2x1"}]}]})",
         "level 1 has 0 level-end chests, needs 1"},
    };
    for (const auto& c : cases) {
        try {
            level_gen::GenerateFromText(c.source);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const level_gen::SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// With start 2 and a step of 1 every 20 levels, position 59 has passed two full periods and gives
// 4, 119 has passed five and gives 7, and 200 would give 12 but stops at the cap of 8. A period of
// 0 must leave the start value, not divide by it.
TEST(LevelGen, RampsGrowByStepUpToTheirCap) {
    const level_gen::Ramp ramp{2, 20, 1, 8};
    const int positions[] = {0, 19, 20, 59, 119, 200, 1000};
    const int expected[] = {2, 2, 3, 4, 7, 8, 8};
    for (size_t i = 0; i < std::size(positions); ++i) EXPECT_EQ(ramp.At(positions[i]), expected[i]) << positions[i];
    EXPECT_EQ((level_gen::Ramp{3, 0, 1, 9}).At(500), 3) << "no growth without a period";
}

}  // namespace
