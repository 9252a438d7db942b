#pragma once
// The honor wall's records.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "social/transport/generic_response.h"
#include "social/transport/social_base_data.h"

struct Honor {
    int32_t id = 0;
    std::string name;
    std::string description;
    std::string social_id;
    std::string player_name;
    int64_t unlocked_at = 0;
};
JSON_RECORD(Honor, id, name, description, social_id, player_name, unlocked_at)

// A bare JSON array.
using HonorWallResponse = std::vector<Honor>;

// The envelope alone (written as a SocialBaseData).
struct HonorWallRequest : SocialBaseData {};

struct HonorWallGrantRequest : SocialBaseData {
    int32_t id = 0;
};
SOCIAL_REQUEST_RECORD(HonorWallGrantRequest, (id, "id"))

// The grant reply's body is not read.
using HonorWallGrantResponse = UnreadBody;
