/*
 * Starts the whole game at a phone size and two tablet sizes and checks which screen side the main
 * canvas scales by. The size is set before the scene is built, then the scaler's match value, its
 * resulting factor and its log lines are compared with the case.
 */
#include "game/game_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/testing/log_capture.h"
#include "game/flow_test_support.h"

namespace {

// A match of 0 fits the width and 1 fits the height.
struct ShapeCase {
    const char* name;
    int width, height;
    float match;
};
// Lets the test framework print a failing case by its name instead of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class GameSceneShapeTest : public flow_test::FlowTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // The screen size is static and outlives the test, so it is put back for the tests that
    // follow.
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        FlowTest::TearDown();
    }
};

// The game's own canvas fits a tablet by its height, so the portrait layout keeps its full
// height there; phones keep fitting the width.
TEST_P(GameSceneShapeTest, TheGamesCanvasMatchesHeightOnTabletsAndWidthOnPhones) {
    const ShapeCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::testing::AllLogLines logs;
    StartGame();

    engine::GameObject* root = world->FindByName("Canvas", true);
    ASSERT_NE(root, nullptr);
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
    const float byHeight = static_cast<float>(engine::Screen::height()) / engine::Screen::kReferenceHeight;
    const float byWidth = static_cast<float>(engine::Screen::width()) / engine::Screen::kReferenceWidth;
    EXPECT_NEAR(scaler->scaleFactor(), c.match == 1.f ? byHeight : byWidth, 1e-4f);

    const std::string line = c.match == 1.f ? "canvas scaler 1" : "canvas scaler 0";
    int lines = 0;
    // Only lines equal to the whole text count; a line for the other match value would leave the
    // total short.
    for (const std::string& m : logs.Messages(engine::LogType::Info)) lines += m == line;
    EXPECT_EQ(lines, 2) << "when it wakes and on its first frame";
}

// The generator makes the case name the test's suffix, so names must hold only letters, digits or
// underscores and be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, GameSceneShapeTest,
                         ::testing::Values(ShapeCase{"Phone", 1080, 1920, 0.f},
                                           ShapeCase{"TabletPortrait", 1536, 2048, 1.f},
                                           ShapeCase{"TabletLandscape", 2048, 1536, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
