/*
 * Drives interstitial records through whole sequences of operations and compares the placement
 * events that come out. The fixture starts the SDK core and a level, then turns each recorded
 * event into one line of text in sent. The tests can so check type, level, parameters and order
 * with a single comparison, and also see which operations send nothing.
 */
#include "monetization/ad_kit/quorvik_interstitial_ad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/qv_ad_format.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

// A sent placement event as one line: type, level, then its parameters in slot order.
std::string Line(const EventData& e) {
    std::string s = e.type + " @" + std::to_string(e.level) + "/" + e.level_id;
    // The first empty key ends the used slots, so unused ones add nothing to the line.
    for (size_t i = 0; i < e.key_string.size() && !e.key_string[i].empty(); ++i)
        s += " " + e.key_string[i] + "=" + e.value_string[i];
    // Integers follow the texts, which is why result ends each expected line.
    for (size_t i = 0; i < e.key_int.size() && !e.key_int[i].empty(); ++i)
        s += " " + e.key_int[i] + "=" + std::to_string(e.value_int[i]);
    return s;
}

class PlacementEventTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartCore();
        LevelMonitor::GetInstance().StartLevel(7, "lvl-7");
        // Subscribed last, so events recorded while the core and the level start do not land in
        // sent. The level has to be running by then, as the expected lines contain "@7/lvl-7".
        token = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(Line(e)); });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it is detached before the base class shuts the
        // SDK down.
        token.Reset();
        SdkTest::TearDown();
    }
    // Three different texts, so the joined "cr_NetA_pl" shows the order of the parts.
    static Ilrd Loaded() {
        MediationAdInfo info;
        info.NetworkName = "NetA";
        info.Placement = "pl";
        info.CreativeIdentifier = "cr";
        return Ilrd::CreateIlrd(info, QVAdFormat::Interstitial, 1, true);
    }
    std::vector<std::string> sent;
    engine::EventToken token;
};

}  // namespace

TEST(QuorvikInterstitialAdTest, SourcesGoOutAsTheirWireValues) {
    const std::vector<std::pair<InterstitialAdSource, std::string>> cases = {
        {InterstitialAdSource::InLevel, "in_level"},     {InterstitialAdSource::LevelComplete, "level_complete"},
        {InterstitialAdSource::LevelFail, "level_fail"}, {InterstitialAdSource::Restart, "restart"},
        {InterstitialAdSource::InMeta, "in_meta"},       {InterstitialAdSource::InSideLoop, "in_side_loop"},
        {InterstitialAdSource::Other, "other"}};
    for (auto& [source, wire] : cases) EXPECT_EQ(WireValue(source), wire);
}

TEST_F(PlacementEventTest, AnInterstitialShownAndClosedSendsTheShowCallAndTheCloseUnderOneId) {
    QuorvikInterstitialAd ad = QuorvikInterstitialAd::RefreshAd();
    // 26 characters is the length of a ULID in its text form.
    ASSERT_EQ(ad.adUuid.size(), 26u);
    EXPECT_EQ(ad.result, -1);
    QuorvikInterstitialAd::ShowCalled(ad, InterstitialAdSource::LevelComplete);
    QuorvikInterstitialAd::VideoAdReady(ad, Loaded());
    QuorvikInterstitialAd::VideoShown(ad);
    QuorvikInterstitialAd::Impression(ad);  // sends nothing
    QuorvikInterstitialAd::VideoClosed(ad);
    const std::string id = ad.adUuid;
    // Five operations give two events. The show call precedes VideoAdReady, so its mediation_info
    // is only the separator and the id. By the close the record holds "cr_NetA_pl" and the result
    // has gone from -1 to 0.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "ad_placement_interstitial_ad_show_called @7/lvl-7 ad_placement_source=level_complete "
                        "mediation_info=_" + id + " result=-1",
                        "ad_placement_interstitial_ad_closed @7/lvl-7 ad_placement_source=level_complete "
                        "mediation_info=cr_NetA_pl_" + id + " result=0"}));
    EXPECT_TRUE(AnyLogContains("<QuorvikInterstitialAd> VideoClosed {source: level_complete, adUuid: " + id));
}

TEST_F(PlacementEventTest, AFailedLoadAndAFailedShowOfANewAdCarryItsOwnIdAndResults) {
    QuorvikInterstitialAd first = QuorvikInterstitialAd::RefreshAd();
    QuorvikInterstitialAd::VideoFailedToLoad(first);
    EXPECT_EQ(first.result, 1);
    // The load failure changed the record, but no event went out.
    EXPECT_TRUE(sent.empty());
    QuorvikInterstitialAd ad = QuorvikInterstitialAd::RefreshAd();
    EXPECT_NE(ad.adUuid, first.adUuid);
    QuorvikInterstitialAd::ShowCalled(ad, InterstitialAdSource::InLevel);
    QuorvikInterstitialAd::VideoFailedToPlay(ad);
    // Stops the test here on a wrong count, since sent[1] is read next.
    ASSERT_EQ(sent.size(), 2u);
    // VideoAdReady never ran for this ad, so mediation_info has no creative, network or placement,
    // and the result is the 2 of a failed show.
    EXPECT_EQ(sent[1], "ad_placement_interstitial_ad_show_failed @7/lvl-7 ad_placement_source=in_level "
                       "mediation_info=_" + ad.adUuid + " result=2");
}
