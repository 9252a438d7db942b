#include "engine/sdl/screen_mapping.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::ScreenMapping;

struct Case {
    glm::ivec2 window;
    glm::ivec2 screen;
    glm::vec2 origin;  // where the shown screen starts in the window
    float scale;
};

const Case kCases[] = {
    {{540, 960}, {1080, 1920}, {0, 0}, 0.5f},        // the default window: exact fit
    {{1080, 960}, {1080, 1920}, {270, 0}, 0.5f},     // wide: bars left and right
    {{540, 1200}, {1080, 1920}, {0, 120}, 0.5f},     // tall: bars above and below
    {{756, 1344}, {756, 1344}, {0, 0}, 1.f},         // a shrunk engine screen shown 1:1
    {{1080, 1920}, {540, 960}, {0, 0}, 2.f},         // and one shown twice as large
};

TEST(ScreenMappingTest, ScreenCornersLandOnTheViewportCornersWithYFlipped) {
    for (const auto& c : kCases) {
        ScreenMapping m(c.window, c.screen);
        EXPECT_FLOAT_EQ(m.scale(), c.scale);
        EXPECT_FLOAT_EQ(m.viewportOrigin().x, c.origin.x);
        EXPECT_FLOAT_EQ(m.viewportOrigin().y, c.origin.y);
        glm::vec2 size = glm::vec2(c.screen) * c.scale;
        // Screen bottom-left is the viewport's bottom-left pixel corner; top-right its top-right.
        glm::vec2 bl = m.ScreenToWindow({0.f, 0.f});
        glm::vec2 tr = m.ScreenToWindow(glm::vec2(c.screen));
        EXPECT_FLOAT_EQ(bl.x, c.origin.x);
        EXPECT_FLOAT_EQ(bl.y, c.origin.y + size.y);
        EXPECT_FLOAT_EQ(tr.x, c.origin.x + size.x);
        EXPECT_FLOAT_EQ(tr.y, c.origin.y);
    }
}

TEST(ScreenMappingTest, WindowPixelsRoundTripAndBarsAreOffTheScreen) {
    for (const auto& c : kCases) {
        ScreenMapping m(c.window, c.screen);
        for (glm::vec2 p : {glm::vec2(0.f), glm::vec2(c.screen) * 0.5f, glm::vec2(c.screen) - glm::vec2(1.f),
                            glm::vec2(123.f, 457.f)}) {
            glm::vec2 back = m.WindowToScreen(m.ScreenToWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            EXPECT_TRUE(m.OnScreen(m.ScreenToWindow(p) + glm::vec2(0.01f, -0.01f)));
        }
        glm::vec2 origin = m.viewportOrigin();
        glm::vec2 size = m.viewportSize();
        if (origin.x > 0.f) {
            EXPECT_FALSE(m.OnScreen({origin.x - 1.f, size.y * 0.5f}));
            EXPECT_FALSE(m.OnScreen({origin.x + size.x + 1.f, size.y * 0.5f}));
        }
        if (origin.y > 0.f) {
            EXPECT_FALSE(m.OnScreen({size.x * 0.5f, origin.y - 1.f}));
            EXPECT_FALSE(m.OnScreen({size.x * 0.5f, origin.y + size.y + 1.f}));
        }
        // A drag that leaves the window keeps going along the screen's edge.
        glm::vec2 far = m.ClampToScreen({-500.f, 1e6f});
        EXPECT_TRUE(m.OnScreen(far));
        glm::vec2 onScreen = m.WindowToScreen(far);
        EXPECT_NEAR(onScreen.x, 0.f, 0.1f);
        EXPECT_NEAR(onScreen.y, 0.f, 0.1f);
    }
}

}  // namespace
