// The game SIGKILLed at random moments of a three-level autoplay, its restart killed at a
// random moment too, then restarted to the end: each killed folder agrees with itself (money,
// gold, board, pending records, level) and the last restart loads cleanly and plays on.
// Seeded (THROWLINE_KILL_SEED overrides the seed, to replay a failure).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/kill_run_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kill_run::Child;

constexpr int kTrials = 16;  // two kills each
constexpr int kAttempts = 6;

class RandomKillRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("throwline_random_kills_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(RandomKillRunTest, AGameKilledAtRandomMomentsAndRestartedAgreesWithItselfAndPlaysOn) {
    const auto tables = kill_run::Tables::Load();
    const char* seedText = std::getenv("THROWLINE_KILL_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261229u;

    // How long a whole run takes here, so the kills fall inside one.
    const auto wholeStart = kill_run::Clock::now();
    Child whole(kill_run::Autoplay(dir / "whole", 3), {}, dir / "whole.out", dir / "whole.err");
    ASSERT_TRUE(whole.started()) << THROWLINE_BINARY;
    ASSERT_EQ(whole.Wait(60s).Describe(), "exit 0") << kill_run::ReadFile(dir / "whole.err");
    const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(kill_run::Clock::now() - wholeStart);

    // The moments, drawn up front so a seed always gives the same ones.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int64_t> first(0, wholeMs.count()), second(0, wholeMs.count() / 2);
    std::vector<std::pair<int64_t, int64_t>> moments;
    for (int i = 0; i < kTrials; ++i) moments.emplace_back(first(random), second(random));

    std::vector<std::string> problems(kTrials);
    std::vector<int> kills(kTrials, 0);
    kill_run::ForEachParallel(kTrials, kill_run::Workers(), [&](int trial) {
        const fs::path data = dir / std::to_string(trial);
        const std::string base = data.string();
        std::string& found = problems[trial];
        for (int round = 0; round < 2; ++round) {
            auto delay = std::chrono::milliseconds(round == 0 ? moments[trial].first : moments[trial].second);
            const std::string name = base + ".kill" + std::to_string(round);
            // The first run plays the three levels, the restart one more win. A run that ends
            // before its moment (this machine was quicker just then than when the whole run was
            // timed) is tried again at half the moment, up to six times, the first one in a
            // fresh folder.
            for (int attempt = 0; attempt < kAttempts; ++attempt, delay /= 2) {
                if (round == 0) fs::remove_all(data);
                Child run(kill_run::Autoplay(data, round == 0 ? 3 : 1), {}, name + ".out", name + ".err");
                std::this_thread::sleep_for(delay);
                if (run.Kill().killed) {
                    ++kills[trial];
                    break;
                }
            }
            std::string error;
            const auto saved = kill_run::ReadSaved(data, error);
            if (!saved) {
                found += "after kill " + std::to_string(round) + ": " + error + "\n";
                return;
            }
            found += kill_run::Join(kill_run::Disagreements(*saved, tables),
                                    "killed at " + std::to_string(delay.count()) + " ms: ");
        }
        std::string error;
        const auto before = kill_run::ReadSaved(data, error);
        Child restart(kill_run::Autoplay(data, 1), {}, base + ".out", base + ".err");
        const kill_run::Ending r = restart.Wait(60s);
        if (!r.exited || r.code != 0) {
            found += "the restart ended with " + r.Describe() + "\n";
            return;
        }
        const auto after = kill_run::ReadSaved(data, error);
        if (!before || !after) {
            found += error + "\n";
            return;
        }
        found += kill_run::Join(kill_run::Disagreements(*after, tables), "after the restart: ");
        found += kill_run::Join(
            kill_run::RestartProblems(kill_run::ReadFile(base + ".out"), kill_run::ReadFile(base + ".err"), *before, *after),
            "the restart: ");
    });

    int killed = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        killed += kills[trial];
        if (!problems[trial].empty())
            ADD_FAILURE() << "seed " << seed << ", trial " << trial << " (kills at " << moments[trial].first << " and "
                          << moments[trial].second << " ms):\n"
                          << problems[trial];
    }
    // A run is tried up to six times at ever sooner moments: nearly every kill lands inside one.
    EXPECT_GE(killed, 2 * kTrials - 4) << "a whole run takes " << wholeMs.count() << " ms";
    RecordProperty("kills", killed);
    std::printf("%d of %d kills landed inside a run (seed %u, a whole run %lld ms)\n", killed, 2 * kTrials, seed,
                static_cast<long long>(wholeMs.count()));
}

}  // namespace
