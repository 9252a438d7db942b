/*
 * Turns script commands into leaderboard calls and collects how they ended. Parse checks the
 * arguments and queues a command; Pump later lets the queue start it, and its Done callback
 * receives a line such as "set 7 100: ok 100". Init, Score and Board work on the one State behind
 * S(), where a leaderboard stays until Reset, so an id needs its leaderboard-init before other
 * commands. DumpState reads the same State.
 */
#include "social/leaderboard/leaderboard_host.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "social/leaderboard/leaderboard.h"
#include "social/social_host.h"
#include "social/social_script_queue.h"

using engine::ScriptCommands;
using engine::ScriptContext;
using engine::ScriptParse;
using Json = nlohmann::ordered_json;

namespace {

using Done = SocialScriptQueue::Done;
using Command = SocialScriptQueue::Start;

struct State {
    SocialScriptQueue commands;
    std::map<int, std::unique_ptr<Leaderboard>> boards;
    // Holding a share keeps the board for the dump even after the cache has moved on to a newer
    // one.
    std::map<int, std::shared_ptr<LeaderboardContainer>> handedOut;  // the last board of each
};

State& S() {
    static State s;
    return s;
}

Json Rows(const LeaderboardRecords& records) {
    Json rows = Json::array();
    for (auto& r : records.GetRecords()) rows.push_back({{"social_id", r->socialId}, {"score", r->score}});
    return rows;
}

// The command's leaderboard, or an outcome saying it was never opened.
Leaderboard* Opened(int id, const Done& done) {
    auto it = S().boards.find(id);
    if (it != S().boards.end()) return it->second.get();
    done("not opened (leaderboard-init it first)");
    return nullptr;
}

void Init(int id, const Done& done) {
    // The slot is kept when Init fails, so a repeated leaderboard-init tries the same object
    // again. Opened finds it too: if no own row came, a set answers "set 7 100: Board player not
    // initialized!".
    auto& board = S().boards[id];
    if (!board) board = std::make_unique<Leaderboard>(id);
    std::string what = "init " + std::to_string(id);
    // A second Init of an initialised board answers nothing.
    if (board->isInitialized()) return done(what + ": already initialized");
    board->Init([done, what] { done(what + ": ok"); }, [done, what](const std::string& e) { done(what + ": " + e); });
}

void Score(int id, int amount, bool add, const Done& done) {
    std::string what = std::string(add ? "add " : "set ") + std::to_string(id) + " " + std::to_string(amount);
    // For an unknown id, Opened has already answered through this wrapper, which puts the
    // command's name in front, so the null return must end the command without a second answer.
    Leaderboard* board = Opened(id, [done, what](const std::string& e) { done(what + ": " + e); });
    if (!board) return;
    auto ok = [done, what](const BoardPlayer& row) { done(what + ": ok " + std::to_string(row.score)); };
    auto failed = [done, what](const std::string& e) { done(what + ": " + e); };
    if (add) {
        board->AddScore(amount, ok, failed);
    } else {
        board->SetScore(amount, ok, failed);
    }
}

void Board(int id, const Done& done) {
    std::string what = "board " + std::to_string(id);
    Leaderboard* board = Opened(id, [done, what](const std::string& e) { done(what + ": " + e); });
    if (!board) return;
    board->GetLeaderboard(
        [done, what, id](const std::shared_ptr<LeaderboardContainer>& c) {
            S().handedOut[id] = c;
            done(what + ": " + std::to_string(c->global.GetRecords().size()) + " rows");
        },
        [done, what](const std::string& e) { done(what + ": " + e); });
}

ScriptParse Parse(const std::vector<std::string>& args, const std::string& name, size_t count,
                  std::function<Command(int, int)> make) {
    // A wrong count or a bad number fails here, before anything is queued.
    if (args.size() != count) return ScriptParse::Fail(name + (count == 1 ? " expects ID" : " expects ID SCORE"));
    std::vector<int> numbers;
    for (auto& a : args) {
        auto n = ScriptCommands::ParseInt(a);
        if (!n) return ScriptParse::Fail("'" + a + "' is not a whole number");
        numbers.push_back(*n);
    }
    // numbers has exactly count entries by now; a command without a score gets 0, which its lambda
    // ignores. "leaderboard-add 7 50" queues a command that runs Score(7, 50, true, d) when its
    // turn comes.
    return S().commands.Queue(name, make(numbers[0], count == 2 ? numbers[1] : 0));
}

}  // namespace

void LeaderboardHost::RegisterScriptCommands() {
    ScriptCommands::Register("leaderboard-init", [](const auto& a) {
        return Parse(a, "leaderboard-init", 1, [](int id, int) { return [id](Done d) { Init(id, d); }; });
    });
    ScriptCommands::Register("leaderboard-set", [](const auto& a) {
        return Parse(a, "leaderboard-set", 2, [](int id, int n) { return [id, n](Done d) { Score(id, n, false, d); }; });
    });
    ScriptCommands::Register("leaderboard-add", [](const auto& a) {
        return Parse(a, "leaderboard-add", 2, [](int id, int n) { return [id, n](Done d) { Score(id, n, true, d); }; });
    });
    ScriptCommands::Register("leaderboard-board", [](const auto& a) {
        return Parse(a, "leaderboard-board", 1, [](int id, int) { return [id](Done d) { Board(id, d); }; });
    });
    ScriptCommands::Register("quit-when-leaderboards-idle", [](const std::vector<std::string>& a) {
        if (!a.empty()) return ScriptParse::Fail("takes no arguments");
        // Waits as long as the commands take (the run's --frames bounds it).
        return ScriptParse::Ok([](ScriptContext& ctx) { S().commands.QuitWhenIdle(ctx, -1, ""); });
    });
}

void LeaderboardHost::Pump() {
    // The own row is filled from the stored player, so the player's start comes first.
    if (S().commands.waiting() && SocialHost::HasStarted()) S().commands.Pump();
}

bool LeaderboardHost::IsIdle() { return S().commands.idle(); }

Json LeaderboardHost::DumpState() {
    State& s = S();
    Json list = Json::array();
    for (auto& [id, board] : s.boards) {
        Json own = nullptr;
        // GetBoardPlayer logs an error for a board that is not initialised, so the dump does not
        // ask it and own stays null.
        if (board->isInitialized())
            if (auto row = board->GetBoardPlayer()) own = {{"social_id", row->socialId}, {"score", row->score}};
        Json entry{{"id", id},
                   {"initialized", board->isInitialized()},
                   {"next", board->GetNextUnixSeconds()},
                   {"own", own},
                   {"global", Json::array()},
                   {"local", Json::array()}};
        if (auto it = s.handedOut.find(id); it != s.handedOut.end()) {
            entry["global"] = Rows(it->second->global);
            entry["local"] = Rows(it->second->local);
        }
        list.push_back(entry);
    }
    return {{"list", list}, {"outcomes", s.commands.outcomes()}};
}

// The assignment destroys the leaderboards and with them their tokens, so replies that come later
// are dropped.
void LeaderboardHost::Reset() { S() = State{}; }
