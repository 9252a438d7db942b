/*
 * Drives a typewriter with small fixed frames and records what the label shows. The tests cover
 * the pauses and markup of normal typing, stopping half way, and the rule that one typewriter
 * stays.
 */
#include "presentation/type_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "engine/world.h"

namespace {

// A fifth of LetterWait, so two letters do not land in the same frame and Type sees each change.
constexpr float kFrame = 0.005f;

class TypeTextTest : public ::testing::Test {
protected:
    TypeTextTest() {
        typer = world.CreateGameObject("TypeText")->AddComponent<TypeText>();
        auto* go = world.CreateGameObject("Label");
        go->AddComponent<engine::RectTransform>();
        label = go->AddComponent<engine::Text>();
        world.Step(kFrame);
    }
    // What the label showed after each frame, changes only.
    std::vector<std::string> Type(float seconds) {
        std::vector<std::string> seen;
        for (float t = 0.f; t < seconds; t += kFrame) {
            world.Step(kFrame);
            if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
        }
        return seen;
    }

    engine::World world;
    TypeText* typer = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(TypeTextTest, MarkupAppearsInOneStepAndLineBreaksPause) {
    std::vector<int> breaks;
    std::vector<float> breakTimes;
    bool ended = false;
    const float start = static_cast<float>(world.time().time);
    typer->SetText(label, "a<b>Go</b>\nz", 0.f,
                   [&](int n) {
                       breaks.push_back(n);
                       breakTimes.push_back(static_cast<float>(world.time().time) - start);
                   },
                   [&] { ended = true; });
    // The waits add up to about 1.08 s: three of 0.025, one of 0.4 and one of 0.6. Two seconds
    // leave room for the end callback.
    const auto seen = Type(2.f);
    // There is no empty first entry: with no delay, the first letter is there by the end of the
    // first frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a<b>Go</b>", "a<b>Go</b>\n", "a<b>Go</b>\nz"}));
    EXPECT_EQ(breaks, std::vector<int>{0});
    // Stops the test here if no break came, since the next check reads the first entry.
    ASSERT_EQ(breakTimes.size(), 1u);
    // One letter, the markup's pause, then the break's own pause.
    EXPECT_NEAR(breakTimes[0], TypeText::LetterWait + TypeText::MarkupWait + TypeText::LineBreakWait, 0.02f);
    EXPECT_TRUE(ended);
}

TEST_F(TypeTextTest, StoppingWritesTheWholeSentenceAtOnce) {
    std::vector<int> breaks;
    int ends = 0;
    typer->SetText(label, "one\ntwo\nthree", 0.f, [&](int n) { breaks.push_back(n); }, [&] { ++ends; });
    // Long enough for a few letters but not for the first line break, so both break reports below
    // come from OnStop.
    Type(0.05f);
    // Typing has to be unfinished here, or OnStop would have nothing left to write.
    ASSERT_NE(label->text(), "one\ntwo\nthree");
    typer->OnStop();
    EXPECT_EQ(label->text(), "one\ntwo\nthree");
    EXPECT_EQ(breaks, (std::vector<int>{0, 1}));
    EXPECT_EQ(ends, 1);
    // Typing all 13 characters and both breaks takes about 1.5 s, so a routine still alive would
    // end within this time and call back again.
    Type(3.f);
    EXPECT_EQ(ends, 1) << "the stopped routine does not go on";
}

TEST_F(TypeTextTest, OnlyTheFirstTypewriterStays) {
    EXPECT_EQ(TypeText::Instance(), typer);
    // Its Awake finds the instance taken and asks the world to destroy it; the step below carries
    // that out.
    auto* second = world.CreateGameObject("Second")->AddComponent<TypeText>();
    (void)second;
    world.Step(kFrame);
    EXPECT_EQ(TypeText::Instance(), typer);
    EXPECT_EQ(world.FindObjectsOfType<TypeText>().size(), 1u);
}

}  // namespace
