#pragma once
// The leaderboard's three requests (no time-out of their own: the settings' bound). Each
// returns the transport routine; the caller starts it on the SDK core object. Every request
// answers exactly once: status 200 with the record, 201 with none, any other status with its
// error text ("Response is null" for no reply), a connection error with the transport's
// text, an error status with "Error {code}: {message}" of the error body.
#include <functional>
#include <optional>
#include <string>

#include "engine/routine.h"
#include "social/leaderboard/leaderboard_records.h"
#include "social/player/social_ops.h"

class LeaderboardOps : public SocialOps {
public:
    template <class T>
    using OnResponse = std::function<void(const std::optional<T>&)>;
    using OnError = std::function<void(const std::string&)>;

    static constexpr const char* SetOperation = "set";
    static constexpr const char* IncrementOperation = "incr";

    // The player's own row.
    engine::Routine GetScore(int32_t leaderboardId, OnResponse<BoardPlayer> onResponse, OnError onError) const;
    engine::Routine GetLeaderboard(int32_t leaderboardId, OnResponse<LeaderboardContainer> onResponse,
                                   OnError onError) const;
    // operation: "set" or "incr"; the reply is the player's row as the server holds it.
    engine::Routine UpdateScore(const BoardPlayer& boardPlayer, int32_t leaderboardId, const std::string& operation,
                                int32_t score, OnResponse<BoardPlayer> onResponse, OnError onError) const;
};
