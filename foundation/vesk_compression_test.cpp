/*
 * Pins down the packed form that VeskCompression writes and reads: base64 text over a four-byte
 * little-endian length and a gzip stream. Good input is checked by round trips, fixed base64
 * vectors and a text from another writer. For bad input, two helpers take a good buffer apart and
 * join its stream to a different length, so that prefix and stream disagree.
 */
#include "foundation/vesk_compression.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using Bytes = VeskCompression::Bytes;

// Writes the low byte first, so 300 (0x12C) becomes 2C 01 00 00. The cast to unsigned before the
// shift turns a negative length into its plain bit pattern: -1 becomes FF FF FF FF.
Bytes LengthPrefixed(int32_t length, const Bytes& stream) {
    Bytes out;
    out.reserve(4 + stream.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
    for (uint8_t b : stream) out.push_back(b);
    return out;
}
// The buffer must hold at least four bytes, or begin() + 4 would lie past its end.
Bytes StreamOf(const Bytes& packed) { return Bytes(packed.begin() + 4, packed.end()); }

TEST(VeskCompressionTest, EmptyTextIsFourZeroBytesAndAnEmptyGzipStream) {
    const std::string text = VeskCompression::Compress(std::string());
    const Bytes packed = VeskCompression::FromBase64(text);
    ASSERT_GE(packed.size(), 4u);
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 4), Bytes(4, 0));
    const Bytes stream = StreamOf(packed);
    // 10-byte header, the two-byte empty final block, then CRC-32 and size, both 0.
    ASSERT_EQ(stream.size(), 20u);
    EXPECT_EQ(stream[0], 0x1f);
    EXPECT_EQ(stream[1], 0x8b);
    EXPECT_EQ(stream[2], 8) << "deflate";
    EXPECT_EQ(Bytes(stream.end() - 8, stream.end()), Bytes(8, 0));
    EXPECT_EQ(VeskCompression::Decompress(text), "");
}

// A round trip alone would also pass if writer and reader shared the same mistake; foreign input
// rules that out.
TEST(VeskCompressionTest, ReadsAStreamWrittenByAnotherGzipWriter) {
    // Made by a separate gzip tool: length 24, then the gzip of the JSON below.
    const std::string text = "GAAAAB+LCAAAAAAAAgOrVspJLUvNUbIy1FHKT8pKTS4pVrKKjq0FADlrkl8YAAAA";
    EXPECT_EQ(VeskCompression::Decompress(text), R"({"level":1,"objects":[]})");
}

TEST(VeskCompressionTest, TextsRoundTrip) {
    std::string repetitive;
    for (int i = 0; i < 5000; ++i) repetitive += R"({"type":12,"x":0.5,"z":-7.5},)";
    std::string noise;
    // The fixed seed gives the same bytes on each run; the cast keeps the low eight bits, so the
    // text need not be valid UTF-8.
    std::mt19937 rng(3);
    for (int i = 0; i < 10000; ++i) noise += static_cast<char>(rng());
    const std::string cases[] = {"a", "hello", "Ünïcødé ✓ 漢字", repetitive, noise, std::string(4 << 20, '\0')};
    for (const auto& plain : cases) {
        const std::string text = VeskCompression::Compress(plain);
        const Bytes packed = VeskCompression::FromBase64(text);
        // The prefix counts bytes, not characters. 10000 is stored as hex 10 27 00 00 and read
        // back as 0x10 + 0x27 * 256. The top byte is widened first, since 0x80 or more shifted by
        // 24 would reach the sign bit of int.
        const uint32_t declared = packed[0] | packed[1] << 8 | packed[2] << 16 | static_cast<uint32_t>(packed[3]) << 24;
        EXPECT_EQ(declared, plain.size());
        EXPECT_EQ(VeskCompression::Decompress(text), plain) << "length " << plain.size();
    }
}

