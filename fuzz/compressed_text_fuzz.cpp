// The compressed text form of level files and player snapshots, from outside bytes: as the
// packed bytes, as base64 text, and as plain data that must come back as itself.
#include <cstdlib>

#include "foundation/vesk_compression.h"
#include "fuzz/fuzz_support.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const VeskCompression::Bytes bytes(data, data + size);
    const std::string text = fuzz::Text(data, size);
    // Only CompressionError may come out of a reader; anything else is a fault.
    try {
        const VeskCompression::Bytes plain = VeskCompression::Decompress(bytes);
        // What reads is exactly the length its prefix declares.
        Check(size >= 4 && plain.size() == (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                                             static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24));
    } catch (const CompressionError&) {
    }
    try {
        VeskCompression::Decompress(text);
    } catch (const CompressionError&) {
    }
    Check(VeskCompression::FromBase64(VeskCompression::ToBase64(bytes)) == bytes);
    Check(VeskCompression::Decompress(VeskCompression::Compress(bytes)) == bytes);
    return 0;
}
