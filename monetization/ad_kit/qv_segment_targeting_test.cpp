/*
 * Runs a table of segment configurations through a real wrapper and checks both the mediation log
 * lines and the collection that the scripted SDK receives. Each case rebuilds the fixture, stores
 * the player's level and purchase revenue, sets the configuration and only then creates the
 * wrapper, because targeting reads those values once. A final check on the SDK's call order proves
 * that segments arrive before initialization.
 */
#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "foundation/sdk/meta_data_utils.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/ltv_manager.h"

namespace {

SegmentGroup Group(std::string name, int id, std::vector<SegmentCategory> categories) {
    return {std::move(name), id, std::move(categories)};
}

TEST_F(AdKitTest, SegmentTargetingHandsTheMatchedSegmentsToTheSdk) {
    struct Case {
        const char* name;
        std::optional<SegmentConfig> config;
        bool buyer;
        std::vector<MediationSegment> segments;  // empty: nothing handed over
        std::vector<std::string> logs;
    };
    const SegmentGroup always = Group("everyone", 5, {{"all", 50, ""}});
    // Every case plays at level 12, so 3 matches (12 > 10), 4 doesn't (12 > 20 is false) and 6
    // does, since its upper limit includes 12.
    const SegmentGroup levels = Group("levels", 7, {{"over10", 3, "level > 10"}, {"over20", 4, "level > 20"},
                                                     {"early", 6, "level <= 12 && timespend >= 0"}});
    // The condition "level >> 3" is malformed on purpose. The expected logs hold no error line for
    // it: it counts as no match and the groups after it are still evaluated.
    const SegmentGroup buyers = Group("buyers", 9, {{"buyer", 1, "isBuyer"}, {"broken", 2, "level >> 3"}});
    const Case cases[] = {
        {"no configuration", std::nullopt, false, {}, {"<MEDIATION> Invalid segment configuration"}},
        {"an empty segment list", SegmentConfig{}, false, {}, {"<MEDIATION> Invalid segment configuration"}},
        {"an empty condition always matches", SegmentConfig{{always}}, false, {{5, {50}}},
         {"<MEDIATION> User matched category 'all' (ID: 50) in segment 'everyone'",
          "<MEDIATION> Added segment 'everyone' (ID: 5) with categories: 50",
          "<MEDIATION> Successfully set segment collection"}},
        {"groups in order; one without a match adds nothing", SegmentConfig{{levels, buyers, always}}, false,
         {{7, {3, 6}}, {5, {50}}},
         {"<MEDIATION> User matched category 'over10' (ID: 3) in segment 'levels'",
          "<MEDIATION> User matched category 'early' (ID: 6) in segment 'levels'",
          "<MEDIATION> Added segment 'levels' (ID: 7) with categories: 3, 6",
          "<MEDIATION> User matched category 'all' (ID: 50) in segment 'everyone'",
          "<MEDIATION> Added segment 'everyone' (ID: 5) with categories: 50",
          "<MEDIATION> Successfully set segment collection"}},
        {"a buyer", SegmentConfig{{buyers}}, true, {{9, {1}}},
         {"<MEDIATION> User matched category 'buyer' (ID: 1) in segment 'buyers'",
          "<MEDIATION> Added segment 'buyers' (ID: 9) with categories: 1",
          "<MEDIATION> Successfully set segment collection"}},
        {"no match anywhere", SegmentConfig{{buyers, Group("empty", 3, {})}}, false, {},
         {"<MEDIATION> No matching categories found for user in any segment group"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the fixture once for the whole test, so each case takes
        // it down first and then starts with fresh logs and SDK calls.
        TearDown();
        SetUp();
        MetaDataUtils::GetInstance().SetToPrefs(MetaDataUtils::CurrentLevel, 12);
        engine::PrefsStore::Instance().SetFloat(LtvManager::IapLtvKey, c.buyer ? 4.99f : 0.f);
        // The manager is a singleton that lives across cases, so it has to reload after the write
        // for the new revenue to decide whether the player is a buyer.
        LtvManager::GetInstance().Reload();
        core->openResponse.segment_config = c.config;
        Wrapper();
        // Lines logged while the wrapper was being created are left out; the comparison covers the
        // frame that follows.
        const size_t before = logs.size();
        Frames(1);
        std::vector<std::string> mediationLogs;
        for (size_t i = before; i < logs.size(); ++i)
            if (logs[i].message.rfind("<MEDIATION> ", 0) == 0 &&
                logs[i].message.find("Starting mediation") == std::string::npos)
                mediationLogs.push_back(logs[i].message);
        EXPECT_EQ(mediationLogs, c.logs);
        if (c.segments.empty()) {
            EXPECT_TRUE(sdk->segments.empty());
            continue;
        }
        // An assertion that stops the test, because the next line indexes the first element.
        ASSERT_EQ(sdk->segments.size(), 1u);
        EXPECT_EQ(sdk->segments[0].Segments, c.segments);
        // Segments are set before the SDK starts.
        auto at = [&](const std::string& call) { return std::find(sdk->calls.begin(), sdk->calls.end(), call); };
        // A call that was never made is found at end(), so a missing SetUserSegments can't come
        // before anything and fails here.
        EXPECT_LT(at("SetUserSegments"), at("Initialize"));
    }
    // The preferences and the manager outlive this test, so the stored revenue goes back to zero
    // for the tests that run after it.
    engine::PrefsStore::Instance().SetFloat(LtvManager::IapLtvKey, 0.f);
    LtvManager::GetInstance().Reload();
}

}  // namespace
