/*
 * Tests the multiplier bar of the level-won screen: which segment an indicator angle falls in,
 * what that segment pays, and how the indicator swings and reports. SetUp builds the whole screen
 * and keeps pointers to the bar, its segment manager and the indicator, so a test can drive the
 * mini game or the segment lookup alone. Labels and payouts come from the same list of numbers,
 * chosen by the bar's type and read from remote config with built-in numbers behind it. Lookup
 * tests place the angle themselves; the swing tests step the world in 0.05 s frames.
 */
#include "presentation/multiplier_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/screen_parts.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/success_canvas_controller.h"

namespace {

using Type = WinUiMultiplierManager::MultiplierType;

// The bar as the level-won screen carries it: five segments under a swinging indicator.
class MultiplierBarTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        success = HudScreens::BuildSuccess(*world, root->transform());
        bar = success->levelEndMiniGame();
        segments = bar->MultiplierManager.get();
        indicator = &world->FindByName("Indicator", true)->transform();
    }
    // Reads Tmp on every segment without a null check, so segments a test builds itself need a
    // text before this is called.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& s : segments->controllers()) out.push_back(s->Tmp->text());
        return out;
    }
    // The index of the segment marked active, or -1 when none is. Were two marked, the later one
    // would be returned, so a mark left behind on a later segment shows up as a wrong index.
    int ActiveSegment() const {
        int active = -1;
        for (size_t i = 0; i < segments->controllers().size(); ++i)
            if (segments->controllers()[i]->isActive()) active = static_cast<int>(i);
        return active;
    }

    SuccessCanvasController* success = nullptr;
    LevelEndMiniGameManager* bar = nullptr;
    WinUiMultiplierManager* segments = nullptr;
    engine::Transform* indicator = nullptr;
};

// GetMultiplier takes the angle from the indicator's transform and also marks the matching
// segment, which is why ActiveSegment is read after it. At 20 degrees, segment 0 spans 45 to 27
// and segment 1 spans 27 to 9, so segment 1 is active and pays the second number, 2.
TEST_F(MultiplierBarTest, TheSegmentUnderTheIndicatorGivesTheMultiplier) {
    struct Case {
        float angle;  // degrees of the indicator, as set on its transform
        int segment;
        float multiplier;
    };
    // Left (+45) to right (-45), 18 degrees a segment: "2;2;3;3;4". Angles past 180 read
    // as negative.
    const Case cases[] = {
        {45.f, 0, 2.f},  {30.f, 0, 2.f},  {20.f, 1, 2.f},  {5.f, 2, 3.f},     {0.f, 2, 3.f},
        {-15.f, 3, 3.f}, {-40.f, 4, 4.f}, {-45.f, 4, 4.f}, {315.f, 4, 4.f}, {350.f, 3, 3.f},
    };
    // Stopping at once leaves the indicator at rest, so the angles set in the loop come from the
    // test and not from the swing.
    bar->StartMiniGame(Type::LevelEnd, nullptr);
    bar->StopMiniGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        indicator->SetLocalEulerAngles({0.f, 0.f, c.angle});
        EXPECT_FLOAT_EQ(bar->GetMultiplier(), c.multiplier);
        EXPECT_EQ(ActiveSegment(), c.segment);
    }
}

