#include "engine/sdl/text_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using engine::sdl::DrawCommand;
using engine::sdl::RasterTarget;
using engine::sdl::ScreenMapping;
using engine::sdl::TextRenderer;

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr int kW = 120, kH = 40;
// Narrower than the four pixels the wide path takes at once: every pixel one at a time.
constexpr int kNarrow = 3;

glm::u8vec4 Background(int x, int y) {
    return {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(x * 5 + y * 53), static_cast<uint8_t>(x * y + 7),
            static_cast<uint8_t>(x * 29 + y)};
}

struct Image {
    Image(int width, int offset) : width(width), pixels(static_cast<size_t>(width) * kH * 4) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < width; ++x) {
                const glm::u8vec4 bg = Background(x + offset, y);
                for (int k = 0; k < 4; ++k) pixels[(static_cast<size_t>(y) * width + x) * 4 + k] = bg[k];
            }
    }
    RasterTarget target() { return {pixels.data(), nullptr, width, kH}; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    int width;
    std::vector<uint8_t> pixels;
};

DrawCommand Text(float x, glm::vec4 colour) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = {x, 0.f, 1.f, static_cast<float>(kH)};
    c.text = "Tint <b>4x</b> We@";
    c.color = colour;
    c.size = 22.f;
    c.alignment = engine::TextAlignment::UpperLeft;
    c.wrap = false;
    return c;
}

// A text drawn across a wide image comes out byte for byte as the same text drawn a few
// columns at a time, where each pixel is mixed on its own: covered pixels by their
// coverage, the rest kept as they were (alpha too).
TEST(TextRendererTest, TextMixesTheSameBytesWhereverItsRowsAreCut) {
    if (!std::filesystem::exists(std::string(kFontDir) + "/DejaVuSans.ttf")) GTEST_SKIP() << "no fonts in " << kFontDir;
    struct Case {
        const char* what;
        glm::vec4 colour;
        bool outline;
    };
    const Case cases[] = {
        {"opaque", {1.f, 0.9f, 0.2f, 1.f}, false},
        {"translucent", {0.2f, 0.5f, 1.f, 0.55f}, false},
        {"outlined", {1.f, 1.f, 1.f, 0.8f}, true},
    };
    TextRenderer text(kFontDir);
    ASSERT_TRUE(text.ready());
    const float left = 2.f;
    for (const Case& c : cases) {
        Image wide(kW, 0);
        text.Draw(Text(left, c.colour), ScreenMapping({kW, kH}, {kW, kH}), wide.target(), c.outline);
        int changed = 0;
        for (int from = 0; from < kW; from += kNarrow) {
            Image narrow(kNarrow, from);
            text.Draw(Text(left - static_cast<float>(from), c.colour), ScreenMapping({kNarrow, kH}, {kNarrow, kH}),
                      narrow.target(), c.outline);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kNarrow && from + x < kW; ++x) {
                    const glm::u8vec4 bg = Background(from + x, y);
                    for (int k = 0; k < 4; ++k) {
                        changed += k == 0 && wide.at(from + x, y)[k] != bg[k];
                        ASSERT_EQ(wide.at(from + x, y)[k], narrow.at(x, y)[k])
                            << c.what << ": channel " << k << " at " << from + x << "," << y;
                    }
                }
        }
        EXPECT_GT(changed, 100) << c.what << ": the text is drawn";
        text.EndFrame();
    }
}

}  // namespace
