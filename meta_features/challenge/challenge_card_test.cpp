/*
 * Drives the challenge menu's cards the way a player does, by opening the menu and tapping or
 * dragging, then reads card views, prefs, gold, sent events and the menu's dump. A test that needs
 * its own table calls UseTable before Build, because the manager loads its table once, in Awake.
 * Level and purchase prefs are set before OpenMenu, and the cards are expected to show that state
 * once the menu is open. Cases that share one scene hide the menu and clear the recorded events
 * where a count matters.
 */
#include "meta_features/challenge/challenge_card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/rect_transform.h"

#include "meta_features/challenge/challenge_test_support.h"

namespace {

using challenge_test::ChallengeTest;

class ChallengeCardTest : public ChallengeTest {
protected:
    // The menu open at the player's level; card `order` as it shows.
    ChallengeCard* Card(int order) {
        // Object names carry the challenge's order, so a card is found by challenge and not by its
        // place in a row. The result is null when no object has that name, for example when the
        // row is not built because it lies outside the view.
        engine::GameObject* go = world->FindByName("ChallengeCard" + std::to_string(order), true);
        return go ? go->GetComponent<ChallengeCard>() : nullptr;
    }
    void OpenMenu() {
        menu->Show();
        Wait(0.4f);
    }
    // Compares the name of the first active view, looked for in the order active, locked, passive,
    // finished. With no view active the answer is false, so a blank card fails the check.
    bool ViewShown(ChallengeCard& card, const char* view) const {
        for (auto* go : {card.m_viewField.activeView.get(), card.m_viewField.lockedView.get(), card.m_viewField.passiveView.get(),
                         card.m_viewField.finishedView.get()})
            if (go->activeSelf()) return go->name() == view;
        return false;
    }
};

// Walks challenge 2 through its four states on one scene. The cases also fix which input wins: at
// level 19 a purchase still leaves the card Passive, and at level 25 a win makes it Completed even
// without a purchase.
TEST_F(ChallengeCardTest, ACardFollowsTheLevelThePurchaseAndTheWin) {
    struct Case {
        int level;
        bool bought, won;
        ChallengeCardViewType type;
        const char* view;
        bool title, buy, enter;
    };
    // Challenge 2 unlocks at level 20.
    const Case cases[] = {
        {19, false, false, ChallengeCardViewType::Passive, "PassiveView", false, false, false},
        {19, true, false, ChallengeCardViewType::Passive, "PassiveView", false, false, false},
        {20, false, false, ChallengeCardViewType::Locked, "LockedView", true, true, false},
        {20, true, false, ChallengeCardViewType::Active, "ActiveView", true, false, true},
        {25, true, true, ChallengeCardViewType::Completed, "FinishedView", true, false, false},
        {25, false, true, ChallengeCardViewType::Completed, "FinishedView", true, false, false},
    };
    Build(20);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.bought ? " bought" : "") + (c.won ? " won" : ""));
        SetLevel(c.level);
        // Both prefs are written in every case, 0 included, so a purchase or win from the case
        // before cannot carry over.
        VeskPrefAdapter::SetInt("ChallengeCard2", c.bought ? 1 : 0);
        VeskPrefAdapter::SetInt("CompleteLevelPref2", c.won ? 1 : 0);
        OpenMenu();
        ChallengeCard* card = Card(2);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->viewType(), c.type);
        EXPECT_TRUE(ViewShown(*card, c.view));
        EXPECT_EQ(card->m_challengeName->gameObject().activeSelf(), c.title);
        // The name is expected in the Passive cases too, where its object is hidden: visibility
        // and text are separate checks.
        EXPECT_EQ(card->m_challengeName->text(), "Challenge 2");
        // Visible and interactable must both hold for a button to count as usable, so a shown but
        // disabled button reads as false.
        EXPECT_EQ(Active("ChallengeCard2BuyButton") && card->M_buyButton.button->IsInteractable(), c.buy);
        EXPECT_EQ(Active("ChallengeCard2EnterButton") && card->m_enterButton.button->IsInteractable(), c.enter);
        if (c.type == ChallengeCardViewType::Passive) { EXPECT_EQ(card->m_passiveText->text(), "REACH\nLevel 20"); }
        if (c.type == ChallengeCardViewType::Active) { EXPECT_EQ(card->m_rewardField.text->text(), "200"); }
        menu->Hide();
        Wait(0.4f);
    }
}

