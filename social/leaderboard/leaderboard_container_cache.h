/*
 * Binds the generic cache to the board record and adds no behaviour of its own: fetch function and
 * interval go straight to the base, and CreateInstance gives its caller sole ownership.
 */
#pragma once
// The leaderboard's board cache.
#include <memory>

#include "social/cache/generic_caching_system.h"
#include "social/leaderboard/leaderboard_records.h"

class LeaderboardContainerCache : public GenericCachingSystem<LeaderboardContainer> {
public:
    LeaderboardContainerCache(Fetch fetch, int32_t intervalSeconds)
        : GenericCachingSystem<LeaderboardContainer>(std::move(fetch), intervalSeconds) {}

    static std::unique_ptr<LeaderboardContainerCache> CreateInstance(Fetch fetch, int32_t intervalSeconds) {
        return std::make_unique<LeaderboardContainerCache>(std::move(fetch), intervalSeconds);
    }
};
