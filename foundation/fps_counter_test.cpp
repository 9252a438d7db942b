#include "foundation/fps_counter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/device_test_support.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

class FpsCounterTest : public DeviceTest {
protected:
    FpsCounter counter;

    void SetUp() override {
        DeviceTest::SetUp();
        VeskPrefAdapter::SetInt("level", 8);  // the player sees level 9
    }
    // Frames as the game manager runs them: the world steps, then the counter updates.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            world->Step(dt);
            counter.Update();
        }
    }
    // Samples of 4, 8, 16 and 32 frames per second, one per 0.25 s.
    void FourSamples() {
        Frames(1, 0.25f);
        Frames(2, 0.125f);
        Frames(4, 0.0625f);
        Frames(8, 0.03125f);
    }
    std::vector<SentEvent> FpsEvents() { return SentOf("fps_data"); }
};

TEST_F(FpsCounterTest, MedianOfTheSamples) {
    struct Case {
        std::vector<float> samples;
        double median;
    };
    const Case cases[] = {
        {{30, 60, 50, 40}, 45}, {{5}, 5}, {{3, 1, 2}, 2}, {{9, 1}, 5}, {{7, 7, 1, 9, 2}, 7}, {{}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(FpsCounter::Median(c.samples), c.median) << c.samples.size();
}

TEST_F(FpsCounterTest, WinSendsTheMeanAndMedianOfOneSamplePerFifthOfASecond) {
    counter.StartCalculateFps();
    FourSamples();
    counter.EndCalculateFpsOnWin();

    auto events = FpsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, 9);
    EXPECT_DOUBLE_EQ(events[0].doubles["average_fps"], 15.0);
    EXPECT_DOUBLE_EQ(events[0].doubles["median"], 12.0);
    EXPECT_EQ(events[0].strings, (std::map<std::string, std::string>{{"level_result", "win"}}));
    EXPECT_EQ(LogCount("FPS: 15"), 1);
}

// A sample closes when its frames reach 0.2 s; the time past that is not carried over.
// Written as fmt writes the number, near and past the ends of the fixed notation too.
TEST_F(FpsCounterTest, TheFpsLineWritesTheMeanAsFmtDoes) {
    const double cases[] = {0.0,     -0.0,   60.0,    59.940059940059939, 1.0 / 3.0, 15.0,   1e-4,  0.00012345,
                            9.99e-5, 1e-5,   99999.0, 100000.0,           1e6,       1e14,   1e15 - 1, 1e15,
                            1e16,    1.5e17, -42.25,  123456789.123,      std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (double v : cases) {
        std::string line;
        FpsCounter::AppendFpsLine(line, v);
        EXPECT_EQ(line, fmt::format("FPS: {}", v)) << v;
    }
}

TEST_F(FpsCounterTest, SampleBoundaries) {
    struct Case {
        std::vector<std::pair<int, float>> frames;  // count, frame time
        std::vector<double> expect;                 // average, median; empty: nothing sent
    };
    const Case cases[] = {
        {{{3, 0.0625f}}, {}},                        // 0.1875 s: a level shorter than 0.2 s
        {{{4, 0.0625f}}, {16, 16}},                  // 0.25 s
        {{{1, 0.25f}, {3, 0.0625f}}, {4, 4}},        // the 0.05 s past the first sample is dropped
        {{{1, 0.25f}, {4, 0.0625f}}, {10, 10}},      // then 16
        {{{2, 0.0625f}, {1, 0.125f}}, {12, 12}},     // mean frame time 1/12 s
        {{{13, 1.f / 64}}, {64, 64}},                // 12 frames are 0.1875 s, 13 close it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames.size() << " runs, first " << c.frames[0].first);
        sent.clear();
        counter.StartCalculateFps();
        for (auto [n, dt] : c.frames) Frames(n, dt);
        counter.EndCalculateFpsOnFail();
        auto events = FpsEvents();
        if (c.expect.empty()) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_DOUBLE_EQ(events[0].doubles["average_fps"], c.expect[0]);
        EXPECT_DOUBLE_EQ(events[0].doubles["median"], c.expect[1]);
        EXPECT_EQ(events[0].strings["level_result"], "fail");
    }
}

// Samples arrive in any order; the median is of their sorted order, the mean of them all.
TEST_F(FpsCounterTest, SamplesInAnyOrderGiveTheirMedianAndMean) {
    struct Case {
        std::vector<float> rates;  // one sample each, in this order
        double median;
    };
    const Case cases[] = {
        {{16, 4, 8, 32, 4}, 8}, {{16, 4, 8, 32, 4, 8}, 8}, {{32, 4, 16, 8}, 12}, {{8, 8, 4}, 8}, {{32, 16, 8, 4}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rates.size() << " samples, first " << c.rates[0]);
        sent.clear();
        counter.StartCalculateFps();
        double sum = 0.0;
        for (float rate : c.rates) {
            int frames = 1;  // just enough to close one sample, none left over
            while (static_cast<float>(frames) / rate < FpsCounter::m_calculateThreshold) ++frames;
            Frames(frames, 1.f / rate);
            sum += rate;
        }
        counter.EndCalculateFpsOnWin();
        auto events = FpsEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_DOUBLE_EQ(events[0].doubles["median"], c.median);
        EXPECT_DOUBLE_EQ(events[0].doubles["average_fps"], sum / static_cast<double>(c.rates.size()));
    }
}

TEST_F(FpsCounterTest, WinAndFailKeepCountingUntilTheNextStart) {
    counter.StartCalculateFps();
    Frames(1, 0.25f);  // 4
    counter.EndCalculateFpsOnWin();
    Frames(4, 0.0625f);  // 16
    counter.EndCalculateFpsOnFail();
    auto events = FpsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_DOUBLE_EQ(events[0].doubles["average_fps"], 4.0);
    EXPECT_DOUBLE_EQ(events[1].doubles["average_fps"], 10.0);
    EXPECT_EQ(events[1].strings["level_result"], "fail");

    counter.StartCalculateFps();
    Frames(2, 0.125f);  // 8
    counter.EndCalculateFPS();
    events = FpsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_DOUBLE_EQ(events[2].doubles["average_fps"], 8.0) << "start dropped the earlier samples";
    EXPECT_EQ(events[2].strings["level_result"], "") << "start cleared the result text";
}

TEST_F(FpsCounterTest, EndCalculateFpsStopsAndClears) {
    counter.StartCalculateFps();
    FourSamples();
    counter.EndCalculateFPS();
    ASSERT_EQ(FpsEvents().size(), 1u);

    Frames(4, 0.0625f);
    counter.EndCalculateFPS();
    counter.EndCalculateFpsOnWin();
    EXPECT_EQ(FpsEvents().size(), 1u) << "inactive: no new samples, nothing left to send";
}

TEST_F(FpsCounterTest, AnIdleCounterIgnoresFrames) {
    Frames(8, 0.0625f);
    counter.EndCalculateFpsOnWin();
    counter.EndCalculateFPS();
    EXPECT_TRUE(FpsEvents().empty());
}

// Real frame time: slow motion and the engine's delta cap must not change the rate.
TEST_F(FpsCounterTest, CountsRealFrameTime) {
    world->time().timeScale = 0.25f;
    counter.StartCalculateFps();
    Frames(1, 0.5f);  // above the engine's 1/3 s cap on game delta time
    counter.EndCalculateFPS();
    auto events = FpsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_DOUBLE_EQ(events[0].doubles["average_fps"], 2.0);
}

}  // namespace
