/*
 * Checks the top bar at two levels. The pulse tests put a bare bar with two icons in their own
 * world and step time by hand, so icon sizes can be compared with exact tween values. The other
 * tests build the real HUD bar on the shared HUD fixture and drive it through saved preferences,
 * currency changes, remote config and taps. Most are tables of cases run in one world, so state
 * carries over from case to case unless the loop resets it.
 */
#include "presentation/screens/top_bar_canvas_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "level_play/level_data.h"
#include "level_play/objects/level_object.h"
#include "presentation/screen_parts.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/level_goal_component.h"

namespace {

class TopBarPulseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* bar = world.CreateGameObject("TopBar");
        bar->AddComponent<engine::RectTransform>();
        bar->AddComponent<engine::Canvas>();
        bar->AddComponent<engine::CanvasGroup>();
        topBar = bar->AddComponent<TopBarCanvasController>();
        money = Icon("Money", bar);
        gold = Icon("Gold", bar);
        topBar->SetBalanceIcons(money, gold);
    }
    engine::RectTransform* Icon(const char* name, engine::GameObject* parent) {
        auto* rect = world.CreateGameObject(name, &parent->transform())->AddComponent<engine::RectTransform>();
        // Deliberately not the resting 93, so a test can tell the tween's return to its start size
        // from the final jump to rest.
        rect->SetSizeDelta({80.f, 80.f});
        return rect;
    }

    engine::World world;
    TopBarCanvasController* topBar = nullptr;
    engine::RectTransform* money = nullptr;
    engine::RectTransform* gold = nullptr;
};

TEST_F(TopBarPulseTest, PulsesOutAndBackThenRests) {
    topBar->SetTween(false);
    struct Step {
        float dt;
        float goldSize;
    };
    // Linear from 80 to 110 in 0.2 s, back in 0.2 s, then the resting size.
    const Step steps[] = {{0.1f, 95.f}, {0.1f, 110.f}, {0.1f, 95.f}, {0.1f, 93.f}};
    for (const Step& s : steps) {
        world.Step(s.dt);
        EXPECT_NEAR(gold->sizeDelta().x, s.goldSize, 1e-3f);
        EXPECT_NEAR(gold->sizeDelta().y, s.goldSize, 1e-3f);
        EXPECT_EQ(money->sizeDelta(), glm::vec2(80.f)) << "only the chosen icon";
    }
}

TEST_F(TopBarPulseTest, ANewPulseCompletesTheRunningOne) {
    topBar->SetTween(true);
    world.Step(0.1f);
    // The first pulse is halfway out here, at 95. Starting another one completes it inside the
    // call, so the size is checked before the world steps again.
    topBar->SetTween(true);
    EXPECT_EQ(money->sizeDelta(), glm::vec2(93.f)) << "the first pulse jumped to its end";
    world.Step(0.1f);
    // The second pulse grows from 93 towards 110, so after 0.1 s it stands near 101.5. A size
    // still at 93 would mean that completing the old pulse had also stopped the new one.
    EXPECT_GT(money->sizeDelta().x, 93.f);
}

class TopBarTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        topBar = HudScreens::BuildTopBar(*world, root->transform());
    }
    std::string TextOf(const std::string& name) const {
        auto* go = world->FindByName(name, true);
        // A missing object yields a readable marker, so the comparison fails with its name instead
        // of dereferencing null. An object that exists must carry a Text.
        return go ? go->GetComponent<engine::Text>()->text() : "<no " + name + ">";
    }
    engine::GameObject* Find(const std::string& name) const { return world->FindByName(name, true); }
    // A level-end chest the objective counts once collected.
    LevelObject* Chest() {
        auto* chest = world->CreateGameObject("Chest")->AddComponent<LevelObject>();
        ::ObjectConfig config;
        // The type is set before Initialize, since the objective is meant to count level-end
        // chests.
        config.ObjectType = ObjectType::LevelEnd;
        chest->Initialize(config, 1.f, 0);
        return chest;
    }

    TopBarCanvasController* topBar = nullptr;
};

