#pragma once
// Runs the honor wall's requests and turns their replies into callbacks: a list (or none,
// for a 201), an error reply's message (onFailed) or a transport error (onError).
#include <functional>
#include <optional>
#include <string>

#include "social/honor/honor_records.h"
#include "social/honor/honor_wall_ops.h"
#include "social/player/social_data_store.h"

class HonorWallInternal : public SocialDataStore {
public:
    using OnText = std::function<void(const std::string&)>;

    static HonorWallInternal& GetInstance();

    void GetHonors(std::function<void(const std::optional<HonorWallResponse>&)> onSuccess, OnText onFailed,
                   OnText onError);
    void GrantHonor(int32_t honorId, std::function<void()> onSuccess, OnText onFailed, OnText onError);

private:
    HonorWallOps _ops;
};
