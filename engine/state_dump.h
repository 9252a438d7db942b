#pragma once
// The state dump the runner prints with --dump-state: one JSON object whose keys are
// added by the subsystems that own them, in registration order. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    // Adds a key; registering a key again replaces its provider and keeps its place.
    // A provider that captures an object must be unregistered before that object dies.
    static void Register(const std::string& key, Provider provider);
    static void Unregister(const std::string& key);
    static bool Has(const std::string& key);
    static std::vector<std::string> Keys();
    // Calls every provider; one that throws is logged and its key reads null.
    static nlohmann::ordered_json Collect();
    static void Clear();
};

}  // namespace engine