TEST(VeskCompressionTest, Base64MatchesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [plain, encoded] : cases) {
        // The last vector reaches the end of the alphabet: ff fe fd splits into the six-bit values
        // 63, 63, 59, 61, which are "//79".
        EXPECT_EQ(VeskCompression::ToBase64(Bytes(plain.begin(), plain.end())), encoded);
        EXPECT_EQ(VeskCompression::FromBase64(encoded), Bytes(plain.begin(), plain.end())) << encoded;
    }
    EXPECT_EQ(VeskCompression::FromBase64("Zm9v\r\nYmE=\n"), Bytes({'f', 'o', 'o', 'b', 'a'}))
        << "line breaks from a resource file are skipped";
}

TEST(VeskCompressionTest, MalformedBase64IsAnError) {
    const char* cases[] = {
        "Zm9v!",     // outside the alphabet
        "Zm-v",      // url-safe alphabet is not the standard one
        "Zg",        // padding missing
        "Zg=",       // padding short
        "Z===",      // one character cannot end a group
        "=Zm9",      // padding first
        "Zg==Zg==",  // data after padding
        "Zm9=v",     // data after padding inside a group
        "Zg===",     // too much padding
        "Zm9vY",     // dangling character
    };
    for (const char* text : cases) EXPECT_THROW(VeskCompression::FromBase64(text), CompressionError) << text;
    EXPECT_THROW(VeskCompression::Decompress(std::string("not base64 at all!")), CompressionError);
}

TEST(VeskCompressionTest, MalformedStreamsAreErrors) {
    const Bytes good = VeskCompression::Compress(Bytes{'h', 'e', 'l', 'l', 'o'});
    const Bytes stream = StreamOf(good);
    Bytes badCrc = good;
    ASSERT_GT(badCrc.size(), 12u);
    // The trailer is four CRC bytes, then four size bytes, so the sixth byte from the end belongs
    // to the CRC and the size stays right.
    badCrc.at(badCrc.size() - 6) ^= 0xff;
    // Drops the eight-byte trailer and the last four bytes before it, while the prefix still
    // declares 5.
    Bytes cut = good;
    cut.resize(good.size() - 12);

    // A declared length of 0 must not skip the gzip check, hence the second "not gzip" case.
    const std::pair<const char*, Bytes> cases[] = {
        {"shorter than the length prefix", Bytes{5, 0}},
        {"not gzip", LengthPrefixed(5, Bytes{'h', 'e', 'l', 'l', 'o'})},
        {"not gzip, nothing declared", LengthPrefixed(0, Bytes{'h', 'e', 'l', 'l', 'o'})},
        {"stream holds fewer bytes than declared", LengthPrefixed(6, stream)},
        {"negative length", LengthPrefixed(-1, stream)},
        {"most negative length", LengthPrefixed(INT32_MIN, stream)},
        {"largest length", LengthPrefixed(INT32_MAX, stream)},
        {"length above the fixed cap, stream large enough", LengthPrefixed(300 << 20, Bytes(1 << 20, 0))},
        {"length far beyond what the stream can hold", LengthPrefixed(10 << 20, stream)},
        {"checksum does not match", badCrc},
        {"stream cut short", cut},
    };
    for (const auto& [what, packed] : cases)
        EXPECT_THROW(VeskCompression::Decompress(packed), CompressionError) << what;
}

TEST(VeskCompressionTest, ReadsOnlyTheDeclaredLength) {
    const Bytes packed = VeskCompression::Compress(Bytes{'h', 'e', 'l', 'l', 'o'});
    // A stream longer than declared is accepted and cut at the declared length, whereas declaring
    // 6 over the same five bytes is an error.
    EXPECT_EQ(VeskCompression::Decompress(LengthPrefixed(3, StreamOf(packed))), Bytes({'h', 'e', 'l'}));
}

TEST(VeskCompressionTest, ErrorsAreRuntimeErrors) {
    try {
        VeskCompression::Decompress(Bytes{1});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
}

}  // namespace
