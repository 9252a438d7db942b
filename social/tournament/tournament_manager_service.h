#pragma once
// The state of the tournament client: the current tournaments, the player's finished ones
// and a server clock. After Init it refreshes itself for the process's life (every
// "tournament_update_interval" seconds, every "tournament_ending_soon_update_interval" while
// a tournament is about to end): one refresh loop however often Init is called, and a
// refresh never starts while another is still waiting for its replies. Only a change in the
// tournaments reply fetches the joined list and the results; held objects keep their
// identity across refreshes. Each refresh also sends or drops the offline score queues.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "social/tournament/tournament.h"
#include "social/tournament/tournament_ops.h"
#include "social/tournament/tournament_repository.h"

class TournamentManagerService {
public:
    using TournamentList = std::vector<std::shared_ptr<Tournament>>;
    using ResultList = std::vector<std::shared_ptr<TournamentResult>>;

    struct TournamentManagerState {
        TournamentList Tournaments;
        ResultList TournamentResults;
        int64_t ServerTime = 0;
        bool IsInitialized = false;
    };
    struct UpdateConfig {
        float CheckInterval = 30.f;
        float EndingSoonInterval = 5.f;
    };

    static constexpr const char* Tag = "SocialTournament";
    static constexpr const char* NotInitialized = "TournamentManager is not initialized.";

    // The lists changed after initialisation.
    engine::Event<> OnTournamentsUpdated;

    TournamentManagerService();
    ~TournamentManagerService();
    TournamentManagerService(const TournamentManagerService&) = delete;
    TournamentManagerService& operator=(const TournamentManagerService&) = delete;

    void Init(std::function<void()> onComplete);
    // The live list (not a copy); nothing before initialisation.
    const TournamentList* GetTournaments() const;
    std::shared_ptr<Tournament> GetTournamentById(int32_t tournamentId) const;
    // The result of that tournament with the highest schedule id.
    std::shared_ptr<TournamentResult> GetTournamentResultById(int32_t tournamentId) const;
    int64_t GetServerTime() const;
    void IsOnline(std::function<void(bool)> onResult) const;

    float GetUpdateInterval() const;
    const TournamentManagerState& state() const { return _tournamentManagerState; }
    const UpdateConfig& config() const { return _config; }
    bool isRefreshing() const { return refreshing_; }
    // Initialised, and no refresh, joined-list or board request of its own waits for a reply.
    bool isSettled() const { return _tournamentManagerState.IsInitialized && !refreshing_ && boardsInFlight_ == 0; }
    int refreshLoops() const { return loops_; }

private:
    void FetchTournamentData(bool isInitialFetch, std::function<void()> onComplete);
    void ApplyChange(const TournamentsResponse& reply, TournamentList fresh, bool isInitialFetch,
                     std::function<void()> onComplete);
    bool CheckTournamentStates(const TournamentList& fresh) const;
    void UpdateTournamentState(TournamentList fresh, int64_t time);
    void ProcessJoinedTournaments(const MyTournamentsResponse& joined);
    void FetchBoardsForJoinedTournaments(const TournamentList& tournaments, std::function<void()> onComplete);
    void RebuildResults(const MyTournamentResultsResponse& results);
    void SyncOfflineScores();
    void SetServerTime(int64_t time);
    bool EnsureInitialized() const;
    engine::Routine UpdateTournamentsRoutine(std::weak_ptr<bool> alive);
    void HandleTournamentJoined();
    void HandleTournamentClaimed(int32_t tournamentId, int32_t scheduleId);
    // fn, run only while this service lives (replies may outlive it).
    template <class F>
    auto Guard(F fn) const {
        return [alive = std::weak_ptr<bool>(alive_), fn](const auto&... args) {
            if (!alive.expired()) fn(args...);
        };
    }

    TournamentRepository _tournamentRepository;
    TournamentManagerState _tournamentManagerState;
    UpdateConfig _config;
    double _lastServerTimeUpdateTime = 0;
    TournamentOps _tournamentOps;
    bool initStarted_ = false;
    bool refreshing_ = false;
    int loops_ = 0;
    int boardsInFlight_ = 0;  // board and joined-list requests outside a refresh
    std::vector<std::function<void()>> initWaiters_;
    engine::EventTokens tokens_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
