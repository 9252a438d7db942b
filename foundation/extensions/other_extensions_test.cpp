/*
 * Exercises the list, random, colour and effect helpers, with a real World where one is needed.
 * The random tests seed the fixture's World, whose generator the helpers draw from, so their
 * statistical bounds judge the same draws on every run. The effect test registers a template
 * first, because the copy is instantiated from it, then steps the World by hand to see the copy
 * live and disappear.
 */
#include "foundation/extensions/other_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/particle_system.h"
#include "engine/ui_image.h"
#include "engine/world.h"

namespace {

TEST(OtherExtensionsTest, ChangeCapacity) {
    const std::vector<int> three{1, 2, 3};
    struct Case {
        int amount;
        std::vector<int> expected;
    };
    // A shrink by the full length is still allowed and gives an empty list; only -4 and below,
    // which would need a negative length, leave the array as it was.
    const Case cases[] = {
        {0, {1, 2, 3}},
        {-5, {1, 2, 3}},  // would go below zero length: unchanged
        {-4, {1, 2, 3}},
        {-3, {}},
        {-1, {1, 2}},
        {2, {1, 2, 3, 0, 0}},  // new slots empty
    };
    for (const auto& c : cases) EXPECT_EQ(OtherExtensions::ChangeCapacity(three, c.amount), c.expected) << c.amount;
    EXPECT_EQ(OtherExtensions::ChangeCapacity(std::vector<std::string>{"a"}, 1), (std::vector<std::string>{"a", ""}));
}

// The World must exist while the helpers run: without a current one they fall back to a generator
// seeded from the clock, and the counts would vary between runs.
class OtherExtensionsSeededTest : public ::testing::Test {
protected:
    engine::World world;
    void SetUp() override { world.Seed(20240611u); }
};

TEST_F(OtherExtensionsSeededTest, ShuffleReachesEveryPermutationEvenly) {
    // A range of [0, i) instead of [0, i] would only ever give the 6 cyclic orders.
    std::map<std::vector<int>, int> seen;
    const int runs = 24000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> v{0, 1, 2, 3};
        OtherExtensions::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 24u);
    for (const auto& [order, count] : seen) {
        // 24000 runs over 24 orders average 1000 each; the bounds allow 15% either way.
        EXPECT_GT(count, 1000 * 0.85);
        EXPECT_LT(count, 1000 * 1.15);
    }
}

TEST_F(OtherExtensionsSeededTest, ShuffleIsAPermutationAndRepeatsWithTheSeed) {
    std::vector<int> a(100);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    world.Seed(5);
    OtherExtensions::Shuffle(a);
    // Without this second Seed, b would be shuffled with the draws that follow a's and come out
    // different.
    world.Seed(5);
    OtherExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(100);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a, identity);

    std::vector<int> one{7}, none;
    OtherExtensions::Shuffle(one);
    OtherExtensions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(OtherExtensionsSeededTest, GetItemPicksInProportionToWeight) {
    struct Item {
        char name;
        float weight;
    };
    // The weights sum to 10, so the expected shares are 0.1, 0, 0.2 and 0.7. Once 'a' has been
    // passed r is above 0, and subtracting the 0 of 'b' leaves it there, so 'b' cannot be chosen.
    const std::vector<Item> items{{'a', 1}, {'b', 0}, {'c', 2}, {'d', 7}};
    std::map<char, int> picks;
    const int runs = 20000;
    for (int i = 0; i < runs; ++i) ++picks[OtherExtensions::GetItem(items, [](const Item& it) { return it.weight; }).name];
    EXPECT_EQ(picks['b'], 0) << "a zero weight is never picked after the first item";
    EXPECT_NEAR(picks['a'] / double(runs), 0.1, 0.01);
    EXPECT_NEAR(picks['c'] / double(runs), 0.2, 0.015);
    EXPECT_NEAR(picks['d'] / double(runs), 0.7, 0.015);

    const std::vector<Item> single{{'z', 3}};
    EXPECT_EQ(OtherExtensions::GetItem(single, [](const Item& it) { return it.weight; }).name, 'z');
    EXPECT_THROW(OtherExtensions::GetItem(std::vector<Item>{}, [](const Item& it) { return it.weight; }),
                 std::out_of_range);
}

