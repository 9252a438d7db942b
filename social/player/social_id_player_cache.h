#pragma once
// Other players' records by social id, kept for the process: a fetched record answers every
// later ask without a request unless a refresh is forced.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "social/player/player.h"
#include "social/transport/generic_network_manager.h"
#include "social/transport/generic_response_ops.h"

class SocialIdPlayerCache : public GenericResponseOps {
public:
    using OnPlayer = std::function<void(const Player&)>;
    using OnText = std::function<void(const std::string&)>;

    // A cached record goes to onResponse before this returns; else the detail request runs:
    // a record is cached and handed on, an error reply gives onFailed(its message), a
    // transport error (or a reply without a record) onError.
    void GetPlayer(const std::string& socialId, OnPlayer onResponse, OnText onFailed, OnText onError,
                   bool forceRefresh = false);
    const Player* IsPlayerCached(const std::string& socialId) const;
    void CachePlayer(const std::string& socialId, Player player);
    size_t size() const { return players_.size(); }

    engine::Routine GetPlayerWithSocialID(const std::string& socialId,
                                          GenericNetworkManager<Player>::OnResponse onResponse,
                                          social_transport::OnFailedResponse onFailedResponse,
                                          social_transport::OnError onError) const;

private:
    std::map<std::string, Player> players_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
