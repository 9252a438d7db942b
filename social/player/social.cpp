/*
 * Owns the one Social object and passes its calls on to SocialInternal, turning Init's answers
 * into the host's callbacks.
 */
#include "social/player/social.h"

namespace {
// Holds a pointer and not the object, so Reset can destroy it and the next Instance call builds a
// new one.
std::unique_ptr<Social>& TheSocial() {
    static std::unique_ptr<Social> social;
    return social;
}
}  // namespace

Social& Social::Instance() {
    auto& s = TheSocial();
    if (!s) s = std::make_unique<Social>();
    return *s;
}

// References obtained from Instance earlier are dangling after this.
void Social::Reset() { TheSocial().reset(); }

void Social::Init(const SocialConfig& socialConfig) {
    // Both callbacks are looked up when the answer arrives, so a host may set or clear them while
    // Init is running.
    internal_->Init(
        socialConfig,
        [this] {
            if (OnInitializeCallback) OnInitializeCallback();
        },
        [this](const std::string& text) {
            if (OnInitializeFailedCallback) OnInitializeFailedCallback(text);
        });
}

void Social::GetPlayer(const std::string& socialId, std::function<void(const Player&)> response,
                       std::function<void(const std::string&)> onFailed,
                       std::function<void(const std::string&)> onError, bool forceRefresh) {
    internal_->GetPlayer(socialId, std::move(response), std::move(onFailed), std::move(onError), forceRefresh);
}

void Social::UpdatePlayer(const Player& newPlayer, std::function<void()> onSuccess,
                          std::function<void(const std::string&)> onFailed,
                          std::function<void(const std::string&)> onError) {
    internal_->UpdatePlayer(newPlayer, std::move(onSuccess), std::move(onFailed), std::move(onError));
}
