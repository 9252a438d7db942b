/*
 * Packs bytes into a length prefix plus a gzip stream and unpacks them again, with base64 around
 * that for the text forms. The string overloads are thin wrappers: Compress encodes the packed
 * bytes, and Decompress decodes the text before unpacking. Unpacking checks the prefix against the
 * size of the stream first, then allocates the output once and inflates into it. Failures are
 * reported as CompressionError, and the zlib state is released by the destructors of two small
 * owner types.
 */
#include "foundation/vesk_compression.h"

#include <zlib.h>

#include <array>

namespace {

// 15 is zlib's largest window; adding 16 selects the gzip header and trailer instead of the zlib
// ones.
constexpr int kGzipWindowBits = 15 + 16;
// Deflate cannot expand data by more than about 1032:1; the slack covers tiny streams.
constexpr uint64_t kMaxRatio = 1032;
constexpr uint64_t kRatioSlack = 1024;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> t{};
    // -1 marks characters outside the alphabet, since 0 is the valid value of 'A'.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Owns a z_stream so every exit path ends it.
struct Inflater {
    // Zeroed allocator fields make zlib use its default allocator.
    z_stream zs{};
    Inflater() {
        if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) throw CompressionError("cannot start gzip decompression");
    }
    ~Inflater() { inflateEnd(&zs); }
};

struct Deflater {
    z_stream zs{};
    Deflater() {
        if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw CompressionError("cannot start gzip compression");
    }
    ~Deflater() { deflateEnd(&zs); }
};

// zlib leaves msg null for some errors, and a string must not be built from null.
std::string ZlibMessage(const z_stream& zs, const char* fallback) { return zs.msg ? zs.msg : fallback; }

}  // namespace

VeskCompression::Bytes VeskCompression::Compress(const Bytes& plain) {
    if (plain.size() > static_cast<size_t>(INT32_MAX)) throw CompressionError("input too large to compress");
    const auto length = static_cast<uint32_t>(plain.size());

    Deflater d;
    // Asked only after deflateInit2, because the bound depends on the chosen settings. With that
    // much room a single deflate call with Z_FINISH can complete the stream.
    Bytes out(4 + deflateBound(&d.zs, static_cast<uLong>(plain.size())));
    // Lowest byte first: a length of 300 is written as 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(length >> (8 * i));

    uint8_t none = 0;  // zlib refuses a null input pointer even with nothing to read
    d.zs.next_in = plain.empty() ? &none : const_cast<Bytef*>(plain.data());
    d.zs.avail_in = static_cast<uInt>(plain.size());
    d.zs.next_out = out.data() + 4;
    d.zs.avail_out = static_cast<uInt>(out.size() - 4);
    if (deflate(&d.zs, Z_FINISH) != Z_STREAM_END) throw CompressionError(ZlibMessage(d.zs, "gzip compression failed"));
    // Cuts the unused part of the bound, keeping the prefix and the bytes really written.
    out.resize(4 + d.zs.total_out);
    return out;
}

std::string VeskCompression::Compress(const std::string& text) {
    return ToBase64(Compress(Bytes(text.begin(), text.end())));
}

