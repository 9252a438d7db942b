/*
 * Builds the id from its last character backwards, five bits at a time; New supplies the clock and
 * the random bits, and Encode packs them.
 */
#include "monetization/ad_kit/ulid.h"

#include <mutex>
#include <random>

#include "foundation/sdk/utils.h"

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

}  // namespace

std::string Ulid::Encode(int64_t timestampMs, uint16_t randomHigh, uint64_t randomLow) {
    std::string out(26, '0');
    // 48 bits over ten characters leave the first one at most '7'.
    auto time = static_cast<uint64_t>(timestampMs) & ((uint64_t(1) << 48) - 1);
    for (int i = 9; i >= 0; --i) {
        out[i] = kAlphabet[time & 31];
        time >>= 5;
    }
    // 80 random bits as 16 characters, most significant first.
    for (int i = 25; i >= 10; --i) {
        out[i] = kAlphabet[randomLow & 31];
        // Both numbers shift as one 80-bit value: the five bits leaving randomHigh enter randomLow
        // at bits 59 to 63.
        randomLow = (randomLow >> 5) | (uint64_t(randomHigh & 31) << 59);
        randomHigh >>= 5;
    }
    return out;
}

std::string Ulid::New() {
    static std::mutex mu;
    static std::mt19937_64 rng{std::random_device{}()};
    // The generator is shared by all callers, so drawing needs the lock.
    std::lock_guard lk(mu);
    const uint64_t low = rng();
    const auto high = static_cast<uint16_t>(rng());
    return Encode(Utils::Timestamp(), high, low);
}
