#include "social/honor/honor_wall_internal.h"

namespace {

social_transport::OnFailedResponse FailedReply(HonorWallInternal::OnText onFailed) {
    return [onFailed](const engine::HttpResponse& r) {
        if (onFailed) onFailed(SocialUtils::GetTournamentErrorResponse(r).Message);
    };
}

}  // namespace

HonorWallInternal& HonorWallInternal::GetInstance() {
    static HonorWallInternal instance;
    return instance;
}

void HonorWallInternal::GetHonors(std::function<void(const std::optional<HonorWallResponse>&)> onSuccess,
                                  OnText onFailed, OnText onError) {
    auto reply = [onSuccess, onError](const GenericResponse<HonorWallResponse>& r) {
        HandleResponse<HonorWallResponse>(&r, onSuccess, onError);
    };
    social_transport::StartOnCore(_ops.GetHonors(reply, FailedReply(onFailed), onError), onError);
}

void HonorWallInternal::GrantHonor(int32_t honorId, std::function<void()> onSuccess, OnText onFailed,
                                   OnText onError) {
    auto reply = [onSuccess, onError](const GenericResponse<HonorWallGrantResponse>& r) {
        HandleResponse<HonorWallGrantResponse>(
            &r, [&](const std::optional<HonorWallGrantResponse>&) {
                if (onSuccess) onSuccess();
            },
            onError);
    };
    social_transport::StartOnCore(_ops.GrantHonor(honorId, reply, FailedReply(onFailed), onError), onError);
}
