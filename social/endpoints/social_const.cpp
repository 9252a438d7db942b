#include "social/endpoints/social_const.h"

#include <optional>

#include "social/endpoints/social_settings.h"

namespace {

std::optional<SocialEndpointTable>& Production() {
    static std::optional<SocialEndpointTable> table;
    return table;
}
std::optional<SocialEndpointTable>& Development() {
    static std::optional<SocialEndpointTable> table;
    return table;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '~';
}

}  // namespace

SocialEndpointTable SocialEndpointTable::Build(const SocialDeployment& d) {
    SocialEndpointTable t;
    t.Api = d.proxyHost + "/proxy/api/v1";
    t.PlayerApi = t.Api + "/player";
    t.PlayerEp = t.PlayerApi;
    t.PlayerUp = t.PlayerApi + "/save";
    t.GetPlayerWithSocialIDEp = t.PlayerApi + "/{socialId}/detail";
    t.LeaderboardEp = t.Api + "/leaderboard";
    t.PlayerScoreEp = t.LeaderboardEp + "/{id}/score";
    t.BoardEp = t.LeaderboardEp + "/get_board_ext";
    t.EventGroupEp = t.LeaderboardEp + "/get_group";
    t.UserEp = t.LeaderboardEp + "/get_user";
    t.TournamentEp = t.Api + "/tournament";
    t.TournamentsAll = t.TournamentEp + "/all";
    t.TournamentsMine = t.TournamentEp + "/mine";
    t.TournamentsResult = t.TournamentEp + "/result";
    t.TournamentAddScoreEp = t.TournamentEp + "/score";
    t.TournamentAddScoresEp = t.TournamentEp + "/scores";
    t.TournamentInit = t.TournamentEp + "/init";
    t.TournamentGetBoardEp = t.TournamentEp + "/get_board";
    t.TournamentJoinEp = t.TournamentEp + "/join";
    t.TournamentClaimEp = t.TournamentEp + "/result/claim";
    t.TournamentRefreshEp = t.TournamentEp + "/refresh";
    t.TournamentGetStatesEp = t.TournamentEp + "/states";
    t.TournamentAddMatchEp = t.TournamentEp + "/add_match";
    t.TournamentListMatchesEp = t.TournamentEp + "/list_matches";
    t.HonorWallEp = t.Api + "/honorwall";
    t.HonorWallGrantEp = t.HonorWallEp + "/grant";
    t.HealthCheckEp = d.proxyHost;
    t.TeamEp = t.Api + "/team";
    t.GetTeamsEp = t.TeamEp + "/suggest";
    t.SearchTeamsEp = t.TeamEp + "/search";
    t.GetTeamDetailEp = t.TeamEp + "/detail";
    t.JoinTeamEp = t.TeamEp + "/join";
    t.CreateTeamEp = t.TeamEp + "/create";
    t.UpdateTeamEp = t.TeamEp + "/update";
    t.LeaveTeamEp = t.TeamEp + "/leave";
    t.PromoteTeamMemberEp = t.TeamEp + "/promote_member";
    t.DemoteTeamMemberEp = t.TeamEp + "/demote_member";
    t.KickTeamMemberEp = t.TeamEp + "/kick_member";
    t.AcceptJoinEp = t.TeamEp + "/accept";
    t.RejectJoinEp = t.TeamEp + "/reject";
    t.JoinRequestsEp = t.TeamEp + "/join_requests";
    t.PlayerJoinRequestsEp = t.TeamEp + "/player_join_requests";
    t.ChatEp = d.chatHost + "/chat_server/api/v1";
    t.IncrementStatEp = t.TeamEp + "/stat/increment";
    t.GetInboxEp = t.Api + "/inbox/get";
    t.InboxReadEp = t.Api + "/inbox/mark_as_read";
    return t;
}

const SocialEndpointTable& SocialConst::Get() {
    auto& t = Production();
    if (!t) t = SocialEndpointTable::Build(SocialSettings::Current().production);
    return *t;
}

void SocialConst::Rebuild() {
    Production().reset();
    Development().reset();
}

const SocialEndpointTable& SocialConstDev::Get() {
    auto& t = Development();
    if (!t) t = SocialEndpointTable::Build(SocialSettings::Current().development);
    return *t;
}

std::string FillPlaceholder(std::string_view entry, std::string_view placeholder, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : value) {
        if (Unreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xf];
        }
    }
    std::string out(entry);
    size_t at = out.find(placeholder);
    while (at != std::string::npos) {
        out.replace(at, placeholder.size(), encoded);
        at = out.find(placeholder, at + encoded.size());
    }
    return out;
}
