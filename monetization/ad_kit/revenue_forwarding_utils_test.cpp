/*
 * Feeds impression revenue to RevenueForwardingUtils at chosen times and checks what goes out as
 * purchases, what stays unsent and which events are recorded. The fixture sets the clock through
 * nowMs and plays a restart with Forget, after which the next GetInstance has to pick up the
 * stored amounts. Purchases are read back from SocialNetworkSdk, while the events are gathered by
 * a subscription made in SetUp.
 */
#include "monetization/ad_kit/revenue_forwarding_utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/sdk/social_network_sdk.h"
#include "foundation/sdk/utils.h"

namespace {

constexpr int64_t kHourMs = 60LL * 60 * 1000;

class RevenueForwardingTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // Both hold static state that outlives a test, so it is cleared before the core starts.
        RevenueForwardingUtils::Forget();
        SocialNetworkSdk::Reset();
        StartCore();  // writes the first-open time: now
        token = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            // Other events are dropped, so the size of forwardEvents is the number of forwards.
            if (e.type == "sn_revenue_forwarding") forwardEvents.push_back(e);
        });
    }
    void TearDown() override {
        // The subscription captures this, so it ends before the rest of the fixture is taken down.
        token.Reset();
        RevenueForwardingUtils::Forget();
        SocialNetworkSdk::Reset();
        SdkTest::TearDown();
    }
    static RevenueForwardingUtils& Utils1000() { return RevenueForwardingUtils::GetInstance(1000, 10); }
    static std::vector<float> Purchases() {
        std::vector<float> out;
        for (auto& p : SocialNetworkSdk::Get().purchases()) {
            EXPECT_EQ(p.currency, "USD");
            out.push_back(p.amount);
        }
        return out;
    }
    static double Double(const EventData& e, const std::string& key) {
        // key_double and value_double are parallel: the value of a key sits at the same index.
        for (size_t i = 0; i < e.key_double.size(); ++i)
            if (e.key_double[i] == key) return e.value_double[i];
        // Marks the test as failed but lets it run on, so the 0 below is no real value.
        ADD_FAILURE() << "no " << key;
        return 0;
    }
    std::vector<EventData> forwardEvents;
    engine::EventToken token;
};

}  // namespace

TEST_F(RevenueForwardingTest, ForwardsAtTheThresholdWithinTheFirstDayAndThenEveryFrequencyAcrossRestarts) {
    // One step: hours since the first open, a restart first or not, the impression's revenue,
    // what it forwards (nothing, or the amount) and what is left unsent.
    struct Step {
        double hours;
        bool restart;
        double revenue;
        std::optional<float> forwarded;
        double unsent;
    };
    // 600 + 399.99 stays below 1000 and 0.01 more reaches it, so 1000 goes out. From then on 100
    // is enough: 99.9 + 0.1 is forwarded, and 250 goes out whole, not as two hundreds with 50
    // left.
    const Step steps[] = {
        {1, false, 600, std::nullopt, 600},
        {2, false, 399.99, std::nullopt, 600 + 399.99},
        {3, false, 0.01, 1000.f, 0},  // exactly the threshold
        {4, true, 99.9, std::nullopt, 99.9},  // the lowered threshold survives the restart
        {5, true, 0, std::nullopt, 99.9},  // and the unsent amount, to the last digit
        {30, false, 0.1, 100.f, 0},  // past the first day: no limit any more
        {50, true, 250, 250.f, 0},
    };
    std::vector<float> expected;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hours);
        nowMs = kStartMs + static_cast<int64_t>(s.hours * kHourMs);
        if (s.restart) RevenueForwardingUtils::Forget();
        Utils1000().UpdateRevenue(s.revenue);
        if (s.forwarded) expected.push_back(*s.forwarded);
        // The whole list is compared, so a forward at a step that expects none fails there.
        EXPECT_EQ(Purchases(), expected);
        EXPECT_EQ(Utils1000().revenueToSend(), s.unsent);
        // The first forward lowers the threshold from 1000 to 100 for good.
        EXPECT_EQ(Utils1000().threshold(), expected.empty() ? 1000 : 100);
        EXPECT_FALSE(Utils1000().isRevenueForwardingUnlocked());
    }
    // ASSERT stops the test here, as the lines below index three events.
    ASSERT_EQ(forwardEvents.size(), 3u);
    // The sum is written in the order the revenue came in, because EXPECT_EQ compares doubles
    // exactly.
    EXPECT_EQ(Double(forwardEvents[0], "revenue_to_send"), 600 + 399.99 + 0.01);
    EXPECT_EQ(Double(forwardEvents[0], "threshold"), 1000);  // as it was for this forward
    EXPECT_EQ(Double(forwardEvents[0], "frequency"), 100);
    EXPECT_EQ(Double(forwardEvents[1], "revenue_to_send"), 99.9 + 0.1);
    EXPECT_EQ(Double(forwardEvents[1], "threshold"), 100);
    EXPECT_EQ(Double(forwardEvents[2], "lifetime_revenue"), 600 + 399.99 + 0.01 + 99.9 + 0.1 + 250);
}

TEST_F(RevenueForwardingTest, WithoutAFirstForwardWithinTheFirstDayRevenueStaysUnsent) {
    nowMs = kStartMs + 24 * kHourMs;  // the first day is over to the millisecond
    // Five times the threshold, yet too late for a first forward; the amount is kept and grows to
    // 5001 after the restart.
    Utils1000().UpdateRevenue(5000);
    RevenueForwardingUtils::Forget();
    Utils1000().UpdateRevenue(1);
    EXPECT_TRUE(Purchases().empty());
    EXPECT_TRUE(forwardEvents.empty());
    EXPECT_EQ(Utils1000().revenueToSend(), 5001);
    EXPECT_EQ(Utils1000().threshold(), 1000);
}

TEST_F(RevenueForwardingTest, TheFirstDayIsCountedFromTheStoredFirstOpen) {
    struct Case {
        const char* name;
        std::string firstOpen;
        int64_t nowAfterStartMs;
        bool inFirstDay;
    };
    const Case cases[] = {
        {"just opened", std::to_string(kStartMs), 0, true},
        {"a millisecond before the end", std::to_string(kStartMs), 24 * kHourMs - 1, true},
        {"at the end", std::to_string(kStartMs), 24 * kHourMs, false},
        {"no first open recorded", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::Utils::WriteToFile(DrovmarkConstants::FIRST_OPEN_TS, c.firstOpen);
        // 24 * kHourMs is 86,400,000 ms: one millisecond less still counts as the first day, the
        // full amount does not.
        nowMs = kStartMs + c.nowAfterStartMs;
        EXPECT_EQ(RevenueForwardingUtils::IsInFirst24Hours(), c.inFirstDay);
    }
}
