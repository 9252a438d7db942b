/*
 * Checks finds by type against a plain scan of the world's objects. Scan builds the expected
 * answer, Agrees compares the world's three ways of asking with it, and Check turns a disagreement
 * into text naming the type. One test drives these through seeded random changes, with Prober
 * asking again from inside OnDestroy; the others pin down order, the timing of destruction and a
 * first find among hundreds of types. Lists must be asked for before a change for that change to
 * exercise their upkeep, so several tests start with a find.
 */
#include "engine/component_registry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

struct Base : Component {};
struct Left : Base {};
struct Right : Base {};
struct Marked {
    virtual ~Marked() = default;
};
struct Plain : Component, Marked {};
struct LeftMarked : Left, Marked {};

// What a find by type returned before the registry: every object in creation order, each
// object's components in attach order.
template <class T>
std::vector<T*> Scan(const World& world, bool includeInactive) {
    std::vector<T*> out;
    for (auto& o : world.objects()) {
        // An object being destroyed is left out even when inactive ones are wanted; a component
        // awaiting its own destroy is not filtered here.
        if (o->IsDestroying()) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

// Prober is created by type alone and cannot be handed a counter, so its result goes through this
// global, which SetUp resets.
int g_mismatches = 0;

// The three comparisons cover the full list, the first match (null when nothing matches) and each
// object's own components. Both sides must agree in order as well as in content.
template <class T>
bool Agrees(const World& world, bool includeInactive) {
    auto expected = Scan<T>(world, includeInactive);
    T* first = expected.empty() ? nullptr : expected.front();
    if (world.FindObjectsOfType<T>(includeInactive) != expected) return false;
    if (world.FindFirstObjectOfType<T>(includeInactive) != first) return false;
    // An object's own components, as GetComponents lists them, destroyed objects included.
    for (auto& o : world.objects()) {
        std::vector<T*> on;
        world.ForEachComponentOn<T>(*o, [&](T* t) { on.push_back(t); return true; });
        if (on != o->GetComponents<T>()) return false;
    }
    return true;
}

template <class T>
void Check(const World& world, bool asked, const char* name, std::string& wrong) {
    // Returning before any find matters: asking and ignoring the answer would already build the
    // type's list, and the later start would test nothing new.
    if (!asked) return;
    if (!Agrees<T>(world, false)) wrong += std::string(name) + " ";
    if (!Agrees<T>(world, true)) wrong += std::string(name) + "(inactive too) ";
}

// Asks the world mid-destroy, while destroyed objects are still in its list.
struct Prober : Base {
    void OnDestroy() override {
        if (!Agrees<Base>(gameObject().world(), true) || !Agrees<Component>(gameObject().world(), false))
            ++g_mismatches;
    }
};

class ComponentRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { g_mismatches = 0; }
    World world;
};

TEST_F(ComponentRegistryTest, FindsByTypeAsAScanOfTheWorldWouldAcrossRandomChanges) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        World w;
        std::mt19937 rng(seed);
        // The distribution includes both ends, hence n - 1. n must be at least 1, because 0 - 1
        // wraps round to the largest size_t; callers picking from a list therefore call live
        // first.
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        std::vector<Ref<GameObject>> objs;
        std::vector<Ref<Component>> comps;
        // Drops references whose target is gone, then tells whether any remain. It changes the
        // list, so an index must be picked after it, not before.
        auto live = [](auto& refs) {
            std::erase_if(refs, [](auto& r) { return !r; });
            return !refs.empty();
        };
        // Each query type is first asked for at another step, so its list is built from a
        // scan at another moment and kept up to date from there.
        for (int step = 0; step < 400; ++step) {
            // Creating an object and adding a component take two of the eight outcomes each, so
            // the world tends to grow while the other four changes come up half as often.
            switch (pick(8)) {
                case 0:
                case 1: {
                    // The order of the && matters: the index is drawn only once live has left a
                    // non-empty list. About half of the new objects become children when a parent
                    // is available.
                    Transform* parent = live(objs) && pick(2) ? &objs[pick(objs.size())]->transform() : nullptr;
                    objs.emplace_back(w.CreateGameObject("o" + std::to_string(step), parent));
                    break;
                }
                case 2:
                case 3: {
                    if (!live(objs)) break;
                    GameObject* go = objs[pick(objs.size())].get();
                    Component* c = nullptr;
                    switch (pick(6)) {
                        case 0: c = go->AddComponent<Base>(); break;
                        case 1: c = go->AddComponent<Left>(); break;
                        case 2: c = go->AddComponent<Right>(); break;
                        case 3: c = go->AddComponent<Plain>(); break;
                        case 4: c = go->AddComponent<LeftMarked>(); break;
                        default: c = go->AddComponent<Prober>(); break;
                    }
                    comps.emplace_back(c);
                    break;
                }
                case 4:
                    if (live(objs)) objs[pick(objs.size())]->SetActive(pick(2) == 0);
                    break;
                case 5:
                    if (live(objs)) w.Destroy(objs[pick(objs.size())].get());
                    break;
                case 6:
                    if (live(comps)) w.Destroy(comps[pick(comps.size())].get());
                    break;
                default: w.Step(1.f / 60.f); break;
            }
            std::string wrong;
            // The bounds stagger the first scans: Left is first asked for here at step 40,
            // LeftMarked at step 300. Changes before a bound reach the list through its scan,
            // later ones through single updates.
            Check<Base>(w, step >= 0, "Base", wrong);
            Check<Left>(w, step >= 40, "Left", wrong);
            Check<Right>(w, step >= 90, "Right", wrong);
            Check<Marked>(w, step >= 150, "Marked", wrong);
            Check<Plain>(w, step >= 220, "Plain", wrong);
            Check<LeftMarked>(w, step >= 300, "LeftMarked", wrong);
            Check<Component>(w, true, "Component", wrong);
            ASSERT_EQ(wrong, "") << "seed " << seed << " step " << step;
        }
        // Carries out destroys still pending from the last steps, so their OnDestroy probes are
        // counted too.
        w.Step(1.f / 60.f);
    }
    EXPECT_EQ(g_mismatches, 0) << "finds made from OnDestroy disagreed with a scan";
}

