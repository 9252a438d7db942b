#include "social/cache/generic_caching_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace {

using Cache = GenericCachingSystem<std::string>;

// A fetch the test answers by hand, on a clock the test moves.
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::SetUtcSource([this] { return engine::Clock::TimePoint(std::chrono::milliseconds(nowMs)); });
    }
    void TearDown() override { engine::Clock::SetUtcSource(nullptr); }

    Cache::Fetch Fetch() {
        return [this](Cache::OnValue ok, Cache::OnError fail) {
            ++fetches;
            pendingOk = std::move(ok);
            pendingFail = std::move(fail);
        };
    }
    void Get(Cache& cache, const std::string& who) {
        cache.GetData([this, who](const std::shared_ptr<std::string>& v) { answers.push_back(who + "=" + *v); },
                      [this, who](const std::string& e) { answers.push_back(who + "!" + e); });
    }
    void Succeed(const std::string& v) { pendingOk(std::make_shared<std::string>(v)); }

    int64_t nowMs = 1700000000000;
    int fetches = 0;
    Cache::OnValue pendingOk;
    Cache::OnError pendingFail;
    std::vector<std::string> answers;
};

TEST_F(CacheTest, OneFetchInFlightAnswersEveryCallerInArrivalOrder) {
    Cache cache(Fetch(), 30);
    Get(cache, "a");
    Get(cache, "b");
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(answers.empty());
    Succeed("v1");
    EXPECT_EQ(answers, (std::vector<std::string>{"a=v1", "b=v1"}));
    EXPECT_FALSE(cache.isRequestInProgress());
}

TEST_F(CacheTest, TheWindowIsInclusiveAndANegativeIntervalNeverServes) {
    struct Case {
        int interval;
        int64_t laterMs;
        int fetchesAfter;
    };
    const std::vector<Case> cases = {
        {30, 30000, 1},   // exactly the interval: served
        {30, 30001, 2},   // past it: fetched again
        {0, 0, 1},        // the same instant
        {0, 1, 2},
        {-1, 0, 2},       // never from the cache
        {30, -5000, 1},   // a clock set back: still served
    };
    for (const Case& c : cases) {
        fetches = 0;
        answers.clear();
        int64_t start = nowMs;
        Cache cache(Fetch(), c.interval);
        Get(cache, "a");
        Succeed("v");
        nowMs = start + c.laterMs;
        Get(cache, "b");
        EXPECT_EQ(fetches, c.fetchesAfter) << "interval " << c.interval << " after " << c.laterMs << " ms";
        if (c.fetchesAfter == 1) {
            EXPECT_EQ(answers.back(), "b=v");
        }
        nowMs = start;
    }
}

TEST_F(CacheTest, AnInitialValueIsServedForTheFirstInterval) {
    Cache cache(Fetch(), 30, std::make_shared<std::string>("seed"));
    nowMs += 30000;
    Get(cache, "a");
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"a=seed"}));
}

TEST_F(CacheTest, AFailedFetchAnswersEveryWaitingCallerWithTheError) {
    Cache cache(Fetch(), 30);
    Get(cache, "a");
    Get(cache, "b");
    pendingFail("down");
    EXPECT_EQ(answers, (std::vector<std::string>{"a!down", "b!down"}));
    EXPECT_FALSE(cache.isRequestInProgress());
    EXPECT_EQ(cache.waitingCount(), 0u) << "nobody is answered twice";
    Get(cache, "c");
    EXPECT_EQ(fetches, 2) << "the next call starts a new fetch";
    Succeed("v2");
    EXPECT_EQ(answers.back(), "c=v2");
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(CacheTest, AFailedRefreshDoesNotServeTheStaleValue) {
    Cache cache(Fetch(), 30);
    Get(cache, "a");
    Succeed("old");
    nowMs += 31000;
    Get(cache, "b");
    pendingFail("down");
    EXPECT_EQ(answers.back(), "b!down");
}

TEST_F(CacheTest, ClearCacheDropsWaitersAndTheValue) {
    Cache cache(Fetch(), 30);
    Get(cache, "a");
    cache.ClearCache();
    Get(cache, "b");
    EXPECT_EQ(fetches, 2) << "the in-flight mark is cleared";
    Cache::OnValue second = pendingOk;
    second(std::make_shared<std::string>("v"));
    EXPECT_EQ(answers, (std::vector<std::string>{"b=v"})) << "a was dropped unanswered";
}

TEST_F(CacheTest, ACallbackThatThrowsKeepsTheOthersAnsweredAndTheCacheUsable) {
    Cache cache(Fetch(), 30);
    cache.GetData([](const std::shared_ptr<std::string>&) { throw std::runtime_error("boom"); }, {});
    Get(cache, "b");
    Succeed("v");
    EXPECT_EQ(answers, (std::vector<std::string>{"b=v"}));
    EXPECT_FALSE(cache.isRequestInProgress());
}

TEST_F(CacheTest, ACallbackAskingAgainSeesTheFreshValue) {
    Cache cache(Fetch(), 30);
    cache.GetData([&](const std::shared_ptr<std::string>&) { Get(cache, "inner"); }, {});
    Succeed("v");
    EXPECT_EQ(answers, (std::vector<std::string>{"inner=v"}));
    EXPECT_EQ(fetches, 1);
}

}  // namespace