// The cases run in order on one balance, so moving one changes the numbers of those after it. The
// gold goes 0, then 49 (refused at cost 50), 50 - 50 = 0, 0 + 500 - 80 = 420, and stays 420 for
// the cost of -30, which must not add gold.
TEST_F(ChallengeCardTest, BuyingSpendsTheCostOrNothingForAFreeCardAndRefusesAShortBalance) {
    struct Case {
        int order;
        int goldAdded;  // before the press
        bool bought;
        int goldAfter;
        bool freeCaption;
        const char* priceText;  // the priced caption's text while it shows
    };
    // In turn, on one balance.
    const Case cases[] = {
        {1, 0, true, 0, true, ""},        // free
        {2, 49, false, 49, false, "50"},  // one short
        {2, 1, true, 0, false, "50"},
        {3, 500, true, 420, false, "80"},
        {4, 0, true, 420, true, ""},  // a negative cost is free
    };
    UseTable(R"({"challengeLevelSerializableList":[{"unlockLevel":10,"levelId":5,"cost":0,"rewardAmount":100},)"
             R"({"unlockLevel":20,"levelId":6,"cost":50,"rewardAmount":200},)"
             R"({"unlockLevel":30,"levelId":7,"cost":80,"rewardAmount":300},)"
             R"({"unlockLevel":30,"levelId":8,"cost":-30,"rewardAmount":10}]})");
    // Level 40 is past the table's unlock levels of 10, 20 and 30, so a card is Locked or Active
    // by its purchase alone.
    Build(40);
    for (const Case& c : cases) {
        SCOPED_TRACE("challenge " + std::to_string(c.order) + " after adding " + std::to_string(c.goldAdded) + " gold");
        if (c.goldAdded > 0) currency->AddGold(c.goldAdded, "test");
        // Clears the record before the press, so the unlock event counted below belongs to this
        // case.
        sent.clear();
        OpenMenu();
        ChallengeCard* card = Card(c.order);
        EXPECT_EQ(card->m_freeTexts->activeSelf(), c.freeCaption);
        EXPECT_EQ(card->m_ButtonTexts->activeSelf(), !c.freeCaption);
        if (!c.freeCaption) { EXPECT_EQ(card->M_buyButton.text->text(), c.priceText); }

        Tap(Find("ChallengeCard" + std::to_string(c.order) + "BuyButton"));
        EXPECT_EQ(ChallengeCard::IsBought(c.order), c.bought);
        EXPECT_EQ(currency->gold(), c.goldAfter);
        EXPECT_EQ(card->viewType(), c.bought ? ChallengeCardViewType::Active : ChallengeCardViewType::Locked);
        EXPECT_EQ(Sent("challenge_unlocked").size(), c.bought ? 1u : 0u);
        // The event is indexed only when a purchase is expected, as a refused press sends none and
        // the list is then empty.
        if (c.bought) { EXPECT_EQ(ChallengeLevelOf(Sent("challenge_unlocked")[0]), c.order); }
        EXPECT_EQ(menu->m_goldText->text(), std::to_string(c.goldAfter));
        menu->Hide();
        Wait(0.6f);
    }
}

// Follows the enter button through to the running level: the event, the challenge index, the
// closed menu and the freed board.
TEST_F(ChallengeCardTest, EnteringStartsTheChallengeAndClosesTheMenu) {
    Build(30);
    // Writing the purchase pref directly skips the buying step; at level 30 the third challenge is
    // unlocked, so its card offers the enter button.
    VeskPrefAdapter::SetInt("ChallengeCard3", 1);
    OpenMenu();
    ASSERT_TRUE(Active("ChallengeButton"));
    Tap(Find("ChallengeCard3EnterButton"));
    ASSERT_EQ(Sent("challenge_level_entered").size(), 1u);
    EXPECT_EQ(ChallengeLevelOf(Sent("challenge_level_entered")[0]), 3);
    EXPECT_TRUE(levels->IsChallengeLevel());
    // The index is the base 10000 plus order 3, while the level id comes from the table and is a
    // different number.
    EXPECT_EQ(levels->GetLevelIndex(), 10003);
    EXPECT_EQ(levels->currentLevelConfig()->LevelId, 7);
    EXPECT_FALSE(Shown(menu));
    EXPECT_FALSE(Active("ChallengeButton")) << "no way back into the menu while it runs";
    EXPECT_TRUE(GameSession::Of(*world).IsDragEnable()) << "the closed menu frees the board";
}

