#pragma once
// The entry of the social layer. A host starts it with Init; the game's own flow never does.
// Every other social client reads the local player and the configuration in force here.
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "social/endpoints/social_config.h"
#include "social/player/player.h"
#include "social/player/social_internal.h"

class Social {
public:
    static Social& Instance();
    // A new Social, as in a new process (tests); requests in flight then report to nobody.
    static void Reset();

    // The host's callbacks of Init.
    std::function<void()> OnInitializeCallback;
    std::function<void(const std::string&)> OnInitializeFailedCallback;

    // Raised on Init's success path when remote "drovmark_chat_enabled" is true, before
    // OnInitializeCallback; nothing a subscriber does reaches Init's callbacks. The team
    // chat's host opens the team's chat on it.
    inline static engine::Event<> OnTeamChatStart;

    void Init(const SocialConfig& socialConfig);
    const SocialConfig& socialConfig() const { return internal_->socialConfig(); }

    Player GetPlayer() { return internal_->GetPlayer(); }
    void GetPlayer(const std::string& socialId, std::function<void(const Player&)> response,
                   std::function<void(const std::string&)> onFailed, std::function<void(const std::string&)> onError,
                   bool forceRefresh = false);
    void UpdatePlayer(const Player& newPlayer, std::function<void()> onSuccess,
                      std::function<void(const std::string&)> onFailed,
                      std::function<void(const std::string&)> onError);

    SocialInternal& internal() { return *internal_; }

private:
    std::unique_ptr<SocialInternal> internal_ = std::make_unique<SocialInternal>();
};
