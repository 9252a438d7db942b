/*
 * Keeps one process-wide set of exact names and one list of prefixes, filled by the constructors
 * of static objects and queried through IsRead. Exact names are tried first, then each prefix in
 * turn.
 */
#include "foundation/remote_read_names.h"

#include <set>
#include <vector>

namespace {

// Built on first use: registrations run during static start-up, in any file order.
std::set<std::string>& NameSet() {
    static std::set<std::string> names;
    return names;
}

std::vector<std::string>& Prefixes() {
    static std::vector<std::string> prefixes;
    return prefixes;
}

}  // namespace

RemoteReadNames::Names::Names(std::initializer_list<const char*> names) {
    for (const char* name : names) Add(name);
}

RemoteReadNames::Prefix::Prefix(const char* prefix) { AddPrefix(prefix); }

void RemoteReadNames::Add(const std::string& name) { NameSet().insert(name); }

void RemoteReadNames::AddPrefix(const std::string& prefix) {
    // A repeated prefix is dropped, so several files may register the same one.
    for (const auto& p : Prefixes())
        if (p == prefix) return;
    Prefixes().push_back(prefix);
}

bool RemoteReadNames::IsRead(const std::string& name) {
    if (NameSet().count(name)) return true;
    // The name must be longer than the prefix: "is_vlogger_" alone does not match itself.
    for (const auto& p : Prefixes())
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) return true;
    return false;
}
