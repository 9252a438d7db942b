#pragma once
// The team endpoints of the loopback social service (LoopbackSocialServer routes "/team..."
// here, under its lock). Teams with members and roles, join requests for closed teams, team
// objectives that "/team/stat/increment" raises. The rules are the tests' own:
//   create: the caller (in no team) leads a new team "team-N"
//   join:   an open team takes the caller as a member, a closed one records a join request;
//           a full team, a caller already in a team, or an unknown team is an error
//   leave:  the caller leaves (a leaving leader hands over to the first other member)
//   promote / demote / kick / accept / reject / update: leader or co-leader only
//   suggest: teams whose required level is at most "level"; search: names containing the
//           term, without regard to case (a blank term matches names with a space)
// Every team reply is the team record; the lists are bare arrays.
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace social_testing {

class LoopbackTeamService {
public:
    using Json = nlohmann::ordered_json;
    // status and body of one answer.
    struct Reply {
        int status;
        Json body;
    };

    enum Role { REQUESTED = 0, MEMBER = 1, COLEADER = 2, LEADER = 3 };

    // A team the service holds from the start; `leader` is a player card as the player
    // endpoint sends it (social_id, player_name, badge, ...). Returns its id.
    std::string AddTeam(Json settings, const Json& leader);
    // A player (a card as above) added to a team with a role; REQUESTED adds a join request.
    void AddMember(const std::string& teamId, const Json& player, int role);
    void AddObjective(const std::string& teamId, Json objective);
    std::optional<Json> TeamRecord(const std::string& teamId) const;
    // The team record of the player's team (null when in none), once a team request has
    // touched the player; nullopt for a player the team endpoints never met.
    std::optional<Json> TeamFieldOf(const std::string& socialId) const;

    // nullopt for an endpoint outside "/team".
    std::optional<Reply> Route(const std::string& endpoint, const Json& body, const Json& caller);

private:
    struct Member {
        Json player;
        int role;
        int score;
        int helps;
        std::string socialId() const { return player.value("social_id", ""); }
    };
    struct Team {
        std::string id;
        Json settings;
        std::vector<Member> members;
        std::vector<Json> previous, current;
    };

    static Json DefaultSettings();
    static Reply Error(int status, const std::string& message);
    static Json MemberRecord(const Team& t, const Member& m);
    static int Size(const Team& t);
    static Json Record(const Team& t);
    static Json List(const std::vector<const Team*>& teams);
    static std::string Lower(std::string s);

    Team* Find(const std::string& id);
    const Team* TeamOfMember(const std::string& socialId) const;
    Team* TeamOfMember(const std::string& socialId);
    static Member* MemberOf(Team& t, const std::string& socialId);

    Reply Suggest(int64_t level) const;
    Reply Search(const std::string& term) const;
    Reply Detail(const std::string& id);
    Reply Create(const Json& body, const Json& caller);
    Reply Join(const std::string& id, const Json& caller);
    Reply Leave(const std::string& me);
    Reply PlayerJoinRequests(const std::string& me) const;
    Reply Increment(const std::string& me, const std::string& statId, int64_t by);
    // The operations of a team's leader or co-leader.
    Reply Managed(const std::string& op, const std::string& me, const Json& body);

    mutable std::mutex mu_;
    std::vector<Team> teams_;
    std::vector<std::string> met_;  // social ids the team endpoints have seen
    int nextId_ = 0;
};

}  // namespace social_testing
