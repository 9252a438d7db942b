#pragma once
// Kill tests run the real game binary (THROWLINE_BINARY) as child processes, end them at
// chosen points (the store's kill switch, or SIGKILL), restart them on the same data folder
// and check that what was saved agrees with itself: money, gold, board, pending records and
// level. The ledger is that of the seeded three-level autoplay these tests play: the only
// gold is the level-end rewards, every hook on the board was bought (onto a free cell) or is
// the starting one, nothing is sold, and every collected board object is a level-1 chest or
// cash that stays on the board (no tap opens or collects it). A run that leaves that ledger fails on the whole run first.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/json_record.h"
#include "engine/prefs_store.h"
#include "level_play/throw/collected_board_objects.h"
#include "merge_board/harpoon_serializable.h"
#include "merge_board/incremental/incremental_manager.h"
#include "presentation/level_end_money.h"

extern char** environ;

namespace kill_run {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// How a child ended.
struct Ending {
    bool exited = false;
    int code = -1;
    bool killed = false;  // by our SIGKILL or another signal
    bool timedOut = false;
    std::string Describe() const {
        if (timedOut) return "timed out";
        if (killed) return "killed";
        return "exit " + std::to_string(code);
    }
};

// One game process, its stdout and stderr in files.
class Child {
public:
    // env: extra "NAME=value" entries on top of ours. pid stays -1 when it cannot start.
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& out,
          const fs::path& err) {
        std::vector<std::string> all{THROWLINE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envText = env;
        for (char** e = environ; *e; ++e) envText.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ > 0 && !ended_) Kill();
    }

    bool started() const { return pid_ > 0; }

    // Waits at most `limit`; a child still running then is killed and reported timed out.
    Ending Wait(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            if (auto e = Poll()) return *e;
            if (Clock::now() >= deadline) {
                Ending e = Kill();
                e.timedOut = true;
                return e;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // SIGKILL now, as a phone ends an app; a child that had already ended reports that.
    Ending Kill() {
        if (auto e = Poll()) return *e;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        return Ended(status);
    }

private:
    std::optional<Ending> Poll() {
        if (ended_) return ending_;
        int status = 0;
        if (pid_ <= 0) return Ending{};
        if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        return Ended(status);
    }
    Ending Ended(int status) {
        ended_ = true;
        ending_.exited = WIFEXITED(status);
        ending_.code = ending_.exited ? WEXITSTATUS(status) : -1;
        ending_.killed = WIFSIGNALED(status);
        return ending_;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    Ending ending_;
};

// A headless, seeded autoplay on `data` that stops once `levels` levels are won. Its remote
// tap distance is 0, so the autoplayer's taps on chests and cash are ordinary releases: what
// is collected stays on the board, as the ledger has it.
inline std::vector<std::string> Autoplay(const fs::path& data, int levels) {
    const fs::path remote = data.string() + ".remote.json";
    std::ofstream(remote) << nlohmann::json{{"treasure_click_time_v" + engine::Application::version(), 0}}.dump();
    return {"--headless", "--seed", "7", "--autoplay", "--autoplay-levels", std::to_string(levels), "--frames",
            "20000", "--dump-state", "--data-dir", data.string(), "--remote-config", remote.string()};
}

// Runs fn(i) for every i in [0, n), on up to `workers` threads at once.
inline void ForEachParallel(int n, int workers, const std::function<void(int)>& fn) {
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < std::max(1, workers); ++w)
        threads.emplace_back([&] {
            for (int i = next++; i < n; i = next++) fn(i);
        });
    for (auto& t : threads) t.join();
}

// At most four children at once: the machine is shared.
inline int Workers() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

// What a data folder's store holds, as the game reads it.
struct SavedGame {
    std::map<std::string, std::string> values;  // every key, as text
    int levelIndex = 0;
    int money = 0, gold = 0;
    int rowsBought = 0;
    bool firstGiven = false;
    bool boardSaved = false;
    HarpoonSerializableList board;
    PendingBoardObjectList collected;
    ButtonLevelPref hooks;
};

// Reads a copy of the folder's database (with its log), so the folder stays as it was left.
inline std::optional<SavedGame> ReadSaved(const fs::path& data, std::string& error) {
    const fs::path file = data / "prefs.sqlite3";
    SavedGame s;
    std::error_code ec;
    if (!fs::exists(file, ec)) return s;  // killed before anything was saved: a new player
    const fs::path copy = data.string() + ".read";
    fs::remove_all(copy, ec);
    fs::create_directories(copy, ec);
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(file.string() + suffix, ec))
            fs::copy_file(file.string() + suffix, (copy / "prefs.sqlite3").string() + suffix, ec);
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    const std::string target = (copy / "prefs.sqlite3").string();
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr) != SQLITE_OK) {
        error = std::string("cannot read the store: ") + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    const bool hasTable = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    st = nullptr;
    if (!hasTable) {  // killed while the file was being made: a new player
        sqlite3_close_v2(db);
        fs::remove_all(copy, ec);
        return s;
    }
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        error = std::string("cannot read the store: ") + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return std::nullopt;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* v = sqlite3_column_text(st, 1);
        s.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    fs::remove_all(copy, ec);

    auto number = [&](const char* key) { return s.values.count(key) ? std::stoi(s.values[key]) : 0; };
    auto record = [&](const char* key, auto& out) {
        if (!s.values.count(key)) return true;
        return engine::TryFromJsonText(s.values[key], out, &error);
    };
    s.levelIndex = number("level");
    s.money = number("playerMoneyPref");
    s.gold = number("playerGoldPref");
    s.rowsBought = number("GridBuyCount");
    s.firstGiven = number(IncrementalManager::IsFirstPref) != 0;
    s.boardSaved = s.values.count("player_pref") > 0;
    if (!record("player_pref", s.board) || !record(CollectedBoardObjects::PendingPref, s.collected) ||
        !record("BuyHarpoon_pref_inc", s.hooks))
        return std::nullopt;
    return s;
}

