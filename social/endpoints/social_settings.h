#pragma once
// Where the social service is and how long a request may wait: built-in defaults, then the
// data folder's settings.json, then the command line (--social-url).
//
// settings.json keys: "social_url" (the service's host, "http(s)://host[:port]"; given there
// or on the command line, the host starts the social layer at launch and both deployments'
// tables point at it), "chat_url" (the team chat's host, "ws(s)://host[:port]", for both
// deployments), "social_timeout_bound_seconds" (the time-out of requests that ask for
// none; at least 1). Without a social URL the game starts nothing social.
#include <string>

struct SocialDeployment {
    std::string proxyHost;  // "https://host[:port]", no trailing slash
    std::string chatHost;   // "wss://host[:port]"
};

struct SocialSettings {
    SocialDeployment production{"https://social.throwline.example", "wss://chat.throwline.example"};
    SocialDeployment development{"https://social-dev.throwline.example", "wss://chat-dev.throwline.example"};
    int timeoutBoundSeconds = 30;
    // A social URL was given: the host starts the layer.
    bool hostStartsSocial = false;

    static SocialSettings Load(const std::string& dataDir, const std::string& socialUrlOption);
    static SocialSettings FromLaunchOptions();

    // The settings in force (FromLaunchOptions on first use); setting them rebuilds the tables.
    static const SocialSettings& Current();
    static void SetCurrent(SocialSettings settings);
    // Back to reading the launch options on next use (tests).
    static void Reset();
};
