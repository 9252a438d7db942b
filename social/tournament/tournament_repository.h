#pragma once
// Between the tournament objects and the wire layer. The four reads store every good reply
// and answer the stored copy (or an empty record) when the server fails, so they never
// report an error. A score that cannot be delivered is queued and reported as accepted,
// unless the server says the tournament has ended (4002 to 4005, in the status or in the
// error body's "error_code"); a queue is sent later in one batch. Stateless but for the
// pairs whose batch is in flight, which are not sent twice at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/http_client.h"
#include "social/tournament/tournament_ops.h"
#include "social/tournament/tournament_records.h"

class TournamentRepository {
public:
    using OnError = std::function<void(const std::string&)>;

    static constexpr const char* AddScoreTimeoutKey = "tournament_add_score_timeout";
    static constexpr const char* AddScoresTimeoutKey = "tournament_add_scores_timeout";
    static constexpr int AddScoreTimeoutDefault = 5;
    static constexpr const char* TournamentHasEnded = "Tournament has ended";

    void GetTournaments(std::function<void(const TournamentsResponse&)> onResponse) const;
    void GetMyTournaments(std::function<void(const MyTournamentsResponse&)> onResponse) const;
    void GetMyTournamentResults(std::function<void(const MyTournamentResultsResponse&)> onResponse) const;
    void GetBoard(int32_t tournamentId, int32_t scheduleId,
                  std::function<void(const TournamentBoardResponse&)> onResponse) const;
    void JoinTournament(int32_t tournamentId, int32_t scheduleId, int32_t segmentId,
                        std::function<void(const TournamentJoinResponse&)> onResponse, OnError onError) const;
    void ClaimTournament(int32_t tournamentId, int32_t scheduleId, std::function<void()> onResponse,
                         OnError onError) const;
    // onSuccess gets the score that counts: the server's "added_score", or the score itself
    // when it was queued.
    void AddScore(int32_t tournamentId, int32_t scheduleId, int32_t score, std::function<void(int32_t)> onSuccess,
                  OnError onError) const;
    void AddMatch(int32_t tournamentId, int32_t scheduleId, std::vector<ScoreUpdate> updates,
                  std::function<void()> onSuccess, OnError onError) const;
    void ListMatches(int32_t tournamentId, int32_t scheduleId,
                     std::function<void(const TournamentListMatchesResponse&)> onResponse, OnError onError) const;
    void SyncOfflineScores(int32_t tournamentId, int32_t scheduleId) const;

    // The same two, also telling whether the score reached the server (not queued) and
    // whether the board is the server's (not the stored one).
    void AddScore(int32_t tournamentId, int32_t scheduleId, int32_t score,
                  std::function<void(int32_t counted, bool delivered)> onSuccess, OnError onError) const;
    void GetBoard(int32_t tournamentId, int32_t scheduleId,
                  std::function<void(const TournamentBoardResponse&, bool fresh)> onResponse) const;

    // 4002 to 4005 in the status or in the error body.
    static bool IsTournamentEnded(const engine::HttpResponse& failed);
    // Pairs with a batch in flight (tests).
    static size_t batchesInFlight();

private:
    TournamentOps _tournamentOps;
};
