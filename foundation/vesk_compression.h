#pragma once
// The compressed text form of level files and player-state snapshots: a signed 32-bit
// little-endian plain length, then the plain bytes as one gzip stream; as text, the
// standard base64 of those bytes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CompressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VeskCompression {
public:
    using Bytes = std::vector<uint8_t>;

    static Bytes Compress(const Bytes& plain);
    static std::string Compress(const std::string& text);
    // Throws CompressionError on anything but a well-formed stream holding at least the
    // declared number of bytes.
    static Bytes Decompress(const Bytes& packed);
    static std::string Decompress(const std::string& text);

    // Standard alphabet with '=' padding. Decoding skips ASCII whitespace (texts pasted
    // or read from resource files end in a newline) and throws CompressionError on any
    // other character outside the alphabet or on misplaced or missing padding.
    static std::string ToBase64(const Bytes& bytes);
    static Bytes FromBase64(std::string_view text);

    // Declared lengths above this are refused before anything is allocated.
    static constexpr int32_t kMaxPlainLength = 256 * 1024 * 1024;
};
