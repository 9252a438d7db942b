#pragma once
// The endpoint tables of the social service: SocialConst for production, SocialConstDev for
// development. Both have the same paths over their deployment's hosts (SocialSettings); a
// caller takes the table of the environment in force each time it builds a request
// (GenericResponseOps::Endpoints). Built on first use, again when the settings change.
#include <string>
#include <string_view>

struct SocialDeployment;

struct SocialEndpointTable {
    std::string Api;
    std::string PlayerApi;
    std::string PlayerEp;
    std::string PlayerUp;
    std::string GetPlayerWithSocialIDEp;
    std::string LeaderboardEp;
    std::string PlayerScoreEp;
    std::string BoardEp;
    std::string EventGroupEp;
    std::string UserEp;
    std::string TournamentEp;
    std::string TournamentsAll;
    std::string TournamentsMine;
    std::string TournamentsResult;
    std::string TournamentAddScoreEp;
    std::string TournamentAddScoresEp;
    std::string TournamentInit;
    std::string TournamentGetBoardEp;
    std::string TournamentJoinEp;
    std::string TournamentClaimEp;
    std::string TournamentRefreshEp;
    std::string TournamentGetStatesEp;
    std::string TournamentAddMatchEp;
    std::string TournamentListMatchesEp;
    std::string HonorWallEp;
    std::string HonorWallGrantEp;
    std::string HealthCheckEp;
    std::string TeamEp;
    std::string GetTeamsEp;
    std::string SearchTeamsEp;
    std::string GetTeamDetailEp;
    std::string JoinTeamEp;
    std::string CreateTeamEp;
    std::string UpdateTeamEp;
    std::string LeaveTeamEp;
    std::string PromoteTeamMemberEp;
    std::string DemoteTeamMemberEp;
    std::string KickTeamMemberEp;
    std::string AcceptJoinEp;
    std::string RejectJoinEp;
    std::string JoinRequestsEp;
    std::string PlayerJoinRequestsEp;
    std::string ChatEp;
    std::string IncrementStatEp;
    std::string GetInboxEp;
    std::string InboxReadEp;

    static SocialEndpointTable Build(const SocialDeployment& deployment);
};

class SocialConst {
public:
    static const SocialEndpointTable& Get();
    // Drops both built tables, so the next Get of each builds from the settings in force.
    static void Rebuild();
};

class SocialConstDev {
public:
    static const SocialEndpointTable& Get();
};

struct Filter {
    static constexpr const char* ByDate = "date";
    static constexpr const char* ByName = "name";
};

// The entry with `placeholder` (as "{socialId}") replaced by `value` as one path segment:
// every byte but letters, digits, '-', '_' and '~' percent-encoded (dots too, so ".." stays a
// name), so an id can never add a segment, a query or a fragment.
std::string FillPlaceholder(std::string_view entry, std::string_view placeholder, std::string_view value);
