/*
 * Keeps one process-wide list of key and provider pairs and turns it into a JSON object on
 * request. Every operation reaches the list through the same accessor, and lookups scan it from
 * the front, so the vector's order is the order in which keys come out.
 */
#include "engine/state_dump.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {
std::vector<std::pair<std::string, StateDump::Provider>>& Entries() {
    static std::vector<std::pair<std::string, StateDump::Provider>> e;
    return e;
}
auto FindKey(const std::string& key) {
    return std::find_if(Entries().begin(), Entries().end(), [&](auto& e) { return e.first == key; });
}
}  // namespace

void StateDump::Register(const std::string& key, Provider provider) {
    auto it = FindKey(key);
    if (it != Entries().end()) it->second = std::move(provider);
    else Entries().emplace_back(key, std::move(provider));
}

void StateDump::Unregister(const std::string& key) {
    auto it = FindKey(key);
    if (it != Entries().end()) Entries().erase(it);
}

bool StateDump::Has(const std::string& key) { return FindKey(key) != Entries().end(); }

std::vector<std::string> StateDump::Keys() {
    std::vector<std::string> out;
    for (auto& e : Entries()) out.push_back(e.first);
    return out;
}

nlohmann::ordered_json StateDump::Collect() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Copy first: a provider may register or unregister keys.
    auto entries = Entries();
    // A provider unregistered by an earlier one in the same pass is still called from the copy, so
    // whatever it captured must live until Collect returns. An empty provider gives null.
    for (auto& [key, provider] : entries) {
        try {
            out[key] = provider ? provider() : nullptr;
        } catch (const std::exception& e) {
            Log::Error("state dump key '" + key + "' failed: " + e.what());
            out[key] = nullptr;
        } catch (...) {
            Log::Error("state dump key '" + key + "' failed");
            out[key] = nullptr;
        }
    }
    return out;
}

void StateDump::Clear() { Entries().clear(); }

}  // namespace engine
