// Nothing lost on a kill: a long autoplay (challenges and rewarded claims on, daily gifts
// across shifted days, the publisher backend a loopback collector) ends itself with SIGKILL
// at seeded random frames (--kill-at-frame, which dumps the state it dies in) and is
// restarted on the same folder many times. After each kill a restart shows what it loaded:
// the level, the balances, the board (with the pending collected objects placed), the race,
// the challenges, the daily gift, the shop row and the achievements are as they were at the
// kill, and every publisher request ever queued reaches the collector or is still queued,
// none more often than its kills left it in flight. THROWLINE_KILL_SEED replays a seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/kill_run_test_support.h"
#include "app/run_test_support.h"
#include "engine/testing/loopback_http_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kill_run::Child;
using nlohmann::json;

constexpr int kChains = 4;
constexpr int kKillsPerChain = 10;
// The loader has handed over to the game scene and the board is put back by then.
constexpr int kInspectFrame = 200;
constexpr int kFirstKillFrame = 160, kKillFrameSpan = 9000;
// A day later every few kills, so the daily gift comes again.
constexpr int kKillsPerDay = 3;

// The shipped daily gifts need a list; money, money, a hook.
json RemoteConfig() {
    return {{"daily_reward_mode_v0", 1},
            {"daily_reward_list_v0",
             R"({"dailyRewardList":[{"itemType":3,"amount":250,"description":"_FT_"},)"
             R"({"itemType":3,"amount":400,"description":"_FT_"},{"itemType":1,"amount":1,"description":""}]})"}};
}

// The publisher requests of a folder's stored queue: order -> path.
std::map<int, std::string> StoredQueue(const kill_run::SavedGame& s) {
    static const std::string prefix = "drovmark_request_queue_";
    std::map<int, std::string> out;
    for (const auto& [key, value] : s.values) {
        if (key.rfind(prefix, 0) != 0 || key == prefix + "head" || key == prefix + "tail") continue;
        const json entry = json::parse(value, nullptr, false);
        if (!entry.is_object()) continue;
        const json body = json::parse(entry.value("body", std::string()), nullptr, false);
        if (body.is_object() && body.contains("order")) out[body["order"].get<int>()] = entry.value("path", "");
    }
    return out;
}

// The queue's front: the only request a kill can leave in flight.
std::optional<int> QueueFront(const kill_run::SavedGame& s) {
    auto number = [&](const std::string& key) -> std::optional<int64_t> {
        auto it = s.values.find(key);
        if (it == s.values.end()) return std::nullopt;
        return std::stoll(it->second);
    };
    const auto head = number("drovmark_request_queue_head"), tail = number("drovmark_request_queue_tail");
    if (!head || !tail || *head >= *tail) return std::nullopt;
    auto it = s.values.find("drovmark_request_queue_" + std::to_string(*head));
    if (it == s.values.end()) return std::nullopt;
    const json entry = json::parse(it->second, nullptr, false);
    const json body = json::parse(entry.is_object() ? entry.value("body", std::string()) : "", nullptr, false);
    if (!body.is_object() || !body.contains("order")) return std::nullopt;
    return body["order"].get<int>();
}

// Unlocked board cells of a dump with their object; a bubble offer is a timed ad offer,
// never saved with the board.
std::map<std::pair<int, int>, json> Cells(const json& dump) {
    std::map<std::pair<int, int>, json> out;
    for (const auto& c : dump["board"])
        if (c["object"].is_object() && !c["locked"].get<bool>() && c["object"]["type"] != "BubbleOffer")
            out[{c["col"].get<int>(), c["row"].get<int>()}] = c["object"];
    return out;
}

std::string Cell(const std::pair<int, int>& c) { return std::to_string(c.first) + "," + std::to_string(c.second); }

// The board loaded holds what the killed game showed, and each pending collected object on
// the cell it reserved.
void CompareBoard(const json& killed, const json& loaded, const kill_run::SavedGame& saved,
                  std::vector<std::string>& out) {
    auto expected = Cells(killed);
    std::set<std::pair<int, int>> placed;
    for (const auto& p : saved.collected.Pending) {
        const std::pair<int, int> at{p.GridX, p.GridZ};
        if (expected.count(at)) out.push_back("a pending object's cell " + Cell(at) + " was not free");
        expected[at] = {{"type", ToString(p.ObjectType)}, {"level", p.Level}};
        placed.insert(at);
    }
    const auto got = Cells(loaded);
    for (const auto& [at, object] : expected) {
        auto it = got.find(at);
        if (it == got.end()) {
            out.push_back("board cell " + Cell(at) + " lost its " + object.dump());
            continue;
        }
        const bool same = placed.count(at) ? it->second["type"] == object["type"] && it->second["level"] == object["level"]
                                           : it->second == object;
        if (!same) out.push_back("board cell " + Cell(at) + ": " + object.dump() + " came back as " + it->second.dump());
    }
    for (const auto& [at, object] : got)
        if (!expected.count(at)) out.push_back("board cell " + Cell(at) + " gained " + object.dump());
}

