/*
 * Checks what a post-bid chain adds to ad records, the JSON form in which a record goes out, and
 * the mapping of format names. The fixture's helper puts a two-unit interstitial chain into the
 * open response and the settings before it asks for the wrapper, so the wrapper starts with the
 * chain in place. The tests then fill fresh records through the wrapper, or read a recorded event
 * back and parse its custom data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/sdk/qv_ad_format.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

constexpr const char* kUnitA = "0123456789abcdef";
constexpr const char* kUnitB = "fedcba9876543210";

class QVAdRecordsTest : public AdKitTest {
protected:
    // An interstitial chain of two units that counts failed cycles (B may fail 3 in a row).
    QVAdvertisementManager* ChainWrapper() {
        PostbidChainConfig chain;
        chain.enabled = true;
        chain.disable_unit_after_consecutive_fail_cycles = true;
        PostbidUnitConfig a, b;
        a.enabled = b.enabled = true;
        b.order = 1;
        // Unit A gets no limit of its own; its default has to come out as -1 in the records.
        b.max_consecutive_fail_cycles = 3;
        chain.adunit_a = a;
        chain.adunit_b = b;
        AdConfig ad;
        ad.postbid_interstitial = chain;
        ad.ad_callback_logs = true;
        core->openResponse.ad_config = ad;
        WriteSettings({{"ad_kit", {{"PostbidInterstitialAndroidAdunitA", kUnitA},
                                   {"PostbidInterstitialAndroidAdunitB", kUnitB}}}});
        return ReadyWrapper();
    }
};

}  // namespace

TEST_F(QVAdRecordsTest, AChainUnitsRecordsCarryItsNameAndItsFailCyclesCountingThisOne) {
    auto* w = ChainWrapper();
    auto* chain = w->interstitialPostBidManager();
    ASSERT_TRUE(chain);
    // Gives B one stored failure before the records are made, so B must report 2 while A, still at
    // 0, reports 1.
    chain->AddConsecutiveFailCycle(chain->GetUnit(kUnitB));
    struct Case {
        const char* name;
        AdFormat format;
        std::string unit;
        std::string adUnitName;
        // An empty optional means that the record's field must stay unset, which is not the same
        // as 0.
        std::optional<int> failCycles, maxFailCycles;
    };
    const Case cases[] = {
        {"first unit: no limit", AdFormat::Interstitial, kUnitA, "postbid_interstitial_adunit_a", 1, -1},
        {"second unit: one failed cycle before", AdFormat::Interstitial, kUnitB, "postbid_interstitial_adunit_b", 2, 3},
        {"a unit outside the chain", AdFormat::Interstitial, "8c2e4a6f0b1d9357", "", std::nullopt, std::nullopt},
        {"rewarded has no chain", AdFormat::Rewarded, kUnitA, "", std::nullopt, std::nullopt},
        {"the banner has none", AdFormat::Banner, kUnitA, "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ilrd loaded = Ilrd::CreateIlrd(c.unit, QVAdFormat::Interstitial, 1);
        // Only the format argument picks the manager. The records are all created as interstitial
        // ones, so the rewarded and banner rows show that kUnitA is not found through another
        // format.
        w->ApplyPostbidIlrdAdUnitName(c.format, c.unit, loaded);
        EXPECT_EQ(loaded.adUnitName, c.adUnitName);
        // Fail cycles belong to failed loads only, so a loaded record has none even for a unit of
        // the chain.
        EXPECT_FALSE(loaded.consecutiveFailCycles);
        Ilrd failed = Ilrd::CreateError(MediationErrorInfo{}, c.unit, QVAdFormat::Interstitial, 1);
        w->ApplyPostbidIlrdLoadFailed(c.format, c.unit, failed);
        EXPECT_EQ(failed.adUnitName, c.adUnitName);
        EXPECT_EQ(failed.consecutiveFailCycles, c.failCycles);
        EXPECT_EQ(failed.maxConsecutiveFailCycles, c.maxFailCycles);
    }
}

TEST_F(QVAdRecordsTest, ARecordGoesOutAsAJsonObjectInTheAdEventsCustomData) {
    ChainWrapper();
    // Drops what the wrapper's start recorded, so the event found below is the one sent here.
    events.clear();
    MediationErrorInfo error;
    error.Message = "No fill";
    QVAdvertisementManager::SendAdEvent("OnRewardedVideoFailedEvent",
                                        Ilrd::CreateError(error, kUnitA, QVAdFormat::RewardedAd, 2));
    const EventData* e = FindEvent("AdEvent_OnRewardedVideoFailedEvent");
    ASSERT_TRUE(e);
    const nlohmann::json body = nlohmann::json::parse(e->custom_data);
    // A record serialised twice would still parse, but as a JSON string, and would fail here.
    ASSERT_TRUE(body.is_object()) << e->custom_data;
    EXPECT_EQ(body["errorMessage"], "No fill");
    EXPECT_EQ(body["adFormat"], "Rewarded Video");
    EXPECT_EQ(body["cycleId"], 2);
}

TEST(QVAdFormatTest, FormatNamesMapToThePublishersFormats) {
    EXPECT_EQ(QVAdvertisementManager::ToPublishingAdFormat(QVAdFormat::Interstitial), PublishingAdFormat::Interstitial);
    EXPECT_EQ(QVAdvertisementManager::ToPublishingAdFormat(QVAdFormat::RewardedAd), PublishingAdFormat::Rewarded);
    EXPECT_EQ(QVAdvertisementManager::ToPublishingAdFormat(QVAdFormat::Banner), PublishingAdFormat::Banner);
    EXPECT_EQ(QVAdvertisementManager::ToPublishingAdFormat("Native"), PublishingAdFormat::Unknown);
}
