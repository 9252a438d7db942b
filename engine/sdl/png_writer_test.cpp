/*
 * Encodes generated images and reads them back with the test decoder, comparing every channel of
 * every pixel, then checks what happens with empty input and paths that cannot be opened. The
 * decoder checks the chunks itself, so a malformed file fails with its reason rather than as a
 * pixel mismatch.
 */
#include "engine/sdl/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/sdl/png_test_support.h"

namespace {

using engine::sdl::PngWriter;

// A pattern where every pixel differs from its neighbours, padded rows when stride asks.
std::vector<uint8_t> Pattern(int w, int h, int stride) {
    // Padding keeps the 0xEE filler, so a writer that ignored the stride would carry it into the
    // pixels.
    std::vector<uint8_t> px(static_cast<size_t>(stride) * h, 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[static_cast<size_t>(y) * stride + x * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y);
            p[1] = static_cast<uint8_t>(y * 91 + x * 3);
            p[2] = static_cast<uint8_t>((x ^ y) * 13);
            p[3] = static_cast<uint8_t>(255 - x - y);
        }
    return px;
}

TEST(PngWriterTest, EncodedImagesDecodeToTheSamePixels) {
    struct Case {
        int w, h, stride;
    };
    // Stride 0 asks for tightly packed rows; 3 by 2 with stride 16 has 12 bytes of pixels and 4 of
    // padding per row.
    const Case cases[] = {{1, 1, 0}, {3, 2, 16}, {17, 5, 0}, {64, 48, 64 * 4 + 12}};
    for (const auto& c : cases) {
        int stride = c.stride ? c.stride : c.w * 4;
        auto px = Pattern(c.w, c.h, stride);
        auto bytes = PngWriter::Encode(c.w, c.h, px.data(), c.stride);
        std::string why;
        auto png = engine::sdl::testing::DecodePng(bytes, why);
        ASSERT_TRUE(png) << c.w << "x" << c.h << ": " << why;
        EXPECT_EQ(png->width, c.w);
        EXPECT_EQ(png->height, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(png->At(x, y)[k], px[static_cast<size_t>(y) * stride + x * 4 + k])
                        << c.w << "x" << c.h << " at " << x << "," << y;
    }
}

TEST(PngWriterTest, NothingToEncodeGivesNoBytesAndNoFile) {
    uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_TRUE(PngWriter::Encode(0, 5, one).empty());
    EXPECT_TRUE(PngWriter::Encode(5, 0, one).empty());
    EXPECT_TRUE(PngWriter::Encode(1, 1, nullptr).empty());

    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("png_writer_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "empty.png").string();
    EXPECT_FALSE(PngWriter::Write(path, 0, 0, one));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The parent directories do not exist and opening a file does not create them, so the write
    // fails.
    EXPECT_FALSE(PngWriter::Write((dir / "no" / "such" / "dir.png").string(), 1, 1, one));
    EXPECT_TRUE(PngWriter::Write(path, 1, 1, one));
    std::string why;
    auto png = engine::sdl::testing::ReadPngFile(path, why);
    ASSERT_TRUE(png) << why;
    // Channel 2 of the only pixel is the third byte of one, which is 3.
    EXPECT_EQ(png->At(0, 0)[2], 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
