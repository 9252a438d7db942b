#pragma once
// When the remote store's set of names may have changed, for readers that keep something
// worked out from the names. Main thread only.
#include <cstdint>

namespace RemoteConfigNames {
// Moves with every fill or clear of a store, whether or not a name came or went.
uint64_t Stamp();
}  // namespace RemoteConfigNames
