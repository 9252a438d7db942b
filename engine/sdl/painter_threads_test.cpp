#include "engine/sdl/painter_threads.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine::sdl::PainterThreads;

// Each band counts its calls in its own slot and notes the thread it ran on.
struct Tally {
    std::vector<int> calls;
    std::vector<std::thread::id> on;
    static void Job(void* tally, int band) {
        auto& t = *static_cast<Tally*>(tally);
        ++t.calls[static_cast<size_t>(band)];
        t.on[static_cast<size_t>(band)] = std::this_thread::get_id();
    }
};

TEST(PainterThreadsTest, EveryBandRunsOnceAndIsDoneWhenRunReturns) {
    struct Case {
        int threads, bands;
    };
    const Case cases[] = {{1, 1}, {1, 5}, {2, 1}, {2, 7}, {4, 3}, {4, 12}};
    constexpr int kRuns = 40;
    for (const Case& c : cases) {
        PainterThreads threads(c.threads);
        EXPECT_EQ(threads.threads(), c.threads);
        Tally tally{std::vector<int>(static_cast<size_t>(c.bands)), std::vector<std::thread::id>(static_cast<size_t>(c.bands))};
        for (int run = 1; run <= kRuns; ++run) {
            threads.Run(c.bands, &Tally::Job, &tally);
            // Read with no lock: what the bands wrote is there once Run returns.
            for (int band = 0; band < c.bands; ++band)
                ASSERT_EQ(tally.calls[static_cast<size_t>(band)], run)
                    << c.threads << " threads, " << c.bands << " bands: band " << band;
        }
        if (c.threads == 1) {
            for (std::thread::id id : tally.on) EXPECT_EQ(id, std::this_thread::get_id()) << "no helpers: all on the caller";
        }
    }
}

TEST(PainterThreadsTest, StartedBandsAreAllDoneWhenWaitReturns) {
    for (int count : {1, 3}) {
        PainterThreads threads(count);
        Tally tally{std::vector<int>(6), std::vector<std::thread::id>(6)};
        threads.Start(6, &Tally::Job, &tally);
        if (count == 1) {
            // Nobody to hand them to: the caller paints them in Wait.
            for (int n : tally.calls) EXPECT_EQ(n, 0);
        }
        threads.Wait();
        for (int n : tally.calls) EXPECT_EQ(n, 1) << count << " threads";
        // No bands: nothing runs and nothing waits.
        threads.Run(0, &Tally::Job, &tally);
        for (int n : tally.calls) EXPECT_EQ(n, 1);
    }
}

}  // namespace