TEST_F(TopBarTest, ShowWritesTheLevelCaptionAndShortBalancesOnEveryBalanceText) {
    // A second money text elsewhere under the money object shows the same balance.
    ScreenParts::AddText(*world, Find("Money")->transform(), "MoneyTextSmall", {0.f, -60.f}, {100.f, 40.f}, "", 20);
    struct Case {
        int level, money, gold;
        const char *caption, *moneyText, *goldText;
    };
    // The rows cover a number below a thousand, which stays as it is, and each suffix: 1234 keeps
    // two decimals as "1.23K", while 1500 and 2000000 drop trailing zeros to "1.5K" and "2M". The
    // last row stays just below the top of int.
    const Case cases[] = {
        {1, 0, 0, "LEVEL 1", "0", "0"},
        {12, 999, 1500, "LEVEL 12", "999", "1.5K"},
        {40, 2000000, 1234, "LEVEL 40", "2M", "1.23K"},
        {305, 1234567890, 2100000000, "LEVEL 305", "1.23B", "2.1B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        SetLevel(c.level);
        // Written straight to the store, past CurrencyManager, so no change event refreshes the
        // texts and Show alone has to read the new balances.
        engine::PrefsStore::Instance().SetInt(CurrencyManager::MONEY_PREF, c.money);
        engine::PrefsStore::Instance().SetInt(CurrencyManager::GOLD_PREF, c.gold);
        topBar->Show();
        EXPECT_EQ(TextOf("LevelText"), c.caption);
        EXPECT_EQ(TextOf("MoneyText"), c.moneyText);
        EXPECT_EQ(TextOf("MoneyTextSmall"), c.moneyText);
        EXPECT_EQ(TextOf("GoldText"), c.goldText);
    }
}

TEST_F(TopBarTest, AnyBalanceChangeRefreshesMoneyAndGoldTogether) {
    topBar->Show();
    struct Case {
        const char* what;
        void (*change)(CurrencyManager&);
        const char *money, *gold;
    };
    // The rows build on each other: 1500 money is earned, then 7 gold, then 500 money is spent,
    // which leaves 1000, shown as "1K". Reordering them changes the expected texts.
    const Case cases[] = {
        {"money earned", [](CurrencyManager& c) { c.AddMoney(1500, "test"); }, "1.5K", "0"},
        {"gold earned", [](CurrencyManager& c) { c.AddGold(7, "test"); }, "1.5K", "7"},
        {"money spent", [](CurrencyManager& c) { ASSERT_TRUE(c.TryBuy(Cost("currency_500"), "test")); }, "1K", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both texts are spoiled before each change, so the balance that didn't change must be
        // rewritten as well. In the first row gold has to go from "stale" back to "0".
        for (const char* name : {"MoneyText", "GoldText"}) Find(name)->GetComponent<engine::Text>()->SetText("stale");
        c.change(*currency);
        EXPECT_EQ(TextOf("MoneyText"), c.money);
        EXPECT_EQ(TextOf("GoldText"), c.gold);
    }
}

// Wherever a balance grows, the registered top bar pulses that balance's icon; a spend or
// a zero change leaves both icons still.
TEST_F(TopBarTest, AGainAnywherePulsesTheIconOfItsBalanceAndItComesBackToRest) {
    constexpr float kRestingIcon = 93.f;
    struct Case {
        const char* name;
        bool money;
        int start;
        int amount;
    };
    // A negative amount is a spend. The two rows below zero and the one near INT_MAX check that
    // clamping doesn't confuse the gain test: INT_MAX - 1 plus 10 still grows by one, so it must
    // pulse.
    const Case cases[] = {
        {"money gain", true, 10, 50},
        {"gold gain", false, 0, 5},
        {"money spent", true, 40, -15},
        {"gold spent", false, 10, -3},
        {"money below zero stops at zero", true, 5, -10},
        {"gold below zero stops at zero", false, 2, -9},
        {"zero", true, 7, 0},
        {"money past the int range stops at the top", true, INT_MAX - 1, 10},
    };
    engine::RectTransform* moneyIcon = topBar->moneyImage();
    engine::RectTransform* goldIcon = topBar->goldImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the difference to the wanted start, because the balance carries over. After the
        // first row money stands at 60, so the row starting at 40 adds -20 here.
        if (c.money)
            currency->AddMoney(c.start - currency->money(), "test");
        else
            currency->AddGold(c.start - currency->gold(), "test");
        // The two steps make 0.5 s, longer than the 0.4 s of a pulse.
        world->Step(0.25f);
        world->Step(0.25f);  // any pulse of setting the start balance is over
        // Puts both icons at rest by hand, since one that hasn't pulsed yet may still have the
        // size the builder gave it.
        moneyIcon->SetSizeDelta({kRestingIcon, kRestingIcon});
        goldIcon->SetSizeDelta({kRestingIcon, kRestingIcon});

        if (c.money)
            currency->AddMoney(c.amount, "level_end", 0.f);
        else
            currency->AddGold(c.amount, "Daily Reward", 0.5f);

        // A quarter of the pulse: an icon on its way out is near 101.5, clearly above rest.
        world->Step(0.1f);
        const bool pulses = c.amount > 0;
        // Both icons are checked in each row, so a pulse on the wrong currency's icon fails as
        // surely as a missing one.
        EXPECT_EQ(moneyIcon->sizeDelta().x > kRestingIcon, pulses && c.money);
        EXPECT_EQ(goldIcon->sizeDelta().x > kRestingIcon, pulses && !c.money);
        // With the 0.1 s above this makes 0.6 s since the change, so the pulse has finished and
        // its completion has set the resting size.
        world->Step(0.25f);
        world->Step(0.25f);
        EXPECT_EQ(moneyIcon->sizeDelta(), glm::vec2(kRestingIcon)) << "the pulse ends at rest";
        EXPECT_EQ(goldIcon->sizeDelta(), glm::vec2(kRestingIcon)) << "the pulse ends at rest";
    }
}

// A top bar the registry does not hand out (a second one, not yet reached) keeps still.
TEST_F(TopBarTest, OnlyTheRegisteredTopBarPulses) {
    auto* spare = world->CreateGameObject("SpareTopBar");
    spare->AddComponent<engine::RectTransform>();
    auto* other = spare->AddComponent<TopBarCanvasController>();
    auto* icon = world->CreateGameObject("SpareIcon", &spare->transform())->AddComponent<engine::RectTransform>();
    icon->SetSizeDelta({93.f, 93.f});
    // Only money is gained below, so the gold icon can stay null.
    other->SetBalanceIcons(icon, nullptr);
    topBar->moneyImage()->SetSizeDelta({93.f, 93.f});

    currency->AddMoney(100, "test");
    world->Step(0.1f);
    // The registered bar serves as the control: its pulse proves that the gain was announced, so
    // the still icon on the spare bar isn't just the result of a silent event.
    EXPECT_GT(topBar->moneyImage()->sizeDelta().x, 93.f);
    EXPECT_EQ(icon->sizeDelta(), glm::vec2(93.f));
}

TEST_F(TopBarTest, GoalIconsShowTheGoalCountAndTickTheCollectedChests) {
    struct Case {
        int goal, collected;
        std::vector<bool> shown, ticked;
    };
    // Slots below the goal are shown and slots below the collected count are ticked, both from the
    // left. With goal 2 and 1 collected, slots 0 and 1 show and only slot 0 has its tick.
    const Case cases[] = {
        {1, 0, {true, false, false}, {false, false, false}},
        {2, 1, {true, true, false}, {true, false, false}},
        {3, 2, {true, true, true}, {true, true, false}},
        {2, 2, {true, true, false}, {true, true, false}},
    };
    auto* goal = topBar->GetLevelGoalComponent();
    ASSERT_NE(goal, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goal) + " goal(s), " + std::to_string(c.collected) + " collected");
        // A fresh objective for each row keeps the chests of earlier rows out of the count.
        LevelObjective objective;
        objective.LevelEndChestCount = c.goal;
        std::vector<engine::GameObject*> chests;
        for (int i = 0; i < c.collected; ++i) {
            LevelObject* chest = Chest();
            objective.AddFinish(chest);
            goal->Initialize(objective);  // the relay passes every update on
            chests.push_back(&chest->gameObject());
        }
        // Needed for the row with nothing collected, where the loop above doesn't run. In the
        // other rows it repeats the last update, which must leave the icons unchanged.
        goal->Initialize(objective);
        // Stops here if the objective itself miscounts, so that a wrong count isn't reported as
        // wrong icons.
        ASSERT_EQ(objective.GetCollectedChestCount(), c.collected);
        for (int i = 0; i < HudScreens::GoalSlots; ++i) {
            engine::GameObject* icon = Find("GoalIcon" + std::to_string(i));
            EXPECT_EQ(icon->activeSelf(), c.shown[i]) << "slot " << i;
            // The tick is the icon's first child, so a change to the order of the icon's children
            // breaks this lookup.
            EXPECT_EQ(icon->transform().GetChild(0)->gameObject().activeSelf(), c.ticked[i]) << "tick " << i;
        }
        // The chests live in the shared world and would otherwise outlast their row; the step
        // after the loop lets the destruction take effect.
        for (auto* chest : chests) world->Destroy(chest);
        world->Step(kFrame);
    }
}

