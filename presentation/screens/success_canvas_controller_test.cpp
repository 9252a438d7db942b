/*
 * Drives the success screen, built by the screen builder in a stepped world, through taps and
 * waits, and checks what is paid, shown and raised. The fixture opens the static container and
 * adds the fly-ins; a test sets remote values first, then builds the screen, sets the level and
 * shows it. Payments are collected in the fixture's paid list at the claim, while the shown
 * balances follow once the icons have landed. Tests that need an ad replace the scene's ad entry
 * with a scripted one or call the rewarded claim directly.
 */
#include "presentation/screens/success_canvas_controller.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui_raycaster.h"
#include "foundation/extensions/math_extensions.h"
#include "level_play/level_flow_events.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/intro_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"

namespace {

using hud_test::Paid;

class SuccessTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        // The container state is static and outlives a screen, so a test that left it closed would
        // affect the next.
        SuccessCanvasController::SetContainer(true);
        // With these the claims take the path that pays now and reveals later, not the direct one.
        AddFlyIns();
    }
    // The screen reads its reward table when it wakes, so remote values go first.
    SuccessCanvasController* Build() { return success = HudScreens::BuildSuccess(*world, root->transform()); }
    void UseTable(const std::string& json) { SetVersionedRemote("level_end_money_data", json); }
    bool Shown() const { return success->IsEnabled(); }
    // Finds inactive objects too, such as the claim button before its delay. The name must exist,
    // since the result is dereferenced.
    engine::GameObject& Find(const std::string& name) const { return *world->FindByName(name, true); }
    // Shows the screen with the step and waits out the plain button's delay.
    void ShowAndWait(const LevelEndProgressionData* step = nullptr) {
        success->Show(step, [this] { ++actions; });
        // Just past the two-second delay, so the claim button is up and the bar has been running
        // for a while.
        Wait(2.1f);
    }

    // Up to 20 icons, made a frame apart, each 1.5 s in flight.
    void LandFlyIns() { Wait(3.f); }
    // Money and gold land in either order.
    std::vector<Paid> PaidByType() const {
        std::vector<Paid> sorted = paid;
        std::sort(sorted.begin(), sorted.end(), [](const Paid& a, const Paid& b) { return a.type < b.type; });
        return sorted;
    }

    // An ad that starts at once and ends when the test says, in place of the scene's entry.
    ScriptedAdUtility* UseScriptedAds() {
        world->Destroy(world->FindByName("AdUtility", true));
        // The step lets the removal go through before the cached instance is dropped; otherwise
        // later lookups could still reach the old entry.
        world->Step(kFrame);
        AdUtility::ResetInstanceField();
        return world->CreateGameObject("ScriptedAds")->AddComponent<ScriptedAdUtility>();
    }

    SuccessCanvasController* success = nullptr;
    int actions = 0;
};

TEST_F(SuccessTest, BaseRewardGrowsInWholeStepsOfTheRemoteTable) {
    struct Case {
        const char* table;
        int level, money, gold;
    };
    // Steps are whole divisions of the level by the frequency. Level 12 with 5 gives two steps,
    // 100 + 2 * 50 = 200; level 4 gives none. Level 9 with 1 gives nine money steps, 10 + 9 * 7 =
    // 73, and with 4 two gold steps, 2 * 3 = 6. A frequency of 0 means no growth, so level 50
    // still pays 30 and 5.
    const Case cases[] = {
        {R"({"StartMoney":100,"MoneyIncrease":50,"LevelFrequency":5,"StartGold":2,"GoldIncrease":1,"GoldFrequency":0})",
         12, 200, 2},
        {R"({"StartMoney":100,"MoneyIncrease":50,"LevelFrequency":5,"StartGold":2,"GoldIncrease":1,"GoldFrequency":0})",
         4, 100, 2},
        {R"({"StartMoney":10,"MoneyIncrease":7,"LevelFrequency":1,"StartGold":0,"GoldIncrease":3,"GoldFrequency":4})", 9,
         73, 6},
        {R"({"StartMoney":30,"MoneyIncrease":10,"LevelFrequency":0,"StartGold":5,"GoldIncrease":2,"GoldFrequency":0})",
         50, 30, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " at level " + std::to_string(c.level));
        UseTable(c.table);
        // A fresh screen for each table, since the table is read only on waking.
        Build();
        SetLevel(c.level);
        EXPECT_EQ(success->GetMoney(), c.money);
        EXPECT_EQ(success->GetGold(), c.gold);
        success->Show(nullptr, nullptr);
        world->Step(kFrame);
        EXPECT_EQ(success->moneyText()->text(), "<sprite index=0> " + std::to_string(2 * c.money)) << "at the x2 start";
        EXPECT_EQ(success->goldText()->text(), "<sprite index=0> " + std::to_string(2 * c.gold));
        world->Destroy(&success->gameObject());
        world->Step(kFrame);
    }
}

