#pragma once
// What every fuzz target shares: a quiet log, the app state a fresh install starts from,
// and the resources of the source tree.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process: no log on stderr (FUZZ_LOG=1 keeps it), the source tree's resources,
// a data folder of the process's own, app version 1.0.
void SetUpProcess();

// Before each input: no remote values, no preferences, no key registry.
void FreshAppState();

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A scratch folder removed when the process ends.
const std::string& ScratchDir();

}  // namespace fuzz