TEST_F(TopBarTest, ATickedIconPunchesOutAndSettlesBack) {
    LevelObjective objective;
    objective.LevelEndChestCount = 2;
    // One chest of two is collected, so the first icon is ticked and the second is the untouched
    // comparison.
    objective.AddFinish(Chest());
    topBar->GetLevelGoalComponent()->Initialize(objective);
    auto& first = Find("GoalIcon0")->transform();
    auto& second = Find("GoalIcon1")->transform();
    Wait(0.25f);
    // Checked near the peak of the punch, with a wide tolerance because the scale is still moving.
    // By 0.55 s it has settled, so the later check can be tight.
    EXPECT_NEAR(first.localScale().x, 1.2f, 0.02f);
    EXPECT_EQ(second.localScale(), glm::vec3(1.f)) << "an unticked icon keeps still";
    Wait(0.3f);
    EXPECT_NEAR(first.localScale().x, 1.f, 1e-4f);
}

TEST_F(TopBarTest, TheChallengeButtonShowsFromLevelTwoWhenChallengesAreOn) {
    struct Case {
        int level;
        const char* enabled;  // remote IS_CHALLENGE_ENABLED, "" for absent
        bool shown;
    };
    // Both conditions are tried apart: level 1 stays hidden by the level rule, while the two rows
    // at level 9 differ only in the remote flag.
    const Case cases[] = {{1, "", false}, {2, "", true}, {9, "false", false}, {9, "true", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " '" + c.enabled + "'");
        // Cleared for each row, or a flag set by one row would still decide the next.
        RemoteConfig::GetInstance().Clear();
        if (*c.enabled) SetVersionedRemote("is_challenge_enabled", c.enabled);
        SetLevel(c.level);
        topBar->Show();
        EXPECT_EQ(Find("ChallengeButton")->activeSelf(), c.shown);
    }
}