// The shipped tables the ledger prices with.
struct Tables {
    LevelEndMoney rewards;
    IncrementalDataList hookPrices;

    static Tables Load() {
        const fs::path dir = fs::path(THROWLINE_SOURCE_ROOT) / "resources";
        Tables t;
        t.rewards = engine::FromJsonText<LevelEndMoney>(ReadFile(dir / "LEVEL_END_MONEY_DATA"));
        t.hookPrices = engine::FromJsonText<IncrementalDataList>(ReadFile(dir / "INCREMENTAL_DATAS"));
        return t;
    }
    const ButtonLevelData* HookRow(int level) const {
        for (const auto& kind : hookPrices.incrementalDataList)
            if (kind.type == "BuyHarpoon")
                for (const auto& row : kind.data)
                    if (row.level == level) return &row;
        return nullptr;
    }
};

inline int64_t Weight(int level) { return level >= 1 && level <= 40 ? int64_t{1} << (level - 1) : -1; }

// What the saved game says against itself; empty when it agrees.
inline std::vector<std::string> Disagreements(const SavedGame& s, const Tables& t) {
    std::vector<std::string> out;
    auto say = [&](const std::string& what, int64_t saved, int64_t ledger) {
        out.push_back(what + ": saved " + std::to_string(saved) + ", the ledger says " + std::to_string(ledger));
    };
    // Levels claimed so far, and what their rewards paid.
    int64_t rewardMoney = 0, rewardGold = 0;
    for (int level = 1; level <= s.levelIndex; ++level) {
        rewardMoney += t.rewards.MoneyAt(level);
        rewardGold += t.rewards.GoldAt(level);
    }
    if (s.levelIndex < 0 || s.levelIndex > 3) say("level index out of the three levels played", s.levelIndex, 3);
    if (s.rowsBought != 0) say("board rows bought (the ledger has none)", s.rowsBought, 0);
    if (s.gold != rewardGold) say("gold (the rewards of the claimed levels)", s.gold, rewardGold);

    // Hooks bought: every full bar below the saved level, then the purchases at it. The
    // purchase that fills a bar raises the level first and brings a hook of the new one.
    int64_t hookSpend = 0, hookWeight = 0;
    for (int level = 1; level <= s.hooks.level; ++level) {
        const ButtonLevelData* row = t.HookRow(level);
        const bool full = level < s.hooks.level;
        const int bought = full ? (row ? row->clickCount : 0) : s.hooks.currentClickCount;
        hookSpend += static_cast<int64_t>(bought) * (row ? row->cost : IncrementalManager::MissingRowCost);
        hookWeight += bought * Weight(level) + (full && bought > 0 ? Weight(level) : 0);
    }
    // Money beyond the first gift and the rewards, less what the hooks cost, is what the
    // levels' lanes earned: never below zero.
    const ButtonLevelData* first = t.HookRow(1);
    const int64_t floor = (s.firstGiven && first ? first->cost : 0) + rewardMoney - hookSpend;
    if (s.money < floor) say("money below the first gift and the rewards less the hooks bought", s.money, floor);

    // Merges keep the sum of 2^(level-1); the board starts with one level-1 hook.
    std::map<std::pair<int, int>, int> perCell;
    int64_t boardHooks = 0, boardCollected = 0;
    for (const auto& o : s.board.HarpoonSerializables) {
        if (++perCell[{o.GridX, o.GridZ}] > 1)
            out.push_back("two saved objects on cell " + std::to_string(o.GridX) + "," + std::to_string(o.GridZ));
        (o.ObjectType == GridObjectType::Hook ? boardHooks : boardCollected) += Weight(o.Level);
    }
    const int64_t expectedHooks = (s.boardSaved ? 1 : 0) + hookWeight;
    if (boardHooks != expectedHooks) say("hooks on the board (as level-1 hooks)", boardHooks, expectedHooks);

    // Each collected object got a pending record id; it is either still pending or on the
    // board, never both, never neither.
    int64_t pending = 0;
    for (const auto& p : s.collected.Pending) {
        if (p.Level != 1 || p.ObjectType == GridObjectType::Hook)
            out.push_back("a collected object the ledger does not know: " + engine::ToJsonText(p));
        pending += Weight(p.Level);
    }
    const int64_t collected = s.collected.NextId - 1;
    if (boardCollected + pending != collected)
        say("collected objects on the board and pending (as level-1 objects)", boardCollected + pending, collected);
    return out;
}

