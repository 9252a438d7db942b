#pragma once
// The two requests of the local player: the record at start-up and the profile update. Each
// returns the transport routine; the caller starts it on the SDK core object.
#include <functional>
#include <string>

#include "engine/routine.h"
#include "social/player/player.h"
#include "social/transport/generic_network_manager.h"
#include "social/transport/generic_response_ops.h"

class SocialOps : public GenericResponseOps {
public:
    // PlayerEp, time-out: remote "social_player_timeout" (default 5 s).
    engine::Routine GetPlayer(GenericNetworkManager<Player>::OnResponse onResponse, social_transport::OnError onError,
                              social_transport::OnFailedResponse onFailedResponse) const;
    // PlayerUp, no time-out of its own (the settings' bound).
    engine::Routine UpdatePlayer(const Player& player, GenericNetworkManager<Player>::OnResponse onResponseSuccess,
                                 social_transport::OnFailedResponse onFailedResponse,
                                 social_transport::OnError onError) const;
};
