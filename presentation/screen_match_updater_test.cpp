/*
 * Gives the screen a series of phone and tablet shapes and checks the match value that
 * ScreenMatchUpdater writes to its scaler. Each case is checked right after the component is added
 * and again after the first frame, and the log must hold exactly one line for each of the two.
 */
#include "presentation/screen_match_updater.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "presentation/screen_test_support.h"

namespace {

using screen_test::LogCapture;

struct ShapeCase {
    const char* name;
    int width, height;
    float match;
};
// GoogleTest finds this by name and prints the shape's name instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ScreenMatchUpdaterTest : public ::testing::TestWithParam<ShapeCase> {
protected:
    // The instance field outlives a test's world, so each case starts by clearing it.
    void SetUp() override { ScreenMatchUpdater::ResetInstanceField(); }
    // The screen size is global too and would leak into later tests.
    void TearDown() override { engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight); }
    engine::World world;
};

TEST_P(ScreenMatchUpdaterTest, MatchesHeightOnTabletsAndWidthOnPhones) {
    const ShapeCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    LogCapture logs;
    engine::GameObject* go = world.CreateGameObject("Canvas");
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // 0.5 is neither valid answer, so only the updater can make the check pass.
    scaler->SetMatchWidthOrHeight(0.5f);
    go->AddComponent<ScreenMatchUpdater>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << "set when it wakes";

    scaler->SetMatchWidthOrHeight(0.5f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << "and again on its first frame";
    // A second frame, to show that the match is not set on every frame.
    world.Step(0.1f);

    const std::string line = c.match == 1.f ? "canvas scaler 1" : "canvas scaler 0";
    EXPECT_EQ(logs.Messages(engine::LogType::Info), (std::vector<std::string>{line, line}));
}

// Long side over short side is about 1.78 and 2.16 for the phones, 1.33 and 1.5 for the tablets;
// turning the screen must not change the answer.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenMatchUpdaterTest,
                         ::testing::Values(ShapeCase{"PhonePortrait", 1080, 1920, 0.f},
                                           ShapeCase{"TallPhone", 1170, 2532, 0.f},
                                           ShapeCase{"PhoneLandscape", 1920, 1080, 0.f},
                                           ShapeCase{"TabletPortrait", 1536, 2048, 1.f},
                                           ShapeCase{"TabletLandscape", 2048, 1536, 1.f},
                                           ShapeCase{"ThreeByTwoTablet", 1600, 2400, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
