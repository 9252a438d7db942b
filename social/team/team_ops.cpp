/*
 * Pairs each team request with its endpoint and reply type and sends it through the shared social
 * request. The methods differ only in those three, and in whether they fill the record themselves
 * or receive it filled. Calls whose reply is of no use to the caller pass through DropTeamReply.
 * The health check bypasses this path: it builds a raw HTTP request and completes its own task
 * from the callback.
 */
#include "social/team/team_ops.h"

#include <chrono>

#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/meta_data_utils.h"
#include "foundation/sdk/remote_config.h"
#include "social/transport/social_http.h"
#include "social/transport/social_request_async.h"

// Repeats the two key strings defined below, so a renamed key has to change in both places.
static const RemoteReadNames::Names kReadNames{"team_base_timeout", "team_health_check_timeout"};

namespace {
constexpr const char* kTimeoutKey = "team_base_timeout";
constexpr int kDefaultTimeout = 30;
constexpr const char* kHealthTimeoutKey = "team_health_check_timeout";
constexpr int kDefaultHealthTimeout = 5;

// Takes the task by value so that the coroutine frame owns it while waiting. Awaiting raises a
// failure of the request again, so the void task fails too; an empty optional counts as success.
engine::Task<void> DropTeamReply(engine::Task<std::optional<TeamResponse>> reply) { co_await reply; }
}  // namespace

// Defined here and only declared in the header, which works because its uses are all in this file.
// T has to be named at each call, as it appears in no argument; Request is deduced.
template <class T, class Request>
engine::Task<std::optional<T>> TeamOps::MakeRequestAsync(const std::string& url, const Request& data) {
    return social_transport::MakeRequestAsync<T>(url, data, kTimeoutKey, kDefaultTimeout);
}

engine::Task<std::optional<Player>> TeamOps::GetPlayerAsync() const {
    return MakeRequestAsync<Player>(Endpoints().PlayerEp, PlayerRequest{});
}

engine::Task<std::optional<TeamsListResponse>> TeamOps::SuggestTeamsAsync() const {
    SuggestTeamsRequest request;
    // Read anew for each request, so a player who has levelled up is asked for with the new level.
    request.Level = MetaDataUtils::GetInstance().GetCurrentLevel();
    return MakeRequestAsync<TeamsListResponse>(Endpoints().GetTeamsEp, request);
}

engine::Task<std::optional<TeamsListResponse>> TeamOps::SearchTeamsAsync(const std::string& searchTerm) const {
    SearchTeamsRequest request;
    // Sent as it is, even when empty: the switch to suggestions is made in TeamApi.
    request.Search = searchTerm;
    return MakeRequestAsync<TeamsListResponse>(Endpoints().SearchTeamsEp, request);
}

TeamOps::TeamReply TeamOps::GetTeamAsync(const std::string& teamId) const {
    GetTeamRequest request;
    request.TeamId = teamId;
    return MakeRequestAsync<TeamResponse>(Endpoints().GetTeamDetailEp, request);
}

TeamOps::TeamReply TeamOps::CreateTeamAsync(const CreateTeamRequest& request) const {
    return MakeRequestAsync<TeamResponse>(Endpoints().CreateTeamEp, request);
}

TeamOps::TeamReply TeamOps::JoinTeamAsync(const JoinTeamRequest& request) const {
    return MakeRequestAsync<TeamResponse>(Endpoints().JoinTeamEp, request);
}

TeamOps::TeamReply TeamOps::LeaveTeamAsync(const LeaveTeamRequest& request) const {
    return MakeRequestAsync<TeamResponse>(Endpoints().LeaveTeamEp, request);
}

TeamOps::TeamReply TeamOps::UpdateTeamAsync(const UpdateTeamRequest& request) const {
    return MakeRequestAsync<TeamResponse>(Endpoints().UpdateTeamEp, request);
}

TeamOps::TeamReply TeamOps::PromoteMemberAsync(const PromoteMemberRequest& request) const {
    // The promote, demote and kick records have the same fields, so the endpoint alone decides
    // what happens. Their separate types keep a record meant for one from being passed to another.
    return MakeRequestAsync<TeamResponse>(Endpoints().PromoteTeamMemberEp, request);
}

TeamOps::TeamReply TeamOps::DemoteMemberAsync(const DemoteMemberRequest& request) const {
    return MakeRequestAsync<TeamResponse>(Endpoints().DemoteTeamMemberEp, request);
}

TeamOps::TeamReply TeamOps::KickMemberAsync(const KickMemberRequest& request) const {
    return MakeRequestAsync<TeamResponse>(Endpoints().KickTeamMemberEp, request);
}

engine::Task<std::optional<JoinRequestsResponse>> TeamOps::GetJoinRequestsAsync(
    const JoinRequestsRequest& request) const {
    return MakeRequestAsync<JoinRequestsResponse>(Endpoints().JoinRequestsEp, request);
}

engine::Task<std::optional<PlayerJoinRequestsResponse>> TeamOps::GetPlayerJoinRequestsAsync(
    const PlayerJoinRequestsRequest& request) const {
    // This reply and JoinRequestsResponse are aliases of one vector type, so the compiler would
    // not notice if the two endpoints were swapped.
    return MakeRequestAsync<PlayerJoinRequestsResponse>(Endpoints().PlayerJoinRequestsEp, request);
}

engine::Task<void> TeamOps::AcceptJoinRequestAsync(const AcceptJoinRequest& request) const {
    return DropTeamReply(MakeRequestAsync<TeamResponse>(Endpoints().AcceptJoinEp, request));
}

engine::Task<void> TeamOps::RejectJoinRequestAsync(const RejectJoinRequest& request) const {
    return DropTeamReply(MakeRequestAsync<TeamResponse>(Endpoints().RejectJoinEp, request));
}

engine::Task<void> TeamOps::IncrementStat(const IncrementStatRequest& request) const {
    return DropTeamReply(MakeRequestAsync<TeamResponse>(Endpoints().IncrementStatEp, request));
}

engine::Task<bool> TeamOps::IsServerHealthyAsync() const {
    // Created outside the try block so that the handler can still answer through it.
    engine::TaskCompletionSource<bool> tcs;
    try {
        engine::HttpRequest request;
        request.method = "GET";
        request.url = Endpoints().HealthCheckEp;
        int seconds = RemoteConfig::GetInstance().GetInt(kHealthTimeoutKey, kDefaultHealthTimeout);
        // Zero or a negative value from the remote configuration falls back to the default: 0
        // gives 5 seconds, 12 stays 12.
        request.timeout = std::chrono::seconds(seconds > 0 ? seconds : kDefaultHealthTimeout);
        // The callback holds its own copy of the completion source, since this method may have
        // returned by the time the reply comes; mutable lets it set the result on that copy.
        SocialHttp::Current().client().Send(std::move(request), [tcs](engine::HttpResponse r) mutable {
            if (!r.ok()) {
                // A transport error has its own text; otherwise the status is used, so a 503 with
                // no error text logs "HTTP 503".
                std::string text = r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error;
                DrovmarkLog::LogError("TEAM", "Server health check failed: " + text);
                tcs.TrySetResult(false);
                return;
            }
            DrovmarkLog::Log("TEAM", "Server is healthy: " + r.body);
            tcs.TrySetResult(true);
        });
    } catch (const std::exception& e) {
        DrovmarkLog::LogError("TEAM", std::string("Health check exception: ") + e.what());
        // Reached when preparing or sending throws; without it the caller would wait on a task
        // that nothing completes.
        tcs.TrySetResult(false);
    }
    return tcs.task();
}
