/*
 * Builds the leaderboard requests and passes them to one shared Post, which connects the caller's
 * two callbacks to the transport. GetScore and GetLeaderboard send the same kind of body and
 * differ in endpoint and record type, while UpdateScore adds an operation and a score.
 */
#include "social/leaderboard/leaderboard_ops.h"

#include "social/transport/generic_network_manager.h"

namespace {

template <class T, class Body>
engine::Routine Post(const std::string& url, const Body& body, LeaderboardOps::OnResponse<T> onResponse,
                     LeaderboardOps::OnError onError) {
    // onError is reached in three ways: through HandleResponse for a reply without success,
    // directly from the transport for a connection error, and through failed for an error status.
    // The lambdas hold copies of the callbacks, so they can outlast this call.
    auto reply = [onResponse, onError](const GenericResponse<T>& r) {
        GenericResponseOps::HandleResponse<T>(&r, onResponse, onError);
    };
    auto failed = [onError](const engine::HttpResponse& r) {
        if (onError) onError(SocialUtils::DescribeErrorResponse(r));
    };
    return GenericNetworkManager<T>().PostWithResponseSocial(url, GenericResponseOps::PrepareBodyJson(body), reply,
                                                             onError, 0, false, failed);
}

LeaderboardRequest Request(int32_t leaderboardId) {
    LeaderboardRequest r;
    r.leaderboard_id = leaderboardId;
    return r;
}

}  // namespace

engine::Routine LeaderboardOps::GetScore(int32_t leaderboardId, OnResponse<BoardPlayer> onResponse,
                                         OnError onError) const {
    return Post<BoardPlayer>(Endpoints().UserEp, Request(leaderboardId), std::move(onResponse), std::move(onError));
}

engine::Routine LeaderboardOps::GetLeaderboard(int32_t leaderboardId, OnResponse<LeaderboardContainer> onResponse,
                                               OnError onError) const {
    return Post<LeaderboardContainer>(Endpoints().BoardEp, Request(leaderboardId), std::move(onResponse),
                                      std::move(onError));
}

engine::Routine LeaderboardOps::UpdateScore(const BoardPlayer& /*boardPlayer*/, int32_t leaderboardId,
                                            const std::string& operation, int32_t score,
                                            OnResponse<BoardPlayer> onResponse, OnError onError) const {
    LeaderboardPlayerRequest request;
    request.leaderboard_id = leaderboardId;
    request.score = score;
    request.operation = operation;
    // The id goes out twice, in the body and in the URL: for 7, the endpoint's "{id}" becomes "7".
    std::string url = FillPlaceholder(Endpoints().PlayerScoreEp, "{id}", std::to_string(leaderboardId));
    return Post<BoardPlayer>(url, request, std::move(onResponse), std::move(onError));
}
