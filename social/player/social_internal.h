#pragma once
// The state behind Social: the configuration in force, the local player (in memory once read,
// and in the preferences store) and the cache of other players.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "social/endpoints/social_config.h"
#include "social/player/player.h"
#include "social/player/social_data_store.h"
#include "social/player/social_id_player_cache.h"
#include "social/player/social_ops.h"

class SocialInternal : public SocialDataStore {
public:
    static constexpr const char* PlayerDataStoreKey = "PlayerDataStoreKey";
    using OnDone = std::function<void()>;
    using OnText = std::function<void(const std::string&)>;

    // Makes config the one in force (even when refused), then fetches the local player:
    // a record stores it and runs onSuccess; a failure falls back on a stored player with a
    // social id (onSuccess, not initialised) or runs onFailed(text). Refused once
    // initialised ("Multiple init requested"); while a fetch is in flight another sends
    // nothing, and that fetch's outcome is the only one.
    void Init(const SocialConfig& config, OnDone onSuccess, OnText onFailed);

    bool IsInitialized() const { return _isInitialized; }
    bool initInFlight() const { return initInFlight_; }
    const SocialConfig& socialConfig() const { return config_; }

    // A copy of the local player (an empty one when none is stored); its team is shared.
    Player GetPlayer() { return player().Clone(); }
    // The record itself.
    const Player& GetPlayerAsync() { return player(); }
    void SetPlayer(Player p);

    void GetPlayer(const std::string& socialId, SocialIdPlayerCache::OnPlayer response, OnText onFailed,
                   OnText onError, bool forceRefresh);
    void UpdatePlayer(const Player& newPlayer, OnDone onSuccess, OnText onFailed, OnText onError);

    SocialIdPlayerCache& playerCache() { return _socialIdPlayerCache; }

private:
    const Player& player();
    void OnInitFailed(const std::string& text, const OnDone& onSuccess, const OnText& onFailed);
    void RunSuccessPath(const OnDone& onSuccess);

    SocialConfig config_;
    SocialOps _socialOps;
    SocialIdPlayerCache _socialIdPlayerCache;
    bool _isInitialized = false;
    bool _isPlayerLoaded = false;
    bool initInFlight_ = false;
    Player _player;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
