/*
 * Answers a request for a player from the map or, failing that, from the service, whose record is
 * stored before it is handed on.
 */
#include "social/player/social_id_player_cache.h"

#include "foundation/sdk/drovmark_log.h"

void SocialIdPlayerCache::GetPlayer(const std::string& socialId, OnPlayer onResponse, OnText onFailed,
                                    OnText onError, bool forceRefresh) {
    // A forced refresh skips only the lookup. The old record stays in the map until a new one
    // arrives, so a failed refresh does not lose it.
    if (!forceRefresh) {
        if (const Player* cached = IsPlayerCached(socialId)) {
            if (onResponse) onResponse(*cached);
            return;
        }
    }
    // Expires together with the cache; the reply checks it before it touches the map through this.
    std::weak_ptr<int> alive = alive_;
    auto error = [onError](const std::string& text) {
        DrovmarkLog::LogError("Social", text);
        if (onError) onError(text);
    };
    auto reply = [this, alive, socialId, onResponse, error](const GenericResponse<Player>& r) {
        if (!r.data) return error("The player reply has no record");
        if (alive.expired()) return;
        // Stored first, so a callback that asks for the same id again is answered from the map.
        CachePlayer(socialId, *r.data);
        if (onResponse) onResponse(players_.at(socialId));
    };
    auto failed = [onFailed](const engine::HttpResponse& r) {
        if (onFailed) onFailed(SocialUtils::GetTournamentErrorResponse(r).Message);
    };
    social_transport::StartOnCore(GetPlayerWithSocialID(socialId, reply, failed, error), error);
}

// The pointer leads into the map. Adding other players leaves it valid, and caching the same id
// again changes the record behind it.
const Player* SocialIdPlayerCache::IsPlayerCached(const std::string& socialId) const {
    auto it = players_.find(socialId);
    return it == players_.end() ? nullptr : &it->second;
}

void SocialIdPlayerCache::CachePlayer(const std::string& socialId, Player player) {
    players_[socialId] = std::move(player);
}

engine::Routine SocialIdPlayerCache::GetPlayerWithSocialID(const std::string& socialId,
                                                           GenericNetworkManager<Player>::OnResponse onResponse,
                                                           social_transport::OnFailedResponse onFailedResponse,
                                                           social_transport::OnError onError) const {
    // The id travels in the path; the body is the plain envelope.
    std::string url = FillPlaceholder(Endpoints().GetPlayerWithSocialIDEp, "{socialId}", socialId);
    return GenericNetworkManager<Player>().PostWithResponseSocial(url, PrepareBodyJson(PlayerRequest{}),
                                                                  std::move(onResponse), std::move(onError), 0, false,
                                                                  std::move(onFailedResponse));
}