// Unlocked board objects of a dump as (col, row, type, level).
inline std::vector<std::tuple<int, int, std::string, int>> DumpBoard(const nlohmann::json& dump) {
    std::vector<std::tuple<int, int, std::string, int>> out;
    if (!dump.contains("board")) return out;
    for (const auto& c : dump["board"])
        if (c["object"].is_object() && !c["locked"].get<bool>())
            out.emplace_back(c["col"].get<int>(), c["row"].get<int>(), c["object"]["type"].get<std::string>(),
                             c["object"]["level"].get<int>());
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::tuple<int, int, std::string, int>> SavedBoard(const SavedGame& s) {
    std::vector<std::tuple<int, int, std::string, int>> out;
    for (const auto& o : s.board.HarpoonSerializables) out.emplace_back(o.GridX, o.GridZ, ToString(o.ObjectType), o.Level);
    std::sort(out.begin(), out.end());
    return out;
}

// A restart on a killed game's folder: it loads without a word from the store, keeps what was
// saved, plays the next level to a win, and shows what it saves.
inline std::vector<std::string> RestartProblems(const std::string& stdoutText, const std::string& stderrText,
                                                const SavedGame& before, const SavedGame& after) {
    std::vector<std::string> out;
    // A kill while the very first open makes the file leaves it empty, or with the journal of
    // its switch to a write-ahead log: the next start says so and begins as the new player it is.
    for (size_t at = stderrText.find("prefs:"); at != std::string::npos; at = stderrText.find("prefs:", at + 1)) {
        const std::string line = stderrText.substr(at, stderrText.find('\n', at) - at);
        const bool firstOpen = line.find("is empty (zero length)") != std::string::npos ||
                               line.find("a rollback journal is never its own") != std::string::npos;
        if (!(before.values.empty() && firstOpen)) out.push_back("the store did not load cleanly: " + line);
    }
    nlohmann::json dump;
    try {
        dump = nlohmann::json::parse(stdoutText);
    } catch (const std::exception& e) {
        out.push_back(std::string("no dump: ") + e.what());
        return out;
    }
    const auto& levels = dump["autoplay"]["levels"];
    const bool playedOn = levels.is_array() && levels.size() == 1 && levels[0]["level"] == before.levelIndex + 1 &&
                          levels[0]["result"] == "won";
    if (!playedOn) out.push_back("the restart did not win the next level: " + dump["autoplay"].dump());
    if (after.levelIndex < before.levelIndex || after.gold < before.gold || after.hooks.level < before.hooks.level ||
        (after.hooks.level == before.hooks.level && after.hooks.currentClickCount < before.hooks.currentClickCount) ||
        after.collected.NextId < before.collected.NextId)
        out.push_back("the restart lost saved progress");
    if (dump["level"] != after.levelIndex + 1 || dump["money"] != after.money || dump["gold"] != after.gold)
        out.push_back("the dump shows other than what was saved: " + dump["level"].dump() + " " + dump["money"].dump() +
                      " " + dump["gold"].dump());
    if (DumpBoard(dump) != SavedBoard(after)) out.push_back("the board shown is not the board saved");
    if (!after.collected.Pending.empty()) out.push_back("objects still pending after the restart");
    return out;
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& prefix) {
    std::string out;
    for (const auto& l : lines) out += prefix + l + "\n";
    return out;
}

}  // namespace kill_run
