#pragma once
// The honor wall's two requests (no time-out of their own: the settings' bound). Each returns
// the transport routine; the caller starts it on the SDK core object.
#include "engine/routine.h"
#include "social/honor/honor_records.h"
#include "social/transport/generic_network_manager.h"
#include "social/transport/generic_response_ops.h"

class HonorWallOps : public GenericResponseOps {
public:
    engine::Routine GetHonors(GenericNetworkManager<HonorWallResponse>::OnResponse onResponse,
                              social_transport::OnFailedResponse onFailedResponse,
                              social_transport::OnError onError) const;
    engine::Routine GrantHonor(int32_t honorId, GenericNetworkManager<HonorWallGrantResponse>::OnResponse onResponse,
                               social_transport::OnFailedResponse onFailedResponse,
                               social_transport::OnError onError) const;
};
