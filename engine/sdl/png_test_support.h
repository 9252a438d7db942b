/*
 * Walks the chunks of a PNG held in memory, gathers the compressed image data, inflates it and
 * strips the filter byte from each row. DecodePng does the work and ReadPngFile only feeds it a
 * file's bytes. The first problem found ends the decoding with a null result and a reason in why,
 * which is left alone on success.
 */
#pragma once
// Test helper: reads back the PNG files our writer makes (8-bit RGBA, filter 0 on every
// row), checking the signature, every chunk's CRC and the stream, so tests can look at
// the pixels of a screenshot.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl::testing {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // No bounds check: x and y must lie inside the image.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Most significant byte first: 00 00 01 02 reads as 258. The casts come before the shifts because
// a byte of 128 or more shifted by 24 would not fit a signed int.
inline uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Null with the reason in why when anything is off.
inline std::optional<DecodedPng> DecodePng(const std::vector<uint8_t>& bytes, std::string& why) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        why = "no PNG signature";
        return std::nullopt;
    }
    DecodedPng png;
    std::vector<uint8_t> stream;
    bool ended = false;
    size_t at = 8;
    // 12 bytes are the least a chunk takes: length, type and CRC, 4 each. Whatever follows IEND is
    // not looked at.
    while (at + 12 <= bytes.size() && !ended) {
        uint32_t len = ReadU32(&bytes[at]);
        if (at + 12 + len > bytes.size()) {
            why = "chunk runs past the end";
            return std::nullopt;
        }
        std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        const uint8_t* data = &bytes[at + 8];
        uLong crc = crc32(0L, &bytes[at + 4], static_cast<uInt>(len + 4));
        if (crc != ReadU32(data + len)) {
            why = "bad CRC in " + type;
            return std::nullopt;
        }
        if (type == "IHDR") {
            // The length is tested first, so the reads up to data[12] stay inside the chunk.
            if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) {
                why = "not an 8-bit RGBA image without interlace";
                return std::nullopt;
            }
            png.width = static_cast<int>(ReadU32(data));
            png.height = static_cast<int>(ReadU32(data + 4));
        } else if (type == "IDAT") {
            // The compressed stream may be split over several IDAT chunks, so they are joined
            // before inflating.
            stream.insert(stream.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    // Also catches a missing IHDR, which leaves the size at 0, and a size too big for int, which
    // turns negative.
    if (!ended || png.width <= 0 || png.height <= 0) {
        why = "no IEND or no size";
        return std::nullopt;
    }
    const size_t row = static_cast<size_t>(png.width) * 4;
    // One extra byte per row for the filter type: a 3 by 2 image needs (12 + 1) * 2 = 26 bytes.
    std::vector<uint8_t> raw((row + 1) * static_cast<size_t>(png.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the room available and comes back as the bytes written. Too long a stream
    // fails in uncompress, too short a one in the size comparison.
    if (uncompress(raw.data(), &rawSize, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
        rawSize != raw.size()) {
        why = "the image stream does not inflate to the image size";
        return std::nullopt;
    }
    for (int y = 0; y < png.height; ++y) {
        const uint8_t* line = &raw[static_cast<size_t>(y) * (row + 1)];
        if (line[0] != 0) {
            why = "row " + std::to_string(y) + " uses filter " + std::to_string(line[0]);
            return std::nullopt;
        }
        png.rgba.insert(png.rgba.end(), line + 1, line + 1 + row);
    }
    return png;
}

inline std::optional<DecodedPng> ReadPngFile(const std::string& path, std::string& why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        why = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, why);
}

}  // namespace engine::sdl::testing
