#include "presentation/screens/merge_offer_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "foundation/event_trace_test_support.h"
#include "foundation/game_constants.h"
#include "foundation/game_session.h"
#include "level_play/board/grid_test_support.h"
#include "level_play/throw/collected_board_objects.h"
#include "merge_board/merge_controller.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screens/success_canvas_controller.h"

namespace {

using Reward = RewardSerializable;
constexpr GridObjectType Hook = GridObjectType::Hook;
constexpr GridObjectType Chest = GridObjectType::Chest;
constexpr GridObjectType Cash = GridObjectType::Cash;

class MergeOfferScreenTest : public grid_test::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Start();
        auto* canvas = world->CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        HoveringTextCanvasController::Create(*world);
        ads = world->CreateGameObject("Ads")->AddComponent<ScriptedAdUtility>();
        offer = MergeOfferCanvasController::Create(*world, canvas->transform());
        world->Step(kFrame);
        SuccessCanvasController::SetContainer(true);
    }
    void TearDown() override {
        AdUtility::ResetInstanceField();
        SuccessCanvasController::SetContainer(true);
        GridTest::TearDown();
    }
    void Offer(int level, std::vector<Reward> rewards) {
        MergeOfferRewardList table;
        table.rewards.push_back({level, std::move(rewards)});
        offer->SetTable(std::move(table));
    }
    std::vector<Grid*> FreeCells() const {
        std::vector<Grid*> out;
        for (Grid* c : cells()->AllGrids())
            if (c->IsGridAvailable()) out.push_back(c);
        return out;
    }
    // Leaves exactly n cells free (fills the rest with level-1 chests).
    void LeaveFree(int n) {
        ClearBoard();
        world->Step(kFrame);
        auto free = FreeCells();
        ASSERT_GE(static_cast<int>(free.size()), n);
        for (size_t i = static_cast<size_t>(n); i < free.size(); ++i) board->SpawnGridObject(Chest, 1, free[i]);
        ASSERT_EQ(static_cast<int>(FreeCells().size()), n);
    }
    int CountOf(const std::string& what) const {
        int n = 0;
        for (const std::string& cell : Layout()) n += cell == what;
        return n;
    }
    bool Shown() const { return offer->GetComponent<engine::Canvas>()->enabled(); }
    GameSession& Session() { return GameSession::Of(*world); }
    engine::Button* Close() const { return offer->m_hideButton.get(); }
    void Wait(float seconds) {
        for (float t = 0.f; t < seconds - 1e-6f; t += 0.05f) world->Step(0.05f);
    }
    void WaitForClose() {
        const float delay = GameConstants::GetButtonDelay();
        for (float t = 0.f; t < delay + 0.2f; t += 0.05f) world->Step(0.05f);
    }

    ScriptedAdUtility* ads = nullptr;
    MergeOfferCanvasController* offer = nullptr;
};

// Three rewards in four slots: the new hook's text, "LVL {0}" on the three, the fourth hidden;
// dragging off, the level-end container closed and the offer event with its level. The
// close button comes after the button delay and closes without rewards.
TEST_F(MergeOfferScreenTest, ShowsTheEntryAndHidesTheSpareSlotThenClosesWithoutRewards) {
    Offer(7, {{Chest, 1}, {Hook, 3}, {Cash, 2}});
    const auto before = Layout();
    MergeController::OnMergeOfferOpened.Invoke(7);
    world->Step(kFrame);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(offer->m_topText->text(), "LEVEL 7 HOOK UNLOCKED");
    ASSERT_EQ(offer->m_rewardsImages.size(), 4u);
    const char* texts[] = {"LVL 1", "LVL 3", "LVL 2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(offer->m_rewardsImages[i]->gameObject().activeSelf()) << i;
        EXPECT_EQ(offer->m_rewardsImages[i]->m_levelText->text(), texts[i]);
    }
    EXPECT_FALSE(offer->m_rewardsImages[3]->gameObject().activeSelf()) << "no fourth reward";
    EXPECT_FALSE(Session().IsDragEnable());
    EXPECT_TRUE(Session().IsTutorialState());
    EXPECT_FALSE(SuccessCanvasController::containerOpen());
    const EventData* shown = LastEvent("rw_offer_shown");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(event_trace::StringParam(*shown, "rewarded_type"), "MergeOffer");
    EXPECT_EQ(event_trace::IntParam(*shown, "level"), 7);

    EXPECT_FALSE(Close()->gameObject().activeSelf()) << "not before the button delay";
    WaitForClose();
    ASSERT_TRUE(Close()->gameObject().activeSelf());
    Close()->onClick.Invoke();
    Wait(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Session().IsDragEnable());
    EXPECT_FALSE(Session().IsTutorialState());
    EXPECT_TRUE(SuccessCanvasController::containerOpen());
    EXPECT_EQ(Layout(), before) << "closing grants nothing";
    EXPECT_TRUE(ads->calls.empty());
}

