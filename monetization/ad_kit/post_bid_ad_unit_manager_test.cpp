/*
 * Tests the post-bid chain in two stages: first how a configuration section with up to three slots
 * becomes an ordered list of units, compared through its Describe text, then how the manager works
 * on such a list. The manager tests share one fixture chain, A, B, C, with different multipliers
 * and limits per unit. They often set LastECPM or the counters directly on a unit, to reach a
 * state without playing through the loads before it.
 */
#include "monetization/ad_kit/post_bid_ad_unit_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "foundation/sdk/remote_config.h"
#include "monetization/ad_kit/post_bid_config.h"

namespace {

// The defaults give a slot that runs with multiplier 1 and one retry, so a case spells out only
// what it is about.
PostbidUnitConfig Slot(int order, double multiplier = 1, int maxRetry = 1, int maxFails = 0, bool enabled = true) {
    PostbidUnitConfig u;
    u.enabled = enabled;
    u.order = order;
    u.multiplier = multiplier;
    u.max_retry = maxRetry;
    u.max_consecutive_fail_cycles = maxFails;
    return u;
}

// disable comes before enabled: the case for a section that is off therefore passes false, false.
PostbidChainConfig Section(std::optional<PostbidUnitConfig> a, std::optional<PostbidUnitConfig> b,
                           std::optional<PostbidUnitConfig> c, bool disable = false, bool enabled = true) {
    PostbidChainConfig s;
    s.enabled = enabled;
    s.disable_unit_after_consecutive_fail_cycles = disable;
    s.adunit_a = a;
    s.adunit_b = b;
    s.adunit_c = c;
    return s;
}

PostBidConfig Build(const PostbidChainConfig& s, const std::string& a = "A", const std::string& b = "B",
                    const std::string& c = "C") {
    // TryFromAdChain may give no chain at all; FromChain accepts that and returns a configuration
    // that is off.
    return PostBidConfig::FromChain(PostbidResolvedChain::TryFromAdChain(s, a, b, c, "postbid_interstitial"));
}

TEST(PostBidChainTest, BuildsTheRunningChainByTheRules) {
    struct Case {
        const char* name;
        PostbidChainConfig section;
        std::string idB;
        std::string describe;  // empty: the chain is off
    };
    // In the tie case, b and c both have order 1 and keep their slot order, ahead of a with 2.
    // Disabling is on there, so the first unit's 5 becomes -1, no limit, while c and a keep 6 and
    // 4. In the next case a retry maximum of -3 becomes -1 and 0 becomes 1, and the multipliers 0
    // and -1 both become 1. The case after that passes an empty id for b and a disabled slot c,
    // which leaves only a.
    const Case cases[] = {
        {"orders 3, 1, 2 run as 1, 2, 3", Section(Slot(3), Slot(1), Slot(2)), "B",
         "[0]postbid_interstitial_adunit_b(mult=1,maxRetry=1,maxConsecFail=0), [1]postbid_interstitial_adunit_c(mult=1,maxRetry=1,maxConsecFail=0), "
         "[2]postbid_interstitial_adunit_a(mult=1,maxRetry=1,maxConsecFail=0)"},
        {"ties keep chain order; unit 0 unlimited fails when disabling", Section(Slot(2, 1, 1, 4), Slot(1, 1, 1, 5), Slot(1, 1, 1, 6), true),
         "B", "[0]postbid_interstitial_adunit_b(mult=1,maxRetry=1,maxConsecFail=-1), [1]postbid_interstitial_adunit_c(mult=1,maxRetry=1,maxConsecFail=6), "
              "[2]postbid_interstitial_adunit_a(mult=1,maxRetry=1,maxConsecFail=4)"},
        {"max retry -3, 0, 2 and multipliers 0, -1, 1.2", Section(Slot(0, 0, -3), Slot(1, -1, 0), Slot(2, 1.2, 2)), "B",
         "[0]postbid_interstitial_adunit_a(mult=1,maxRetry=-1,maxConsecFail=0), [1]postbid_interstitial_adunit_b(mult=1,maxRetry=1,maxConsecFail=0), "
         "[2]postbid_interstitial_adunit_c(mult=1.2,maxRetry=2,maxConsecFail=0)"},
        {"a disabled slot and a slot without id are left out", Section(Slot(0), Slot(1), Slot(2, 1, 1, 0, false)), "",
         "[0]postbid_interstitial_adunit_a(mult=1,maxRetry=1,maxConsecFail=0)"},
        {"section off", Section(Slot(0), Slot(1), Slot(2), false, false), "B", ""},
        {"no slots", Section(std::nullopt, std::nullopt, std::nullopt), "B", ""},
    };
    for (const auto& c : cases) {
        const PostBidConfig config = Build(c.section, "A", c.idB, "C");
        // An empty describe text serves as the expectation for both checks: the flow is inactive
        // and there is nothing to describe.
        EXPECT_EQ(config.IsFlowActive(), !c.describe.empty()) << c.name;
        EXPECT_EQ(config.Describe(), c.describe) << c.name;
    }
    // Enabled units that all lack ids give a disabled chain.
    EXPECT_FALSE(Build(Section(Slot(0), Slot(1), Slot(2)), "", "", "").IsFlowActive());
    EXPECT_FALSE(PostBidConfig::FromChain(std::nullopt).PostBidEnabled);
}

// The suffix follows the slot, not the position: with b missing, c runs as unit 1 but is still
// called adunit_c.
TEST(PostBidChainTest, NamesUnitsAfterTheirSlot) {
    auto chain = PostbidResolvedChain::TryFromAdChain(Section(Slot(0), std::nullopt, Slot(1)), "A", "B", "C",
                                                      "postbid_rewarded");
    // These two are ASSERTs because the lines below dereference the chain and index its units.
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->Units.size(), 2u);
    EXPECT_EQ(chain->Units[0].PostbidAdUnitName, "postbid_rewarded_adunit_a");
    EXPECT_EQ(chain->Units[1].PostbidAdUnitName, "postbid_rewarded_adunit_c");
    EXPECT_EQ(chain->Units[1].AdUnitId, "C");
}