TEST(OtherExtensionsColourTest, ColouredTexts) {
    EXPECT_EQ(OtherExtensions::GetColoredText("hi", glm::vec4(1.f, 0.5f, 0.f, 0.2f)), "<color=#FF8000>hi</color>")
        << "127.5 rounds to even 128; alpha is left out";
    // Out-of-range channels clamp to FF and 00, and 0.0627451 * 255 is about 16, hex 10.
    EXPECT_EQ(OtherExtensions::GetColoredText("x", glm::vec4(1.5f, -0.2f, 0.0627451f, 1.f)), "<color=#FF0010>x</color>");
    EXPECT_EQ(OtherExtensions::GetColoredText("boxes", std::string("#E95858FF")), "<color=#E95858FF>boxes</color>");
}

TEST(OtherExtensionsColourTest, SetAlphaKeepsTheColour) {
    engine::World world;
    auto* image = world.CreateGameObject("image")->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
    OtherExtensions::SetAlpha(*image, 0.3f);
    EXPECT_EQ(image->color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.3f));
}

TEST(OtherExtensionsEffectTest, CopyPlayAndDestroyPlaysAFreeCopyThenRemovesIt) {
    engine::Templates::Register("test_fx_burst", [](engine::World& w, engine::Transform* parent) {
        auto* go = w.CreateGameObject("fx", parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // With automatic play off, a playing copy shows that CopyPlayAndDestroy started it.
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 2.f;
        return go;
    });
    engine::World world;
    auto* holder = world.CreateGameObject("holder");
    holder->transform().SetPosition({1.f, 2.f, 3.f});
    // The turned, shifted holder and the local offset below make the original's world pose differ
    // from its local one, so copying local values would fail the checks.
    holder->transform().SetEulerAngles({0.f, 90.f, 0.f});
    auto* original = world.Instantiate("test_fx_burst", &holder->transform());
    original->transform().SetLocalPosition({0.f, 0.f, 1.f});
    auto* effect = original->GetComponent<engine::ParticleSystem>();

    struct Case {
        float destroyTime;
        float lifetime;  // seconds the copy lives
    };
    for (const Case c : {Case{0.f, 2.f}, Case{0.5f, 0.5f}}) {
        // Held by Ref because the copy is destroyed within the loop body; a raw pointer would
        // dangle where the Ref reads as null.
        engine::Ref<engine::ParticleSystem> copy = OtherExtensions::CopyPlayAndDestroy(*effect, c.destroyTime);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), effect);
        EXPECT_EQ(copy->transform().parent(), nullptr);
        const glm::vec3 at = copy->transform().position(), want = original->transform().position();
        EXPECT_NEAR(at.x, want.x, 1e-5f);
        EXPECT_NEAR(at.y, want.y, 1e-5f);
        EXPECT_NEAR(at.z, want.z, 1e-5f);
        // A quaternion and its negation are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), original->transform().rotation())), 1.f, 1e-5f);
        EXPECT_TRUE(copy->isPlaying());
        EXPECT_FALSE(effect->isPlaying()) << "the original is left alone";

        // 2 / 0.1 gives 20 frames and 0.5 / 0.1 gives 5, with 0.5 added so that an inexact
        // quotient does not truncate one short. The copy must still live one frame before its
        // time, at 1.9 s or 0.4 s, and be gone one frame after, at 2.1 s or 0.6 s.
        const int frames = static_cast<int>(c.lifetime / 0.1f + 0.5f);
        world.StepFrames(frames - 1, 0.1f);
        EXPECT_TRUE(copy) << "destroy time " << c.destroyTime;
        world.StepFrames(2, 0.1f);
        EXPECT_FALSE(copy) << "destroy time " << c.destroyTime;
    }
}

}  // namespace
