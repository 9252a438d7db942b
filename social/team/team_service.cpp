/*
 * Most operations hand a lambda that starts one TeamApi call to Wrap, WrapVoid or WrapWithEvents,
 * which awaits it and turns an error into a logged TeamOperationException. WrapWithEvents also
 * test-converts the reply and then raises the team events. The team operations return the raw
 * record, and the caller turns it into a Team with FromTeamResponse or UpdateFromResponse, which
 * run without waiting. The class holds no state of its own beyond the three static events.
 */
#include "social/team/team_service.h"

#include <exception>
#include <functional>
#include <utility>

#include "foundation/sdk/drovmark_log.h"
#include "social/team/team_api.h"
#include "social/transport/social_exceptions.h"

namespace {

// The caught failure, logged with its operation's text; the exception to raise for it.
TeamOperationException Failure(const std::string& logged, const std::string& raised) {
    // Call this only from inside a catch block: elsewhere there is no current exception, and
    // rethrowing a null pointer is undefined.
    std::exception_ptr inner = std::current_exception();
    std::string message;
    try {
        // The callers catch everything by "...", which gives no object to ask for its text;
        // rethrowing here recovers it.
        std::rethrow_exception(inner);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    // The cause's text goes to the log, while the caller sees only the raised text. For team t42
    // the log reads "Error getting team t42: Error 9: down" and the exception says "Failed to
    // retrieve team t42".
    DrovmarkLog::LogError("TeamService", logged + message);
    return TeamOperationException(raised, inner);
}

// Keeps the reply's order. One member that cannot be converted throws, so there is never a partial
// list.
std::vector<TeamMember> ConvertMembers(const TeamResponse& response) {
    std::vector<TeamMember> members;
    members.reserve(response.TeamMembers.size());
    for (const TeamMemberResponse& m : response.TeamMembers) members.push_back(TeamMember::FromServerModel(m));
    return members;
}

// The reference points into the caller's optional, which must outlive its use.
const TeamResponse& RequireRecord(const std::optional<TeamResponse>& response) {
    if (!response) throw TeamRecordError("the reply carries no team record");
    return *response;
}

// A callable and not a running task: the wrapper calls it inside its own try, so an exception
// thrown before any task exists is caught too.
template <class T>
using Start = std::function<engine::Task<T>()>;

// The started call's reply, failing with `raised` (logged with `logged`) on any error, one
// the API raised while building the request included.
template <class T>
engine::Task<T> Wrap(Start<T> start, std::string logged, std::string raised) {
    std::optional<TeamOperationException> failure;
    try {
        // start is a by-value parameter, so the lambda and what it captured live in this
        // coroutine's frame until the reply is in.
        co_return co_await start();
    } catch (...) {
        failure = Failure(logged, raised);
    }
    // Reached only through the catch block, so failure is set here.
    throw *failure;
}

engine::Task<void> WrapVoid(Start<void> start, std::string logged, std::string raised) {
    std::optional<TeamOperationException> failure;
    try {
        co_await start();
        // Needed: without it a success would run on to the throw below and dereference an empty
        // optional.
        co_return;
    } catch (...) {
        failure = Failure(logged, raised);
    }
    throw *failure;
}

// As Wrap, for the replies that raise events: those follow a reply that converts, so a
// caller never hears of a team it cannot build.
engine::Task<std::optional<TeamResponse>> WrapWithEvents(Start<std::optional<TeamResponse>> start,
                                                         std::string logged, std::string raised,
                                                         std::vector<engine::Event<>*> events) {
    std::optional<TeamOperationException> failure;
    std::optional<TeamResponse> reply;
    try {
        reply = co_await start();
        // Run only for its exceptions; the Team is dropped. Inside the try, an absent record or a
        // member without player info counts as a failure of the operation even though the server
        // reported success.
        TeamService::FromTeamResponse(reply);
    } catch (...) {
        failure = Failure(logged, raised);
    }
    if (failure) throw *failure;
    // The list's order is the order of delivery, so create gives "created" and then "joined". The
    // pointers name static events, which outlive the task.
    for (engine::Event<>* e : events) e->Invoke();
    co_return reply;
}

TeamApi& Api() { return TeamApi::Instance(); }

}  // namespace

engine::Task<std::optional<Player>> TeamService::GetPlayerAsync() {
    return Wrap<std::optional<Player>>([] { return Api().GetPlayerAsync(); }, "Error getting my team: ",
                                       "Failed to retrieve team information");
}

engine::Task<std::string> TeamService::GetMyTeamIdAsync() {
    try {
        auto player = co_await Api().GetPlayerAsync();
        // No player and a player without a team both give an empty id, and neither is logged.
        co_return player && player->team ? player->team->TeamId : std::string();
    } catch (...) {
        // Called for its log line alone; the exception it returns is dropped.
        Failure("Error getting my team ID: ", "");
    }
    co_return std::string();
}

engine::Task<std::vector<TeamResponse>> TeamService::GetTeamsAsync(std::string searchTerm) {
    // Built before the wait: temporaries in a co_await expression are not safe with every
    // compiler.
    auto call = Wrap<std::optional<TeamsListResponse>>([searchTerm] { return Api().ListTeamsAsync(searchTerm); },
                                                       "Error getting teams: ", "Failed to retrieve teams list");
    auto reply = co_await call;
    // A missing list counts as an empty one here, unlike in the two join request lists, where it
    // is a failure.
    co_return reply ? std::move(*reply) : std::vector<TeamResponse>{};
}

TeamService::TeamReply TeamService::GetTeamAsync(std::string teamId) {
    // Not a coroutine: it returns Wrap's task at once, so the lambda must hold the id by value. A
    // reply without a record passes through as an empty optional, which the conversions reject.
    return Wrap<std::optional<TeamResponse>>([teamId] { return Api().GetTeamAsync(teamId); },
                                             "Error getting team " + teamId + ": ", "Failed to retrieve team " + teamId);
}

TeamService::TeamReply TeamService::CreateTeamAsync(std::string name, int32_t capacity, int32_t requiredLevel,
                                                    TeamType teamType, int32_t badge, std::string description) {
    return WrapWithEvents(
        [=] {
            // The API takes the description second, before the numbers. Capacity, level, type and
            // badge are all passed as integers, so two of them swapped would still compile.
            return Api().CreateTeamAsync(name, description, capacity, requiredLevel, static_cast<int32_t>(teamType),
                                         badge);
        },
        "Error creating team: ", "Failed to create team", {&OnTeamCreated, &OnTeamJoined});
}

TeamService::TeamReply TeamService::JoinTeamAsync(std::string teamId) {
    return WrapWithEvents([teamId] { return Api().JoinTeamAsync(teamId); }, "Error joining team " + teamId + ": ",
                          "Failed to join team " + teamId, {&OnTeamJoined});
}

TeamService::TeamReply TeamService::LeaveTeamAsync() {
    return WrapWithEvents([] { return Api().LeaveTeamAsync(); }, "Error leaving team: ", "Failed to leave team",
                          {&OnTeamLeft});
}

TeamService::TeamReply TeamService::UpdateTeamAsync(std::string name, int32_t capacity, int32_t requiredLevel,
                                                    int32_t teamType, std::string description, int32_t badge) {
    // Raises no event and does not check that the reply converts. The parameter order also differs
    // from CreateTeamAsync: the description comes before the badge, and the type is a plain
    // integer.
    return Wrap<std::optional<TeamResponse>>(
        [=] { return Api().UpdateTeamAsync(name, capacity, requiredLevel, teamType, description, badge); },
        "Error updating team: ", "Failed to update team");
}

TeamService::TeamReply TeamService::PromoteMemberAsync(std::string targetSocialId) {
    return Wrap<std::optional<TeamResponse>>([targetSocialId] { return Api().PromoteMemberAsync(targetSocialId); },
                                             "Error promoting member: ", "Failed to promote team member");
}

TeamService::TeamReply TeamService::DemoteMemberAsync(std::string targetSocialId) {
    return Wrap<std::optional<TeamResponse>>([targetSocialId] { return Api().DemoteMemberAsync(targetSocialId); },
                                             "Error demoting member: ", "Failed to demote team member");
}

TeamService::TeamReply TeamService::KickMemberAsync(std::string targetSocialId) {
    return Wrap<std::optional<TeamResponse>>([targetSocialId] { return Api().KickMemberAsync(targetSocialId); },
                                             "Error kicking member: ", "Failed to kick team member");
}

engine::Task<std::vector<TeamMember>> TeamService::GetJoinRequestsAsync() {
    return Wrap<std::vector<TeamMember>>(
        []() -> engine::Task<std::vector<TeamMember>> {
            auto reply = co_await Api().GetJoinRequestsAsync();
            // Thrown inside the started coroutine, so Wrap logs and converts it like a transport
            // error. An empty list is a success and gives an empty vector.
            if (!reply) throw TeamRecordError("the reply carries no list");
            std::vector<TeamMember> out;
            for (const TeamMemberResponse& m : *reply) out.push_back(TeamMember::FromServerModel(m));
            co_return out;
        },
        "Error getting join requests: ", "Failed to get team join requests");
}

engine::Task<std::vector<std::string>> TeamService::GetPlayerJoinRequestsAsync() {
    return Wrap<std::vector<std::string>>(
        []() -> engine::Task<std::vector<std::string>> {
            auto reply = co_await Api().GetPlayerJoinRequestsAsync();
            if (!reply) throw TeamRecordError("the reply carries no list");
            std::vector<std::string> out;
            // Only the team id is read, so these entries need no player info.
            for (const TeamMemberResponse& m : *reply) out.push_back(m.TeamId);
            co_return out;
        },
        "Error getting player join requests: ", "Failed to get team join requests");
}

engine::Task<void> TeamService::AcceptJoinRequestAsync(std::string targetSocialId) {
    return WrapVoid([targetSocialId] { return Api().AcceptJoinRequestAsync(targetSocialId); },
                    "Error accepting join request: ", "Failed to accept join request");
}

engine::Task<void> TeamService::RejectJoinRequestAsync(std::string targetSocialId) {
    return WrapVoid([targetSocialId] { return Api().RejectJoinRequestAsync(targetSocialId); },
                    "Error rejecting join request: ", "Failed to reject join request");
}

engine::Task<void> TeamService::IncrementStatAsync(int32_t incrementValue, std::string statId) {
    return WrapVoid([incrementValue, statId] { return Api().IncrementStat(incrementValue, statId); },
                    "Error incrementing objective: ", "Failed to increment objective");
}

engine::Task<bool> TeamService::IsServerHealthyAsync() {
    try {
        co_return co_await Api().IsServerHealthyAsync();
    } catch (...) {
        // False can mean an unhealthy server or a failed request; only the failed request leaves
        // this log line.
        Failure("Error checking server health: ", "");
    }
    co_return false;
}

Team TeamService::FromTeamResponse(const std::optional<TeamResponse>& response) {
    const TeamResponse& r = RequireRecord(response);
    Team team;
    team.id = r.TeamId;
    // Count, country and TeamStat are set here, with the id, because UpdateFromResponse leaves
    // them alone. TeamStat is a shared pointer, so the Team and the record point at the same
    // object.
    team.count = r.OnlineCount;
    team.country = r.Country;
    team.TeamStat = r.TeamStat;
    UpdateFromResponse(response, team);
    return team;
}

// The record's id is not compared with the team's: a record for "t-other" applied to team "t1"
// changes the name and members and leaves the id "t1". The caller must pass the matching record.
void TeamService::UpdateFromResponse(const std::optional<TeamResponse>& response, Team& team) {
    const TeamResponse& r = RequireRecord(response);
    std::vector<TeamMember> members = ConvertMembers(r);  // before anything is overwritten
    team.name = r.Name;
    team.stars = r.Stars;
    team.capacity = r.Capacity;
    team.size = r.Size;
    team.description = r.Description;
    team.requiredLevel = r.RequiredLevel;
    team.weeklyHelps = r.WeeklyHelps;
    // The server sends the type as a number: 0 becomes OPEN and 1 becomes CLOSED.
    team.type = static_cast<TeamType>(r.TeamType);
    team.badgeId = r.Badge;
    team.members = std::move(members);
}