class PostBidManagerTest : public ::testing::Test {
protected:
    // The remote configuration is shared by the whole process, so a floor key set in one test
    // would otherwise show up in the next.
    void TearDown() override { RemoteConfig::GetInstance().Clear(); }
    // A has multiplier 1 and 3 retries; B has 1.2, a maximum of 0 retries that becomes 1, and 2
    // failed cycles; C has 1.5, 2 retries and a maximum of 0 failed cycles. The expected numbers
    // in the tests below come from these values.
    PostBidAdUnitManager Chain(bool disable = false) {
        return PostBidAdUnitManager(Build(Section(Slot(0, 1, 3), Slot(1, 1.2, 0, 2), Slot(2, 1.5, 2, 0), disable)));
    }
};

TEST_F(PostBidManagerTest, FloorsFollowThePreviousFill) {
    struct Case {
        double previousEcpm;
        int unit;
        std::optional<std::string> floor;
    };
    // 0.004 x 1.2 is 0.0048, which is above zero and so still a floor, though its text rounds to
    // "0.00".
    const Case cases[] = {
        {1.5, 1, "1.80"},  // 1.5 x 1.2
        {2.0, 2, "3.00"},  // 2.0 x 1.5
        {0.004, 1, "0.00"},
        {0, 1, std::nullopt},  // the previous unit has not filled: no floor
        {1.5, 0, std::nullopt},  // the first unit never has one
    };
    for (const auto& c : cases) {
        auto m = Chain();
        // Unit 0 has no unit before it, so the last case sets no fill, and index -1 is never used.
        if (c.unit > 0) m.Config.Units[size_t(c.unit - 1)].LastECPM = c.previousEcpm;
        EXPECT_EQ(m.TryGetFloorPrice(&m.Config.Units[size_t(c.unit)]), c.floor) << c.previousEcpm << " " << c.unit;
    }
    auto m = Chain();
    EXPECT_FALSE(m.TryGetFloorPrice(nullptr));
}

