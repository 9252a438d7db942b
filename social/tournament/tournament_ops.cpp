#include "social/tournament/tournament_ops.h"

#include <chrono>

#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"

namespace {

constexpr const char* kTag = "TOURNAMENT";

template <class R>
R Pair(int32_t tournamentId, int32_t scheduleId) {
    R r;
    r.tournament_id = tournamentId;
    r.schedule_id = scheduleId;
    return r;
}

// "Error {code}: {message}" of a failed request's error body.
social_transport::OnFailedResponse DescribeFailure(TournamentOps::OnError onError) {
    return [onError](const engine::HttpResponse& r) {
        GenericResponseOps::HandleErrorResponse(r, [&](int64_t code, const std::string& message) {
            if (onError) onError("Error " + std::to_string(code) + ": " + message);
        });
    };
}

engine::Routine HealthCheck(std::function<void()> onSuccess, std::function<void()> onError) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = GenericResponseOps::Endpoints().HealthCheckEp;
    request.timeout = std::chrono::seconds(RemoteConfig::GetInstance().GetInt(TournamentOps::HealthTimeoutKey,
                                                                              TournamentOps::HealthTimeoutDefault));
    co_await social_transport::Send(std::move(request), [onSuccess, onError](const engine::HttpResponse& r) {
        if (!r.error.empty() || r.status >= 400 || r.status == 0) {
            if (onError) social_transport::RunCallback(onError);
            std::string why = r.error.empty() ? "HTTP/1.1 " + std::to_string(r.status) : r.error;
            DrovmarkLog::LogError(kTag, "Server health check failed: " + why);
        } else {
            if (onSuccess) social_transport::RunCallback(onSuccess);
            DrovmarkLog::Log(kTag, "Server is healthy: " + r.body);
        }
    });
}

}  // namespace

GeneralTournamentRequest::GeneralTournamentRequest() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    FillBaseData(core ? core->GetCurrentSession().start_time : 0);
    drovmark_id = user_id;
}

template <class T, class Body>
engine::Routine TournamentOps::MakeRequest(const std::string& url, const Body& data, OnResponse<T> onResponse,
                                           OnError onError) const {
    int timeout = RemoteConfig::GetInstance().GetInt(BaseTimeoutKey, BaseTimeoutDefault);
    auto reply = [onResponse, onError](const GenericResponse<T>& r) { HandleReply<T>(r, onResponse, onError); };
    return GenericNetworkManager<T>().PostWithResponseSocial(url, PrepareBodyJson(data), reply, onError, timeout,
                                                             false, DescribeFailure(onError));
}

engine::Routine TournamentOps::GetTournaments(OnResponse<TournamentsResponse> onResponse, OnError onError) const {
    return MakeRequest<TournamentsResponse>(Endpoints().TournamentsAll, GeneralTournamentRequest{},
                                            std::move(onResponse), std::move(onError));
}

engine::Routine TournamentOps::GetMyTournaments(OnResponse<MyTournamentsResponse> onResponse, OnError onError) const {
    return MakeRequest<MyTournamentsResponse>(Endpoints().TournamentsMine, GeneralTournamentRequest{},
                                              std::move(onResponse), std::move(onError));
}

engine::Routine TournamentOps::GetMyTournamentResults(OnResponse<MyTournamentResultsResponse> onResponse,
                                                      OnError onError) const {
    return MakeRequest<MyTournamentResultsResponse>(Endpoints().TournamentsResult, GeneralTournamentRequest{},
                                                    std::move(onResponse), std::move(onError));
}

engine::Routine TournamentOps::GetBoard(int32_t tournamentId, int32_t scheduleId,
                                        OnResponse<TournamentBoardResponse> onResponse, OnError onError) const {
    return MakeRequest<TournamentBoardResponse>(Endpoints().TournamentGetBoardEp,
                                                Pair<TournamentRequest>(tournamentId, scheduleId),
                                                std::move(onResponse), std::move(onError));
}

