/*
 * Keeps teams in memory and answers the "/team" endpoints from them. Route takes the lock, notes
 * the caller and hands the request to one private method, which finds the team by scanning and
 * replies with a status and fresh JSON. The public methods lock mu_ themselves and the private
 * ones expect it held, so a private method must not call a public one: the mutex isn't recursive.
 * A join request is a member entry with role REQUESTED, so each scan of a team's members has to
 * decide whether requests count.
 */
#include "social/testing/loopback_team_service.h"

#include <algorithm>
#include <cctype>

namespace social_testing {

std::string LoopbackTeamService::AddTeam(Json settings, const Json& leader) {
    std::lock_guard lk(mu_);
    Team t;
    // The fallback id is built before value() looks for "team_id", so nextId_ advances even when
    // an id is given: after one AddTeam with its own id, the next generated id is "team-2".
    t.id = settings.value("team_id", "team-" + std::to_string(++nextId_));
    t.settings = DefaultSettings();
    for (auto& [k, v] : settings.items())
        if (k != "team_id") t.settings[k] = v;
    t.members.push_back({leader, LEADER, 0, 0});
    teams_.push_back(std::move(t));
    return teams_.back().id;
}

void LoopbackTeamService::AddMember(const std::string& teamId, const Json& player, int role) {
    std::lock_guard lk(mu_);
    if (Team* t = Find(teamId)) t->members.push_back({player, role, 0, 0});
}

void LoopbackTeamService::AddObjective(const std::string& teamId, Json objective) {
    std::lock_guard lk(mu_);
    if (Team* t = Find(teamId)) t->current.push_back(std::move(objective));
}

// Scans for itself because Find is non-const. The record is a copy, so the caller can use it after
// the lock is released.
std::optional<LoopbackTeamService::Json> LoopbackTeamService::TeamRecord(const std::string& teamId) const {
    std::lock_guard lk(mu_);
    for (const Team& t : teams_)
        if (t.id == teamId) return Record(t);
    return std::nullopt;
}

// Membership is tested before met_, so a player placed by AddTeam or AddMember gets a record
// without having sent any request. The JSON null (met, but in no team) and nullopt (never met) are
// different answers; a pending join request alone doesn't count as being in a team.
std::optional<LoopbackTeamService::Json> LoopbackTeamService::TeamFieldOf(const std::string& socialId) const {
    std::lock_guard lk(mu_);
    if (const Team* t = TeamOfMember(socialId)) return Record(*t);
    if (std::find(met_.begin(), met_.end(), socialId) != met_.end()) return Json(nullptr);
    return std::nullopt;
}

std::optional<LoopbackTeamService::Reply> LoopbackTeamService::Route(const std::string& endpoint, const Json& body,
                                                                     const Json& caller) {
    if (endpoint.rfind("/team", 0) != 0) return std::nullopt;
    std::lock_guard lk(mu_);
    std::string me = caller.value("social_id", "");
    // Done before dispatch, so even a request that ends in an error makes the player known to
    // TeamFieldOf. The search keeps each id in the list once.
    if (std::find(met_.begin(), met_.end(), me) == met_.end()) met_.push_back(me);
    const std::string op = endpoint.substr(5);
    if (op == "/suggest") return Suggest(body.value("level", int64_t{0}));
    if (op == "/search") return Search(body.value("search", ""));
    if (op == "/detail") return Detail(body.value("team_id", ""));
    if (op == "/create") return Create(body, caller);
    if (op == "/join") return Join(body.value("team_id", ""), caller);
    if (op == "/leave") return Leave(me);
    if (op == "/player_join_requests") return PlayerJoinRequests(me);
    if (op == "/stat/increment")
        return Increment(me, body.value("stat_meta_id", ""), body.value("incr_val", int64_t{0}));
    // Everything not matched above lands here, so an unknown operation gets 404 only from a leader
    // or co-leader; a plain member gets 403 and a player without a team 409.
    return Managed(op, me, body);
}

// Record reads its settings with operator[] on a const object, which needs the key to exist. A
// setting added there therefore needs a default here.
LoopbackTeamService::Json LoopbackTeamService::DefaultSettings() {
    return {{"badge", 0},        {"capacity", 50},   {"description", ""},  {"name", ""},
            {"required_level", 0}, {"server_id", 1}, {"stars", 0},         {"team_type", 0},
            {"weekly_helps", 0},   {"online_count", 1}, {"country", "NL"}};
}

LoopbackTeamService::Reply LoopbackTeamService::Error(int status, const std::string& message) {
    return {status, {{"error_code", status}, {"msg", message}}};
}

// The fallbacks also fix the expected types: "level" is read as a string, so a card holding it as
// a number makes value() throw.
LoopbackTeamService::Json LoopbackTeamService::MemberRecord(const Team& t, const Member& m) {
    Json info = {{"player_name", m.player.value("player_name", "")},
                 {"profile_picture", m.player.value("profile_picture", "")},
                 {"status", m.player.value("status", 0)},
                 {"badge", m.player.value("badge", 0)},
                 {"country", m.player.value("country", "")},
                 {"level", m.player.value("level", "1")}};
    return {{"helps", m.helps}, {"player_info", info},      {"role", m.role},
            {"score", m.score}, {"social_id", m.socialId()}, {"team_id", t.id}};
}

// Pending requests take no seat. With a leader, one member and one request, this gives 2 while
// "team_members" in the record lists three entries.
int LoopbackTeamService::Size(const Team& t) {
    return static_cast<int>(std::count_if(t.members.begin(), t.members.end(),
                                          [](const Member& m) { return m.role != REQUESTED; }));
}

LoopbackTeamService::Json LoopbackTeamService::Record(const Team& t) {
    const Json& s = t.settings;
    Json members = Json::array();
    for (const Member& m : t.members) members.push_back(MemberRecord(t, m));
    // Created as arrays so that a team without objectives sends [] and not null.
    Json previous = Json::array(), current = Json::array();
    for (auto& o : t.previous) previous.push_back(o);
    for (auto& o : t.current) current.push_back(o);
    return {{"badge", s["badge"]},
            {"capacity", s["capacity"]},
            {"description", s["description"]},
            {"name", s["name"]},
            {"required_level", s["required_level"]},
            {"server_id", s["server_id"]},
            {"size", Size(t)},
            {"stars", s["stars"]},
            {"team_id", t.id},
            {"team_members", members},
            {"team_type", s["team_type"]},
            {"weekly_helps", s["weekly_helps"]},
            {"online_count", s["online_count"]},
            {"country", s["country"]},
            {"team_stat", {{"previous_stats", previous}, {"current_stats", current}}}};
}

LoopbackTeamService::Json LoopbackTeamService::List(const std::vector<const Team*>& teams) {
    Json out = Json::array();
    for (const Team* t : teams) out.push_back(Record(*t));
    return out;
}

std::string LoopbackTeamService::Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The pointer leads into teams_, so adding a team may invalidate it.
LoopbackTeamService::Team* LoopbackTeamService::Find(const std::string& id) {
    for (Team& t : teams_)
        if (t.id == id) return &t;
    return nullptr;
}

const LoopbackTeamService::Team* LoopbackTeamService::TeamOfMember(const std::string& socialId) const {
    for (const Team& t : teams_)
        for (const Member& m : t.members)
            if (m.socialId() == socialId && m.role != REQUESTED) return &t;
    return nullptr;
}

LoopbackTeamService::Team* LoopbackTeamService::TeamOfMember(const std::string& socialId) {
    // The static_cast selects the const overload; without it this would call itself forever.
    // Removing const is sound because this object isn't const here.
    return const_cast<Team*>(static_cast<const LoopbackTeamService*>(this)->TeamOfMember(socialId));
}

// Unlike TeamOfMember, this also finds pending requests, so callers check the role where it
// matters. Adding or erasing members invalidates the pointer.
LoopbackTeamService::Member* LoopbackTeamService::MemberOf(Team& t, const std::string& socialId) {
    for (Member& m : t.members)
        if (m.socialId() == socialId) return &m;
    return nullptr;
}

LoopbackTeamService::Reply LoopbackTeamService::Suggest(int64_t level) const {
    std::vector<const Team*> found;
    // Level 10 finds teams requiring 0 or 10 but not 11. Full and closed teams are listed too.
    for (const Team& t : teams_)
        if (t.settings.value("required_level", 0) <= level) found.push_back(&t);
    return {200, List(found)};
}

LoopbackTeamService::Reply LoopbackTeamService::Search(const std::string& term) const {
    std::vector<const Team*> found;
    for (const Team& t : teams_)
        if (Lower(t.settings.value("name", "")).find(Lower(term)) != std::string::npos) found.push_back(&t);
    return {200, List(found)};
}

LoopbackTeamService::Reply LoopbackTeamService::Detail(const std::string& id) {
    Team* t = Find(id);
    return t ? Reply{200, Record(*t)} : Error(404, "team not found");
}

LoopbackTeamService::Reply LoopbackTeamService::Create(const Json& body, const Json& caller) {
    if (TeamOfMember(caller.value("social_id", ""))) return Error(409, "already in a team");
    Team t;
    t.id = "team-" + std::to_string(++nextId_);
    t.settings = DefaultSettings();
    // Only these keys are taken from the body; the other settings, such as "country", keep their
    // defaults.
    for (const char* k : {"badge", "capacity", "name", "required_level", "team_type", "description"})
        if (body.contains(k)) t.settings[k] = body[k];
    t.members.push_back({caller, LEADER, 0, 0});
    teams_.push_back(std::move(t));
    // The team was moved into the list, so the record must come from there and not from t.
    return {201, Record(teams_.back())};
}

LoopbackTeamService::Reply LoopbackTeamService::Join(const std::string& id, const Json& caller) {
    std::string me = caller.value("social_id", "");
    Team* t = Find(id);
    if (!t) return Error(404, "team not found");
    if (TeamOfMember(me)) return Error(409, "already in a team");
    // TeamOfMember has already ruled out real membership, so an entry found here is a pending
    // request.
    if (MemberOf(*t, me)) return Error(409, "already asked to join");
    if (Size(*t) >= t->settings.value("capacity", 50)) return Error(409, "team is full");
    // Type 1 is closed and any other value is open. The capacity test above applies to both, so a
    // full closed team takes no requests either.
    bool closed = t->settings.value("team_type", 0) == 1;
    t->members.push_back({caller, closed ? REQUESTED : MEMBER, 0, 0});
    return {200, Record(*t)};
}

LoopbackTeamService::Reply LoopbackTeamService::Leave(const std::string& me) {
    Team* t = TeamOfMember(me);
    if (!t) return Error(409, "not in a team");
    // Read before the erase, which removes the entry. It can be dereferenced because TeamOfMember
    // has just found the player in this team.
    bool wasLeader = MemberOf(*t, me)->role == LEADER;
    std::erase_if(t->members, [&](const Member& m) { return m.socialId() == me; });
    // The first non-request entry in list order takes over, whatever its rank: with request B,
    // member C and co-leader D left, C leads. If none remains, the team stays in the list without
    // a leader.
    if (wasLeader)
        for (Member& m : t->members)
            if (m.role != REQUESTED) {
                m.role = LEADER;
                break;
            }
    return {200, Record(*t)};
}

LoopbackTeamService::Reply LoopbackTeamService::PlayerJoinRequests(const std::string& me) const {
    Json out = Json::array();
    for (const Team& t : teams_)
        for (const Member& m : t.members)
            if (m.socialId() == me && m.role == REQUESTED) out.push_back(MemberRecord(t, m));
    return {200, out};
}

LoopbackTeamService::Reply LoopbackTeamService::Increment(const std::string& me, const std::string& statId,
                                                          int64_t by) {
    Team* t = TeamOfMember(me);
    if (!t) return Error(409, "not in a team");
    for (Json& o : t->current)
        if (o.value("id", "") == statId) {
            // A missing "value" counts as 0 and there is no upper limit: 3 raised by 2 gives 5.
            o["value"] = o.value("value", int64_t{0}) + by;
            return {200, Record(*t)};
        }
    return Error(404, "objective not found");
}

LoopbackTeamService::Reply LoopbackTeamService::Managed(const std::string& op, const std::string& me,
                                                        const Json& body) {
    Team* t = TeamOfMember(me);
    if (!t) return Error(409, "not in a team");
    Member* self = MemberOf(*t, me);
    // Answered before the role check, so plain members can read the requests too.
    if (op == "/join_requests") {
        Json out = Json::array();
        for (const Member& m : t->members)
            if (m.role == REQUESTED) out.push_back(MemberRecord(*t, m));
        return {200, out};
    }
    // Relies on the order of the Role values: COLEADER is 2 and LEADER 3, so both pass.
    if (self->role < COLEADER) return Error(403, "only a leader may do that");
    if (op == "/update") {
        for (const char* k : {"badge", "capacity", "description", "name", "required_level", "team_type"})
            if (body.contains(k)) t->settings[k] = body[k];
        return {200, Record(*t)};
    }
    std::string target = body.value("target_social_id", "");
    Member* m = MemberOf(*t, target);
    if (op == "/promote_member" || op == "/demote_member" || op == "/kick_member") {
        // A pending request isn't a member yet; it is settled through accept or reject below,
        // which in turn refuse real members.
        if (!m || m->role == REQUESTED) return Error(404, "member not found");
        // The erase leaves m and self unusable, so the reply is built from the team alone.
        // Promoting turns a member (1) into a co-leader (2) and leaves a co-leader at 2; demoting
        // stops at member, so it can't turn anyone into a request.
        if (op == "/kick_member")
            std::erase_if(t->members, [&](const Member& x) { return x.socialId() == target; });
        else if (op == "/promote_member")
            m->role = std::min(m->role + 1, static_cast<int>(COLEADER));
        else
            m->role = std::max(m->role - 1, static_cast<int>(MEMBER));
        return {200, Record(*t)};
    }
    if (op == "/accept" || op == "/reject") {
        if (!m || m->role != REQUESTED) return Error(404, "join request not found");
        if (op == "/accept")
            m->role = MEMBER;
        else
            std::erase_if(t->members, [&](const Member& x) { return x.socialId() == target; });
        return {200, Record(*t)};
    }
    return Error(404, "no such endpoint");
}

}  // namespace social_testing
