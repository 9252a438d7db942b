#include "engine/object.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {
namespace {

TEST(RefTest, AHandleStaysNullWhenALaterObjectTakesItsSlot) {
    auto first = std::make_unique<Object>();
    Ref<Object> old(first.get());
    const uint32_t slot = first->lifeSlot();
    first.reset();
    EXPECT_FALSE(old);
    auto later = std::make_unique<Object>();
    ASSERT_EQ(later->lifeSlot(), slot) << "the freed slot is taken first";
    EXPECT_FALSE(old) << "a handle must not read its slot's next object";
    Ref<Object> now(later.get());
    EXPECT_EQ(now.get(), later.get());
}

// Reads, as it goes, a handle made from a pointer to another component.
class Looker : public Component {
public:
    Component* other = nullptr;
    bool* sawOther = nullptr;
    void OnDestroy() override {
        if (sawOther) *sawOther = static_cast<bool>(Ref<Component>(other));
    }
};

TEST(RefTest, AHandleMadeAfterTheObjectsEndReadsNull) {
    World world;
    auto* gone = world.CreateGameObject("gone")->AddComponent<Looker>();
    auto* looker = world.CreateGameObject("looker")->AddComponent<Looker>();
    bool sawOther = true;
    looker->other = gone;
    looker->sawOther = &sawOther;
    // The first destroy ends the component's life; its memory stays until the frame's sweep,
    // so the second's callback can still hold a pointer to it.
    world.Destroy(gone);
    world.Destroy(&looker->gameObject());
    world.Step(0.01f);
    EXPECT_FALSE(sawOther);
}

// Handles made, copied and reset over many random makes and frees, against a plain record of
// which objects are alive.
TEST(RefTest, HandlesFollowTheirObjectsOverRandomMakesAndFrees) {
    std::mt19937 rng(5);
    std::vector<std::unique_ptr<Object>> objects;
    struct Held {
        Ref<Object> ref;
        Object* target;
        size_t index;  // in objects
    };
    std::vector<Held> held;
    for (int step = 0; step < 4000; ++step) {
        const int what = static_cast<int>(rng() % 4);
        if (what == 0 || objects.empty()) {
            objects.push_back(std::make_unique<Object>());
        } else if (what == 1) {
            objects[rng() % objects.size()].reset();
        } else if (what == 2) {
            const size_t i = rng() % objects.size();
            if (objects[i]) held.push_back({Ref<Object>(objects[i].get()), objects[i].get(), i});
        } else if (!held.empty()) {
            Held copy = held[rng() % held.size()];
            held.push_back(copy);
        }
        for (const Held& h : held) {
            const bool alive = objects[h.index] && objects[h.index].get() == h.target;
            ASSERT_EQ(h.ref.get(), alive ? h.target : nullptr) << "at step " << step;
        }
    }
    Ref<Object> cleared = held.empty() ? Ref<Object>() : held.back().ref;
    cleared.reset();
    EXPECT_FALSE(cleared);
}

}  // namespace
}  // namespace engine