TEST_F(ComponentRegistryTest, AComponentAddedLaterToAnOlderObjectComesFirst) {
    auto* older = world.CreateGameObject("older");
    auto* newer = world.CreateGameObject("newer");
    auto* onNewer = newer->AddComponent<Left>();
    // This find builds the Base list while it holds only onNewer, so the two components added next
    // have to be inserted ahead of it.
    ASSERT_EQ(world.FindFirstObjectOfType<Base>(), onNewer);
    auto* onOlder = older->AddComponent<Right>();
    auto* secondOnOlder = older->AddComponent<Left>();
    EXPECT_EQ(world.FindFirstObjectOfType<Base>(), onOlder);
    // The list grows from {onNewer} to {onOlder, onNewer}, then to {onOlder, secondOnOlder,
    // onNewer}: the object's age decides first, attach order second.
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{onOlder, secondOnOlder, onNewer}));
    EXPECT_EQ(world.FindObjectsOfType<Left>(), (std::vector<Left*>{secondOnOlder, onNewer}));
}

TEST_F(ComponentRegistryTest, ADestroyedComponentIsFoundUntilTheFrameEndsThenNeverAgain) {
    auto* go = world.CreateGameObject("go");
    auto* first = go->AddComponent<Left>();
    auto* second = go->AddComponent<Left>();
    // Builds the Left list before anything is destroyed, so the later answers depend on entries
    // being removed from it.
    ASSERT_EQ(world.FindFirstObjectOfType<Left>(), first);
    world.Destroy(first);
    EXPECT_EQ(world.FindFirstObjectOfType<Left>(), first) << "a component's destroy waits for the frame's end";
    world.Step(1.f / 60.f);
    EXPECT_EQ(world.FindFirstObjectOfType<Left>(), second);
    world.Destroy(go);
    EXPECT_EQ(world.FindFirstObjectOfType<Left>(), nullptr) << "an object being destroyed is skipped at once";
    world.Step(1.f / 60.f);
    // Asking for inactive objects too rules out that the component is merely hidden by the
    // activity filter.
    EXPECT_EQ(world.FindFirstObjectOfType<Left>(true), nullptr);
}

// Many concrete types, every third a Base, every fifth also Marked.
template <int N>
struct Kind : std::conditional_t<N % 3 == 0, Base, Component> {};
// Whether it is also a Base comes from Kind<N>, so a multiple of 15 such as 30 is both Base and
// Marked and must appear in both lists.
template <int N>
struct MarkedKind : Kind<N>, Marked {};

// Each number yields a distinct concrete type. The fold over the comma operator adds them in
// ascending order, which fixes the attach order.
template <int... N>
void AddKinds(GameObject& go, std::integer_sequence<int, N...>) {
    auto add = [&go]<int K>(std::integral_constant<int, K>) {
        if constexpr (K % 5 == 0)
            go.AddComponent<MarkedKind<K>>();
        else
            go.AddComponent<Kind<K>>();
    };
    (add(std::integral_constant<int, N>{}), ...);
}

TEST_F(ComponentRegistryTest, AFirstFindInAWorldOfHundredsOfComponentTypesListsEveryMatch) {
    for (int i = 0; i < 3; ++i) {
        GameObject* go = world.CreateGameObject("kinds" + std::to_string(i));
        AddKinds(*go, std::make_integer_sequence<int, 300>{});
    }
    std::string wrong;
    Check<Marked>(world, true, "Marked", wrong);
    Check<Base>(world, true, "Base", wrong);
    EXPECT_EQ(wrong, "");
    // From 0 to 299 there are 60 multiples of 5 and 100 multiples of 3, with 0 counting as both,
    // and each of the three objects carries one component per number.
    EXPECT_EQ(world.FindObjectsOfType<Marked>().size(), 3u * 60u);
    EXPECT_EQ(world.FindObjectsOfType<Base>().size(), 3u * 100u);
}

}  // namespace
}  // namespace engine