TEST_F(SuccessTest, WithoutARemoteTableTheShippedOneIsUsed) {
    Build();
    // Level 23 has passed four steps of 5 and two of 10: 100 + 4 * 50 = 300 money and 2 + 2 * 1 =
    // 4 gold.
    SetLevel(23);
    // resources/LEVEL_END_MONEY_DATA: 100 + 50 per 5 levels, 2 + 1 per 10 levels.
    EXPECT_EQ(success->GetMoney(), 300);
    EXPECT_EQ(success->GetGold(), 4);
}

TEST_F(SuccessTest, ThePlainClaimShowsAfterItsDelayAndPaysTheBaseRewardAtOnceShownWhenTheFlyInsLand) {
    UseTable(R"({"StartMoney":100,"MoneyIncrease":50,"LevelFrequency":5,"StartGold":2,"GoldIncrease":1,"GoldFrequency":0})");
    Build();
    SetLevel(12);
    success->Show(nullptr, [this] { ++actions; });
    // This wait and the next one, 1.9 s and 0.2 s, bracket the two-second delay.
    Wait(1.9f);
    EXPECT_FALSE(Find("SuccessClaimButton").activeSelf()) << "hidden for the first two seconds";
    Wait(0.2f);
    ASSERT_TRUE(Find("SuccessClaimButton").activeSelf());

    Tap(Find("SuccessClaimButton"));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(Shown());
    // Paid and saved in the claim's frame, which also saves the next level; the counters
    // wait for the icons.
    const std::vector<Paid> reward{{"cash", 200, "level_end_dynamic_bar"}, {"coin", 2, "level_end"}};
    EXPECT_EQ(PaidByType(), reward);
    // The saved balance already holds the reward while the shown one is still 0, so a quit during
    // the flight would lose nothing.
    EXPECT_EQ(CurrencyManager::GetPrefMoney(), 200);
    EXPECT_EQ(CurrencyManager::GetPrefGold(), 2);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 0);
    EXPECT_EQ(CurrencyManager::GetShownGold(), 0);
    LandFlyIns();
    EXPECT_EQ(PaidByType(), reward) << "landing pays nothing more";
    EXPECT_EQ(currency->money(), 200);
    EXPECT_EQ(currency->gold(), 2);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), 200);
    EXPECT_EQ(CurrencyManager::GetShownGold(), 2);
}

TEST_F(SuccessTest, TheRewardedClaimPaysTheMultipliedRewardTaggedLevelEnd) {
    UseTable(R"({"StartMoney":100,"MoneyIncrease":50,"LevelFrequency":5,"StartGold":2,"GoldIncrease":1,"GoldFrequency":0})");
    // Five equal multipliers make the result independent of where the bar stands.
    SetVersionedRemote("dynamic_bar_multipliers", "3;3;3;3;3");
    Build();
    SetLevel(12);
    ShowAndWait();
    EXPECT_EQ(success->currentMultiplier(), 3.f);
    EXPECT_EQ(success->multiplierText()->text(), "CLAIM X3");

    success->RewardedClaim();  // what a watched ad runs
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(success->levelEndMiniGame()->isActive()) << "the multiplier is frozen";
    LandFlyIns();
    // 200 * 3 and 2 * 3. Both currencies carry the rewarded source here, where the plain claim
    // tags its money differently.
    EXPECT_EQ(PaidByType(), (std::vector<Paid>{{"cash", 600, "level_end"}, {"coin", 6, "level_end"}}));
}