// The ad's bag: the offer's level, one "{type}_{index}" per reward with its level, and
// whether a challenge runs.
TEST_F(MergeOfferScreenTest, TheAdCarriesTheOfferAndEachRewardInItsBag) {
    Offer(7, {{Chest, 2}, {Hook, 6}});
    offer->Show(7);
    offer->m_rewardedButton->DisplayRewarded();
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::MergeOffer});
    const Params* bag = ads->bags.back();
    ASSERT_NE(bag, nullptr);
    auto text = [&](const char* key) {
        const std::string* v = bag->stringVals.Find(key);
        return v ? *v : std::string("(none)");
    };
    EXPECT_EQ(text("offer_type"), "7_offer");
    EXPECT_EQ(text("Chest_0"), "2");
    EXPECT_EQ(text("Hook_1"), "6");
    ASSERT_NE(bag->intVals.Find("is_challenge"), nullptr);
    EXPECT_EQ(*bag->intVals.Find("is_challenge"), 0);
}

// More rewards than slots: four shown, all five granted on a watched ad, the board saved
// with them and the pop-up closed; a failed ad first changes nothing.
TEST_F(MergeOfferScreenTest, AWatchedAdGrantsEveryRewardEvenBeyondTheSlots) {
    LeaveFree(5);
    const int free = CountOf("-");
    const int chestsBefore = CountOf("Chest 1");
    Offer(9, {{Chest, 1}, {Hook, 2}, {Cash, 1}, {Hook, 3}, {Chest, 2}});
    offer->Show(9);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(offer->m_rewardsImages[i]->gameObject().activeSelf()) << i;
    ASSERT_TRUE(offer->adOffered());

    offer->m_rewardedButton->DisplayRewarded();
    ads->Fail();
    world->Step(kFrame);
    EXPECT_TRUE(offer->isOpen()) << "a failed ad leaves the offer open";
    EXPECT_EQ(FreeCells().size(), 5u);

    offer->m_rewardedButton->DisplayRewarded();
    ads->Finish();
    Wait(0.5f);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_FALSE(Shown());
    const std::string saved = VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, "");
    EXPECT_EQ(CountOf("Chest 1"), chestsBefore + 1);
    for (const char* what : {"Hook 2", "Cash 1", "Hook 3", "Chest 2"}) EXPECT_EQ(CountOf(what), 1) << what;
    EXPECT_EQ(CountOf("-"), free - 5) << "the fifth went on too";
    EXPECT_EQ(board->SaveText(), saved) << "the board was saved with the rewards";
    EXPECT_TRUE(CollectedBoardObjects::Read().Pending.empty());
}

// The ad is offered only when every reward has a cell; a reward that still finds none (the
// board filled after the offer) waits as a pending board object and goes on at the next
// free cell.
TEST_F(MergeOfferScreenTest, TheAdWaitsForRoomAndARewardWithoutACellIsKept) {
    Offer(8, {{Chest, 2}, {Hook, 4}, {Cash, 1}});
    LeaveFree(2);
    offer->Show(8);
    EXPECT_FALSE(offer->adOffered()) << "two cells for three rewards";
    EXPECT_FALSE(offer->m_rewardedButton->gameObject().activeSelf());
    offer->Hide();

    LeaveFree(3);
    offer->Show(8);
    ASSERT_TRUE(offer->adOffered());
    offer->m_rewardedButton->DisplayRewarded();
    ASSERT_EQ(ads->calls.size(), 1u);
    // Two cells taken while the ad ran.
    auto free = FreeCells();
    ASSERT_EQ(free.size(), 3u);
    board->SpawnGridObject(Chest, 1, free[0]);
    board->SpawnGridObject(Chest, 1, free[1]);
    ads->Finish();
    world->Step(kFrame);
    EXPECT_EQ(CountOf("Chest 2"), 1) << "the first reward took the last cell";
    const auto pending = CollectedBoardObjects::Read().Pending;
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].ObjectType, Hook);
    EXPECT_EQ(pending[0].Level, 4);
    EXPECT_EQ(pending[1].ObjectType, Cash);
    EXPECT_EQ(pending[1].Level, 1);

    ClearBoard();
    world->Step(kFrame);
    CollectedBoardObjects::PlacePending();
    EXPECT_EQ(CountOf("Hook 4"), 1);
    EXPECT_EQ(CountOf("Cash 1"), 1);
    EXPECT_TRUE(CollectedBoardObjects::Read().Pending.empty());
}

// A new record level without a table entry (or with an empty one) opens no pop-up of empty
// slots and leaves dragging on.
TEST_F(MergeOfferScreenTest, ALevelWithoutAnEntryShowsNothing) {
    for (int level : {6, 7}) {
        SCOPED_TRACE(level);
        Offer(7, {});
        offer->Show(level);
        world->Step(kFrame);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(offer->isOpen());
        EXPECT_TRUE(Session().IsDragEnable());
        EXPECT_EQ(LastEvent("rw_offer_shown"), nullptr);
    }
}

}  // namespace
