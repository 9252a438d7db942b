#pragma once
// The process-wide command-line options, parsed by the runner before the first frame,
// so game code can read them without depending on the runner.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct LaunchOptions {
    // Holds the preferences database (prefs.sqlite3) and other per-player files.
    std::string dataDir = "throwline-data";
    // Set by --seed; without it the World keeps its own fixed default seed.
    std::optional<uint32_t> seed;
    // Remote names to values from --remote-config; an empty object when none was given.
    nlohmann::json remoteConfig = nlohmann::json::object();
    bool headless = false;
    // Root folder of the game's resources.
    std::string resourcesDir;
    // The publisher SDK's backend ("http://host:port") from --publisher-url; empty: the data
    // folder's settings decide, and without a host there the SDK runs offline.
    std::string publisherUrl;
    // The social service's host from --social-url; empty: the data folder's settings decide,
    // and without a host there nothing social starts.
    std::string socialUrl;

    static const LaunchOptions& Current();
    static void Set(LaunchOptions options);
    // Back to defaults (tests).
    static void Reset();
};

}  // namespace engine