// All five numbers differ, so the payout alone tells which segment was hit. At exactly 27 degrees
// the second segment (27 down to 9) pays 2; at 27.001 the first one pays 6.
TEST_F(MultiplierBarTest, ASegmentHoldsItsUpperBoundButNotItsLowerOne) {
    // The screen was built before this value was set and nothing initializes the segments again
    // here, so the lookup itself has to take up the new list.
    SetVersionedRemote("dynamic_bar_multipliers", "6;2;3;4;5");
    struct Case {
        float value;
        float multiplier;
    };
    // Bounds between segments at 27, 9, -9 and -27 degrees.
    const Case cases[] = {{27.f, 2.f}, {27.001f, 6.f}, {9.f, 3.f}, {-9.f, 4.f}, {-27.f, 5.f}, {-26.999f, 4.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(segments->SetValueAndGetMultiplier(c.value), c.multiplier) << c.value;
}

// Two segments with a hole between them: 20 to 10 and -10 to -20, each written upper bound first.
// Both pay 2, so a result of 1 means that no segment matched. 10 is the excluded lower bound of
// the first and pays 1, -10 is the included upper bound of the second and pays 2, and -25 lies
// past the last segment.
TEST_F(MultiplierBarTest, AnAngleBetweenSegmentsGivesOne) {
    std::vector<WinUiMultiplierController*> two;
    for (int i = 0; i < 2; ++i) {
        auto* go = world->CreateGameObject("Gap" + std::to_string(i));
        two.push_back(go->AddComponent<WinUiMultiplierController>());
    }
    two[0]->ActiveSpace = {20.f, 10.f};
    two[1]->ActiveSpace = {-10.f, -20.f};
    segments->SetControllers(two);
    struct Case {
        float angle, multiplier;
    };
    const Case cases[] = {{15.f, 2.f}, {10.f, 1.f}, {0.f, 1.f}, {-10.f, 2.f}, {-25.f, 1.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(segments->SetValueAndGetMultiplier(c.angle), c.multiplier) << c.angle;
}

// A list that does not parse gives one fixed fallback for both types; a short list keeps
// its numbers and only the segments past its end take the fallback's.
TEST_F(MultiplierBarTest, RemoteListsLabelTheSegmentsAndBadOrShortOnesUseTheFixedFallback) {
    // One row per remote list. The expected error log separates a list that is missing, complete
    // or too long (no error) from one that is unreadable or too short (error), even where the
    // labels come out the same.
    struct Case {
        Type type;
        const char* remoteName;
        const char* remote;  // "" for none
        std::vector<std::string> texts;
        bool logged;
        float last;  // what the right-most segment pays
    };
    // What level-end shows without a remote list. Challenge-end without one shows the same numbers
    // as the fallback, so there only the log tells the two apart.
    const std::vector<std::string> level = {"x2", "x2", "x3", "x3", "x4"};
    const std::vector<std::string> fallback = {"x1.2", "x1.2", "x1.5", "x1.5", "x2"};
    // A short list is filled by position, not from the fallback's start: "6;7" covers segments 0
    // and 1, and segments 2 to 4 take the fallback's third to fifth numbers, 1.5, 1.5 and 2.
    // Numbers past the fifth segment are ignored. One unreadable or empty entry, even after a
    // trailing separator, discards the whole list.
    const Case cases[] = {
        {Type::LevelEnd, "dynamic_bar_multipliers", "", level, false, 4.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "5;4;3.5;2;1", {"x5", "x4", "x3.5", "x2", "x1"}, false, 1.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "2;2;3;3;4;10", level, false, 4.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "2;2;abc;3;4", fallback, true, 2.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "2;;3;3;4", fallback, true, 2.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "5;6;", fallback, true, 2.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "6;7", {"x6", "x7", "x1.5", "x1.5", "x2"}, true, 2.f},
        {Type::LevelEnd, "dynamic_bar_multipliers", "9;8;7;6", {"x9", "x8", "x7", "x6", "x2"}, true, 2.f},
        {Type::ChallengeEnd, "challenge_dynamic_bar_multipliers", "", fallback, false, 2.f},
        {Type::ChallengeEnd, "challenge_dynamic_bar_multipliers", "1.1;1.3;1.6;1.9;2.5",
         {"x1.1", "x1.3", "x1.6", "x1.9", "x2.5"}, false, 2.5f},
        {Type::ChallengeEnd, "challenge_dynamic_bar_multipliers", "1.5;x", fallback, true, 2.f},
        {Type::ChallengeEnd, "challenge_dynamic_bar_multipliers", "3", {"x3", "x1.2", "x1.5", "x1.5", "x2"}, true, 2.f},
        {Type::ChallengeEnd, "challenge_dynamic_bar_multipliers", "3;3;3;3", {"x3", "x3", "x3", "x3", "x2"}, true, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remoteName) + " = '" + c.remote + "'");
        // Drops the value set by the previous row, which would otherwise still answer for a row
        // that sets none.
        RemoteConfig::GetInstance().Clear();
        if (*c.remote) SetVersionedRemote(c.remoteName, c.remote);
        logs.clear();
        // The type decides which remote list is read, so it is set before the segments are
        // initialized.
        segments->SetType(c.type);
        segments->InitializeControllers();
        EXPECT_EQ(Texts(), c.texts);
        bool errorLogged = false;
        for (auto& e : logs) errorLogged |= e.type == engine::LogType::Error;
        EXPECT_EQ(errorLogged, c.logged);
        // -40 lies in the last segment (-27 to -45), so this checks that the payout agrees with
        // the label.
        EXPECT_FLOAT_EQ(segments->SetValueAndGetMultiplier(-40.f), c.last);
    }
}

// A bar with more segments than the fallback has numbers: those past both lists pay 1.
TEST_F(MultiplierBarTest, SegmentsPastTheListAndTheFallbackPayOne) {
    std::vector<WinUiMultiplierController*> seven;
    for (int i = 0; i < 7; ++i) {
        auto* go = world->CreateGameObject("Segment" + std::to_string(i));
        auto* segment = go->AddComponent<WinUiMultiplierController>();
        segment->SetText(go->AddComponent<engine::Text>());
        // Segment i spans 40 - 10i down to 30 - 10i: segment 4 covers 0 to -10 and segment 6
        // covers -20 to -30.
        segment->ActiveSpace = {40.f - 10.f * i, 30.f - 10.f * i};
        seven.push_back(segment);
    }
    segments->SetControllers(seven);
    SetVersionedRemote("dynamic_bar_multipliers", "3;4");
    segments->SetType(Type::LevelEnd);
    segments->InitializeControllers();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"x3", "x4", "x1.5", "x1.5", "x2", "x1", "x1"}));
    // -25 hits segment 6, past both lists. 0 is the upper bound of segment 4, which pays the
    // fallback's fifth number, 2.
    EXPECT_FLOAT_EQ(segments->SetValueAndGetMultiplier(-25.f), 1.f);
    EXPECT_FLOAT_EQ(segments->SetValueAndGetMultiplier(0.f), 2.f);
}

