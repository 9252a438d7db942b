/*
 * Records the app events and purchases it is given in memory, logs them, and offers itself to the
 * SDK core as its social-network adapter. Init and ActivateApp both go through RegisterWithCore,
 * so it may run many times in one session.
 */
#include "foundation/sdk/social_network_sdk.h"

#include <utility>

#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"

std::shared_ptr<SocialNetworkSdk>& SocialNetworkSdk::Shared() {
    static std::shared_ptr<SocialNetworkSdk> sdk(new SocialNetworkSdk());
    return sdk;
}

SocialNetworkSdk& SocialNetworkSdk::Get() { return *Shared(); }

// The old object lives on only while another shared_ptr holds it, so do not keep a reference from
// Get() across this call.
void SocialNetworkSdk::Reset() { Shared().reset(new SocialNetworkSdk()); }

void SocialNetworkSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) {
    _initialized = true;
    _onGameShown = std::move(onGameShown);
    RegisterWithCore();
    if (onInitComplete) onInitComplete();
}

void SocialNetworkSdk::ActivateApp() {
    // A core started after Init (a new session) has not heard of us yet.
    RegisterWithCore();
    ++_activations;
    DrovmarkLog::Log(LogFilter, "App activated");
}

void SocialNetworkSdk::LogAppEvent(const std::string& name, std::optional<float>, const AdapterTextMap&) {
    _appEvents.push_back(name);
    DrovmarkLog::Log(LogFilter, "App event " + name);
}

void SocialNetworkSdk::LogPurchase(float amount, const std::string& currency) {
    _purchases.push_back({amount, currency});
    DrovmarkLog::Log(LogFilter, "Purchase " + std::to_string(amount) + " " + currency);
}

void SocialNetworkSdk::RegisterWithCore() {
    auto* core = DrovmarkCore::Instance();
    // An adapter of this kind already in the core stays. With no core running, a later ActivateApp
    // tries again.
    if (!core || core->GetAdapter<ISocialNetworkDrovmarkAdapter>()) return;
    core->AddAdapters(Shared());
}
