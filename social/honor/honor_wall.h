#pragma once
// The honor wall's facade: an error reply of the service and a transport error reach the
// same onError (the service's message, or the transport's text).
#include <functional>
#include <optional>
#include <string>

#include "social/honor/honor_records.h"

class HonorWall {
public:
    static HonorWall& Instance();

    // onSuccess gets the list, or none when the service answered 201.
    void GetHonors(std::function<void(const std::optional<HonorWallResponse>&)> onSuccess,
                   std::function<void(const std::string&)> onError);
    void GrantHonor(int32_t honorId, std::function<void()> onSuccess, std::function<void(const std::string&)> onError);
};
