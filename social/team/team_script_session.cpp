/*
 * Each script line becomes a closure that the command queue runs later, and every result lands in
 * one State object reached through S(). The parse functions check the arguments and wrap a
 * coroutine in that closure; Queue ties a Refresh to it, so the stored team follows each queued
 * command. Team events are written to the same State by the handlers that Listen subscribes. Dump
 * only reads this State and sends no request, and Reset replaces it with a fresh one.
 */
#include "social/team/team_script_session.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "social/social_host.h"
#include "social/social_script_queue.h"
#include "social/team/team_manager.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;
using Json = nlohmann::ordered_json;

namespace {

using Command = SocialScriptQueue::Command;

struct State {
    SocialScriptQueue commands;
    std::optional<Team> team;
    // Refresh writes the id before it waits for the team, so the id can be newer than the team
    // while that wait lasts.
    std::string teamId;
    std::vector<std::string> events;
    Json suggestions = Json::array();
    engine::EventTokens tokens;
};

// Built on first use. Reset assigns into this same object, so a reference held by a waiting
// coroutine still points at the live state.
State& S() {
    static State s;
    return s;
}

// A script command waits no longer than this many frames for the commands before it.
constexpr int kQuitWaitFrames = 36000;

Json MemberJson(const TeamMember& m) {
    return {{"id", m.id}, {"name", m.name}, {"role", static_cast<int>(m.role)}};
}

Json TeamJson(const Team& t) {
    Json members = Json::array();
    for (const TeamMember& m : t.members) members.push_back(MemberJson(m));
    return {{"id", t.id},     {"name", t.name}, {"size", t.size}, {"capacity", t.capacity},
            {"type", static_cast<int>(t.type)}, {"members", members}};
}

engine::Task<void> Refresh() {
    State& s = S();
    s.teamId = co_await TeamManager::GetMyTeamId();
    if (s.teamId.empty()) {
        // Without this a team the player has left would stay in the dump.
        s.team.reset();
        co_return;
    }
    auto team = TeamManager::GetTeam(s.teamId);
    s.team = co_await team;
}

// The name is taken by value: the coroutine keeps its own copy across the wait, where a reference
// could dangle. Name "Nets" and id "t1" give the outcome "create Nets: t1".
engine::Task<std::string> Create(std::string name) {
    auto call = TeamManager::CreateTeam(name, 0, "", TeamType::OPEN, 0);
    Team t = co_await call;
    co_return "create " + name + ": " + t.id;
}

engine::Task<std::string> Suggest() {
    auto teams = co_await TeamManager::SuggestedTeams();
    Json list = Json::array();
    for (const Team& t : teams) list.push_back({{"id", t.id}, {"name", t.name}, {"size", t.size}});
    // Replaces the former list, so an empty answer leaves [] and the outcome "suggest: 0 teams".
    S().suggestions = list;
    co_return "suggest: " + std::to_string(teams.size()) + " teams";
}

engine::Task<std::string> Join(std::string teamId) {
    auto call = TeamManager::GetTeam(teamId);
    Team t = co_await call;
    // An empty id marks a team that was not found; no join request is made for it.
    if (t.id.empty()) co_return "join " + teamId + ": no such team";
    auto join = t.JoinAsync();
    bool ok = co_await join;
    co_return "join " + teamId + (ok ? ": ok" : ": refused");
}

engine::Task<std::string> Leave() {
    // A copy, so a Refresh or Reset during the wait cannot change it. With no team stored, a
    // default Team is used and LeaveAsync settles the outcome.
    Team t = S().team.value_or(Team{});
    auto leave = t.LeaveAsync();
    bool ok = co_await leave;
    co_return std::string("leave") + (ok ? ": ok" : ": refused");
}

void Listen() {
    State& s = S();
    // Subscribing twice would record each event twice. Reset clears the tokens, after which the
    // next call subscribes again.
    if (s.tokens.size() > 0) return;
    s.tokens += TeamManager::SubscribeTeamCreated([] { S().events.push_back("created"); });
    s.tokens += TeamManager::SubscribeTeamJoined([] { S().events.push_back("joined"); });
    s.tokens += TeamManager::SubscribeTeamLeft([] { S().events.push_back("left"); });
}

// After each command the player's team is fetched again, so the dump shows the service's view.
ScriptParse Queue(const std::string& what, Command command) {
    return S().commands.Queue(what, SocialScriptQueue::FromTask(std::move(command), Refresh), Listen);
}

ScriptParse ParseNoArgs(const std::vector<std::string>& args, const std::string& name, Command command) {
    if (!args.empty()) return ScriptParse::Fail(name + " takes no arguments");
    return Queue(name, std::move(command));
}

ScriptParse ParseCreate(const std::vector<std::string>& args) {
    // ["Nets"] passes; [], [""] and ["a", "b"] fail.
    if (args.size() != 1 || args[0].empty()) return ScriptParse::Fail("expects a team name");
    std::string name = args[0];
    // Captures a copy, since the closure runs after args may be gone.
    return Queue("team-create", [name] { return Create(name); });
}

ScriptParse ParseJoin(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty()) return ScriptParse::Fail("expects a team id");
    std::string id = args[0];
    return Queue("team-join", [id] { return Join(id); });
}

ScriptParse ParseQuit(const std::vector<std::string>& args) {
    if (!args.empty()) return ScriptParse::Fail("team-quit takes no arguments");
    // Bypasses Queue, so quitting adds no Refresh of its own.
    return ScriptParse::Ok([](ScriptContext& ctx) {
        S().commands.QuitWhenIdle(ctx, kQuitWaitFrames, "team-quit: the team commands did not answer");
    });
}

}  // namespace

void TeamScriptSession::RegisterScriptCommands() {
    ScriptCommands::Register("team-create", ParseCreate);
    ScriptCommands::Register("team-suggest",
                             [](const auto& args) { return ParseNoArgs(args, "team-suggest", [] { return Suggest(); }); });
    ScriptCommands::Register("team-join", ParseJoin);
    ScriptCommands::Register("team-leave",
                             [](const auto& args) { return ParseNoArgs(args, "team-leave", [] { return Leave(); }); });
    ScriptCommands::Register("team-quit", ParseQuit);
}

void TeamScriptSession::Pump() {
    // The player's card comes first: membership is told by the stored social id.
    if (S().commands.waiting() && SocialHost::HasStarted()) S().commands.Pump();
}

bool TeamScriptSession::idle() { return S().commands.idle(); }

Json TeamScriptSession::Dump() {
    State& s = S();
    Json membership = {{"teamId", s.teamId},
                       {"isMember", s.team ? s.team->IsMember() : false},
                       {"events", s.events},
                       {"outcomes", s.commands.outcomes()},
                       {"suggestions", s.suggestions}};
    // Both branches need one type, hence the explicit Json null.
    return {{"team", s.team ? TeamJson(*s.team) : Json(nullptr)}, {"membership", membership}};
}

void TeamScriptSession::Reset() {
    State& s = S();
    // Dropped explicitly, so that unsubscribing does not hang on how the assignment below treats
    // the old tokens.
    s.tokens.Clear();
    s = State{};
}
