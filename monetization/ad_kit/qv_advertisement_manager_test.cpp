#include "monetization/ad_kit/qv_advertisement_manager.h"

#include <gtest/gtest.h>

#include "monetization/ad_kit/ad_kit_test_support.h"

namespace {

// These must equal the standard interstitial and rewarded ids in the build's own id table. A
// change to that table has to be repeated here, or the tests that fall back to the standard units
// fail.
constexpr const char* kStdInterstitial = "8c2e4a6f0b1d9357";
constexpr const char* kStdRewarded = "5d7b9f1a3c0e2468";

// Builds an enabled post-bid chain whose units A, B and C take the given orders by position. Pass
// at most three, since there are only three slots; a slot without an order stays unset. Chain({2,
// 1, 0}) gives A order 2, B order 1 and C order 0, so C is asked first.
PostbidChainConfig Chain(std::vector<int> orders) {
    PostbidChainConfig c;
    c.enabled = true;
    std::optional<PostbidUnitConfig>* slots[] = {&c.adunit_a, &c.adunit_b, &c.adunit_c};
    for (size_t i = 0; i < orders.size(); ++i) {
        PostbidUnitConfig u;
        u.enabled = true;
        u.order = orders[i];
        u.multiplier = 1.2;
        *slots[i] = u;
    }
    return c;
}

class QVAdvertisementManagerTest : public AdKitTest {
protected:
    // Keeps request order and duplicates, so comparing the result with a one-element list proves
    // both the unit and that it was requested exactly once.
    std::vector<std::string> LoadedIds(AdFormat format) const {
        std::vector<std::string> out;
        for (auto& [f, id] : sdk->loads)
            if (f == format) out.push_back(id);
        return out;
    }
};

// Each row sets up one configuration and names the expected mode and first requested unit of both
// formats, because one format's mode must not leak into the other's.
TEST_F(QVAdvertisementManagerTest, ChoosesEachFormatsModeAndFirstUnit) {
    struct Case {
        const char* name;
        std::optional<AdConfig> ad;
        nlohmann::json ids;
        std::map<std::string, std::string> remote;
        UnitMode interstitial, rewarded;
        std::string firstInterstitial, firstRewarded;
    };
    AdConfig bidFloorInt;
    bidFloorInt.bidfloor_enabled = bidFloorInt.bidfloor_int_enabled = true;
    // Only the general switch is on here. Bid floor also needs the flag of the format itself, so
    // both formats stay standard.
    AdConfig bidFloorNoFormat;
    bidFloorNoFormat.bidfloor_enabled = true;
    AdConfig postBid;
    postBid.postbid_interstitial = Chain({2, 1, 0});
    postBid.postbid_rewarded = Chain({0, 1});  // enabled units, but this build has no ids for them
    // Copies the interstitial bid floor settings, then gives rewarded both a bid floor flag and a
    // chain. Interstitials therefore stay on bid floor with "HI", while rewarded goes to post-bid
    // with "RA".
    AdConfig postBidOverBidFloor = bidFloorInt;
    postBidOverBidFloor.bidfloor_rw_enabled = true;
    postBidOverBidFloor.postbid_rewarded = Chain({0});
    const nlohmann::json postBidIds = {{"PostbidInterstitialAndroidAdunitA", "PA"},
                                       {"PostbidInterstitialAndroidAdunitB", "PB"},
                                       {"PostbidInterstitialAndroidAdunitC", "PC"}};
    // A chain counts only if its units have ids, so this row adds one for rewarded unit A to the
    // bid floor ids.
    nlohmann::json both = kBidFloorIds;
    both["PostbidRewardedAndroidAdunitA"] = "RA";
    const Case cases[] = {
        {"this build's table, no overrides", std::nullopt, nlohmann::json::object(), {}, UnitMode::Standard,
         UnitMode::Standard, kStdInterstitial, kStdRewarded},
        {"remote standard ids; an empty one falls back", std::nullopt, nlohmann::json::object(),
         {{"qv_custom_interstitial_ad_unit_id_android", "remote-int"}, {"qv_custom_rewarded_ad_unit_id_android", ""}},
         UnitMode::Standard, UnitMode::Standard, "remote-int", kStdRewarded},
        {"bid floor for interstitials only", bidFloorInt, kBidFloorIds, {}, UnitMode::BidFloor, UnitMode::Standard, "HI",
         kStdRewarded},
        {"bid floor without the format flag asks the standard unit", bidFloorNoFormat, kBidFloorIds, {},
         UnitMode::Standard, UnitMode::Standard, kStdInterstitial, kStdRewarded},
        {"post-bid by order; a chain without ids is off", postBid, postBidIds, {}, UnitMode::PostBid,
         UnitMode::Standard, "PC", kStdRewarded},
        {"post-bid wins over bid floor", postBidOverBidFloor, both, {}, UnitMode::BidFloor, UnitMode::PostBid, "HI",
         "RA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for the test, so each row first takes down the previous
        // world and wrapper. The last row's fixture is left for gtest's own TearDown.
        TearDown();
        SetUp();
        // The configuration, ids and remote values go in before the wrapper is created, so that
        // its setup finds them.
        core->openResponse.ad_config = c.ad;
        WriteSettings({{"ad_kit", c.ids}});
        RemoteConfig::GetInstance().SetValues(c.remote);
        auto* w = ReadyWrapper();
        EXPECT_EQ(w->InterstitialMode(), c.interstitial);
        EXPECT_EQ(w->RewardedMode(), c.rewarded);
        // Long enough for the first request of both formats; the interstitial's has gone out by
        // 1.05 seconds, as other tests here rely on.
        Seconds(2.1);
        EXPECT_EQ(LoadedIds(AdFormat::Interstitial), std::vector<std::string>{c.firstInterstitial});
        EXPECT_EQ(LoadedIds(AdFormat::Rewarded), std::vector<std::string>{c.firstRewarded});
    }
}

// The log line and the actual request differ in this configuration: the log says "high" while the
// unit loaded is the standard one. Anyone reading logs should not take that line as proof of bid
// floor mode.
TEST_F(QVAdvertisementManagerTest, BidFloorWithoutTheFormatFlagStillLogsTheHighRequest) {
    AdConfig ad;
    ad.bidfloor_enabled = true;
    core->openResponse.ad_config = ad;
    WriteSettings({{"ad_kit", kBidFloorIds}});
    ReadyWrapper();
    Seconds(1.05);
    EXPECT_TRUE(Logged("<Bidfloor test: > First Request - high"));
    EXPECT_EQ(LoadedIds(AdFormat::Interstitial), std::vector<std::string>{kStdInterstitial});
}

TEST_F(QVAdvertisementManagerTest, ReadsTheRetryPeriodList) {
    struct Case {
        std::optional<std::vector<AdConfigParameter>> parameters;  // none: no ad configuration
        std::vector<int> timers;
    };
    // A missing configuration, an empty list or an unrelated parameter gives the default periods.
    // An entry that is not a whole number becomes 0 and keeps its place, so "5,x,30" gives 5, 0,
    // 30. Spaces around a number are dropped, a negative one is kept, and the first of two equal
    // names wins.
    const Case cases[] = {
        {std::nullopt, {2, 4, 8, 16}},
        {std::vector<AdConfigParameter>{}, {2, 4, 8, 16}},
        {std::vector<AdConfigParameter>{{"other", "1,2"}}, {2, 4, 8, 16}},
        {std::vector<AdConfigParameter>{{"retry_periods", "5,x,30"}}, {5, 0, 30}},
        {std::vector<AdConfigParameter>{{"retry_periods", "7"}, {"retry_periods", "9"}}, {7}},
        {std::vector<AdConfigParameter>{{"retry_periods", " 3 ,-4,2.5"}}, {3, -4, 0}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.parameters) {
            AdConfig ad;
            ad.parameters = *c.parameters;
            core->openResponse.ad_config = ad;
        }
        EXPECT_EQ(Wrapper()->timers(), c.timers);
    }
}

// The test flow needs all six test ids. Two are given here, so the other four are reported and the
// flow goes off, while bid floor itself stays on with its ordinary units.
TEST_F(QVAdvertisementManagerTest, SwitchesTheTestFlowOffWhenTestIdsAreMissing) {
    AdConfig ad;
    ad.bidfloor_enabled = ad.bidfloor_int_enabled = ad.bidfloor_test_flow_enabled = true;
    core->openResponse.ad_config = ad;
    nlohmann::json ids = kBidFloorIds;
    ids["TestInterstitialHighAdUnitAndroid"] = "TH";
    ids["TestRewardedMidAdUnitAndroid"] = "TM";
    WriteSettings({{"ad_kit", ids}});
    auto* w = ReadyWrapper();
    // The order is part of the check: interstitial before rewarded, and high, mid, normal within
    // each, joined by commas without spaces. Rewarded ids count as missing even though only the
    // interstitial flag is on.
    const std::string missing =
        "TestInterstitialMidAdUnitAndroid,TestInterstitialNormalAdUnitAndroid,TestRewardedHighAdUnitAndroid,"
        "TestRewardedNormalAdUnitAndroid";
    EXPECT_TRUE(Logged("<BIDFLOOR> Bid floor test flow disabled due to missing IDs: " + missing));
    const EventData* e = FindEvent("bidfloor_test_flow_disabled");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->level, -1);
    EXPECT_EQ(TextParam(*e, "missing_ids"), missing);
    EXPECT_FALSE(FindEvent("bidfloor_test_flow_enabled"));
    EXPECT_FALSE(w->isBidFloorTestFlowEnabled());
    Seconds(1.05);
    EXPECT_EQ(LoadedIds(AdFormat::Interstitial), std::vector<std::string>{"HI"});  // the non-test high unit
}

// With all six ids present the first interstitial request goes to the high test unit instead of
// "HI". Each id is derived from its own setting name, so a mix-up between units would show in the
// failure text.
TEST_F(QVAdvertisementManagerTest, UsesTheTestUnitsWhenAllAreThere) {
    AdConfig ad;
    ad.bidfloor_enabled = ad.bidfloor_int_enabled = ad.bidfloor_test_flow_enabled = true;
    core->openResponse.ad_config = ad;
    nlohmann::json ids = kBidFloorIds;
    for (const char* name : {"TestInterstitialHighAdUnitAndroid", "TestInterstitialMidAdUnitAndroid",
                             "TestInterstitialNormalAdUnitAndroid", "TestRewardedHighAdUnitAndroid",
                             "TestRewardedMidAdUnitAndroid", "TestRewardedNormalAdUnitAndroid"})
        ids[name] = std::string("T-") + name;
    WriteSettings({{"ad_kit", ids}});
    auto* w = ReadyWrapper();
    EXPECT_TRUE(FindEvent("bidfloor_test_flow_enabled"));
    EXPECT_FALSE(FindEvent("bidfloor_test_flow_disabled"));
    EXPECT_TRUE(w->isBidFloorTestFlowEnabled());
    Seconds(1.05);
    EXPECT_EQ(LoadedIds(AdFormat::Interstitial), std::vector<std::string>{"T-TestInterstitialHighAdUnitAndroid"});
}

TEST_F(QVAdvertisementManagerTest, SendsAdsInitWithTheLoadFlags) {
    struct Case {
        std::optional<AdInitConfig> config;
        int interstitial, rewarded, banner;
    };
    // Without a configuration the flags are interstitial and rewarded on, banner off. The second
    // row reverses the interstitial and banner values, so a swapped or ignored field cannot pass.
    const Case cases[] = {{std::nullopt, 1, 1, 0}, {AdInitConfig{false, true, true}, 0, 1, 1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Wrapper(c.config);
        const EventData* e = FindEvent("ads_init");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->level, -1);
        EXPECT_EQ(IntParam(*e, "load_interstitial"), c.interstitial);
        EXPECT_EQ(IntParam(*e, "load_rewarded"), c.rewarded);
        EXPECT_EQ(IntParam(*e, "load_banner"), c.banner);
    }
}

// Covers the floor passed from one chain unit to the next, and the rule that logs use a unit's
// role while the SDK gets the real id.
TEST_F(QVAdvertisementManagerTest, AppliesChainFloorsThroughTheSdkAndLogsUnitsByName) {
    AdConfig ad;
    ad.postbid_interstitial = Chain({0, 1});
    core->openResponse.ad_config = ad;
    WriteSettings({{"ad_kit",
                    {{"PostbidInterstitialAndroidAdunitA", "0123456789abcdef"},
                     {"PostbidInterstitialAndroidAdunitB", "fedcba9876543210"}}}});
    auto* w = ReadyWrapper();
    auto* chain = w->interstitialPostBidManager();
    ASSERT_TRUE(chain);
    // The floor for unit B comes from this last value of unit A times the multiplier: 2.0 * 1.2 =
    // 2.40, sent as text with two decimals.
    chain->UpdateLastEcpm(chain->GetUnit("0123456789abcdef"), 2.0);
    chain->LoadWithEcpmFloor("fedcba9876543210", [](const std::string&) {});
    EXPECT_EQ(sdk->Count("SetUnitExtraParameter interstitial fedcba9876543210 jC7Fp 2.40"), 1);
    EXPECT_TRUE(Logged("<POSTBID> Applied interstitial eCPM floor: unit postbid_interstitial_adunit_b : 2.40$"));
    EXPECT_TRUE(Logged("<POSTBID> Floor units: [0]postbid_interstitial_adunit_a(mult=1.2,maxRetry=1,maxConsecFail=0), "
                       "[1]postbid_interstitial_adunit_b(mult=1.2,maxRetry=1,maxConsecFail=0)"));
    // The key and the unit ids stay out of every log line.
    Seconds(3);
    for (const std::string& secret : {std::string("0123456789abcdef"), std::string("fedcba9876543210"),
                                     QuorvikMediationIds{}.AppKey, std::string(kStdRewarded)})
        EXPECT_FALSE(AnyLogContains(secret)) << secret;
    // The SDK must still receive the real key, which shows that its absence from the logs is not
    // because it went unused.
    EXPECT_EQ(sdk->sdkKey, QuorvikMediationIds{}.AppKey);
}

// With bidder slots configured, the first load of each format is held until the bidder answers,
// and either answer releases it.
TEST_F(QVAdvertisementManagerTest, TheFirstFullScreenRequestsWaitForABid) {
    WriteSettings({{"ad_kit",
                    {{"BidderInterstitialVideoSlotIdAndroid", "slot-i"}, {"BidderRewardedVideoSlotIdAndroid", "slot-r"}}}});
    auto* w = ReadyWrapper();
    Seconds(2.1);
    // An assertion that stops the test, because the lines below index both requests.
    ASSERT_EQ(bidder->requests.size(), 2u);
    EXPECT_EQ(bidder->requests[0].kind, "video");
    EXPECT_EQ(bidder->requests[0].width, 320);
    EXPECT_EQ(bidder->requests[0].height, 480);
    EXPECT_EQ(bidder->requests[0].slotId, "slot-i");
    EXPECT_EQ(bidder->requests[1].slotId, "slot-r");
    EXPECT_TRUE(sdk->loads.empty());  // each load waits for its bid
    // One bid succeeds and one fails on purpose. No frame runs before the checks, so the answer
    // must be attached to the unit and the load sent within the callback itself. A failed bid
    // attaches its error and still loads, so lack of a bid never costs the request.
    bidder->requests[0].onBid(std::make_shared<BidResponse>(BidResponse{"bid"}));
    bidder->requests[1].onFail(std::make_shared<BidError>(BidError{"no bid"}));
    EXPECT_EQ(sdk->Count(std::string("SetUnitLocalExtraParameter interstitial ") + kStdInterstitial + " bidder_ad_response"), 1);
    EXPECT_EQ(sdk->Count(std::string("SetUnitLocalExtraParameter rewarded ") + kStdRewarded + " bidder_ad_error"), 1);
    EXPECT_EQ(LoadedIds(AdFormat::Interstitial), std::vector<std::string>{kStdInterstitial});
    EXPECT_EQ(LoadedIds(AdFormat::Rewarded), std::vector<std::string>{kStdRewarded});
    // Only the first request of a format asks the bidder.
    w->RequestInterstitial(kStdInterstitial);
    // The bidder count stays at 2 while the interstitial loads rise from 1 to 2, so the repeat
    // request went straight to the SDK.
    EXPECT_EQ(bidder->requests.size(), 2u);
    EXPECT_EQ(LoadedIds(AdFormat::Interstitial).size(), 2u);
}

TEST_F(QVAdvertisementManagerTest, InstanceMakesAWrapperWhenThereIsNone) {
    // StoredInstance only looks and creates nothing, so this confirms that the next call really
    // has to make the wrapper.
    ASSERT_EQ(QVAdvertisementManager::StoredInstance(), nullptr);
    auto* w = QVAdvertisementManager::Instance(*world);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->gameObject().name(), "QVAdvertisementManager");
    EXPECT_EQ(QVAdvertisementManager::StoredInstance(), w);  // its wake-up ran at once
    EXPECT_EQ(QVAdvertisementManager::Instance(), w);
    EXPECT_FALSE(sdk->initialized);  // configured by init; started on its first frame
    w->init(true);
    Frames(1);
    EXPECT_TRUE(sdk->initialized);
}

