/*
 * Checks which instance SceneSingleton hands out as objects are deactivated, destroyed, reloaded
 * with their scene or left behind in another world. The error log is captured as well, because a
 * failed lookup must report itself and a successful one must stay quiet. Short tests of TypeName,
 * which supplies the name in those messages, and of the plain Singleton complete the file.
 */
#include "foundation/scene_singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "foundation/singleton.h"
#include "foundation/type_name.h"

namespace {

struct BoardKeeper : SceneSingleton<BoardKeeper> {};

namespace deep::inside {
struct Nested {
    struct Inner {};
};
}  // namespace deep::inside

class LogCapture {
public:
    // The listener holds this, so the destructor has to remove it. entries is declared before id_
    // and therefore exists before the listener is added.
    LogCapture() : id_(engine::Log::AddListener([this](const engine::LogEntry& e) { entries.push_back(e); })) {}
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    std::vector<engine::LogEntry> entries;

private:
    int id_;
};

class SceneSingletonTest : public ::testing::Test {
protected:
    engine::World world;
    LogCapture logs;
    void SetUp() override {
        // The cache is static and outlives each test's world, so every test starts by clearing it.
        BoardKeeper::ResetInstanceField();
        // Registering does not create the object; the scene's BoardKeeper appears when a test
        // loads scene 0.
        world.RegisterScene(0, [](engine::World& w) { w.CreateGameObject("BoardKeeper")->AddComponent<BoardKeeper>(); });
    }
    BoardKeeper* Add(const char* name) { return world.CreateGameObject(name)->AddComponent<BoardKeeper>(); }
};

const char* kMissing = "An instance of BoardKeeper is needed in the scene, but there is none.";

TEST(TypeNameTest, DropsNamespacesAndEnclosingClasses) {
    EXPECT_EQ(TypeName<BoardKeeper>(), "BoardKeeper");
    EXPECT_EQ(TypeName<engine::World>(), "World");
    EXPECT_EQ(TypeName<deep::inside::Nested::Inner>(), "Inner");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST_F(SceneSingletonTest, NoneInTheSceneLogsTheErrorAndGivesNull) {
    EXPECT_EQ(BoardKeeper::Instance(), nullptr);
    ASSERT_EQ(logs.entries.size(), 1u);
    EXPECT_EQ(logs.entries[0].type, engine::LogType::Error);
    EXPECT_EQ(logs.entries[0].message, kMissing);
}

TEST_F(SceneSingletonTest, FindsTheFirstActiveOneAndKeepsIt) {
    // Added first on purpose: the lookup has to skip it for being inactive, not for its place in
    // the order.
    Add("inactive")->gameObject().SetActive(false);
    BoardKeeper* first = Add("first");
    Add("second");
    EXPECT_EQ(BoardKeeper::Instance(), first);
    first->gameObject().SetActive(false);
    // Inactivity matters to the lookup but not to the cache check, which asks whether the object
    // is being destroyed and which world it is in.
    EXPECT_EQ(BoardKeeper::Instance(), first) << "the cached one stands while its object lives";
    EXPECT_TRUE(logs.entries.empty());
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsNeverHandedOut) {
    BoardKeeper* first = Add("first");
    ASSERT_EQ(BoardKeeper::Instance(), first);
    world.Destroy(&first->gameObject());
    // The cached object is marked as being destroyed, so it is dropped, and the new lookup must
    // not return it either. That leaves null and one error line.
    EXPECT_EQ(BoardKeeper::Instance(), nullptr) << "already on its way out in the same frame";
    EXPECT_EQ(logs.entries.size(), 1u);

    world.Step(0.1f);
    BoardKeeper* second = Add("second");
    EXPECT_EQ(BoardKeeper::Instance(), second);
}

TEST_F(SceneSingletonTest, ASceneReloadFindsTheNewScenesInstance) {
    world.LoadSceneNow(0);
    BoardKeeper* before = BoardKeeper::Instance();
    ASSERT_NE(before, nullptr);
    // The id is saved now because before must not be dereferenced once the reload has destroyed
    // its object.
    const int beforeId = before->GetInstanceID();

    world.LoadScene(0);
    // The reload asked for by LoadScene has taken effect by the end of this step, whereas
    // LoadSceneNow above needs none.
    world.Step(0.1f);
    BoardKeeper* after = BoardKeeper::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), beforeId);
    EXPECT_EQ(after, world.FindFirstObjectOfType<BoardKeeper>());
    EXPECT_TRUE(logs.entries.empty());
}

TEST_F(SceneSingletonTest, ResetInstanceFieldLooksAgain) {
    BoardKeeper* first = Add("first");
    ASSERT_EQ(BoardKeeper::Instance(), first);
    // An inactive instance would stay cached, as an earlier test shows, so finding the second one
    // proves that the reset forced a new lookup.
    first->gameObject().SetActive(false);
    BoardKeeper* second = Add("second");
    BoardKeeper::ResetInstanceField();
    EXPECT_EQ(BoardKeeper::Instance(), second);
}

TEST_F(SceneSingletonTest, AnotherWorldsInstanceIsNotHandedOut) {
    ASSERT_EQ(BoardKeeper::Instance(), nullptr);
    {
        // The newest world becomes the current one, so the lookup searches it until the block ends
        // and the fixture's world is current again.
        engine::World other;
        BoardKeeper* there = other.CreateGameObject("there")->AddComponent<BoardKeeper>();
        EXPECT_EQ(BoardKeeper::Instance(), there);
    }
    BoardKeeper* here = Add("here");
    // The cache was last filled from the world that has just ended; its object must not come back
    // here.
    EXPECT_EQ(BoardKeeper::Instance(), here);
}

// Counts constructions; throws while `failing` is set.
struct Resolution : Singleton<Resolution> {
    static inline int made = 0;
    static inline bool failing = false;
    Resolution() {
        // Thrown before the count goes up, so failed attempts do not show in made.
        if (failing) throw std::runtime_error("no display");
        ++made;
    }
};

TEST(SingletonTest, MadeOnceOnFirstUse) {
    LogCapture logs;
    // The failure has to be tried before a success, since an instance once made is kept and the
    // constructor would not run again.
    Resolution::failing = true;
    EXPECT_EQ(Resolution::Instance(), nullptr);
    ASSERT_FALSE(logs.entries.empty());
    EXPECT_EQ(logs.entries.back().type, engine::LogType::Warning);
    // The text matches SceneSingleton's, but the level is Warning instead of Error.
    EXPECT_EQ(logs.entries.back().message, "An instance of Resolution is needed in the scene, but there is none.");

    Resolution::failing = false;
    Resolution* a = Resolution::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Resolution::Instance(), a);
    // One construction in all: the failed attempt left no instance behind, and the repeated call
    // reused the first one made.
    EXPECT_EQ(Resolution::made, 1);
}

}  // namespace
