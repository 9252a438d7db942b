#include "social/honor/honor_wall.h"

#include "social/honor/honor_wall_internal.h"

HonorWall& HonorWall::Instance() {
    static HonorWall wall;
    return wall;
}

void HonorWall::GetHonors(std::function<void(const std::optional<HonorWallResponse>&)> onSuccess,
                          std::function<void(const std::string&)> onError) {
    HonorWallInternal::GetInstance().GetHonors(std::move(onSuccess), onError, onError);
}

void HonorWall::GrantHonor(int32_t honorId, std::function<void()> onSuccess,
                           std::function<void(const std::string&)> onError) {
    HonorWallInternal::GetInstance().GrantHonor(honorId, std::move(onSuccess), onError, onError);
}
