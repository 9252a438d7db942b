#pragma once
// Sortable unique ids for ad placement records: 26 characters of Crockford base 32, the
// first ten the creation time in milliseconds, the rest random.
#include <cstdint>
#include <string>

namespace Ulid {

std::string New();
// The id for a given time and 80 random bits (high 16, low 64); tests pin the encoding.
std::string Encode(int64_t timestampMs, uint16_t randomHigh, uint64_t randomLow);

}  // namespace Ulid
