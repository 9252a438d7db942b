#pragma once
// The remote name a read of a key takes, worked out from the store's names (the rules are
// RemoteConfigUtility's, in its header). base is the key's base name k, suffix the running
// platform's, otherSuffix the other platform's, version the application version text.
#include <string>
#include <vector>

namespace RemoteKeyName {
std::string Resolve(const std::string& base, bool versioned, const std::vector<std::string>& names,
                    const std::string& suffix, const std::string& otherSuffix, const std::string& version);
}  // namespace RemoteKeyName
