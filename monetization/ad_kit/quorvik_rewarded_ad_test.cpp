/*
 * Runs rewarded ad records through a tap followed by a skip or a failed show and inspects the
 * events that go out. The fixture starts the SDK core and a level and keeps whole copies of the
 * recorded events in sent. Text then looks parameters up by key, so those checks do not depend on
 * slot order.
 */
#include "monetization/ad_kit/quorvik_rewarded_ad.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/qv_ad_format.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

std::string Text(const EventData& e, const std::string& key) {
    for (size_t i = 0; i < e.key_string.size(); ++i)
        if (e.key_string[i] == key) return e.value_string[i];
    // Tells a missing key apart from a key whose value is empty.
    return "(none)";
}

class RewardedPlacementTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        LevelMonitor::GetInstance().StartLevel(12, "lvl-12");
        // Subscribed after the core and the level have started, so sent begins with the events of
        // the test itself.
        token = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(e); });
    }
    void TearDown() override {
        // Detaches the handler, which captures this fixture, before the base class tears the SDK
        // down.
        token.Reset();
        SdkTest::TearDown();
    }
    std::vector<EventData> sent;
    engine::EventToken token;
};

}  // namespace

TEST(QuorvikRewardedAdTest, CategoriesAndSourcesGoOutAsTheirWireValues) {
    // Lists each enumerator with its text, including "gotcha" for Gatcha, so a changed wire value
    // fails here.
    const std::vector<std::pair<RewardedAdCategory, std::string>> categories = {
        {RewardedAdCategory::Upgrade, "upgrade"}, {RewardedAdCategory::Cosmetic, "cosmetic"},
        {RewardedAdCategory::Booster, "booster"}, {RewardedAdCategory::Income, "income"},
        {RewardedAdCategory::Gatcha, "gotcha"},   {RewardedAdCategory::Level, "level"},
        {RewardedAdCategory::Other, "other"}};
    for (auto& [category, wire] : categories) EXPECT_EQ(WireValue(category), wire);
    const std::vector<std::pair<RewardedAdSource, std::string>> sources = {
        {RewardedAdSource::NormalLevel, "normal_level"}, {RewardedAdSource::Shop, "shop"},
        {RewardedAdSource::SpecialLevel, "special_level"}, {RewardedAdSource::Meta, "meta"},
        {RewardedAdSource::IapStore, "iap_store"},       {RewardedAdSource::LiveEvent, "live_event"},
        {RewardedAdSource::Other, "other"}};
    for (auto& [source, wire] : sources) EXPECT_EQ(WireValue(source), wire);
}

// VideoShown is left out on purpose of the sequence, so the skip has no outcome or mediation info
// of its own to send.
TEST_F(RewardedPlacementTest, ATapThenASkipSendTwoEventsUnderOneIdWithTheLastResult) {
    QuorvikRewardedAd ad = QuorvikRewardedAd::RefreshAd();
    QuorvikRewardedAd::ShowTapped(ad, RewardedAdCategory::Gatcha, RewardedAdSource::Shop, "Multiply");
    QuorvikRewardedAd::VideoSkipped(ad);
    // The two events are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(sent.size(), 2u);
    const std::vector<std::string> types = {sent[0].type, sent[1].type};
    EXPECT_EQ(types, (std::vector<std::string>{"ad_placement_rewarded_ad_tapped", "ad_placement_rewarded_ad_skipped"}));
    // Both events must agree on everything but the type, since the skip changes no other field of
    // the record.
    for (const EventData& e : sent) {
        // Adds the event type to a failure message, which shows which of the two events was wrong.
        SCOPED_TRACE(e.type);
        EXPECT_EQ(e.level, 12);
        EXPECT_EQ(e.level_id, "lvl-12");
        EXPECT_EQ(Text(e, "ad_placement_source"), "shop");
        EXPECT_EQ(Text(e, "ad_placement_category"), "gotcha");
        EXPECT_EQ(Text(e, "ad_placement_item"), "Multiply");
        // Nothing set mediation_info: the id alone behind its separator.
        EXPECT_EQ(Text(e, "mediation_info"), "_" + ad.adUuid);
        // The result sits in the first integer slot. It is still the initial -1 in both events, as
        // neither operation writes it.
        EXPECT_EQ(e.key_int[0], "result");
        EXPECT_EQ(e.value_int[0], -1);
    }
}

TEST_F(RewardedPlacementTest, AShownAdCarriesItsMediationInfoIntoAFailedShowAndANewAdANewId) {
    MediationAdInfo info;
    info.NetworkName = "NetB";
    info.Placement = "pl";
    info.CreativeIdentifier = "cr";
    QuorvikRewardedAd ad = QuorvikRewardedAd::RefreshAd();
    QuorvikRewardedAd::ShowTapped(ad, RewardedAdCategory::Income, RewardedAdSource::NormalLevel, "Claim");
    QuorvikRewardedAd::VideoShown(ad, Ilrd::CreateIlrd(info, QVAdFormat::RewardedAd, 0, true));
    // The enum's Success is 0, which replaces the initial -1.
    EXPECT_EQ(ad.result, 0);
    QuorvikRewardedAd::Impression(ad);
    // Compares the text, as eventType is a std::string. The type is in the record although no
    // event was sent for it.
    EXPECT_EQ(ad.eventType, RewardedAdEventType::TypeImpression);
    // Overwrites the impression type and turns result 0 into 2, but leaves the mediation info that
    // VideoShown stored.
    QuorvikRewardedAd::VideoFailedToPlay(ad);
    // Four operations ran on the ad, and only the tap and the failed show sent an event.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].type, "ad_placement_rewarded_ad_show_failed");
    // The stored "cr_NetB_pl" arrives with the ad's id joined on behind another underscore.
    EXPECT_EQ(Text(sent[1], "mediation_info"), "cr_NetB_pl_" + ad.adUuid);
    EXPECT_EQ(sent[1].value_int[0], 2);
    EXPECT_NE(QuorvikRewardedAd::RefreshAd().adUuid, ad.adUuid);
}
