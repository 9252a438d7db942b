/*
 * Compares the registry lookups with the casting ones on random object trees. Each seed builds a
 * tree, disturbs it by destroying parts and moving an object, then asks both families the same
 * questions of each object. The casting lookups serve as the reference, so no expected values are
 * written down.
 */
#include "engine/component_lookup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Wheel derives from Part, so a lookup for Part must also find wheels, while Label matches
// neither.
struct Part : Component {};
struct Wheel : Part {};
struct Label : Component {};

// Random trees: several parts on one object in mixed order, switched-off branches, parts
// destroyed during the frame, a child moved under another parent. Every object and both
// settings answer as the casting lookups do.
TEST(ComponentLookupTest, RegistryLookupsAnswerAsTheCastingOnesInAnyTree) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The generator's sequence is fixed by the standard, so a failing seed can be replayed.
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        World world;
        std::vector<GameObject*> objects;
        for (int i = 0; i < 60; ++i) {
            // The first object is a root; later ones are roots about one time in five and
            // otherwise hang under an earlier object.
            Transform* parent = objects.empty() || pick(5) == 0 ? nullptr : &objects[size_t(pick(int(objects.size())))]->transform();
            auto* go = world.CreateGameObject("o" + std::to_string(i), parent);
            for (int k = pick(4); k > 0; --k) {
                switch (pick(3)) {
                    case 0: go->AddComponent<Part>(); break;
                    case 1: go->AddComponent<Wheel>(); break;
                    default: go->AddComponent<Label>(); break;
                }
            }
            if (pick(6) == 0) go->SetActive(false);
            objects.push_back(go);
        }
        for (int i = 0; i < 8; ++i)
            if (auto* part = objects[size_t(pick(60))]->GetComponent<Part>()) world.Destroy(part);
        objects[size_t(pick(60))]->transform().SetParent(&objects[0]->transform());
        int found = 0;
        for (GameObject* go : objects) {
            EXPECT_EQ(FirstComponentOn<Part>(*go), go->GetComponent<Part>()) << go->name();
            EXPECT_EQ(FirstComponentInParent<Wheel>(*go), go->GetComponentInParent<Wheel>()) << go->name();
            for (bool inactive : {false, true}) {
                EXPECT_EQ(FirstComponentInChildren<Part>(*go, inactive), go->GetComponentInChildren<Part>(inactive))
                    << go->name() << (inactive ? " with inactive" : "");
                EXPECT_EQ(FirstComponentInChildren<Wheel>(*go, inactive), go->GetComponentInChildren<Wheel>(inactive))
                    << go->name() << (inactive ? " with inactive" : "");
                found += go->GetComponentInChildren<Wheel>(inactive) != nullptr;
            }
        }
        // Two null answers also compare equal, so more than 20 of the 120 child lookups must find
        // a wheel.
        EXPECT_GT(found, 20) << "the trees must hold parts to compare";
    }
}

}  // namespace
}  // namespace engine
