/*
 * Exercises the pool on its own with the default catalogue, then through a level manager that
 * rebuilds lanes. Two rules are pinned down: a pool makes six copies before it reuses one, and an
 * idle object is listed once however often it is returned.
 */
#include "level_play/level_object_pool.h"

#include <gtest/gtest.h>

#include <set>

#include "level_play/level_test_support.h"
#include "level_play/objects/level_object_templates.h"

namespace {

class LevelObjectPoolTest : public LevelTest {
protected:
    void SetUp() override {
        // The base set-up creates the world, so it has to run before the lane object is made in
        // it.
        LevelTest::SetUp();
        RegisterLevelObjectTemplates();
        parent = &world->CreateGameObject("Lane")->transform();
    }
    // The pool keeps only a pointer to its catalogue; as a fixture member this one outlives the
    // pool local to each test.
    LevelObjectPrefabData catalogue = LevelObjectPrefabData::Default();
    engine::Transform* parent = nullptr;
};

TEST_F(LevelObjectPoolTest, ReusesReturnedObjectsOnlyAfterMoreThanFiveCopies) {
    LevelObjectPool pool(catalogue);
    std::vector<LevelObject*> handedOut;
    for (int i = 0; i < 9; ++i) {
        LevelObject* obj = pool.GetObject(ObjectType::Sedan_2x1, parent);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->gameObject().activeSelf());
        EXPECT_EQ(obj->transform().parent(), parent);
        EXPECT_EQ(pool.lastObject(), obj);
        handedOut.push_back(obj);
        // Each object goes back before the next request, so one copy would cover the demand.
        // Requests 1 to 6 still build new copies, and request 7 gets the first one again.
        pool.ReturnPool(obj);  // the kind's own pool
        EXPECT_FALSE(obj->gameObject().activeSelf());
    }
    const std::set<LevelObject*> distinct(handedOut.begin(), handedOut.end());
    EXPECT_EQ(distinct.size(), 6u) << "six copies are made before any is reused";
    for (int i = 6; i < 9; ++i) EXPECT_EQ(handedOut[static_cast<size_t>(i)], handedOut[static_cast<size_t>(i - 6)]) << "oldest idle first";
    ASSERT_NE(pool.FindPool("Sedan_2x1"), nullptr) << "keyed by the member name";
    EXPECT_EQ(pool.FindPool("Sedan_2x1")->freeObjectCount(), 6);
}

TEST_F(LevelObjectPoolTest, ReturnsGoToTheirKeyOnceAndUnknownKeysAreIgnored) {
    LevelObjectPool pool(catalogue);
    std::vector<LevelObject*> vans;
    // Six copies take the van pool past the point where it only builds, so a single idle van is
    // enough for reuse further down. With five copies the next request would build a sixth
    // instead.
    for (int i = 0; i < 6; ++i) vans.push_back(pool.GetObject(ObjectType::Van_2x1, parent));
    LevelObject* bus = pool.GetObject(ObjectType::Bus_4x1, parent);

    pool.ReturnPool(bus, "NoSuchPool");
    EXPECT_TRUE(bus->gameObject().activeSelf()) << "a key without a pool leaves the object where it is";
    pool.ReturnPool(vans[0]);
    pool.ReturnPool(vans[0]);
    EXPECT_EQ(pool.FindPool("Van_2x1")->Pool().size(), 1u) << "a double return is listed once";
    EXPECT_EQ(pool.GetObject(ObjectType::Van_2x1, parent), vans[0]);
    EXPECT_NE(pool.GetObject(ObjectType::Van_2x1, parent), vans[0]) << "never handed out twice";

    // Without rows the request ends before a pool is created, and the logged problem is what tells
    // this null from a failed template.
    LevelObjectPrefabData noRows;
    LevelObjectPool empty(noRows);
    EXPECT_EQ(empty.GetObject(ObjectType::Van_2x1, parent), nullptr);
    EXPECT_TRUE(Problem("no catalogue row for Van_2x1"));
}

TEST_F(LevelObjectPoolTest, FreshBuildsOfALevelReuseThePooledLane) {
    LevelData data;
    data.LevelConfigList = {Level(11, {-4.f, -2.f, 0.f, 2.f}), Level(12, {4.f})};
    ObjectPowerData power;
    power.PowerConfigList = {Power(ObjectType::Compact_2x1, 10, 1.f, 1), Power(ObjectType::LevelEnd, 1, 1.f, 0)};
    Fixture(data, power, "11;12");
    LevelManager* m = MakeManager();
    std::set<LevelObject*> seen;
    // A lane needs at most four compacts at a time, so the six copies come from the build-first
    // rule and not from demand. Each load also takes one chest, and twelve loads are enough to
    // reach six chests and go on to reuse.
    for (int round = 0; round < 6; ++round) {
        m->LoadLoopedLevel(1);
        for (LevelObject* o : m->GetLevelObjects()) seen.insert(o);
        m->LoadLoopedLevel(2);
        for (LevelObject* o : m->GetLevelObjects()) seen.insert(o);
    }
    // Compacts: six made before reuse, one chest pool likewise.
    EXPECT_EQ(m->pool().FindPool("Compact_2x1")->freeObjectCount(), 6);
    EXPECT_EQ(m->pool().FindPool("LevelEnd")->freeObjectCount(), 6);
    // Six compacts and six chests: later rounds bring no new object.
    EXPECT_EQ(seen.size(), 12u);
    for (LevelObject* o : m->GetLevelObjects()) EXPECT_EQ(o->transform().parent(), m->levelObjectParent());
}

}  // namespace