engine::Routine TournamentOps::JoinTournament(int32_t tournamentId, int32_t scheduleId, int32_t segmentId,
                                              OnResponse<TournamentJoinResponse> onResponse, OnError onError) const {
    auto request = Pair<TournamentJoinRequest>(tournamentId, scheduleId);
    request.segment_id = segmentId;
    return MakeRequest<TournamentJoinResponse>(Endpoints().TournamentJoinEp, request, std::move(onResponse),
                                               std::move(onError));
}

engine::Routine TournamentOps::ClaimTournament(int32_t tournamentId, int32_t scheduleId,
                                               OnResponse<TournamentFinishResponse> onResponse,
                                               OnError onError) const {
    return MakeRequest<TournamentFinishResponse>(Endpoints().TournamentClaimEp,
                                                 Pair<TournamentFinishRequest>(tournamentId, scheduleId),
                                                 std::move(onResponse), std::move(onError));
}

engine::Routine TournamentOps::AddMatch(int32_t tournamentId, int32_t scheduleId,
                                        std::vector<ScoreUpdate> scoreUpdates, OnResponse<UnreadBody> onResponse,
                                        OnError onError) const {
    auto request = Pair<TournamentAddMatchRequest>(tournamentId, scheduleId);
    request.score_updates = std::move(scoreUpdates);
    return MakeRequest<UnreadBody>(Endpoints().TournamentAddMatchEp, request, std::move(onResponse),
                                   std::move(onError));
}

engine::Routine TournamentOps::ListMatches(int32_t tournamentId, int32_t scheduleId,
                                           OnResponse<TournamentListMatchesResponse> onResponse,
                                           OnError onError) const {
    return MakeRequest<TournamentListMatchesResponse>(Endpoints().TournamentListMatchesEp,
                                                      Pair<TournamentListMatchesRequest>(tournamentId, scheduleId),
                                                      std::move(onResponse), std::move(onError));
}

engine::Routine TournamentOps::AddScore(int32_t score, int32_t tournamentId, int32_t scheduleId, int timeout,
                                        OnResponse<TournamentAddScoreResponse> onResponse, OnError onError,
                                        OnFailed onFailedResponse) const {
    auto request = Pair<TournamentAddScoreRequest>(tournamentId, scheduleId);
    request.score = score;
    request.online = true;
    return GenericNetworkManager<TournamentAddScoreResponse>().PostWithResponseSocial(
        Endpoints().TournamentAddScoreEp, PrepareBodyJson(request), std::move(onResponse), std::move(onError),
        timeout, false, std::move(onFailedResponse));
}

engine::Routine TournamentOps::AddScores(int32_t tournamentId, int32_t scheduleId, std::vector<PlayerScore> scores,
                                         int timeout, OnResponse<TournamentBulkAddScoresResponse> onResponse,
                                         OnError onError, OnFailed onFailedResponse) const {
    auto request = Pair<TournamentAddScoresRequest>(tournamentId, scheduleId);
    request.player_scores = std::move(scores);
    return GenericNetworkManager<TournamentBulkAddScoresResponse>().PostWithResponseSocial(
        Endpoints().TournamentAddScoresEp, PrepareBodyJson(request), std::move(onResponse), std::move(onError),
        timeout, false, std::move(onFailedResponse));
}

void TournamentOps::TournamentHealthCheck(std::function<void()> onSuccess, std::function<void()> onError) const {
    auto failed = onError;
    social_transport::StartOnCore(HealthCheck(std::move(onSuccess), std::move(onError)), [failed](const std::string&) {
        if (failed) failed();
    });
}

engine::Routine TournamentManagerOps::GetTournamentInitialConfig(
    TournamentOps::OnResponse<TournamentInitResponse> onResponse, TournamentOps::OnError onError) const {
    auto reply = [onResponse](const GenericResponse<TournamentInitResponse>& r) {
        if (onResponse) onResponse(r);
    };
    auto failed = [onError](const engine::HttpResponse& r) {
        if (onError) onError(SocialUtils::DescribeErrorResponse(r));
    };
    return GenericNetworkManager<TournamentInitResponse>().PostWithResponseSocial(
        Endpoints().TournamentInit, PrepareBodyJson(GeneralTournamentRequest{}), reply, std::move(onError), 0, false,
        failed);
}
