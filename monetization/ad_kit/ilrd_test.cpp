/*
 * Compares whole JSON texts instead of parsed objects, so a renamed key, a moved key or a lost
 * null each fail a test. Small helpers fill an ad info, an error and two special records; the
 * builders turn the first two into records and ConvertToJson gives the text that is checked. The
 * other tests cover the eCPM arithmetic, with the number read back from the text, and the failure
 * path, where a log listener collects the error line.
 */
#include "monetization/ad_kit/ilrd.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.h"
#include "foundation/sdk/qv_ad_format.h"

namespace {

// AdFormat is "INTER" here, yet the expected texts say "Fullscreen" or "Rewarded Video": a record
// takes its format from the builder's argument, not from the ad info. RevenuePrecision and
// LatencyMillis have no key in the record.
MediationAdInfo Info() {
    MediationAdInfo info;
    info.AdUnitIdentifier = "unit-7";
    info.AdFormat = "INTER";
    info.NetworkName = "NetA";
    info.NetworkPlacement = "np-1";
    info.Placement = "level_end";
    info.CreativeIdentifier = "cr-9";
    info.Revenue = 0.25;
    info.RevenuePrecision = "exact";
    info.LatencyMillis = 120;
    return info;
}

// Only Message and AdLoadFailureInfo reach the record, as errorMessage and adLoadFailInfo; the
// codes and the code name have no key there.
MediationErrorInfo Error() {
    MediationErrorInfo e;
    e.Code = 204;
    e.CodeName = "NoFill";
    e.Message = "No fill";
    e.MediatedNetworkErrorCode = 3;
    e.AdLoadFailureInfo = "NetA: timeout";
    return e;
}

// Filled by hand without a builder, so adFormat stays empty and is expected as null, unlike in the
// records that the builders make.
Ilrd ShowCall() {
    Ilrd r;
    r.adUnitId = "unit-7";
    r.isReadyToShow = true;
    r.cycleId = 4;
    return r;
}

// Adds to an error record the three chain fields that CreateError leaves unset, so adUnitName, 1
// and 3 appear where the plain error record has nulls.
Ilrd PostBidFailure() {
    Ilrd r = Ilrd::CreateError(Error(), "pb-a", QVAdFormat::RewardedAd, 2);
    r.adUnitName = "chain_a";
    r.consecutiveFailCycles = 1;
    r.maxConsecutiveFailCycles = 3;
    return r;
}

}  // namespace