// A duplicate must leave no trace: it takes no subscriptions, initializes no adapter and does not
// replace the stored instance.
TEST_F(QVAdvertisementManagerTest, ASecondWrapperGoesWithoutStartingAnything) {
    auto adapters = std::make_shared<RecordingAdapters>();
    core->AddAdapters(adapters);
    auto* first = Wrapper();
    // Counted after the first wrapper has subscribed, so any handler added by the second would
    // raise the number.
    const size_t levelSubscribers = Drovmark::OnLevelCompleted.SubscriberCount();
    auto* second = world->CreateGameObject("QVAdvertisementManager (2)")->AddComponent<QVAdvertisementManager>();
    Frames(2);
    EXPECT_EQ(QVAdvertisementManager::StoredInstance(), first);
    EXPECT_EQ(QVAdvertisementManager::Instance(), first);
    EXPECT_EQ(world->FindFirstObjectOfType<QVAdvertisementManager>(), first);
    EXPECT_EQ(Drovmark::OnLevelCompleted.SubscriberCount(), levelSubscribers);
    EXPECT_EQ(std::count(adapters->steps.begin(), adapters->steps.end(), "Initialize"), 1);
    EXPECT_EQ(sdk->Count("Initialize"), 1);
    (void)second;
}

}  // namespace
