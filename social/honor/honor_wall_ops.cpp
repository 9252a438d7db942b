#include "social/honor/honor_wall_ops.h"

engine::Routine HonorWallOps::GetHonors(GenericNetworkManager<HonorWallResponse>::OnResponse onResponse,
                                        social_transport::OnFailedResponse onFailedResponse,
                                        social_transport::OnError onError) const {
    return GenericNetworkManager<HonorWallResponse>().PostWithResponseSocial(
        Endpoints().HonorWallEp, PrepareBodyJson(HonorWallRequest{}), std::move(onResponse), std::move(onError), 0,
        false, std::move(onFailedResponse));
}

engine::Routine HonorWallOps::GrantHonor(int32_t honorId,
                                         GenericNetworkManager<HonorWallGrantResponse>::OnResponse onResponse,
                                         social_transport::OnFailedResponse onFailedResponse,
                                         social_transport::OnError onError) const {
    HonorWallGrantRequest request;
    request.id = honorId;
    return GenericNetworkManager<HonorWallGrantResponse>().PostWithResponseSocial(
        Endpoints().HonorWallGrantEp, PrepareBodyJson(request), std::move(onResponse), std::move(onError), 0, false,
        std::move(onFailedResponse));
}
