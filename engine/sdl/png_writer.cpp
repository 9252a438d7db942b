/*
 * Builds a whole PNG in memory and then, if asked, saves it. Encode copies the rows behind filter
 * bytes, deflates them as one block and wraps the result in IHDR, IDAT and IEND chunks, in the
 * order the format requires. An empty vector is its only sign of failure, and Write relies on
 * that.
 */
#include "engine/sdl/png_writer.h"

#include <zlib.h>

#include <fstream>

#include "engine/log.h"

namespace engine::sdl {

namespace {

// PNG stores its integers most significant byte first, whatever the machine's own order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const uint8_t* rgba, int stride) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    // From here stride only steps through the source; just row bytes of each line are copied, so
    // padding never reaches the file.
    if (stride <= 0) stride = static_cast<int>(row);

    // Every scanline starts with its filter type; 0 (none) keeps it simple and exact.
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(stride);
        raw.insert(raw.end(), src, src + row);
    }
    // The worst-case size, so compress2 has room even when the data does not shrink. It then sets
    // packedSize to the real length, and the buffer is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba, int stride) {
    auto bytes = Encode(width, height, rgba, stride);
    // Tested before the file is opened, since opening truncates: a refused image leaves an
    // existing file as it was.
    if (bytes.empty()) {
        Log::Error("png: nothing to write for " + path);
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its failed state and the write does nothing, so this test
    // covers that too.
    if (!f) {
        Log::Error("png: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