TEST_F(MultiplierBarTest, TheIndicatorSwingsEndToEndAndStoppingFreezesItAndTheReports) {
    std::vector<float> reports;
    bar->StartMiniGame(Type::LevelEnd, [&](float m) { reports.push_back(m); });
    EXPECT_NEAR(bar->IndicatorAngle(), 45.f, 1e-3f) << "starts at the left end";
    EXPECT_TRUE(reports.empty()) << "the first report comes a frame later";
    // The swing sets off once the jump to the left end has completed, in the first frame.
    world->Step(0.05f);

    struct Check {
        float at;  // seconds since the start
        float angle;
        float multiplier;
    };
    // One sweep from end to end takes a second, so the indicator is back at the left end after
    // two.
    const Check checks[] = {{0.5f, 0.f, 3.f}, {1.f, -45.f, 4.f}, {1.5f, 0.f, 3.f}, {2.f, 45.f, 2.f}};
    float now = 0.f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // The tolerance absorbs the rounding of repeated 0.05 additions, which could otherwise
        // cost one extra frame.
        while (now < c.at - 1e-4f) {
            world->Step(0.05f);
            now += 0.05f;
        }
        EXPECT_NEAR(bar->IndicatorAngle(), c.angle, 0.5f);
        // A report reads the angle the frame before; it still lies in the same segment.
        ASSERT_FALSE(reports.empty());
        EXPECT_FLOAT_EQ(reports.back(), c.multiplier);
    }

    // Moves the indicator off the left end, so the stop comes in the middle of a sweep and any
    // further motion would change the angle.
    Wait(0.3f);
    bar->StopMiniGame();
    const float frozen = bar->IndicatorAngle();
    const size_t count = reports.size();
    Wait(1.f);
    EXPECT_FLOAT_EQ(bar->IndicatorAngle(), frozen);
    EXPECT_EQ(reports.size(), count);
}

// Both callbacks raise the same counter, so a first reporter that outlived the stop would be
// counted too and ten frames would give more than ten. No frame runs between StopMiniGame and the
// second StartMiniGame, which leaves no later step to clean up in.
TEST_F(MultiplierBarTest, ARestartInTheFrameOfAStopKeepsOneReporter) {
    int reports = 0;
    bar->StartMiniGame(Type::LevelEnd, [&](float) { ++reports; });
    world->Step(0.05f);
    bar->StopMiniGame();
    bar->StartMiniGame(Type::LevelEnd, [&](float) { ++reports; });
    // Discards the reports of the first run, so only frames after the restart count.
    reports = 0;
    for (int i = 0; i < 10; ++i) world->Step(0.05f);
    EXPECT_EQ(reports, 10);
}

}  // namespace
