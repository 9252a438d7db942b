/*
 * Checks how the particle pool warms up, hands out and grows its copies, and how a player plays
 * one of them. The first three tests register an effect template, then build a pool whose entries
 * name it, since the warm-up makes its copies from that template. A copy is busy while its
 * particles play, so these tests call Play themselves to use copies up. The last two tests take
 * the pool that ParticleEffects::BuildPool makes instead of entries of their own.
 */
#include "presentation/particle_pool_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/world.h"
#include "presentation/particle_effects.h"
#include "presentation/particle_player.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// An effect template: a burst over within 0.6 s, with its controller.
void RegisterEffect(const std::string& templateName) {
    engine::Templates::Register(templateName, [](engine::World& w, engine::Transform* parent) {
        auto* go = w.CreateGameObject("Effect", parent);
        auto* system = go->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = true;  // the warm-up stops it
        // A looping system would never finish, so a copy once played would not become free for
        // reuse.
        system->main.loop = false;
        system->main.duration = 0.3f;
        system->main.startLifetime = 0.3f;
        system->emission.bursts = {{0.f, 5}};
        auto* controller = go->AddComponent<ParticleController>();
        controller->SetParticleSystem(system);
        return go;
    });
}

class ParticlePoolManagerTest : public ::testing::Test {
protected:
    // Entries of (template, key, warm-up), filled before the pool wakes.
    ParticlePoolManager* MakePool(const std::vector<ParticleSerializable>& entries) {
        auto* go = world.CreateGameObject("Pool");
        // The object stays inactive while the component is added and filled, so activation wakes a
        // pool that already has its entries. On an active object the pool could wake with an empty
        // list and warm up nothing.
        go->SetActive(false);
        auto* pool = go->AddComponent<ParticlePoolManager>();
        pool->particleSerializables = entries;
        go->SetActive(true);
        return pool;
    }
    static ParticleSerializable Entry(const std::string& templateName, const std::string& key, int warmUp) {
        ParticleSerializable e;
        e.Template = templateName;
        e.Key = key;
        e.WarmUp = warmUp;
        return e;
    }
    engine::World world;
};

TEST_F(ParticlePoolManagerTest, WarmedUpCopiesAreStoppedAndABusyPoolGrowsByOneOnAForcedRequestThenReusesAll) {
    RegisterEffect("Test_Hit");
    ParticlePoolManager* pool = MakePool({Entry("Test_Hit", "Hit", 2)});
    ParticleSerializable* entry = pool->GetSerializable("Hit");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->Count(), 2);
    EXPECT_FALSE(entry->GetFirst()->IsPlaying()) << "warm-up copies wait stopped";
    EXPECT_EQ(entry->GetFirst()->transform().parent(), &pool->transform());

    std::vector<ParticleController*> playing;
    // The two warm-up copies serve the first two requests. The third finds both playing and, being
    // forced, makes another. Play inside the loop matters: without it the first copy would stay
    // free and could be handed out again.
    for (int i = 0; i < 3; ++i) {
        ParticleController* copy = pool->GetParticle("Hit", true);
        ASSERT_NE(copy, nullptr);
        copy->Play();
        playing.push_back(copy);
    }
    EXPECT_EQ(entry->Count(), 3) << "the third request made a third copy";
    EXPECT_NE(playing[0], playing[1]);
    EXPECT_NE(playing[2], playing[0]);
    EXPECT_NE(playing[2], playing[1]);
    // The copy made on request must carry its entry's key too.
    EXPECT_EQ(playing[2]->Key, "Hit");

    // Sixty frames of 1/60 s make 1 s, past the 0.3 s duration plus the 0.3 s lifetime, so all
    // three copies are free again.
    world.StepFrames(60, kFrame);  // every burst is over
    for (int i = 0; i < 3; ++i) {
        ParticleController* copy = pool->GetParticle("Hit", true);
        // Any of the three copies will do; the order in which free ones come back is left open.
        EXPECT_NE(std::find(playing.begin(), playing.end(), copy), playing.end()) << "request " << i << " reuses";
        copy->Play();
    }
    EXPECT_EQ(entry->Count(), 3) << "no growth while copies are free";
}

