#pragma once
// Our stand-in for the platform's social-network SDK, which this build does not ship: it
// starts, the app is activated in it, and it takes app events by name. Once started it
// serves the SDK core as its social-network adapter, so the game's milestone app events
// reach it. Lives for the process; main thread only.
//
//   auto& sdk = SocialNetworkSdk::Get();
//   if (sdk.IsInitialized()) sdk.ActivateApp(); else sdk.Init(onReady, onGameShown);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/sdk/drovmark_adapters.h"

class SocialNetworkSdk : public ISocialNetworkDrovmarkAdapter {
public:
    static constexpr const char* LogFilter = "SocialNetworkSdk";

    static SocialNetworkSdk& Get();
    // Process start: forgets the start, the activation and the events.
    static void Reset();

    bool IsInitialized() const { return _initialized; }
    // Starts the SDK, registers it with the running SDK core, then runs onInitComplete.
    // onGameShown hears the game being shown again (true) or hidden (false).
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onGameShown = nullptr);
    // Counts an app activation (a session start for the social network).
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AdapterTextMap& parameters) override;

    // A purchase event (the ad revenue forwarded as one).
    void LogPurchase(float amount, const std::string& currency);

    struct Purchase {
        float amount;
        std::string currency;
    };
    int activations() const { return _activations; }
    const std::vector<std::string>& appEvents() const { return _appEvents; }
    const std::vector<Purchase>& purchases() const { return _purchases; }

private:
    SocialNetworkSdk() = default;
    static std::shared_ptr<SocialNetworkSdk>& Shared();
    void RegisterWithCore();

    bool _initialized = false;
    int _activations = 0;
    std::vector<std::string> _appEvents;
    std::vector<Purchase> _purchases;
    std::function<void(bool)> _onGameShown;
};
