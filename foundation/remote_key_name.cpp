/*
 * Works out which store name a read should use, trying the most specific spelling first, and
 * returns it without reading a value. The returned name may be absent from the store, so the
 * caller still needs its own default.
 */
#include "foundation/remote_key_name.h"

#include <algorithm>

#include "foundation/remote_config_utility.h"

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string RemoteKeyName::Resolve(const std::string& k, bool versioned, const std::vector<std::string>& names,
                                   const std::string& own, const std::string& other, const std::string& version) {
    if (!versioned) return Contains(names, k + own) ? k + own : k;

    const std::string versionName = k + "_v" + version;
    if (Contains(names, versionName + own)) return versionName + own;
    if (Contains(names, versionName)) return versionName;

    std::vector<std::string> candidates;
    for (const auto& name : names)
        if (StartsWith(name, k + "_v") && name.find(other) == std::string::npos) candidates.push_back(name);
    if (candidates.empty()) return versionName;

    // The nearest name below this version's; none below means this version's (absent) name.
    candidates.push_back(versionName);
    std::sort(candidates.begin(), candidates.end(), RemoteConfigUtility::VersionNameLess);
    // versionName was pushed above, so find succeeds; when it sorts first there is no element
    // before it to take. With 1.2 and 1.6 stored, version 1.4 gives the 1.2 name.
    auto at = std::find(candidates.begin(), candidates.end(), versionName);
    return at == candidates.begin() ? versionName : *(at - 1);
}