VeskCompression::Bytes VeskCompression::Decompress(const Bytes& packed) {
    if (packed.size() < 4) throw CompressionError("compressed data shorter than its length prefix");
    const uint32_t raw = static_cast<uint32_t>(packed[0]) | static_cast<uint32_t>(packed[1]) << 8 |
                         static_cast<uint32_t>(packed[2]) << 16 | static_cast<uint32_t>(packed[3]) << 24;
    // A set top bit makes the length negative: four bytes of 255 read as -1, which is refused
    // below before the cast to size_t could make it huge.
    const auto length = static_cast<int32_t>(raw);
    const uint64_t streamSize = packed.size() - 4;
    // avail_in is a 32-bit field, so a larger size would be cut silently.
    if (streamSize > UINT32_MAX) throw CompressionError("compressed data too large");
    if (length < 0) throw CompressionError("negative declared length " + std::to_string(length));
    // Stops a short input from causing a large allocation: a 20-byte stream may declare at most 20
    // * 1032 + 1024 = 21664 bytes.
    if (length > kMaxPlainLength || static_cast<uint64_t>(length) > streamSize * kMaxRatio + kRatioSlack)
        throw CompressionError("declared length " + std::to_string(length) + " is more than " +
                               std::to_string(streamSize) + " compressed bytes can hold");

    Bytes out(static_cast<size_t>(length));
    uint8_t spare = 0;  // zlib refuses a null output pointer even with no room
    Inflater inf;
    inf.zs.next_in = const_cast<Bytef*>(packed.data() + 4);
    inf.zs.avail_in = static_cast<uInt>(streamSize);
    inf.zs.next_out = out.empty() ? &spare : out.data();
    inf.zs.avail_out = static_cast<uInt>(out.size());

    // Once the output is full, one more call still reads what needs no room: the header
    // of an empty stream, the trailer after the last byte. So bad data is caught even
    // then, while bytes past the declared length stay unread, as the reader asks for no more.
    for (;;) {
        // Read before the call, because inflate may fill the output during it. In that case the
        // loop has to go round once more to reach the trailer.
        const bool full = inf.zs.avail_out == 0;
        const int rc = inflate(&inf.zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        // A checksum mismatch in the trailer arrives here as Z_DATA_ERROR. Z_BUF_ERROR is not
        // listed, since it only means no progress was possible, and the exits below deal with
        // that.
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_STREAM_ERROR)
            throw CompressionError("not a gzip stream: " + ZlibMessage(inf.zs, "corrupt data"));
        if (rc == Z_MEM_ERROR) throw CompressionError("out of memory while decompressing");
        if (full || inf.zs.avail_in == 0) break;
    }
    const uint64_t produced = out.size() - inf.zs.avail_out;
    // Catches a stream that ended, or ran out of input, before filling the declared length.
    if (produced < out.size())
        throw CompressionError("gzip stream holds " + std::to_string(produced) + " bytes, " +
                               std::to_string(length) + " declared");
    return out;
}

std::string VeskCompression::Decompress(const std::string& text) {
    Bytes plain = Decompress(FromBase64(text));
    return std::string(plain.begin(), plain.end());
}

std::string VeskCompression::ToBase64(const Bytes& bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes need 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte becomes two characters and "==", two become three characters and "=". The
    // missing low bits are zero.
    if (rest > 0) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

VeskCompression::Bytes VeskCompression::FromBase64(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    uint32_t quad = 0;
    int filled = 0;   // characters of the current group of four
    int padding = 0;  // '=' seen; only more '=' (or whitespace) may follow
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (IsSpace(c)) continue;
        if (c == '=') {
            // Padding only closes a group that has two or three characters.
            if (filled + padding < 2 || filled + padding >= 4)
                throw CompressionError("misplaced base64 padding at " + std::to_string(pos));
            ++padding;
            if (filled + padding == 4) {
                // Two characters carry 12 bits, of which the upper 8 are the byte: "TQ==" gives 19
                // * 64 + 16 = 1232, and 1232 >> 4 is 77, 'M'. Three characters carry 18 bits,
                // hence two bytes and shifts of 10 and 2.
                if (filled == 2) {
                    out.push_back(static_cast<uint8_t>(quad >> 4));
                } else {
                    out.push_back(static_cast<uint8_t>(quad >> 10));
                    out.push_back(static_cast<uint8_t>(quad >> 2));
                }
            }
            continue;
        }
        // The cast matters where char is signed: bytes above 127 would otherwise index before the
        // table.
        const int8_t v = kDecode[static_cast<uint8_t>(c)];
        if (v < 0) throw CompressionError("invalid base64 character at " + std::to_string(pos));
        // padding is not reset, so a padded group has to be the last one.
        if (padding > 0) throw CompressionError("base64 data after padding at " + std::to_string(pos));
        quad = quad << 6 | static_cast<uint32_t>(v);
        if (++filled == 4) {
            out.push_back(static_cast<uint8_t>(quad >> 16));
            out.push_back(static_cast<uint8_t>(quad >> 8));
            out.push_back(static_cast<uint8_t>(quad));
            quad = 0;
            filled = 0;
        }
    }
    // filled keeps its count in a padded group, so "TQ=" ends with 2 + 1 = 3 and is refused.
    // Without padding the last group must be complete, so "TQ" is refused as well.
    if (padding > 0 ? filled + padding != 4 : filled != 0)
        throw CompressionError("base64 text length is not a multiple of four");
    return out;
}
