// The game killed right after each commit of a three-level autoplay, then restarted on what
// it left: after every commit point money, gold, board, pending records and level agree, the
// restart loads cleanly, keeps all of it and wins the next level.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "app/kill_run_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kill_run::Child;

// Counts the commits of one uninterrupted three-level run, then repeats that seeded run once for
// each commit n, killed right after it, and checks the store each kill leaves behind. A killed
// folder is held against the ledger as found, then restarted for one more level and held against
// it again. The repeats run on worker threads that only write text into their own slot of a list,
// and the test thread turns those slots into failures after all workers have joined. The counting
// run has to come first, because its total sizes both the list and the loop.
class CommitPointKillRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("throwline_commit_points_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, with the stores and the output files of the children
        // for inspection.
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(CommitPointKillRunTest, EveryCommitOfAThreeLevelAutoplayLeavesAGameThatAgreesWithItselfAndPlaysOn) {
    const auto tables = kill_run::Tables::Load();
    const auto started = kill_run::Clock::now();

    // The whole run first: its commits are counted with a switch it never reaches.
    const fs::path whole = dir / "whole";
    Child reference(kill_run::Autoplay(whole, 3), {std::string(engine::PrefsStore::kKillAfterCommitEnv) + "=1000000"},
                    dir / "whole.out", dir / "whole.err");
    ASSERT_TRUE(reference.started()) << THROWLINE_BINARY;
    // Comparing the description covers a timeout, a signal and a non-zero exit code in one check.
    ASSERT_EQ(reference.Wait(60s).Describe(), "exit 0") << kill_run::ReadFile(dir / "whole.err");
    std::smatch m;
    const std::string report = kill_run::ReadFile(dir / "whole.err");
    ASSERT_TRUE(std::regex_search(report, m, std::regex(R"(prefs: (\d+) commit\(s\) since opening)"))) << report;
    const int commits = std::stoi(m[1]);
    ASSERT_GT(commits, 20) << "a three-level run commits many frames";
    const auto wholeDump = nlohmann::json::parse(kill_run::ReadFile(dir / "whole.out"));
    ASSERT_EQ(wholeDump["autoplay"]["levels"].size(), 3u) << wholeDump["autoplay"].dump();
    std::string error;
    const auto end = kill_run::ReadSaved(whole, error);
    ASSERT_TRUE(end) << error;
    ASSERT_EQ(kill_run::Join(kill_run::Disagreements(*end, tables), ""), "") << "the ledger holds on the whole run";

    // Commits count from 1, so slot 0 stays empty. The list is never resized while the workers
    // run, so each may write its own element without a lock.
    std::vector<std::string> problems(commits + 1);
    kill_run::ForEachParallel(commits, kill_run::Workers(), [&](int i) {
        const int n = i + 1;
        const fs::path data = dir / std::to_string(n);
        const std::string base = (dir / std::to_string(n)).string();
        std::string& found = problems[n];
        Child killed(kill_run::Autoplay(data, 3), {std::string(engine::PrefsStore::kKillAfterCommitEnv) + "=" +
                                                   std::to_string(n)},
                     base + ".killed.out", base + ".killed.err");
        const kill_run::Ending k = killed.Wait(60s);
        // A plain exit 0 is a problem here too: that run finished without being ended at commit n.
        if (!k.exited || k.code != engine::PrefsStore::kKilledExitCode) {
            found = "the run did not end at the commit: " + k.Describe() + "\n";
            return;
        }
        std::string readError;
        // This has to be read before the restart, which goes on writing to the same folder.
        const auto before = kill_run::ReadSaved(data, readError);
        if (!before) {
            found = readError + "\n";
            return;
        }
        found += kill_run::Join(kill_run::Disagreements(*before, tables), "as killed: ");

        // No kill switch this time, and one level is enough: a save with level index 2 must go on
        // to win level 3.
        Child restart(kill_run::Autoplay(data, 1), {}, base + ".out", base + ".err");
        const kill_run::Ending r = restart.Wait(60s);
        if (!r.exited || r.code != 0) {
            found += "the restart ended with " + r.Describe() + "\n";
            return;
        }
        const auto after = kill_run::ReadSaved(data, readError);
        if (!after) {
            found += readError + "\n";
            return;
        }
        found += kill_run::Join(kill_run::Disagreements(*after, tables), "after the restart: ");
        found += kill_run::Join(kill_run::RestartProblems(kill_run::ReadFile(base + ".out"),
                                                          kill_run::ReadFile(base + ".err"), *before, *after),
                                "the restart: ");
    });

    // These failures do not stop the loop, so one run of the test names every commit point that
    // went wrong.
    for (int n = 1; n <= commits; ++n)
        if (!problems[n].empty()) ADD_FAILURE() << "killed after commit " << n << " of " << commits << ":\n" << problems[n];
    const auto seconds = std::chrono::duration<double>(kill_run::Clock::now() - started).count();
    RecordProperty("commits", commits);
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("%d commit points checked in %.1f s\n", commits, seconds);
}

}  // namespace
