#pragma once
// One current tournament as a host sees it. It checks the state before it sends anything and
// answers refusals with fixed texts; the manager service keeps the same object across
// refreshes and changes its data in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "social/player/player.h"
#include "social/tournament/tournament_records.h"
#include "social/tournament/tournament_repository.h"

class Tournament {
public:
    using OnError = std::function<void(const std::string&)>;

    static constexpr const char* NotRunning = "Tournament is not in a running state.";
    static constexpr const char* CannotAddScore = "Cannot add score to this tournament.";
    static constexpr const char* CannotAddMatch = "Cannot add match to this tournament.";

    // A join succeeded (any tournament).
    inline static engine::Event<> OnTournamentJoined;

    explicit Tournament(::TournamentData data) : TournamentData(data) {}
    Tournament(const Tournament&) = delete;
    Tournament& operator=(const Tournament&) = delete;

    ::TournamentData TournamentData;
    bool HasJoined = false;

    int32_t TournamentId() const { return TournamentData.id; }
    int64_t StartTime() const { return TournamentData.start_date; }
    int64_t EndTime() const { return TournamentData.end_date; }
    bool IsRunning() const { return TournamentData.state == TournamentState::Running; }

    // onResponse gets the join reply's board (empty when the reply had none).
    void Join(std::function<void(const std::vector<BoardPlayer>&)> onResponse, OnError onError, int32_t segmentId = 0);
    void AddScore(int32_t score, std::function<void()> onResponse, OnError onError);
    void AddMatch(std::vector<ScoreUpdate> scoreUpdates, std::function<void()> onResponse, OnError onError);
    void ListMatches(std::function<void(const TournamentListMatchesResponse&)> onResponse, OnError onError);
    void GetBoard(std::function<void(const std::vector<BoardPlayer>&)> onResponse);
    int64_t GetRemainingSeconds() const;

private:
    TournamentRepository _tournamentRepository;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a reply may outlive the object
};

// One of the player's finished tournaments.
class TournamentResult {
public:
    static constexpr const char* NotCompleted = "Tournament is not completed.";

    // A claim succeeded: (tournament id, schedule id).
    inline static engine::Event<int32_t, int32_t> OnTournamentClaimed;

    explicit TournamentResult(::TournamentData data) : TournamentData(data) {}

    ::TournamentData TournamentData;
    int32_t TournamentId() const { return TournamentData.id; }

    void GetBoard(std::function<void(const std::vector<BoardPlayer>&)> onResponse);
    void Claim(std::function<void()> onResponse, std::function<void(const std::string&)> onError);

private:
    TournamentRepository _tournamentRepository;
};