// The claim's caption and amounts read as the formatting library writes the multiplier,
// plain or in exponent form.
TEST_F(SuccessTest, TheClaimTextsWriteTheMultiplierAsTheFormattingLibraryDoes) {
    UseTable(R"({"StartMoney":100,"MoneyIncrease":50,"LevelFrequency":5,"StartGold":2,"GoldIncrease":1,"GoldFrequency":0})");
    // Values around the branches of the text writer: 9999 is the last whole number on its short
    // path, 10000 the first beyond it, 9999.5 has a fraction, and 0.00001 and 1e20 lie outside the
    // range written without fmt.
    const char* multipliers[] = {"3",    "1.5",  "0.1",   "2.25",  "0.00001", "123456.7", "1e20",
                                 "0.0001", "2", "9999", "10000", "65536", "1000000", "9999.5"};
    for (const char* m : multipliers) {
        SCOPED_TRACE(m);
        const std::string all = std::string(m) + ";" + m + ";" + m + ";" + m + ";" + m;
        SetVersionedRemote("dynamic_bar_multipliers", all);
        Build();
        SetLevel(12);
        ShowAndWait();
        const float value = success->currentMultiplier();
        EXPECT_EQ(success->multiplierText()->text(), fmt::format("CLAIM X{}", value));
        // Clamped as in the screen, because 200 * 1e20 does not fit an int.
        EXPECT_EQ(success->moneyText()->text(),
                  fmt::format("<sprite index=0> {}", MathExtensions::ClampToInt(200.f * value)));
        EXPECT_EQ(success->goldText()->text(), fmt::format("<sprite index=0> {}", MathExtensions::ClampToInt(2.f * value)));
        world->Destroy(&success->gameObject());
        world->Step(kFrame);
    }
}

TEST_F(SuccessTest, WithoutAnAdTheRewardedButtonPaysNothingAndThePlainClaimStillWorks) {
    Build();
    SetLevel(1);
    ShowAndWait();
    // The scene's own ad entry has no ad ready here, so the press sends an event but does not
    // reach the start callback that would stop the bar.
    Tap(Find("SuccessRewardedButton"));
    EXPECT_TRUE(EventSent("ad_is_not_ready"));
    Wait(2.f);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(success->levelEndMiniGame()->isActive()) << "no ad started, the bar swings on";
    EXPECT_EQ(actions, 0);

    Tap(Find("SuccessClaimButton"));
    LandFlyIns();
    EXPECT_EQ(PaidByType(), (std::vector<Paid>{{"cash", success->GetMoney(), "level_end_dynamic_bar"},
                                       {"coin", success->GetGold(), "level_end"}}));
}

TEST_F(SuccessTest, TheRewardedButtonIsOffWhileItsAdRunsAndAFailedAdKeepsTheFrozenMultiplierForALaterOne) {
    UseTable(R"({"StartMoney":100,"MoneyIncrease":50,"LevelFrequency":5,"StartGold":2,"GoldIncrease":1,"GoldFrequency":0})");
    ScriptedAdUtility* ads = UseScriptedAds();
    Build();
    SetLevel(12);
    ShowAndWait();
    ASSERT_TRUE(success->levelEndMiniGame()->isActive());

    Tap(Find("SuccessRewardedButton"));
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::DynamicBar});
    EXPECT_FALSE(success->levelEndMiniGame()->isActive()) << "starting the ad freezes the bar";
    // Taken after the bar has stopped; the failed ad and the later success are both measured
    // against it, whatever value the bar happened to reach.
    const float frozen = success->currentMultiplier();
    EXPECT_FALSE(success->rewardedButton()->Button()->interactable());
    Tap(Find("SuccessRewardedButton"));
    EXPECT_EQ(ads->calls.size(), 1u) << "a second press while the ad runs asks for nothing";

    ASSERT_TRUE(ads->Fail());
    Wait(1.f);
    EXPECT_TRUE(success->rewardedButton()->Button()->interactable()) << "usable again after the failure";
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(success->currentMultiplier(), frozen);

    Tap(Find("SuccessRewardedButton"));
    ASSERT_EQ(ads->calls.size(), 2u);
    ASSERT_TRUE(ads->Finish());
    world->Step(kFrame);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(Shown());
    // The bag is the one Show filled with -1; the claim has replaced that with the multiplier it
    // paid.
    const double* sent = ads->bags.back()->doubleVals.Find("multiplier");
    ASSERT_NE(sent, nullptr) << "the ad's result event carries the paid multiplier";
    EXPECT_EQ(*sent, static_cast<double>(frozen));
    LandFlyIns();
    EXPECT_EQ(PaidByType(), (std::vector<Paid>{{"cash", static_cast<int64_t>(200 * frozen), "level_end"},
                                       {"coin", static_cast<int64_t>(2 * frozen), "level_end"}}));
}

