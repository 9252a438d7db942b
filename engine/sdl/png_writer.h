#pragma once
// Writes 8-bit RGBA images as PNG files (zlib for the compressed stream, nothing else).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

class PngWriter {
public:
    // rgba: height rows of width * 4 bytes, top row first, rows `stride` bytes apart
    // (0: tightly packed).
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba, int stride = 0);
    // False (and logged) when the size is empty or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, int stride = 0);
};

}  // namespace engine::sdl