TEST(IlrdTest, EachBuilderWritesItsFifteenKeysInOrderWithNullsForWhatItLeavesEmpty) {
    struct Case {
        const char* name;
        Ilrd record;
        const char* json;
    };
    // The eCPM case expects 0.25 x 1000 as 250.0, with the decimal point of a double. Its cycle 0
    // and the false isReadyToShow are written as values, because those two fields are not optional
    // and have no unset state.
    const std::vector<Case> cases = {
        {"ad record with revenue", Ilrd::CreateIlrd(Info(), QVAdFormat::Interstitial, 3, false),
         R"({"revenue":0.25,"eCPM":null,"adUnitName":null,"consecutiveFailCycles":null,)"
         R"("maxConsecutiveFailCycles":null,"networkName":"NetA","adUnitId":"unit-7","placement":"level_end",)"
         R"("networkPlacement":"np-1","creativeId":"cr-9","adFormat":"Fullscreen","cycleId":3,)"
         R"("isReadyToShow":false,"errorMessage":null,"adLoadFailInfo":null})"},
        {"ad record with eCPM", Ilrd::CreateIlrd(Info(), QVAdFormat::RewardedAd, 0, true),
         R"({"revenue":null,"eCPM":250.0,"adUnitName":null,"consecutiveFailCycles":null,)"
         R"("maxConsecutiveFailCycles":null,"networkName":"NetA","adUnitId":"unit-7","placement":"level_end",)"
         R"("networkPlacement":"np-1","creativeId":"cr-9","adFormat":"Rewarded Video","cycleId":0,)"
         R"("isReadyToShow":false,"errorMessage":null,"adLoadFailInfo":null})"},
        {"request record", Ilrd::CreateIlrd("unit-7", QVAdFormat::Banner, 5),
         R"({"revenue":null,"eCPM":null,"adUnitName":null,"consecutiveFailCycles":null,)"
         R"("maxConsecutiveFailCycles":null,"networkName":null,"adUnitId":"unit-7","placement":null,)"
         R"("networkPlacement":null,"creativeId":null,"adFormat":"Banner","cycleId":5,)"
         R"("isReadyToShow":false,"errorMessage":null,"adLoadFailInfo":null})"},
        {"error record", Ilrd::CreateError(Error(), "unit-7", QVAdFormat::Interstitial, 1),
         R"({"revenue":null,"eCPM":null,"adUnitName":null,"consecutiveFailCycles":null,)"
         R"("maxConsecutiveFailCycles":null,"networkName":null,"adUnitId":"unit-7","placement":null,)"
         R"("networkPlacement":null,"creativeId":null,"adFormat":"Fullscreen","cycleId":1,)"
         R"("isReadyToShow":false,"errorMessage":"No fill","adLoadFailInfo":"NetA: timeout"})"},
        {"show-call record", ShowCall(),
         R"({"revenue":null,"eCPM":null,"adUnitName":null,"consecutiveFailCycles":null,)"
         R"("maxConsecutiveFailCycles":null,"networkName":null,"adUnitId":"unit-7","placement":null,)"
         R"("networkPlacement":null,"creativeId":null,"adFormat":null,"cycleId":4,)"
         R"("isReadyToShow":true,"errorMessage":null,"adLoadFailInfo":null})"},
        {"post-bid load failure", PostBidFailure(),
         R"({"revenue":null,"eCPM":null,"adUnitName":"chain_a","consecutiveFailCycles":1,)"
         R"("maxConsecutiveFailCycles":3,"networkName":null,"adUnitId":"pb-a","placement":null,)"
         R"("networkPlacement":null,"creativeId":null,"adFormat":"Rewarded Video","cycleId":2,)"
         R"("isReadyToShow":false,"errorMessage":"No fill","adLoadFailInfo":"NetA: timeout"})"},
    };
    for (const Case& c : cases) {
        // Puts the case name into the failure message; EXPECT_EQ then lets the remaining cases
        // run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ilrd::ConvertToJson(c.record), c.json);
    }
}

TEST(IlrdTest, TheECpmFormIsAThousandTimesTheRevenueAndKeepsTheRevenueNull) {
    MediationAdInfo info = Info();
    // 0.0 belongs in the list because a revenue of zero is a set value: it must come out as 0 in
    // the chosen field, not as an empty optional.
    for (double revenue : {0.0, 0.0123, 1.5, 42.0}) {
        info.Revenue = revenue;
        const Ilrd plain = Ilrd::CreateIlrd(info, QVAdFormat::Interstitial, 0, false);
        const Ilrd ecpm = Ilrd::CreateIlrd(info, QVAdFormat::Interstitial, 0, true);
        // An empty optional never equals a plain number, so this also checks that the revenue is
        // set.
        EXPECT_EQ(plain.revenue, revenue);
        EXPECT_FALSE(plain.eCPM);
        EXPECT_FALSE(ecpm.revenue);
        // Has to be an ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(ecpm.eCPM);
        EXPECT_DOUBLE_EQ(*ecpm.eCPM, revenue * 1000.0);
        // Read back, the number is the one computed: nothing is rounded on the way out.
        EXPECT_EQ(nlohmann::json::parse(Ilrd::ConvertToJson(ecpm))["eCPM"].get<double>(), *ecpm.eCPM);
    }
}

TEST(IlrdTest, ARecordThatCannotBeWrittenGivesAnEmptyTextAndAnErrorLine) {
    std::vector<std::string> errors;
    int listener = engine::Log::AddListener([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    Ilrd r = Ilrd::CreateIlrd("unit-7", QVAdFormat::Banner, 1);
    // The byte 0xFF occurs nowhere in valid UTF-8, so this name cannot become JSON text.
    r.networkName = "Net\xff";  // not UTF-8
    EXPECT_EQ(Ilrd::ConvertToJson(r), "");
    // The listener holds a reference to the local vector. It is removed before the ASSERT below,
    // which leaves the test on failure and would otherwise keep a listener on a dead object.
    engine::Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("<Ilrd> Record not written"), std::string::npos);
}