TEST_F(TopBarTest, ChallengeClickCountsAnOpenedAlertOnlyWhileTheBadgeShows) {
    int menus = 0;
    // Set before Show, though the order doesn't matter: the click listener reads the stored opener
    // when it runs.
    topBar->SetChallengeMenuOpener([&] { ++menus; });
    // Any level above 1 would do. On a locked level Show would hide the button and bind no click.
    SetLevel(3);
    topBar->Show();
    world->Step(0.4f);  // faded in
    engine::GameObject* button = Find("ChallengeButton");
    engine::GameObject* badge = Find("ChallengeAlert");

    Tap(*button);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0), 0) << "no badge, nothing counted";

    topBar->OpenAlert();
    EXPECT_TRUE(badge->activeSelf());
    // Half a second falls within the first second of the 4 s cycle, when the badge shakes; during
    // the 3 s pause that follows this check would have nothing to see.
    Wait(0.5f);
    EXPECT_NE(badge->transform().localEulerAngles().z, 0.f) << "the badge shakes";
    Tap(*button);
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0), 1);
    // The counted click also hides the badge, which is why the third tap opens the menu again but
    // leaves the count at 1.
    EXPECT_FALSE(badge->activeSelf());

    Tap(*button);
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0), 1);
}

// After a refresh, whatever changes the texts under a balance object (added, moved in or out,
// reordered, destroyed, another object given) decides what the next refresh writes; switched
// off texts are written too.
TEST_F(TopBarTest, EachRefreshWritesTheTextsUnderTheBalanceObjectAsTheyAreThen) {
    // What a change may touch. Each change returns the objects whose texts the next refresh must
    // write, and the loop below checks that list from both sides.
    struct Scene {
        engine::World& world;
        TopBarCanvasController& bar;
        engine::GameObject* holder;
        engine::GameObject* text;   // the one text under the holder at first
        engine::GameObject* spare;  // a text elsewhere
        engine::GameObject* AddText(engine::GameObject* under) {
            return &ScreenParts::AddText(world, under->transform(), "Added", {}, {100.f, 40.f}, "", 20)->gameObject();
        }
    };
    using Written = std::vector<engine::GameObject*>;
    struct Case {
        const char* why;
        Written (*change)(Scene&);  // the texts that must show the new balance
    };
    const Case cases[] = {
        {"nothing changed", [](Scene& s) { return Written{s.text}; }},
        {"a text added under the balance", [](Scene& s) { return Written{s.text, s.AddText(s.holder)}; }},
        {"a text added under the text", [](Scene& s) { return Written{s.text, s.AddText(s.text)}; }},
        {"a text moved in", [](Scene& s) {
             s.spare->transform().SetParent(&s.holder->transform());
             return Written{s.text, s.spare};
         }},
        {"the text moved out", [](Scene& s) {
             // The text goes below the spare one, outside the holder, so the holder has no texts
             // left and the refresh must cope with an empty subtree.
             s.text->transform().SetParent(&s.spare->transform());
             return Written{};
         }},
        {"the text moved after a new one", [](Scene& s) {
             engine::GameObject* added = s.AddText(s.holder);
             // An extra refresh sees the added text in its first position before the order
             // changes, so a list remembered from that refresh would be out of date afterwards.
             s.bar.SetMoney();
             s.text->transform().SetAsLastSibling();
             return Written{s.text, added};
         }},
        {"the text destroyed beside a new one", [](Scene& s) {
             engine::GameObject* added = s.AddText(s.holder);
             s.bar.SetMoney();
             s.world.Destroy(s.text);
             // Lets the destruction take effect, so the next refresh meets only the added text.
             s.world.Step(0.1f);
             return Written{added};
         }},
        {"another balance object", [](Scene& s) {
             // The spare object carries its Text itself, so this also shows that a holder's own
             // components are written, not only those of its children.
             s.bar.SetBalanceObjects(s.spare, nullptr);
             return Written{s.spare};
         }},
        {"the text switched off", [](Scene& s) {
             // Expected in the list all the same: being inactive doesn't exempt a text from the
             // refresh.
             s.text->SetActive(false);
             return Written{s.text};
         }},
    };
    // Raised twice in each of the nine rows, it ends at 118. Staying below 1000 keeps the short
    // form equal to the plain number, so std::to_string gives the expected text.
    int money = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new holder for every row. Those of earlier rows stay in the world, but the bar no
        // longer points at them.
        engine::GameObject* holder = world->CreateGameObject("Holder", &root->transform());
        Scene scene{*world, *topBar, holder,
                    &ScreenParts::AddText(*world, holder->transform(), "Text", {}, {100.f, 40.f}, "", 20)->gameObject(),
                    &ScreenParts::AddText(*world, root->transform(), "Spare", {}, {100.f, 40.f}, "spare", 20)->gameObject()};
        topBar->SetBalanceObjects(holder, nullptr);
        // The first refresh runs before the change and shows, say, 101; the one after it must show
        // 102. A text that was skipped still reads 101 and fails.
        engine::PrefsStore::Instance().SetInt(CurrencyManager::MONEY_PREF, ++money);
        topBar->SetMoney();
        const Written written = c.change(scene);
        engine::PrefsStore::Instance().SetInt(CurrencyManager::MONEY_PREF, ++money);
        topBar->SetMoney();
        for (engine::GameObject* go : written)
            EXPECT_EQ(go->GetComponent<engine::Text>()->text(), std::to_string(money)) << go->name();
        // Unless the change brought the spare text under the balance, it must keep its own word,
        // which catches a refresh that writes too widely.
        if (std::find(written.begin(), written.end(), scene.spare) == written.end()) {
            EXPECT_EQ(scene.spare->GetComponent<engine::Text>()->text(), "spare");
        }
        std::vector<engine::Text*> under = topBar->moneyTexts(), expected;
        for (engine::GameObject* go : written) expected.push_back(go->GetComponent<engine::Text>());
        // Both lists are sorted by pointer because the rows don't name their texts in walk order:
        // in the reordering row the moved text is listed first but met last.
        std::sort(under.begin(), under.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(under, expected) << "the case names every text under the balance";
    }
}

}  // namespace
