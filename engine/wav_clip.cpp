/*
 * Turns WAV bytes into mono float samples and back, and registers decoded files as audio clips.
 * DecodeWav walks the chunks, keeps the format it finds and converts the first data chunk after
 * it; LoadWavClip puts the clip lookup in front of that and logs failures.
 */
#include "engine/wav_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

namespace {

// Little-endian, with no bounds check: the caller makes sure four bytes exist. The casts to
// uint8_t stop a signed char such as 0xff from spreading its sign over the higher bytes.
uint32_t Read32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Read16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

struct Format {
    uint16_t tag = 0;  // 1 integer PCM, 3 float
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

float SampleAt(const std::string& b, size_t at, const Format& f) {
    if (f.tag == 3 && f.bits == 32) {
        float v;
        uint32_t raw = Read32(b, at);
        std::memcpy(&v, &raw, sizeof v);
        return v;
    }
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    if (f.bits == 16) return float(int16_t(Read16(b, at))) / 32768.f;
    return (float(uint8_t(b[at])) - 128.f) / 128.f;  // 8-bit is unsigned
}

// Refusing zero channels and a zero rate here keeps the later divisions, by frame size and by
// sample rate, from dividing by zero.
bool Readable(const Format& f) {
    const bool integer = f.tag == 1 && (f.bits == 8 || f.bits == 16);
    const bool floating = f.tag == 3 && f.bits == 32;
    return (integer || floating) && f.channels > 0 && f.rate > 0 && f.rate <= 384000;
}

}  // namespace

std::optional<WavData> DecodeWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    Format f;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = Read32(b, at + 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding to body, so a huge size can't wrap
        // around.
        if (size > b.size() - body) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            f = {Read16(b, body), Read16(b, body + 2), Read32(b, body + 4), Read16(b, body + 14)};
            haveFormat = Readable(f);
            if (!haveFormat) return std::nullopt;
        } else if (id == "data" && haveFormat) {
            const size_t frameBytes = size_t(f.channels) * (f.bits / 8);
            WavData out;
            out.sampleRate = int(f.rate);
            out.samples.reserve(size / frameBytes);
            // A partial frame at the end is dropped: 7 bytes of 16-bit stereo give one frame of 4.
            for (size_t frame = body; frame + frameBytes <= body + size; frame += frameBytes) {
                float sum = 0.f;
                for (int c = 0; c < f.channels; ++c) sum += SampleAt(b, frame + size_t(c) * (f.bits / 8), f);
                // Channels are averaged, so 0.5 and -0.5 give 0. The clamp matters for float
                // files, which can hold values beyond 1.
                out.samples.push_back(std::clamp(sum / float(f.channels), -1.f, 1.f));
            }
            return out;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::string EncodeWav16(const WavData& wav) {
    const uint32_t dataBytes = uint32_t(wav.samples.size() * 2);
    std::string out = "RIFF";
    // Everything after this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
    // then the samples. Four samples make 44.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, uint32_t(wav.sampleRate));
    Put32(out, uint32_t(wav.sampleRate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    // Clamping first keeps the product within int16_t. The cast truncates: 0.5 becomes 16383 and
    // reads back as about 0.49997.
    for (float s : wav.samples) Put16(out, uint16_t(int16_t(std::clamp(s, -1.f, 1.f) * 32767.f)));
    return out;
}

const AudioClip* LoadWavClip(const std::string& resourceName) {
    // A clip registered without a sample rate doesn't count as loaded, so its file is still read.
    if (const AudioClip* known = AudioClip::Find(resourceName); known && known->sampleRate() > 0) return known;
    std::optional<std::string> bytes = Resources::LoadText(resourceName);
    if (!bytes) {
        Log::Error("no sound file " + resourceName);
        return nullptr;
    }
    std::optional<WavData> wav = DecodeWav(*bytes);
    if (!wav || wav->samples.empty()) {
        Log::Error("unreadable sound file " + resourceName);
        return nullptr;
    }
    // Taken before the samples are moved into the clip below.
    const float length = float(wav->samples.size()) / float(wav->sampleRate);
    return AudioClip::Register(resourceName, length,
                               std::make_shared<const std::vector<float>>(std::move(wav->samples)), wav->sampleRate);
}

}  // namespace engine
