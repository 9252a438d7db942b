#pragma once
// The client of one server leaderboard. Init fetches the player's own row, then the board,
// which is kept in a cache and requested at most once per caching interval. Whenever the
// board is handed out the own row (the same object as in the cached lists) is merged in and
// both record sets are sorted by score. Scores change the own row at once; a request that
// fails puts that change back. Callbacks report every outcome; nothing throws.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/leaderboard/leaderboard_container_cache.h"
#include "social/leaderboard/leaderboard_ops.h"
#include "social/leaderboard/leaderboard_records.h"

class Leaderboard : public GenericResponseOps {
public:
    using OnError = std::function<void(const std::string&)>;
    using OnRow = std::function<void(const BoardPlayer&)>;
    using OnBoard = std::function<void(const std::shared_ptr<LeaderboardContainer>&)>;

    static constexpr const char* CachingIntervalKey = "social_lb_caching_interval_seconds";
    static constexpr int CachingIntervalDefault = 30;
    static constexpr const char* NotInitialized = "Board player not initialized!";
    static constexpr const char* Scheduled = "Can not set score to scheduled tournament!";
    static constexpr const char* NoCache = "Leaderboard caching system is not initialized.";
    static constexpr const char* NoOwnRow = "The leaderboard sent no row for the player.";

    explicit Leaderboard(int32_t leaderboardId);

    void Init(std::function<void()> onResponse, OnError onError);
    void SetScore(int32_t score, OnRow onResponse, OnError onError);
    void AddScore(int32_t scoreToAdd, OnRow onResponse, OnError onError);
    void GetLeaderboard(OnBoard onResponse, OnError onError);
    int64_t GetNextUnixSeconds() const { return nextUnixSeconds; }
    std::optional<BoardPlayer> GetBoardPlayer();
    void RenewPlayerData();

    int32_t id() const { return leaderboardId; }
    bool isInitialized() const { return _isInitializeRequested; }

    // The own row merged into a list: nothing for no list, the own row alone for an empty
    // one, the list as it came when the own score is below its last row, else the list
    // with the own row in place of the row of the same social id, sorted.
    static std::optional<std::vector<LeaderboardRow>> UpdatePlayer(const LeaderboardRow& own,
                                                                   const std::vector<LeaderboardRow>* list);
    // Highest score first; rows of equal score keep their order.
    static std::optional<std::vector<LeaderboardRow>> SortLeaderboard(const std::vector<LeaderboardRow>* list);

private:
    void RequestLeaderboardContainer(LeaderboardContainerCache::OnValue onResponse,
                                     LeaderboardContainerCache::OnError onError);
    void OnOwnRow(const std::optional<BoardPlayer>& row, std::function<void()> onResponse, OnError onError);
    void SortLeaderboardContainer(const std::shared_ptr<LeaderboardContainer>& container, const OnBoard& onResponse);
    // Sends the score change, already made to the own row (before -> after), and puts it back
    // when the request fails.
    void SendScore(const char* operation, int32_t amount, int32_t before, int32_t after, OnRow onResponse,
                   OnError onError);
    std::weak_ptr<int> Token() const { return alive_; }

    LeaderboardOps _leaderboardOps;
    std::unique_ptr<LeaderboardContainerCache> _leaderboardContainerCache;
    int32_t leaderboardId = 0;
    LeaderboardRow boardPlayer;
    bool _isInitializeRequested = false;
    int64_t nextUnixSeconds = 0;
    uint64_t serverScoreCount_ = 0;  // own scores taken from a reply's row
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
