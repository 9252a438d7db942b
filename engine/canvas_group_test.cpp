#include "engine/canvas_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "engine/ui_image.h"
#include "engine/world.h"

namespace engine {
namespace {

struct GroupSetup {
    float alpha = 1.f;
    bool interactable = true, blocks = true, ignoreParents = false, enabled = true;
};

// outer > middle > leaf; the leaf has no group of its own.
struct Case {
    const char* name;
    GroupSetup outer, middle;
    float alpha;
    bool interactable, blocks;
};

TEST(CanvasGroupTest, GroupsCombineWithTheGroupsAbove) {
    const Case cases[] = {
        {"alphas multiply", {.5f}, {.5f}, .25f, true, true},
        {"outer not interactable", {1.f, false}, {}, 1.f, false, true},
        {"middle lets taps through", {}, {1.f, true, false}, 1.f, true, false},
        {"ignoring parents cuts the outer group off", {.2f, false, false}, {.5f, true, true, true}, .5f, true, true},
        {"a switched-off group counts for nothing", {.4f}, {.1f, false, false, false, false}, .4f, true, true},
    };
    for (const auto& c : cases) {
        World world;
        auto* outer = world.CreateGameObject("outer");
        auto* middle = world.CreateGameObject("middle", &outer->transform());
        auto* leaf = world.CreateGameObject("leaf", &middle->transform());
        auto setUp = [](GameObject* go, const GroupSetup& s) {
            auto* g = go->AddComponent<CanvasGroup>();
            g->SetAlpha(s.alpha);
            g->SetInteractable(s.interactable);
            g->SetBlocksRaycasts(s.blocks);
            g->SetIgnoreParentGroups(s.ignoreParents);
            g->SetEnabled(s.enabled);
        };
        setUp(outer, c.outer);
        setUp(middle, c.middle);
        auto combined = CanvasGroup::Resolve(*leaf);
        EXPECT_FLOAT_EQ(combined.alpha, c.alpha) << c.name;
        EXPECT_EQ(combined.interactable, c.interactable) << c.name;
        EXPECT_EQ(combined.blocksRaycasts, c.blocks) << c.name;
    }
}

TEST(CanvasGroupTest, ShownAndHiddenSetAllThreeAtOnceWhateverTheyWere) {
    World world;
    auto* screen = world.CreateGameObject("screen");
    auto* leaf = world.CreateGameObject("leaf", &screen->transform());
    auto* group = screen->AddComponent<CanvasGroup>();
    group->SetAlpha(.5f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(true);
    group->SetShown(false);
    CanvasGroup::Combined hidden = CanvasGroup::Resolve(*leaf);
    EXPECT_FLOAT_EQ(hidden.alpha, 0.f);
    EXPECT_FALSE(hidden.interactable);
    EXPECT_FALSE(hidden.blocksRaycasts);
    group->SetShown(true);
    CanvasGroup::Combined shown = CanvasGroup::Resolve(*leaf);
    EXPECT_FLOAT_EQ(shown.alpha, 1.f);
    EXPECT_TRUE(shown.interactable);
    EXPECT_TRUE(shown.blocksRaycasts);
}

TEST(CanvasGroupTest, GraphicAlphaIncludesColourAndGroups) {
    World world;
    auto* panel = world.CreateGameObject("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* icon = world.CreateGameObject("icon", &panel->transform());
    icon->AddComponent<RectTransform>();
    auto* image = icon->AddComponent<Image>();
    image->SetColor({1, .5f, 0, .8f});
    group->SetAlpha(1.5f);  // clamped
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    group->SetAlpha(.5f);
    EXPECT_FLOAT_EQ(image->effectiveAlpha(), .4f);
    glm::vec4 drawn = image->effectiveColor();
    EXPECT_FLOAT_EQ(drawn.g, .5f);
    EXPECT_FLOAT_EQ(drawn.a, .4f);
}

// A kept answer must follow every change that could alter it.
TEST(CanvasGroupTest, KeptAnswerFollowsGroupAndHierarchyChanges) {
    World world;
    auto* outer = world.CreateGameObject("outer");
    auto* inner = world.CreateGameObject("inner");
    auto* leaf = world.CreateGameObject("leaf", &inner->transform());
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    CanvasGroup::Kept kept;
    auto expectSame = [&](const char* step) {
        const auto fresh = CanvasGroup::Resolve(*leaf);
        const auto read = kept.Resolve(*leaf);
        EXPECT_FLOAT_EQ(read.alpha, fresh.alpha) << step;
        EXPECT_EQ(read.interactable, fresh.interactable) << step;
        EXPECT_EQ(read.blocksRaycasts, fresh.blocksRaycasts) << step;
    };
    expectSame("at first");
    innerGroup->SetAlpha(.5f);
    expectSame("alpha");
    innerGroup->SetInteractable(false);
    expectSame("interactable");
    EXPECT_FALSE(kept.Resolve(*leaf).interactable);
    innerGroup->SetEnabled(false);
    expectSame("group switched off");
    outerGroup->SetBlocksRaycasts(false);
    expectSame("a group not above");
    inner->transform().SetParent(&outer->transform(), false);
    expectSame("moved under another group");
    EXPECT_FALSE(kept.Resolve(*leaf).blocksRaycasts);
    innerGroup->SetEnabled(true);
    innerGroup->SetIgnoreParentGroups(true);
    expectSame("ignores its parents");
    world.Destroy(innerGroup);
    world.Step(1.f / 60.f);
    expectSame("its group destroyed");
    EXPECT_FALSE(kept.Resolve(*leaf).blocksRaycasts);
    // Switches alone leave the answer standing; a group attached above joins it.
    inner->SetActive(false);
    inner->SetActive(true);
    expectSame("switched off and on");
    CanvasGroup* added = inner->AddComponent<CanvasGroup>();
    added->SetAlpha(.25f);
    expectSame("a group added above, then faded");
    EXPECT_FLOAT_EQ(kept.Resolve(*leaf).alpha, .25f);
}

// The kept answer stands while only groups it was not drawn from change: it must still
// follow each group it was drawn from, however many there are, and the ones a group that
// stops ignoring its parents brings back in.
TEST(CanvasGroupTest, KeptAnswerFollowsEachGroupOfItsChain) {
    using Chain = std::vector<CanvasGroup*>;
    struct Case {
        const char* change;
        int depth;              // groups from the leaf up, one an object
        bool secondIgnores;     // the second nearest group ignores the ones above it at first
        void (*apply)(Chain& chain, CanvasGroup& elsewhere, CanvasGroup::Kept& kept, const GameObject& leaf);
        float alpha;
        bool interactable;
    };
    const Case cases[] = {
        {"a group elsewhere fades", 3, false, [](Chain&, CanvasGroup& e, auto&, auto&) { e.SetAlpha(.1f); }, 1.f, true},
        {"the nearest group fades", 3, false, [](Chain& c, CanvasGroup&, auto&, auto&) { c[0]->SetAlpha(.5f); }, .5f,
         true},
        {"the topmost of three locks", 3, false,
         [](Chain& c, CanvasGroup&, auto&, auto&) { c[2]->SetInteractable(false); }, 1.f, false},
        {"the topmost of nine fades", 9, false, [](Chain& c, CanvasGroup&, auto&, auto&) { c[8]->SetAlpha(.25f); },
         .25f, true},
        {"a faded group comes back in when the one below stops ignoring it", 3, true,
         [](Chain& c, CanvasGroup&, CanvasGroup::Kept& kept, const GameObject& leaf) {
             c[2]->SetAlpha(.5f);
             EXPECT_FLOAT_EQ(kept.Resolve(leaf).alpha, 1.f);
             c[1]->SetIgnoreParentGroups(false);
         },
         .5f, true},
        {"a faded group drops out when the one below starts ignoring it", 3, false,
         [](Chain& c, CanvasGroup&, CanvasGroup::Kept& kept, const GameObject& leaf) {
             c[2]->SetAlpha(.5f);
             EXPECT_FLOAT_EQ(kept.Resolve(leaf).alpha, .5f);
             c[1]->SetIgnoreParentGroups(true);
         },
         1.f, true},
        {"the nearest of nine fades twice", 9, false,
         [](Chain& c, CanvasGroup&, CanvasGroup::Kept& kept, const GameObject& leaf) {
             c[0]->SetAlpha(.5f);
             EXPECT_FLOAT_EQ(kept.Resolve(leaf).alpha, .5f);
             c[0]->SetAlpha(.25f);
         },
         .25f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World world;
        CanvasGroup* elsewhere = world.CreateGameObject("side")->AddComponent<CanvasGroup>();
        std::vector<GameObject*> objects{world.CreateGameObject("g0")};
        for (int i = 1; i < c.depth; ++i) objects.push_back(world.CreateGameObject("g", &objects.back()->transform()));
        GameObject* leaf = world.CreateGameObject("leaf", &objects.back()->transform());
        Chain chain;
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) chain.push_back((*it)->AddComponent<CanvasGroup>());
        chain[1]->SetIgnoreParentGroups(c.secondIgnores);
        CanvasGroup::Kept kept;
        ASSERT_FLOAT_EQ(kept.Resolve(*leaf).alpha, 1.f);
        c.apply(chain, *elsewhere, kept, *leaf);
        const auto read = kept.Resolve(*leaf);
        const auto fresh = CanvasGroup::Resolve(*leaf);
        EXPECT_FLOAT_EQ(read.alpha, fresh.alpha);
        EXPECT_EQ(read.interactable, fresh.interactable);
        EXPECT_FLOAT_EQ(read.alpha, c.alpha);
        EXPECT_EQ(read.interactable, c.interactable);
    }
}

// Once the parents were checked after a change elsewhere, the kept answer trusts them while
// the object's pose stamp stays: a re-parenting at any height above must still be seen, in
// chains shallower and deeper than the ones it checks one by one, whatever moved or was read
// in between.
TEST(CanvasGroupTest, KeptAnswerSeesAReparentingAnywhereAbove) {
    struct Case {
        const char* change;
        int depth;   // objects above the leaf
        int moved;   // which of them goes under the locked panel: 0 is the leaf itself
        bool stir;   // something above moves first, without any re-parenting
        bool readPose;  // the leaf's pose is read between the re-parenting and the ask
    };
    const Case cases[] = {
        {"the leaf itself", 3, 0, false, false},
        {"its parent", 3, 1, false, false},
        {"the topmost of a short chain", 3, 3, false, false},
        {"the topmost of a long chain", 14, 14, false, false},
        {"one in the middle of a long chain", 14, 7, false, false},
        {"the topmost, after the chain moved", 14, 14, true, false},
        {"its parent, after the chain moved", 3, 1, true, false},
        {"the topmost, the leaf's pose read since", 3, 3, false, true},
        {"the topmost of a long chain, after a move, the pose read since", 14, 14, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World world;
        CanvasGroup* locked = world.CreateGameObject("locked")->AddComponent<CanvasGroup>();
        locked->SetInteractable(false);
        std::vector<GameObject*> above{world.CreateGameObject("top")};
        for (int i = 1; i < c.depth; ++i) above.push_back(world.CreateGameObject("a", &above.back()->transform()));
        GameObject* leaf = world.CreateGameObject("leaf", &above.back()->transform());
        GameObject* side = world.CreateGameObject("side");
        GameObject* other = world.CreateGameObject("other");
        auto changeElsewhere = [&] { side->transform().SetParent(side->transform().parent() ? nullptr : &other->transform()); };
        CanvasGroup::Kept kept;
        ASSERT_TRUE(kept.Resolve(*leaf).interactable);
        // A change elsewhere: the parents are checked and trusted from here on.
        changeElsewhere();
        ASSERT_TRUE(kept.Resolve(*leaf).interactable);
        if (c.stir) {
            above.front()->transform().SetLocalPosition({1, 2, 3});
            changeElsewhere();
            ASSERT_TRUE(kept.Resolve(*leaf).interactable);
        }
        GameObject* moved = c.moved == 0 ? leaf : above[size_t(c.depth - c.moved)];
        moved->transform().SetParent(&locked->transform(), false);
        if (c.readPose) (void)leaf->transform().position();
        EXPECT_FALSE(kept.Resolve(*leaf).interactable);
        EXPECT_FALSE(CanvasGroup::Resolve(*leaf).interactable);
    }
}

// Calls back from its OnDestroy, when the destroys queued before it have been done.
struct DestroyProbe : Component {
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
};

// Kept answers are read again between changes of every kind, frames stepped or not: they
// must always be what a plain walk finds. Chains run deeper and carry more groups than the
// kept answer checks one by one.
TEST(CanvasGroupTest, KeptAnswersBetweenRandomChangesMatchAPlainWalk) {
    std::mt19937 rng(41);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    World world;
    std::vector<GameObject*> nodes{world.CreateGameObject("root")};
    for (int i = 0; i < 40; ++i) {
        // Mostly a long spine, so some chains pass the kept depth.
        Transform* parent = pick(3) == 0 ? &nodes[size_t(pick(int(nodes.size())))]->transform() : &nodes.back()->transform();
        nodes.push_back(world.CreateGameObject("n" + std::to_string(i), parent));
    }
    // Objects made and dropped on the side, never above a node.
    std::vector<GameObject*> spare;
    struct Watched {
        GameObject* go;
        CanvasGroup::Kept kept;
    };
    std::vector<Watched> watched;
    for (size_t i = 0; i < nodes.size(); i += 3) watched.push_back({nodes[i], {}});
    auto anyNode = [&]() -> GameObject& { return *nodes[size_t(pick(int(nodes.size())))]; };
    int round = 0, differing = 0;
    auto compareAll = [&] {
        for (Watched& w : watched) {
            const auto fresh = CanvasGroup::Resolve(*w.go);
            const auto kept = w.kept.Resolve(*w.go);
            EXPECT_EQ(kept.alpha, fresh.alpha) << "round " << round << ", " << w.go->name();
            EXPECT_EQ(kept.interactable, fresh.interactable) << "round " << round << ", " << w.go->name();
            EXPECT_EQ(kept.blocksRaycasts, fresh.blocksRaycasts) << "round " << round << ", " << w.go->name();
            differing += fresh.alpha != 1.f || !fresh.interactable;
        }
    };
    auto groupOf = [&](GameObject& go) {
        auto* g = go.GetComponent<CanvasGroup>();
        return g ? g : go.AddComponent<CanvasGroup>();
    };
    const std::vector<std::function<void()>> changes{
        [&] { groupOf(anyNode())->SetAlpha(float(pick(5)) / 4.f); },
        [&] { groupOf(anyNode())->SetInteractable(pick(2) == 0); },
        [&] { groupOf(anyNode())->SetBlocksRaycasts(pick(2) == 0); },
        [&] { groupOf(anyNode())->SetIgnoreParentGroups(pick(3) == 0); },
        [&] { groupOf(anyNode())->SetEnabled(pick(2) == 0); },
        [&] { anyNode().AddComponent<CanvasGroup>()->SetAlpha(.5f); },  // a second group on one object
        [&] {
            if (auto* g = anyNode().GetComponent<CanvasGroup>()) world.Destroy(g);
        },
        [&] {
            GameObject& go = anyNode();
            GameObject& to = anyNode();
            go.transform().SetParent(pick(6) == 0 ? nullptr : &to.transform(), false);
        },
        [&] { anyNode().SetActive(pick(3) != 0); },
        [&] { anyNode().transform().SetLocalPosition({float(pick(3)), 0, 0}); },
        [&] { (void)anyNode().transform().position(); },
        [&] { spare.push_back(world.CreateGameObject("spare")); },
        [&] {
            if (!spare.empty()) groupOf(*spare[size_t(pick(int(spare.size())))])->SetInteractable(false);
        },
        [&] {
            if (spare.empty()) return;
            const size_t i = size_t(pick(int(spare.size())));
            world.Destroy(spare[i]);
            spare.erase(spare.begin() + long(i));
        },
        [&] { world.Step(1.f / 60.f); },
        [&] {
            // Read while a group has left the lists but is not gone yet.
            auto* g = anyNode().GetComponent<CanvasGroup>();
            if (!g) return;
            compareAll();
            world.Destroy(g);
            auto* probe = world.CreateGameObject("probe")->AddComponent<DestroyProbe>();
            probe->onDestroy = compareAll;
            world.Destroy(probe);
            world.Step(1.f / 60.f);
        },
    };
    for (; round < 1500 && !HasFailure(); ++round) {
        const int burst = 1 + pick(3);
        for (int k = 0; k < burst; ++k) changes[size_t(pick(int(changes.size())))]();
        compareAll();
        compareAll();
    }
    EXPECT_GT(differing, 1000) << "the groups must often make a difference to compare";
}

}  // namespace
}  // namespace engine