TEST_F(PostBidManagerTest, LoadsAlwaysAndAppliesAFloorWhenThereIsOne) {
    auto m = Chain();
    std::vector<std::string> floors, loads;
    auto token = m.OnApplyFloorPrice.Subscribe([&](const std::string& id, const std::string& key, const std::string& v) {
        floors.push_back(id + " " + key + " " + v);
    });
    auto load = [&](const std::string& id) { loads.push_back(id); };
    m.LoadWithEcpmFloor("B", load);  // nothing filled yet
    m.Config.Units[0].LastECPM = 1.5;
    m.LoadWithEcpmFloor("B", load);
    // The key name is read again at each load, so the new name applies from the next load on,
    // without building a new manager.
    RemoteConfig::GetInstance().SetValues({{"mediation_price_floor_extra_param_key", "floor_key"}});
    m.LoadWithEcpmFloor("B", load);
    m.LoadWithEcpmFloor("not-in-chain", load);
    // Four loads give two floors: the first had no fill from A to build on, and the last names a
    // unit outside the chain.
    EXPECT_EQ(floors, (std::vector<std::string>{"B jC7Fp 1.80", "B floor_key 1.80"}));
    EXPECT_EQ(loads, (std::vector<std::string>{"B", "B", "B", "not-in-chain"}));
}

TEST_F(PostBidManagerTest, IgnoresEcpmUpdatesThatAreNotPositiveAndFinite) {
    // NaN fails every ordered comparison and infinity passes a plain "greater than zero", so each
    // needs its own case.
    const double ignored[] = {0, -1, std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double e : ignored) {
        auto m = Chain();
        auto* unit = m.GetUnit("B");
        unit->LastECPM = 2;
        // Set to a value other than 0, so that a wrongly accepted update would show in the count
        // as well as in the eCPM.
        unit->RetryAttempts = 1;
        m.UpdateLastEcpm(unit, e);
        EXPECT_EQ(unit->LastECPM, 2) << e;
        EXPECT_EQ(unit->RetryAttempts, 1) << e;
    }
    auto m = Chain();
    auto* unit = m.GetUnit("B");
    unit->RetryAttempts = 1;
    unit->ConsecutiveFailCycles = 1;
    // An accepted fill sets the eCPM and clears both counters.
    m.UpdateLastEcpm(unit, 3.25);
    EXPECT_EQ(unit->LastECPM, 3.25);
    EXPECT_EQ(unit->RetryAttempts, 0);
    EXPECT_EQ(unit->ConsecutiveFailCycles, 0);
    m.UpdateLastEcpm(nullptr, 1);  // no unit: nothing
}

TEST_F(PostBidManagerTest, ValidFillsMustBeatThePreviousUnit) {
    auto m = Chain();
    EXPECT_TRUE(m.IsEcpmValid(m.GetUnit("A"), 0.1));
    // Even 5 is refused as long as A has no fill to compare with.
    EXPECT_FALSE(m.IsEcpmValid(m.GetUnit("B"), 5));  // previous never filled
    m.GetUnit("A")->LastECPM = 2;
    // An equal value does not beat the previous unit.
    EXPECT_FALSE(m.IsEcpmValid(m.GetUnit("B"), 2));
    EXPECT_TRUE(m.IsEcpmValid(m.GetUnit("B"), 2.01));
    EXPECT_FALSE(m.IsEcpmValid(nullptr, 2));
}

TEST_F(PostBidManagerTest, CountsRetriesPerCycle) {
    struct Case {
        const char* unit;
        std::vector<bool> answers;
    };
    // A: first unit (never exhausted); B: max_retry 0 (one retry a cycle); C: max_retry 2.
    const Case cases[] = {
        {"A", {true, true, true, true, true}},
        {"B", {true, false, true, false}},
        {"C", {true, true, false, true, true, false}},
    };
    for (const auto& c : cases) {
        auto m = Chain();
        std::vector<bool> got;
        // GetUnit returns a pointer to the same stored unit each time, so the count carries over
        // from call to call. For B that gives yes, then no with the count cleared, then yes again.
        for (size_t i = 0; i < c.answers.size(); ++i) got.push_back(m.HasRetryAttemptsLeft(m.GetUnit(c.unit)));
        EXPECT_EQ(got, c.answers) << c.unit;
    }
    // A maximum of -2 is read as no limit, like every negative one here. B is used because the
    // first unit would be unlimited anyway.
    auto unlimited = PostBidAdUnitManager(Build(Section(Slot(0), Slot(1, 1, -2), std::nullopt)));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(unlimited.HasRetryAttemptsLeft(unlimited.GetUnit("B")));
    auto m = Chain();
    EXPECT_FALSE(m.HasRetryAttemptsLeft(nullptr));
    // Uses up B's only retry; without the reset the next answer would be no.
    m.HasRetryAttemptsLeft(m.GetUnit("B"));
    m.ResetCycle();
    EXPECT_TRUE(m.HasRetryAttemptsLeft(m.GetUnit("B")));  // a new cycle gives the retry back
    m.GetUnit("C")->LastECPM = 4;
    m.HasRetryAttemptsLeft(m.GetUnit("C"));
    m.ResetEcpm(m.GetUnit("C"));
    EXPECT_EQ(m.GetUnit("C")->RetryAttempts, 0);
    // The fill has to outlive ResetEcpm.
    EXPECT_EQ(m.GetUnit("C")->LastECPM, 4);
}