// Covers row pooling: twelve challenges make four rows of three, of which three are built at a
// time, and scrolling must rebind them to the right challenges.
TEST_F(ChallengeCardTest, ALongMenuBuildsTheRowsInViewAndADragBringsTheRest) {
    std::string table = R"({"challengeLevelSerializableList":[)";
    for (int i = 0; i < 12; ++i)
        table += (i ? "," : "") + std::string(R"({"unlockLevel":2,"levelId":3,"cost":0,"rewardAmount":10})");
    UseTable(table + "]}");
    Build(2);
    OpenMenu();
    using Rows = std::vector<std::vector<int>>;
    const auto rows = [&] { return menu->Dump()["rows"].get<Rows>(); };
    EXPECT_EQ(menu->Dump()["pages"], 4);
    EXPECT_EQ(rows(), (Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})) << "three of four rows reach into the view";
    EXPECT_FALSE(Active("ChallengeCard10"));

    // Dragged from the gap between two card columns, so no card takes the press.
    auto* rect = Find("ChallengeMenuList").GetComponent<engine::RectTransform>();
    // The list is measured in its own units and the injected pointer in screen pixels, so
    // distances are multiplied by this ratio.
    const float pixelsPerUnit = rect->GetScreenRect().height / rect->rect().height;
    const glm::vec2 from = rect->GetScreenRect().center() + glm::vec2(170.f * pixelsPerUnit, 0.f);
    // The farthest the list can scroll: the height of four rows less the height of the visible
    // part.
    const float scrollSize = 4.f * ChallengeMenuCanvasController::RowHeight - rect->rect().height;
    // Press, move and release each get a frame of their own, so that input handling sees them as
    // separate steps of one drag.
    const auto drag = [&](float units) {
        const glm::vec2 to = from + glm::vec2(0.f, units * pixelsPerUnit);
        engine::Input::InjectPointerDown(0, from);
        world->Step(kFrame);
        engine::Input::InjectPointerMove(0, to);
        world->Step(kFrame);
        engine::Input::InjectPointerUp(0, to);
        world->Step(kFrame);
    };
    drag(scrollSize / 2.f);
    EXPECT_EQ(menu->Dump()["pageInView"], 2) << "half way down four pages";
    // The second half adds to the first, which brings the list to its end.
    drag(scrollSize / 2.f);
    EXPECT_NEAR(menu->Dump()["scrollPosition"].get<float>(), scrollSize, 0.01f);
    EXPECT_EQ(rows(), (Rows{{4, 5, 6}, {7, 8, 9}, {10, 11, 12}})) << "the first row went back to the pool";
    // Challenge 10 had no card when the menu opened, so this tap shows that a row brought in by
    // scrolling has working buttons for its own challenge.
    Tap(Find("ChallengeCard10BuyButton"));
    EXPECT_TRUE(ChallengeCard::IsBought(10));
    EXPECT_EQ(Card(10)->viewType(), ChallengeCardViewType::Active);

    Tap(Find("ChallengeMenuExitButton"));
    OpenMenu();
    EXPECT_EQ(rows(), (Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})) << "it opens at the top again";
}

// Checks the split into rows for a partial last row (5 gives 3 + 2), an exact fit (3), a single
// card left over (7 gives 3 + 3 + 1) and an empty table, which gives no rows.
TEST_F(ChallengeCardTest, TheMenuLaysTheCardsOutInRowsOfThree) {
    struct Case {
        int challenges;
        size_t rows;
        int cardsInLastRow;
    };
    for (const Case& c : {Case{5, 2, 2}, Case{3, 1, 3}, Case{7, 3, 1}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.challenges) + " challenges");
        std::string table = R"({"challengeLevelSerializableList":[)";
        for (int i = 0; i < c.challenges; ++i)
            table += (i ? "," : "") + std::string(R"({"unlockLevel":2,"levelId":3,"cost":0,"rewardAmount":10})");
        UseTable(table + "]}");
        Build(2);
        OpenMenu();
        EXPECT_EQ(Sent("challenge_ui_opened").size(), 1u);
        EXPECT_FALSE(GameSession::Of(*world).IsDragEnable());
        const auto rows = menu->rows();
        ASSERT_EQ(rows.size(), c.rows);
        for (size_t r = 0; r < rows.size(); ++r) {
            int shown = 0;
            for (auto& card : rows[r]->m_challengeCardList) {
                // Cards without an item stay in the row's list but are inactive, so they are
                // passed over and not counted.
                if (!card->gameObject().activeSelf()) continue;
                ++shown;
                // Rows count from 0 and orders from 1: the second card shown in row 1 must be 1 *
                // 3 + 2 = 5.
                EXPECT_EQ(card->order(), static_cast<int>(r) * 3 + shown) << "in order, row by row";
            }
            EXPECT_EQ(shown, r + 1 == rows.size() ? c.cardsInLastRow : 3) << "row " << r;
        }
        if (rows.size() > 1) {
            const auto y = [](ChallengeCardGroup* g) {
                return g->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
            };
            // The y coordinate grows upward, so the row above has the larger value.
            EXPECT_GT(y(rows[0]), y(rows[1])) << "the first row on top";
        }
        Tap(Find("ChallengeMenuExitButton"));
        EXPECT_TRUE(GameSession::Of(*world).IsDragEnable());
        // Build runs again for the next table in the same world, so this case's objects are
        // destroyed, a frame is run and the singletons are reset first. Otherwise lookups by name
        // or instance could meet the old scene.
        for (auto* go : {&topBar->gameObject(), &manager->gameObject(), &levels->gameObject(), &menu->gameObject(),
                         &exitButton->gameObject(), &success->gameObject(), &tutorials->gameObject(), events,
                         &spotlight->gameObject()})
            world->Destroy(go);
        world->Step(kFrame);
        sent.clear();
        ChallengeManager::ResetInstanceField();
        LevelManager::ResetInstanceField();
        UiManager::ResetInstanceField();
        registry->Initialize();
    }
}

}  // namespace
