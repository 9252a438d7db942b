#include "presentation/screens/coin_offer_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/screens/hud_test_support.h"

namespace {

using Data = CoinOfferCanvasController::CoinOfferData;
using Entry = CoinOfferCanvasController::CoinAmountProbability;

class CoinOfferTest : public hud_test::HudScreenTest {
protected:
    static const Data& Sample() {
        static const Data d{0, 2, 2, {{1, 50.f}, {2, 30.f}, {3, 20.f}}};
        return d;
    }
    static bool Marked(int level) { return VeskPrefAdapter::GetInt("coinOffer" + std::to_string(level), 0) == 1; }
};

// The sample record (start 0, every 2 levels, every 2nd failure): level-based offers once per
// level at 2, 4, ...; failure offers at every even fail count, as often as asked, unmarked.
TEST_F(CoinOfferTest, TheScheduleFollowsLevelAndFailureRules) {
    struct Step {
        int level, fails;
        bool offered, marked;
    };
    const Step steps[] = {
        {1, 0, false, false},                       // before start + frequency
        {2, 0, true, true},                         // 2 >= 0 + 2, (2 - 0) mod 2 = 0
        {2, 0, false, true},                        // once per level
        {3, 0, false, false},                       // (3 - 0) mod 2 = 1
        {3, 1, false, false}, {3, 2, true, false},  // the 2nd failure
        {3, 2, true, false},                        // every initialisation while the count is 2
        {3, 3, false, false}, {3, 4, true, false}, {4, 0, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("level " + std::to_string(s.level) + " fails " + std::to_string(s.fails));
        EXPECT_EQ(CoinOfferCanvasController::ShouldOffer(Sample(), s.level, s.fails), s.offered);
        EXPECT_EQ(Marked(s.level), s.marked);
    }
    Data late = Sample();
    late.startLevel = 5;
    EXPECT_FALSE(CoinOfferCanvasController::ShouldOffer(late, 4, 2)) << "no failure offer before the start level";
}

// A remote 0 divides nothing: a fail count of 0 means no failure offers, a frequency of 0
// leaves one offer at the start level; negative values neither crash nor offer wildly.
TEST_F(CoinOfferTest, ARemoteZeroNeverDivides) {
    struct Case {
        const char* name;
        Data data;
        int level, fails;
        bool offered;
    };
    const Case cases[] = {
        {"fail count 0, failed twice", {0, 2, 0, {}}, 3, 2, false},
        {"fail count 0, never failed", {0, 2, 0, {}}, 3, 0, false},
        {"frequency 0 at the start level", {5, 0, 2, {}}, 5, 0, true},
        {"frequency 0 past the start level", {5, 0, 2, {}}, 7, 0, false},
        {"frequency -1", {0, -1, 2, {}}, 9, 0, true},
        {"fail count -1", {0, 2, -1, {}}, 3, 5, true},
        {"both 0, failed", {0, 0, 0, {}}, 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeskPrefAdapter::DeleteAll();
        EXPECT_EQ(CoinOfferCanvasController::ShouldOffer(c.data, c.level, c.fails), c.offered);
    }
}

// Heaviest first; the first entry whose running sum reaches r; nothing reached or a 0 amount
// pays the lightest entry.
TEST_F(CoinOfferTest, TheAmountIsPickedByWeight) {
    const std::vector<Entry> sample = {{1, 50.f}, {2, 30.f}, {3, 20.f}};
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        int r;
        int amount;
    };
    const Case cases[] = {
        {"r 0", sample, 0, 1},
        {"r 50 is within the 50", sample, 50, 1},
        {"r 51", sample, 51, 2},
        {"r 80", sample, 80, 2},
        {"r 99", sample, 99, 3},
        {"listed light first", {{3, 20.f}, {1, 50.f}, {2, 30.f}}, 10, 1},
        {"weights sum to 60, r 75", {{7, 10.f}, {8, 50.f}}, 75, 7},
        {"the chosen amount is 0", {{0, 90.f}, {9, 10.f}}, 5, 9},
        {"equal weights keep their order", {{4, 50.f}, {6, 50.f}}, 30, 4},
        {"no entries", {}, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CoinOfferCanvasController::PickAmount(c.entries, c.r), c.amount);
    }
}

// Shown on level 2 with the sample record: "+N" from the table, the panel slides in, the
// button offers a CoinOffer ad; the ad pays the gold at once (the fly-in only shows it) and
// the panel leaves.
TEST_F(CoinOfferTest, AWatchedAdPaysTheGoldAndTheOfferLeaves) {
    SetVersionedRemote("coin_offer_data", engine::ToJsonText(Sample()));
    SetLevel(2);
    world->Destroy(&world->FindFirstObjectOfType<AdUtility>()->gameObject());
    auto* ads = world->CreateGameObject("Ads")->AddComponent<ScriptedAdUtility>();
    AddFlyIns();
    auto* offer = CoinOfferCanvasController::Create(*world, root->transform());
    world->Step(kFrame);
    AdUtility::ResetInstanceField();
    EXPECT_FALSE(offer->panel().shownNow());

    offer->Show();
    const int amount = offer->coinAmount();
    ASSERT_TRUE(amount == 1 || amount == 2 || amount == 3);
    Wait(0.6f);
    EXPECT_TRUE(offer->panel().shownNow());
    EXPECT_EQ(offer->coinButton()->type(), RewardType::CoinOffer);
    EXPECT_TRUE(EventSent("rw_offer_shown"));
    const int gold = currency->gold();
    Tap(offer->coinButton()->gameObject());
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::CoinOffer});
    ads->Finish();
    EXPECT_EQ(currency->gold(), gold + amount) << "paid when earned, before the fly-in lands";
    EXPECT_EQ(paid.back(), (hud_test::Paid{"coin", amount, "coin_offer"}));
    Wait(0.6f);
    EXPECT_FALSE(offer->panel().shownNow());

    offer->Show();
    EXPECT_EQ(offer->offers(), 2);
    Wait(0.6f);
    EXPECT_FALSE(offer->panel().shownNow()) << "level 2's offer was made";
}

}  // namespace