TEST_F(SuccessTest, ARewardIsPaidOnceHoweverOftenItIsClaimedOrTheScreenHidden) {
    struct Case {
        const char* what;
        void (*secondClaims)(SuccessCanvasController&);
    };
    const Case cases[] = {
        {"plain twice", [](SuccessCanvasController& s) { s.Claim(); }},
        {"a late ad success", [](SuccessCanvasController& s) { s.RewardedClaim(); }},
        {"hidden again", [](SuccessCanvasController& s) {
             s.Hide();
             s.HideInstant();
         }},
    };
    // One screen serves all the cases, so this also proves that each Show makes one payment
    // possible again.
    Build();
    SetLevel(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paid.clear();
        actions = 0;
        ShowAndWait();
        Tap(Find("SuccessClaimButton"));
        Tap(Find("SuccessClaimButton"));  // the screen is closing: nothing
        c.secondClaims(*success);
        LandFlyIns();
        EXPECT_EQ(paid.size(), 2u);
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(SuccessTest, TheUnlockCaptionFollowsTheLevelThroughTheStep) {
    struct Case {
        int start, target, level;
        bool shown;
        const char* caption;
        float from, to;
        bool unlocked;
    };
    // At level 9 of 4 to 9 the shares are 4/5 and 5/5. Level 2 of 0 to 3 goes from 1/3 to 2/3, and
    // the caption cuts that to 66%. Level 10 lies beyond 9, so both shares clamp to 1, and with
    // nothing left to fill the group hides.
    const Case cases[] = {
        {4, 9, 9, true, "New Item\nUnlocked", 0.8f, 1.f, true},
        {0, 4, 1, true, "New Item\n25% Unlocked", 0.f, 0.25f, false},
        {0, 3, 2, true, "New Item\n66% Unlocked", 1.f / 3.f, 2.f / 3.f, false},
        {4, 9, 10, false, "", 1.f, 1.f, false},  // past the last step
        {5, 5, 6, false, "", 1.f, 1.f, false},   // an empty span
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.target) + " at " + std::to_string(c.level));
        // Emptied so that a caption left by the case before cannot pass for this one's.
        success->vehicleProgressText()->SetText("");
        SetLevel(c.level);
        const LevelEndProgressionData step{ObjectType::Sedan_2x1, c.start, c.target};
        // The step lives only for this pass of the loop, while the screen works on its own copy.
        success->Show(&step, nullptr);
        EXPECT_EQ(success->unlockObjectParent()->activeSelf(), c.shown);
        EXPECT_EQ(success->isNewItemUnlocked(), c.unlocked);
        if (!c.shown) continue;
        EXPECT_EQ(success->vehicleProgressText()->text(), c.caption);
        // Read right after Show, before a frame has moved the fill, so it still stands at its
        // start.
        EXPECT_NEAR(success->vehicleImage()->fillAmount(), c.from, 1e-5f);
        Wait(1.05f);
        EXPECT_NEAR(success->vehicleImage()->fillAmount(), c.to, 1e-5f);
        success->Claim();
    }
}

// The game flow turns an unlock into its tutorial card (game/); the screen only raises it.
TEST_F(SuccessTest, AnUnlockedKindIsRaisedOnceWhenTheScreenCloses) {
    struct Unlock {
        int objectType;
        std::string name;
        bool operator==(const Unlock&) const = default;
    };
    std::vector<Unlock> raised;
    engine::EventToken listening = LevelFlowEvents::OnNewItemUnlocked.Subscribe(
        [&](int objectType, const std::string& name) { raised.push_back({objectType, name}); });
    Build();
    struct Case {
        int level;
        size_t unlocks;  // raised once the screen has closed
    };
    // In the step from 4 to 9, level 8 reaches 4/5 and unlocks nothing, while level 9 reaches 5/5.
    const Case cases[] = {{8, 0}, {9, 1}};  // Tnt, first placed at order position 9
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        raised.clear();
        SetLevel(c.level);
        const LevelEndProgressionData step{ObjectType::Tnt, 4, 9};
        ShowAndWait(&step);
        EXPECT_TRUE(raised.empty()) << "nothing while the screen shows";
        Tap(Find("SuccessClaimButton"));
        // The tap's claim has hidden the screen already; this second Hide must find the unlock
        // flag cleared.
        success->Hide();
        EXPECT_EQ(raised.size(), c.unlocks) << "once, however often the screen is hidden";
        if (c.unlocks) {
            EXPECT_EQ(raised.back(), (Unlock{static_cast<int>(ObjectType::Tnt), "Tnt"}));
        }
    }
}

