/*
 * Checks how a screen height becomes a scale factor, first from the default rows alone and then
 * through Init, which also resizes the screen, sets the quality level and sends one event. The
 * screen, the remote values and the manager are shared between calls, so each table case puts its
 * inputs in place before Init and reads the results afterwards.
 */
#include "foundation/device_resolution_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/screen.h"
#include "foundation/device_test_support.h"
#include "foundation/render_settings.h"
#include "foundation/sdk/remote_config.h"

namespace {

class DeviceResolutionTest : public DeviceTest {};

TEST_F(DeviceResolutionTest, DefaultRowsPickTheFirstHeightBelowTheScreen) {
    // The heights sit on both sides of each limit, and the limit itself belongs to the next row:
    // 2501 gives 0.7 but 2500 gives 0.75, and 1001 gives 0.9 but 1000 gives 1.
    const std::pair<int, float> cases[] = {
        {3200, 0.7f}, {2501, 0.7f}, {2500, 0.75f}, {2400, 0.75f}, {2001, 0.75f}, {2000, 0.8f},
        {1920, 0.8f}, {1501, 0.8f}, {1500, 0.9f}, {1001, 0.9f}, {1000, 1.f},   {900, 1.f},
    };
    QualityResolutionData rows;
    for (auto [height, factor] : cases) {
        engine::Screen::SetSize(1080, height);
        EXPECT_EQ(rows.GetMyResolutionQuality(), factor) << height;
    }
}

TEST_F(DeviceResolutionTest, InitScalesTheScreenByTheRemoteTable) {
    struct Case {
        int width, height;
        // With nullopt no remote value is set, and the default rows are expected.
        std::optional<std::string> remote;
        float factor;
        int newWidth, newHeight;
    };
    // With rows 3000 and 1800, a height of 1920 is not above 3000 but is above 1800, so the factor
    // is 0.6 and 1080 x 1920 becomes 648 x 1152. An empty list has no row to match and gives 1,
    // while "{}" and broken text fall back to the default 0.8.
    const Case cases[] = {
        {1080, 1920, std::nullopt, 0.8f, 864, 1536},
        {1080, 2400, std::nullopt, 0.75f, 810, 1800},
        // Whole part of the float product: a double product would give 1007 x 2239.
        {1440, 3200, std::nullopt, 0.7f, 1008, 2240},
        {720, 900, std::nullopt, 1.f, 720, 900},
        {1080, 1920, R"({"QualityList":[{"Height":1000,"Quality":0.5}]})", 0.5f, 540, 960},
        {1080, 1920, R"({"QualityList":[{"Height":3000,"Quality":0.5},{"Height":1800,"Quality":0.6}]})", 0.6f, 648,
         1152},
        {1080, 1920, R"({"QualityList":[]})", 1.f, 1080, 1920},
        {1080, 1920, "{}", 0.8f, 864, 1536},
        {1080, 1920, "not json", 0.8f, 864, 1536},
    };
    DeviceResolutionManager* manager = DeviceResolutionManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.remote.value_or("default"));
        // Without this the table of an earlier case would still apply to a case that has none.
        RemoteConfig::GetInstance().Clear();
        if (c.remote) RemoteConfig::GetInstance().SetValues({{"quality_resolution_data_v1.2.3", *c.remote}});
        // The case before left the screen scaled, and Init takes the current size as the original
        // one.
        engine::Screen::SetSize(c.width, c.height);
        // Starts away from 1, so the level checked below has to come from Init.
        RenderSettings::SetQualityLevel(2);
        sent.clear();

        manager->Init();
        EXPECT_EQ(manager->OriginalWidth, c.width);
        EXPECT_EQ(manager->OriginalHeight, c.height);
        EXPECT_EQ(manager->Quality, c.factor);
        EXPECT_EQ(manager->Ratio, c.factor);
        EXPECT_EQ(engine::Screen::width(), c.newWidth);
        EXPECT_EQ(engine::Screen::height(), c.newHeight);
        EXPECT_EQ(RenderSettings::qualityLevel(), 1);

        auto events = SentOf("resolution_updated");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].ints["original_width"], c.width);
        EXPECT_EQ(events[0].ints["original_height"], c.height);
        // The event holds the float widened to double, which for 0.8f is not the same number as
        // the double 0.8.
        EXPECT_DOUBLE_EQ(events[0].doubles["quality"], double(c.factor));
    }
}

TEST_F(DeviceResolutionTest, OnlyTheVersionedRemoteNameCounts) {
    // A row at height 0 would match the 1920 screen and give 0.5, so getting 0.8 shows that the
    // name without its version was not read.
    RemoteConfig::GetInstance().SetValues({{"quality_resolution_data", R"({"QualityList":[{"Height":0,"Quality":0.5}]})"}});
    DeviceResolutionManager::Instance()->Init();
    EXPECT_EQ(DeviceResolutionManager::Instance()->Quality, 0.8f);
}

TEST_F(DeviceResolutionTest, UnusableFactorsKeepTheScreenSize) {
    DeviceResolutionManager* manager = DeviceResolutionManager::Instance();
    manager->Init();  // 1080 x 1920 measured, now 864 x 1536
    // NaN compares false with everything, so a plain "factor <= 0" test would let it through.
    for (float factor : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        manager->SetResolution(factor);
        EXPECT_EQ(engine::Screen::width(), 864) << factor;
        EXPECT_EQ(engine::Screen::height(), 1536) << factor;
    }
}

}  // namespace
