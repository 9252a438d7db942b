#include "social/player/social_ops.h"

#include "foundation/remote_read_names.h"
#include "foundation/sdk/remote_config.h"

static const RemoteReadNames::Names kReadNames{"social_player_timeout"};

engine::Routine SocialOps::GetPlayer(GenericNetworkManager<Player>::OnResponse onResponse,
                                     social_transport::OnError onError,
                                     social_transport::OnFailedResponse onFailedResponse) const {
    int timeout = RemoteConfig::GetInstance().GetInt("social_player_timeout", 5);
    return GenericNetworkManager<Player>().PostWithResponseSocial(Endpoints().PlayerEp, PrepareBodyJson(PlayerRequest{}),
                                                                  std::move(onResponse), std::move(onError), timeout,
                                                                  false, std::move(onFailedResponse));
}

engine::Routine SocialOps::UpdatePlayer(const Player& player, GenericNetworkManager<Player>::OnResponse onResponseSuccess,
                                        social_transport::OnFailedResponse onFailedResponse,
                                        social_transport::OnError onError) const {
    return GenericNetworkManager<Player>().PostWithResponseSocial(
        Endpoints().PlayerUp, PrepareBodyJson(PlayerUpdateRequest(player)), std::move(onResponseSuccess),
        std::move(onError), 0, false, std::move(onFailedResponse));
}