TEST_F(SuccessTest, WithoutAStepTheUnlockGroupHidesAndTheRewardIsUnaffected) {
    Build();
    SetLevel(3);
    ShowAndWait(nullptr);
    EXPECT_FALSE(success->unlockObjectParent()->activeSelf());
    EXPECT_TRUE(Logged("levelEndProgress is NULL Level:3"));
    Tap(Find("SuccessClaimButton"));
    LandFlyIns();
    EXPECT_EQ(paid.size(), 2u);
}

// The image drawn just left of a text box, on its line; null when there is none.
const engine::Image* IconBefore(const engine::Text& text, const engine::GameObject& screen) {
    // Compares screen rectangles and not the hierarchy, so it finds the picture a player would see
    // beside the amount.
    const engine::Rect box = text.rectTransform()->GetScreenRect();
    const engine::Image* best = nullptr;
    float bestGap = 1e9f;
    for (engine::Image* image : screen.GetComponentsInChildren<engine::Image>()) {
        const engine::Rect r = image->rectTransform()->GetScreenRect();
        // Negative when the image reaches past the text's left edge, as a panel behind the text
        // does; such images are skipped.
        const float gap = box.x - r.max().x;
        const bool onTheLine = r.y < box.center().y && box.center().y < r.max().y;
        if (onTheLine && gap >= 0.f && gap < bestGap) {
            best = image;
            bestGap = gap;
        }
    }
    // Even the nearest image counts as none when its gap is 60 or more.
    return best && bestGap < 60.f ? best : nullptr;
}

TEST_F(SuccessTest, EachRewardAmountFollowsTheIconTheTopBarShowsForItsCurrency) {
    Build();
    TopBarCanvasController* bar = HudScreens::BuildTopBar(*world, root->transform());
    ShowAndWait();
    struct Case {
        const char* what;
        engine::Text* amount;
        engine::RectTransform* barIcon;
    };
    const Case cases[] = {{"money", success->moneyText(), bar->moneyImage()},
                          {"gold", success->goldText(), bar->goldImage()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Image* icon = IconBefore(*c.amount, success->gameObject());
        ASSERT_NE(icon, nullptr) << "the amount has no label";
        EXPECT_TRUE(icon->isActiveAndEnabled());
        const engine::Image* expected = c.barIcon->GetComponent<engine::Image>();
        // The same sprite in another tint would not match the top bar's icon, so the colour is
        // compared too.
        EXPECT_EQ(icon->sprite(), expected->sprite());
        EXPECT_EQ(icon->color(), expected->color());
    }
}

TEST_F(SuccessTest, TheTapHintStaysUnderTheScreenAndATapThereDoesNotReachIt) {
    Build();
    IntroCanvasController* hint = IntroCanvasController::Create(*world, root->transform());
    hint->Show();
    ShowAndWait();
    ASSERT_TRUE(Shown());
    // Every part of the hint is painted before every part of the screen.
    int lastHint = -1, firstScreen = -1;
    const std::vector<engine::Graphic*> order = engine::UiRaycaster::DrawOrder(*world);
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        // lastHint ends at the highest index of the hint, while firstScreen keeps the lowest one
        // of the screen.
        if (order[i]->transform().IsChildOf(&hint->transform())) lastHint = i;
        if (firstScreen < 0 && order[i]->transform().IsChildOf(&success->transform())) firstScreen = i;
    }
    // Left at -1, lastHint would pass the comparison below without proving anything.
    ASSERT_GE(lastHint, 0) << "the hint is not drawn";
    ASSERT_GE(firstScreen, 0);
    EXPECT_LT(lastHint, firstScreen);

    // The tap lands where the hint's button is, now covered by the screen; the pref and the hint's
    // canvas are then checked to be unchanged.
    Tap(hint->button()->gameObject());
    EXPECT_EQ(VeskPrefAdapter::GetInt(IntroCanvasController::Pref, 0), 0) << "the tap went through the screen";
    EXPECT_TRUE(hint->GetComponent<engine::Canvas>()->enabled());
}

}  // namespace
