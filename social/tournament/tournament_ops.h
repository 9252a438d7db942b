#pragma once
// The tournament requests. Each operation builds its body when called and returns the
// transport routine; the caller starts it on the SDK core object. The reads, join, claim
// and matches turn every failure into one onError text ("Response is null", the transport's
// text, or "Error {code}: {message}" of the error body); AddScore and AddScores hand the
// transport's three outcomes through unchanged, so the caller can read an "ended" code.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "social/tournament/tournament_records.h"
#include "social/transport/generic_network_manager.h"
#include "social/transport/generic_response_ops.h"

class TournamentOps : public GenericResponseOps {
public:
    template <class T>
    using OnResponse = std::function<void(const GenericResponse<T>&)>;
    using OnError = std::function<void(const std::string&)>;
    using OnFailed = social_transport::OnFailedResponse;

    static constexpr const char* BaseTimeoutKey = "tournament_base_timeout";
    static constexpr int BaseTimeoutDefault = 30;
    static constexpr const char* HealthTimeoutKey = "tournament_health_check_timeout";
    static constexpr int HealthTimeoutDefault = 5;

    engine::Routine GetTournaments(OnResponse<TournamentsResponse> onResponse, OnError onError) const;
    engine::Routine GetMyTournaments(OnResponse<MyTournamentsResponse> onResponse, OnError onError) const;
    engine::Routine GetMyTournamentResults(OnResponse<MyTournamentResultsResponse> onResponse, OnError onError) const;
    engine::Routine GetBoard(int32_t tournamentId, int32_t scheduleId, OnResponse<TournamentBoardResponse> onResponse,
                             OnError onError) const;
    engine::Routine JoinTournament(int32_t tournamentId, int32_t scheduleId, int32_t segmentId,
                                   OnResponse<TournamentJoinResponse> onResponse, OnError onError) const;
    engine::Routine ClaimTournament(int32_t tournamentId, int32_t scheduleId,
                                    OnResponse<TournamentFinishResponse> onResponse, OnError onError) const;
    engine::Routine AddMatch(int32_t tournamentId, int32_t scheduleId, std::vector<ScoreUpdate> scoreUpdates,
                             OnResponse<UnreadBody> onResponse, OnError onError) const;
    engine::Routine ListMatches(int32_t tournamentId, int32_t scheduleId,
                                OnResponse<TournamentListMatchesResponse> onResponse, OnError onError) const;
    engine::Routine AddScore(int32_t score, int32_t tournamentId, int32_t scheduleId, int timeout,
                             OnResponse<TournamentAddScoreResponse> onResponse, OnError onError,
                             OnFailed onFailedResponse) const;
    engine::Routine AddScores(int32_t tournamentId, int32_t scheduleId, std::vector<PlayerScore> scores, int timeout,
                              OnResponse<TournamentBulkAddScoresResponse> onResponse, OnError onError,
                              OnFailed onFailedResponse) const;

    // A plain GET of the service's health endpoint, started on the SDK core object.
    void TournamentHealthCheck(std::function<void()> onSuccess, std::function<void()> onError) const;

    // The reply handling of every operation but AddScore(s): success (200 or 201) hands the
    // whole reply on, any other status its error text.
    template <class T>
    static void HandleReply(const GenericResponse<T>& r, const OnResponse<T>& onResponse, const OnError& onError) {
        if (r.responseCode == 200 || r.responseCode == 201) {
            if (onResponse) onResponse(r);
        } else if (onError) {
            onError(r.errorMessage);
        }
    }

private:
    template <class T, class Body>
    engine::Routine MakeRequest(const std::string& url, const Body& data, OnResponse<T> onResponse,
                                OnError onError) const;
};

// The one request nothing calls in this build: the initial configuration (no time-out of its
// own: the settings' bound).
class TournamentManagerOps : public GenericResponseOps {
public:
    engine::Routine GetTournamentInitialConfig(TournamentOps::OnResponse<TournamentInitResponse> onResponse,
                                               TournamentOps::OnError onError) const;
};
