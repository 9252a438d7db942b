/*
 * Lets a script drive the tournament client and reports what came of it. A command is parsed
 * first, then counted as pending, held back frame by frame until the client has no requests of its
 * own, and finally run. Its reply, or the failure to find the tournament, ends in Record, which
 * lowers the count and keeps a line for the dump. Quitting waits until both the client and that
 * count are at rest, so each counted command must reach Record exactly once.
 */
#include "social/tournament/tournament_host.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "social/tournament/tournament_data_store.h"
#include "social/tournament/tournament_manager.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;

namespace {

bool g_started = false;
int g_pending = 0;  // commands waiting for their reply
// Lines stand in the order the replies came, which can differ from the order of the commands.
std::vector<std::string> g_outcomes;

// The client's own requests have all been answered: initialised, no refresh, board
// refresh or batch of queued scores waiting.
bool Settled() { return TournamentManager::Service().isSettled() && TournamentRepository::batchesInFlight() == 0; }

// Runs act once the client has settled (polled frame by frame), so a command never races
// the client's own requests.
void WhenReady(ScriptContext& ctx, std::function<void(ScriptContext&)> act) {
    // A settled client runs the action at once, in the same call. Otherwise the check is repeated
    // through Later, with act copied into the closure so that it outlives this call.
    if (Settled()) return act(ctx);
    ctx.Later(1, [act](ScriptContext& c) { WhenReady(c, act); });
}

// Reports an unknown id to the script and returns null. The caller must still call Record, or the
// pending count would never return to zero.
std::shared_ptr<Tournament> Listed(ScriptContext& ctx, int id) {
    auto t = TournamentManager::GetTournamentById(id);
    if (!t) ctx.Fail("no tournament " + std::to_string(id) + " is listed");
    return t;
}

void Record(const std::string& outcome) {
    --g_pending;
    g_outcomes.push_back(outcome);
}

// Shared by the three commands: count is 1 for an id alone and 2 for an id with an amount. With
// arguments 12 and 50 the action gets id 12 and amount 50; with an id alone the amount is 0. Bad
// input is refused here, before anything is counted or sent.
ScriptParse ParseId(const std::vector<std::string>& args, size_t count,
                    std::function<void(ScriptContext&, int, int)> act) {
    if (args.size() != count) return ScriptParse::Fail(count == 1 ? "expects ID" : "expects ID AMOUNT");
    auto id = ScriptCommands::ParseInt(args[0]);
    if (!id) return ScriptParse::Fail("'" + args[0] + "' is not a whole number");
    int amount = 0;
    if (count == 2) {
        auto n = ScriptCommands::ParseInt(args[1]);
        if (!n) return ScriptParse::Fail("'" + args[1] + "' is not a whole number");
        amount = *n;
    }
    return ScriptParse::Ok([act, id = *id, amount](ScriptContext& ctx) {
        // Counted before the wait begins, so a quit command that runs meanwhile sees this one as
        // outstanding even though it has sent nothing yet.
        ++g_pending;
        WhenReady(ctx, [act, id, amount](ScriptContext& c) { act(c, id, amount); });
    });
}

void Join(ScriptContext& ctx, int id, int) {
    auto t = Listed(ctx, id);
    if (!t) return Record("join " + std::to_string(id) + ": not listed");
    t->Join([id](const std::vector<BoardPlayer>&) { Record("join " + std::to_string(id) + ": ok"); },
            [id](const std::string& e) { Record("join " + std::to_string(id) + ": " + e); });
}

void Score(ScriptContext& ctx, int id, int amount) {
    auto t = Listed(ctx, id);
    // Built once and copied into both callbacks, which run after this function's locals may be
    // gone.
    std::string what = "score " + std::to_string(id) + " " + std::to_string(amount);
    if (!t) return Record(what + ": not listed");
    t->AddScore(amount, [what] { Record(what + ": ok"); }, [what](const std::string& e) { Record(what + ": " + e); });
}

void Board(ScriptContext& ctx, int id, int) {
    auto t = Listed(ctx, id);
    if (!t) return Record("board " + std::to_string(id) + ": not listed");
    t->GetBoard([id](const std::vector<BoardPlayer>& rows) {
        Record("board " + std::to_string(id) + ": " + std::to_string(rows.size()) + " rows");
    });
}

// Schedules itself again through Later until nothing is outstanding, so the script's last command
// can be given while replies are still due.
void QuitWhenIdle(ScriptContext& ctx) {
    if (TournamentHost::IsIdle()) return ctx.Quit();
    ctx.Later(1, QuitWhenIdle);
}

// A board that was never stored gives an empty array, the same as a stored board without rows.
nlohmann::ordered_json Rows(const std::optional<TournamentBoardResponse>& board) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (board)
        for (auto& r : board->board_players) rows.push_back({{"social_id", r.socialId}, {"score", r.score}});
    return rows;
}

}  // namespace

void TournamentHost::Start() {
    if (g_started) return;
    g_started = true;
    TournamentManager::Init({});
}

// False until Init has completed, even with no command pending, because Settled requires an
// initialised service.
bool TournamentHost::IsIdle() {
    return Settled() && g_pending == 0;
}

void TournamentHost::RegisterScriptCommands() {
    ScriptCommands::Register("tournament-join", [](const auto& a) { return ParseId(a, 1, Join); });
    ScriptCommands::Register("tournament-score", [](const auto& a) { return ParseId(a, 2, Score); });
    ScriptCommands::Register("tournament-board", [](const auto& a) { return ParseId(a, 1, Board); });
    ScriptCommands::Register("quit-when-tournaments-idle", [](const std::vector<std::string>& a) {
        if (!a.empty()) return ScriptParse::Fail("takes no arguments");
        return ScriptParse::Ok(QuitWhenIdle);
    });
}

nlohmann::ordered_json TournamentHost::DumpState() {
    TournamentManagerService& s = TournamentManager::Service();
    TournamentDataStore& store = TournamentDataStore::Instance();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Reads the state directly and not through GetTournaments, which returns null and logs an
    // error before initialisation. A dump taken early simply has an empty list.
    for (auto& t : s.state().Tournaments) {
        const TournamentData& d = t->TournamentData;
        nlohmann::ordered_json queue = nlohmann::ordered_json::array();
        for (auto& q : store.PeekOfflineScores(d.id, d.schedule_id)) queue.push_back(q.Score);
        list.push_back({{"id", d.id},
                        {"schedule_id", d.schedule_id},
                        {"state", static_cast<int>(d.state)},
                        {"end_date", d.end_date},
                        {"joined", t->HasJoined},
                        {"queue", queue},
                        {"board", Rows(store.GetTournamentBoardResponse(d.id, d.schedule_id))}});
    }
    return {{"initialized", s.state().IsInitialized},
            {"serverTime", s.GetServerTime()},
            {"list", list},
            {"outcomes", g_outcomes}};
}

// Clears the script's counters and the service together: a count left over from the old service
// would keep IsIdle false for the new one.
void TournamentHost::Reset() {
    g_started = false;
    g_pending = 0;
    g_outcomes.clear();
    TournamentManager::Reset();
}