json BotNames(const json& race) {
    json names = json::array();
    for (const auto& bot : race["bots"]) names.push_back(bot.is_object() ? bot["name"] : json());
    return names;
}

// A part of two dumps that must agree, less what is only this run's or a timer.
void Compare(const std::string& what, json killed, json loaded, const std::vector<std::string>& drop,
             std::vector<std::string>& out) {
    for (auto* j : {&killed, &loaded})
        if (j->is_object())
            for (const auto& key : drop) j->erase(key);
    if (killed == loaded) return;
    if (!killed.is_object() || !loaded.is_object()) {
        out.push_back(what + ": " + killed.dump() + " came back as " + loaded.dump());
        return;
    }
    for (const auto& [key, value] : killed.items())
        if (!loaded.contains(key) || loaded[key] != value)
            out.push_back(what + "." + key + ": " + value.dump() + " came back as " +
                          (loaded.contains(key) ? loaded[key].dump() : "nothing"));
}

// A cell unlocked by the level just won stays empty until the next level starts, which is
// the restart's first: the object it is given then was not in the killed game yet. A used
// cell's object was taken, and must not come back.
json ShopAsLoaded(json killed, const json& loaded) {
    if (!killed["cells"].is_array() || !loaded["cells"].is_array()) return killed;
    for (size_t i = 0; i < killed["cells"].size() && i < loaded["cells"].size(); ++i)
        if (killed["cells"][i]["holds"].is_null() && killed["cells"][i]["IsUsed"] == false) killed["cells"][i]["holds"] = loaded["cells"][i]["holds"];
    return killed;
}

// What the loaded game lost or changed of the killed one.
std::vector<std::string> Differences(const json& killed, const json& loaded, const kill_run::SavedGame& saved) {
    std::vector<std::string> out;
    for (const char* key : {"level", "money", "gold", "hookLevel", "hookPrice"})
        Compare(key, killed[key], loaded[key], {}, out);
    CompareBoard(killed, loaded, saved, out);
    // The race's clock runs on, the bots move for the time away and the next offer is
    // counted from the level a scene starts at; the result is the screen's.
    Compare("race", killed["race"], loaded["race"], {"remainingSeconds", "result", "bots", "nextOfferLevel"}, out);
    Compare("race bots", BotNames(killed["race"]), BotNames(loaded["race"]), {}, out);
    // A running challenge is a level in play: a kill loses it as it loses a level's throw.
    // The claims paid are this run's list (their gold is in the balance).
    Compare("challenges", killed["challenges"], loaded["challenges"],
            {"alertsRaised", "running", "failCount", "exitSpotlit", "menu", "paid"}, out);
    // Whether a gift is offered is decided at the start.
    Compare("dailyReward", killed["dailyReward"], loaded["dailyReward"], {"active", "gifts", "shown", "claims"}, out);
    Compare("shop", ShopAsLoaded(killed["shop"], loaded["shop"]), loaded["shop"], {"refreshSecondsLeft"}, out);
    Compare("achievements", killed["achievements"], loaded["achievements"], {"announced"}, out);
    return out;
}

// Store problems a restart reported on stderr.
std::vector<std::string> StoreProblems(const std::string& err) {
    std::vector<std::string> out;
    for (size_t at = err.find("prefs:"); at != std::string::npos; at = err.find("prefs:", at + 1))
        out.push_back("the store did not load cleanly: " + err.substr(at, err.find('\n', at) - at));
    return out;
}

// Everything the loopback publisher backend was sent, per chain ("/c<N>" paths).
class Collector {
public:
    Collector() {
        server_.SetHandler([](const engine::LoopbackHttpServer::Request&) {
            engine::LoopbackHttpServer::Response r;
            r.body = "{}";
            return r;
        });
    }
    std::string Url(int chain) const { return server_.url("/c" + std::to_string(chain)); }
    // Orders of the queued kinds of request (events, transactions) received for a chain, each
    // with how often.
    std::map<int, int> Received(int chain) const {
        const std::string prefix = "/c" + std::to_string(chain);
        std::map<int, int> out;
        for (const auto& r : server_.requests()) {
            if (r.target != prefix + "/v3/event" && r.target != prefix + "/v3/transaction") continue;
            const json body = json::parse(r.body, nullptr, false);
            if (body.is_object() && body.contains("order")) ++out[body["order"].get<int>()];
        }
        return out;
    }

private:
    engine::LoopbackHttpServer server_;
};

class NothingLostKillRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = run_test::FastTempRoot() / ("throwline_nothing_lost_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "remote.json") << RemoteConfig().dump();
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::vector<std::string> Args(int chain, int kill, int frame, bool autoplay) const {
        std::vector<std::string> args{"--headless", "--seed", std::to_string(7 + kill), "--dump-state", "--data-dir",
                                      (dir / std::to_string(chain)).string(), "--remote-config",
                                      (dir / "remote.json").string(), "--publisher-url", collector.Url(chain),
                                      "--clock-offset", std::to_string(kill / kKillsPerDay) + "d", "--kill-at-frame",
                                      std::to_string(frame), "--frames", std::to_string(frame + 1)};
        if (autoplay) args.insert(args.end(), {"--autoplay", "--autoplay-challenges", "--autoplay-rewarded"});
        return args;
    }
    fs::path dir;
    Collector collector;
};

// One run that must end in its own kill; its dump.
std::optional<json> RunToKill(const std::vector<std::string>& args, const std::string& base, std::string& found) {
    Child run(args, {}, base + ".out", base + ".err");
    const kill_run::Ending e = run.Wait(120s);
    if (!e.killed || e.timedOut) {
        found += base + ": the run ended with " + e.Describe() + " instead of its kill\n" + kill_run::ReadFile(base + ".err");
        return std::nullopt;
    }
    const json dump = json::parse(kill_run::ReadFile(base + ".out"), nullptr, false);
    if (!dump.is_object()) {
        found += base + ": no dump before the kill\n";
        return std::nullopt;
    }
    return dump;
}

TEST_F(NothingLostKillRunTest, ALongAutoplayKilledAtRandomFramesAndRestartedLosesNothing) {
    const char* seedText = std::getenv("THROWLINE_KILL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261230u;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> frame(kFirstKillFrame, kFirstKillFrame + kKillFrameSpan);
    std::vector<std::vector<int>> frames(kChains);
    for (auto& chain : frames)
        for (int k = 0; k < kKillsPerChain; ++k) chain.push_back(frame(random));

    std::vector<std::string> problems(kChains);
    std::vector<int> levels(kChains, 0);
    kill_run::ForEachParallel(kChains, kill_run::Workers(), [&](int chain) {
        std::string& found = problems[chain];
        const fs::path data = dir / std::to_string(chain);
        std::set<int> everQueued;
        std::map<int, int> inFlight;  // order -> kills that left it at the queue's front
        std::map<int, std::string> lastQueue;
        std::optional<int> lastFront;
        auto snapshot = [&](const std::string& when) -> std::optional<kill_run::SavedGame> {
            std::string error;
            auto saved = kill_run::ReadSaved(data, error);
            if (!saved) {
                found += when + ": " + error + "\n";
                return std::nullopt;
            }
            lastQueue = StoredQueue(*saved);
            for (const auto& [order, path] : lastQueue) everQueued.insert(order);
            lastFront = QueueFront(*saved);
            if (lastFront) ++inFlight[*lastFront];
            return saved;
        };
        for (int k = 0; k < kKillsPerChain; ++k) {
            const std::string base = (dir / (std::to_string(chain) + "." + std::to_string(k))).string();
            const std::string when = "kill " + std::to_string(k) + " at frame " + std::to_string(frames[chain][k]);
            const auto killed = RunToKill(Args(chain, k, frames[chain][k], true), base, found);
            if (!killed) return;
            const auto saved = snapshot(when);
            if (!saved) return;
            const auto loaded = RunToKill(Args(chain, k, kInspectFrame, false), base + ".restart", found);
            if (!loaded || !snapshot(when + ", its restart")) return;
            std::vector<std::string> lost = Differences(*killed, *loaded, *saved);
            const auto store = StoreProblems(kill_run::ReadFile(base + ".restart.err"));
            lost.insert(lost.end(), store.begin(), store.end());
            found += kill_run::Join(lost, when + ": ");
            levels[chain] = (*loaded)["level"].get<int>();
        }
        const auto received = collector.Received(chain);
        for (int order : everQueued)
            if (!received.count(order) && !lastQueue.count(order))
                found += "publisher request " + std::to_string(order) + " was queued, then lost\n";
        for (const auto& [order, times] : received) {
            if (lastQueue.count(order) && order != lastFront) found += "publisher request " + std::to_string(order) + " was sent and is still queued\n";
            const int allowed = 1 + (inFlight.count(order) ? inFlight[order] : 0);
            if (times > allowed)
                found += "publisher request " + std::to_string(order) + " was sent " + std::to_string(times) +
                         " times, " + std::to_string(allowed - 1) + " of them resent after a kill\n";
        }
        if (received.empty()) found += "the collector got no event\n";
    });

    for (int chain = 0; chain < kChains; ++chain) {
        EXPECT_GE(levels[chain], 8) << "the kills and restarts play on, chain " << chain;
        if (!problems[chain].empty()) ADD_FAILURE() << "seed " << seed << ", chain " << chain << ":\n" << problems[chain];
    }
}

}  // namespace