TEST_F(PostBidManagerTest, DisablesUnitsAfterConsecutiveFailedCyclesOnlyWhenAsked) {
    // With the switch off, failures are not even counted, and C's maximum of 0 has no effect.
    auto off = Chain(false);
    for (int i = 0; i < 5; ++i) off.AddConsecutiveFailCycle(off.GetUnit("B"));
    EXPECT_EQ(off.GetUnit("B")->ConsecutiveFailCycles, 0);
    EXPECT_FALSE(off.IsUnitDisabledDueToConsecutiveFails(off.GetUnit("B")));
    EXPECT_FALSE(off.IsUnitDisabledDueToConsecutiveFails(off.GetUnit("C")));

    auto on = Chain(true);
    EXPECT_TRUE(on.IsUnitDisabledDueToConsecutiveFails(on.GetUnit("C")));  // maximum 0: off from the start
    // B's maximum is 2: after one failed cycle 1 is below it, after the second 2 reaches it.
    on.AddConsecutiveFailCycle(on.GetUnit("B"));
    EXPECT_FALSE(on.IsUnitDisabledDueToConsecutiveFails(on.GetUnit("B")));
    on.AddConsecutiveFailCycle(on.GetUnit("B"));
    EXPECT_TRUE(on.IsUnitDisabledDueToConsecutiveFails(on.GetUnit("B")));
    for (int i = 0; i < 5; ++i) on.AddConsecutiveFailCycle(on.GetUnit("A"));
    EXPECT_EQ(on.GetUnit("A")->ConsecutiveFailCycles, 0);  // the first unit is never counted
    EXPECT_FALSE(on.IsUnitDisabledDueToConsecutiveFails(on.GetUnit("A")));
}

TEST_F(PostBidManagerTest, PicksTheBestReadyUnitFromTheCycleStart) {
    auto m = Chain();
    // C is left out, so the unit at the end of the chain is not ready and the walk has to go on to
    // B.
    std::set<std::string> ready{"A", "B"};
    auto isReady = [&](const std::string& id) { return ready.count(id) > 0; };
    EXPECT_EQ(m.GetHighestPriorityReadyUnit(isReady)->Id, "B");
    m.SetCycleStartUnit("C");
    EXPECT_EQ(m.cycleStartIndex(), 2);
    // From start index 2 only C is considered, and it is not ready. B is ready but lies below the
    // start, where only GetAnyReadyUnit looks.
    EXPECT_EQ(m.GetHighestPriorityReadyUnit(isReady), nullptr);
    EXPECT_EQ(m.GetAnyReadyUnit(isReady)->Id, "B");
    EXPECT_EQ(m.GetFirstUnit()->Id, "C");
    EXPECT_EQ(m.GetChainFirstUnit()->Id, "A");
    m.SetCycleStartUnit("unknown");
    // Still 2 from the call with "C": an unknown id does not send the start back to 0.
    EXPECT_EQ(m.cycleStartIndex(), 2);
    EXPECT_TRUE(m.IsFirstUnit("A"));
    EXPECT_FALSE(m.IsFirstUnit("B"));
    EXPECT_EQ(m.GetNextUnit(m.GetUnit("C")), nullptr);
    EXPECT_EQ(m.GetPreviousUnit(m.GetUnit("A")), nullptr);
    EXPECT_EQ(m.GetPreviousUnit(m.GetUnit("C"))->Id, "B");
    // A default configuration has no active flow, so there is no ready unit whatever the callback
    // says.
    PostBidAdUnitManager off{PostBidConfig{}};
    EXPECT_EQ(off.GetAnyReadyUnit(isReady), nullptr);
}

}  // namespace