TEST_F(ParticlePoolManagerTest, UnforcedRequestsOnABusyPoolGetTheFirstCopyAndMissingKeysOrCopiesGetNothing) {
    RegisterEffect("Test_Spark");
    // "Spark" has a single copy to keep busy. "Empty" has a valid template but no copy, so an
    // unforced request has nothing to return.
    ParticlePoolManager* pool = MakePool({Entry("Test_Spark", "Spark", 1), Entry("Test_Spark", "Empty", 0)});
    ParticleController* first = pool->GetParticle("Spark", false);
    ASSERT_NE(first, nullptr);
    first->Play();
    // The only copy is playing, so the unforced request returns it again instead of growing the
    // pool.
    EXPECT_EQ(pool->GetParticle("Spark", false), first);
    EXPECT_EQ(pool->GetSerializable("Spark")->Count(), 1);
    EXPECT_EQ(pool->GetParticle("Empty", false), nullptr);
    // Forcing does not help here: without an entry there is no template to make a copy from.
    EXPECT_EQ(pool->GetParticle("NoSuchKey", true), nullptr);
}

TEST_F(ParticlePoolManagerTest, OfTwoEntriesWithOneKeyOnlyTheFirstIsUsed) {
    RegisterEffect("Test_A");
    RegisterEffect("Test_B");
    ParticlePoolManager* pool = MakePool({Entry("Test_A", "Same", 1), Entry("Test_B", "Same", 1)});
    // Taken by index, because a lookup by key would reach only the first entry.
    ParticleSerializable* first = &pool->particleSerializables[0];
    ParticleSerializable* second = &pool->particleSerializables[1];
    // The first request takes the warm-up copy and the next two each add one, 1 + 2 = 3. The
    // second entry's free copy is not borrowed.
    for (int i = 0; i < 3; ++i) pool->GetParticle("Same", true)->Play();
    EXPECT_EQ(first->Count(), 3);
    EXPECT_EQ(second->Count(), 1) << "only its warm-up copy";
}

TEST_F(ParticlePoolManagerTest, APlayerPlaysAPooledCopyAtItsOwnPlaceOrAGivenOne) {
    // The player is handed no reference to this pool, only a key, so the pool has to exist in the
    // world before PlayParticle is called.
    ParticleEffects::BuildPool(world);
    auto* go = world.CreateGameObject("Car");
    go->transform().SetPosition({1.f, 0.f, 12.f});
    auto* player = go->AddComponent<ParticlePlayer>();
    player->Key = "Spark";
    ParticleController* here = player->PlayParticle();
    ASSERT_NE(here, nullptr);
    EXPECT_TRUE(here->IsPlaying());
    EXPECT_EQ(here->transform().position(), glm::vec3(1.f, 0.f, 12.f));
    ParticleController* there = player->PlayParticle({0.f, 2.f, 3.f});
    ASSERT_NE(there, nullptr);
    EXPECT_NE(there, here) << "the first copy is still playing";
    EXPECT_EQ(there->transform().position(), glm::vec3(0.f, 2.f, 3.f));
    player->Key = "NoSuchKey";
    EXPECT_EQ(player->PlayParticle(), nullptr);
}

TEST_F(ParticlePoolManagerTest, TheGamesPoolHoldsEveryKeyTheGameAsksFor) {
    ParticlePoolManager* pool = ParticleEffects::BuildPool(world);
    for (const char* key : {"Explosion", "Spark", "CarHitParticle0", "CarHitParticle1", "CarHitParticle2",
                            "CarHitParticle3", "SpawnParticle"}) {
        SCOPED_TRACE(key);
        ParticleSerializable* entry = pool->GetSerializable(key);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(entry->Count(), 1) << "warmed up";
        ParticleController* copy = pool->GetParticle(key, true);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Key, key);
    }
    // Still true after the loop has requested an "Explosion" copy without playing it.
    EXPECT_TRUE(pool->IsExplosionAvaiable);
}

}  // namespace
