#pragma once
// The publisher SDK's settings: built-in defaults, then the data folder's "settings.json"
// (a JSON object), then the command line (--publisher-url). The game id, game secret and
// SDK keys are secrets: they are never written to a log line, an event or a request body.
//
// settings.json keys: "publisher_url", "game_id", "game_secret", "sdk_key_android",
// "sdk_key_ios", "logging_enabled" (bool). Unknown keys are ignored.
#include <string>

struct SdkSettings {
    static constexpr const char* FileName = "settings.json";

    // Scheme, host and optional port, as "http://127.0.0.1:8080"; empty runs the SDK offline.
    std::string publisherUrl;
    std::string gameId;
    std::string gameSecret;
    std::string sdkKeyAndroid;
    std::string sdkKeyIos;
    // The SDK's own log lines (DrovmarkLog).
    bool loggingEnabled = true;

    bool online() const { return !publisherUrl.empty(); }
    // The key of the platform the game runs on.
    const std::string& sdkKey() const;

    // Reads <dataDir>/settings.json over the defaults; a file that is missing keeps them
    // silently, a broken one or a value of the wrong type keeps them with one log line.
    // A non-empty publisherUrlOption (the command line) wins over the file.
    static SdkSettings Load(const std::string& dataDir, const std::string& publisherUrlOption);
    // The same from the process's launch options.
    static SdkSettings FromLaunchOptions();
};
