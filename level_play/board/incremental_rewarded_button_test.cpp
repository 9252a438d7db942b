#include "merge_board/incremental/incremental_rewarded_button.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/ui_test_helpers.h"
#include "foundation/time_manager.h"
#include "level_play/board/board_test_support.h"
#include "merge_board/vesk_rewarded_button.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screen_parts.h"

namespace {

using board_test::BoardTest;
using Row = IncrementalRewardedRandomData;
using Button = IncrementalRewardedButton;

const std::vector<Row> kFourEqual = {{1, 25}, {2, 25}, {3, 25}, {4, 25}};

// Every roll of the four equal rows after each possible last difference gives another one;
// the walk stops at the first running sum that reaches r, and past the sum takes the first
// row left.
TEST(IncrementalRewardedRollTest, NoDifferenceComesTwiceInARow) {
    for (int last = 0; last <= 4; ++last)
        for (int r = 0; r <= 99; ++r) {
            const int d = Button::RollDifference(kFourEqual, last, r);
            EXPECT_NE(d, last) << "last " << last << " r " << r;
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 4);
        }
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int last, r, difference;
    };
    const Case cases[] = {
        {"first row reached", kFourEqual, 0, 0, 1},
        {"last row taken out", kFourEqual, 1, 25, 2},
        {"running sum", kFourEqual, 1, 26, 3},
        {"past the sum left", kFourEqual, 1, 99, 2},
        {"zero row replaced by the first left", {{5, 40}, {0, 40}, {2, 20}}, 2, 60, 5},
        {"one row repeats, never past its end", {{3, 100}}, 3, 50, 3},
        {"one row never drawn before", {{3, 100}}, 0, 99, 3},
        {"no rows", {}, 2, 10, 0},
        {"weights past the int range", {{1, std::numeric_limits<int>::max()}, {2, std::numeric_limits<int>::max()}}, 0, 99, 1},
        {"weights below the int range", {{1, std::numeric_limits<int>::min()}, {2, std::numeric_limits<int>::min()}}, 0, 99, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Button::RollDifference(c.rows, c.last, c.r), c.difference) << c.name;
}

// At least one above the bought level, never above the top hook of the catalogue.
TEST(IncrementalRewardedRollTest, TheOfferedLevelIsClamped) {
    struct Case {
        int bought, difference, top, level;
    };
    const Case cases[] = {
        {5, 3, 6, 6}, {5, 0, 20, 6}, {5, -2, 20, 6}, {5, 2, 20, 7}, {1, 4, 20, 5}, {6, 1, 6, 6},
        // Stored or remote numbers at the int limits stay in range.
        {std::numeric_limits<int>::max(), 3, 20, 20}, {std::numeric_limits<int>::max() - 1, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 20, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Button::OfferedLevel(c.bought, c.difference, c.top), c.level)
            << c.bought << " + " << c.difference << " top " << c.top;
}

TEST(RewardedButtonRarityImageTest, TheRarityIsHeldToTheFrames) {
    const RewardedButtonRarityImage frames{{"a", "b", "c"}};
    EXPECT_EQ(frames.GetSpriteByRarity(-1), "a");
    EXPECT_EQ(frames.GetSpriteByRarity(1), "b");
    EXPECT_EQ(frames.GetSpriteByRarity(3), "c");
    EXPECT_EQ(RewardedButtonRarityImage{}.GetSpriteByRarity(0), "");
}

// The button on a real board, clock and rewarded entry.
class IncrementalRewardedButtonTest : public BoardTest {
protected:
    void TearDown() override {
        AdUtility::ResetInstanceField();
        TimeManager::ResetInstanceField();
        BoardTest::TearDown();
    }
    void Make(IncrementalRewardedData data, const std::vector<board_test::Placed>& objects = {}) {
        Build(objects);
        TimeManager::ResetInstanceField();
        clock = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        clock->Initialize();
        ads = world->CreateGameObject("AdUtility")->AddComponent<ScriptedAdUtility>();
        HoveringTextCanvasController::Create(*world);
        engine::Canvas* canvas = engine::ui_test::MakeCanvas(*world, "BottomCanvas", 10);
        engine::Transform& root = canvas->transform();
        engine::Button* b = ScreenParts::AddButton(*world, root, Button::ButtonName, {0.f, 0.f}, {200.f, 200.f}, "",
                                                   {1.f, 1.f, 1.f, 1.f});
        Button::Parts parts;
        parts.fillImage = ScreenParts::AddImage(*world, b->transform(), "Frame", {0.f, 0.f}, {200.f, 200.f}, {1, 1, 1, 1});
        parts.fillImage->SetType(engine::Image::Type::Filled);
        parts.hookImage = ScreenParts::AddImage(*world, b->transform(), "Hook", {0.f, 0.f}, {90.f, 90.f}, {1, 1, 1, 1});
        parts.hookLevelText = ScreenParts::AddText(*world, b->transform(), "Level", {0.f, -70.f}, {180.f, 50.f}, "");
        parts.shineEffect = &ScreenParts::AddImage(*world, b->transform(), "Shine", {-90.f, 0.f}, {24.f, 180.f},
                                                   {1, 1, 1, 0.4f})
                                 ->transform();
        parts.shineTarget = &ScreenParts::AddRect(*world, b->transform(), "ShineTarget", {90.f, 0.f}, {1.f, 1.f})->transform();
        auto* ad = b->gameObject().AddComponent<VeskRewardedButton>();
        ad->m_button = b;
        parts.rewardedButton = ad;
        button = b->gameObject().AddComponent<Button>();
        button->SetParts(parts);
        button->SetData(std::move(data));
        world->Step(kFrame);
    }
    // Seconds of play in frames of 0.25 s.
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5); ++i) world->Step(0.25f);
    }
    int Hooks(int level) const {
        int n = 0;
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z) n += Describe(x, z) == "Hook " + std::to_string(level);
        return n;
    }

    TimeManager* clock = nullptr;
    ScriptedAdUtility* ads = nullptr;
    Button* button = nullptr;
};

// The first frame sends the BuyHook offer event without a level and shows a roll: the level
// text, the hook above the bought level and the frame of the row's rarity. Each roll after
// that (every refreshTime seconds of play) differs from the one before.
TEST_F(IncrementalRewardedButtonTest, RollsEveryRefreshTimeWithoutRepeats) {
    Make({5, {{1, 10}, {2, 40}, {3, 30}, {4, 20}}});
    const EventData* shown = Last("rw_offer_shown");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(StringParam(*shown, "rewarded_type"), "BuyHook");
    for (const std::string& key : shown->key_int) EXPECT_NE(key, "level");

    const std::vector<int> rarityOf = {-1, 3, 0, 1, 2};  // difference -> position by weight
    const auto frames = RewardedButtonRarityImage::Default();
    // Half a refresh time on, so each span of 5 s below holds one roll well inside it.
    Play(2.5);
    std::set<int> seen;
    for (int roll = 0; roll < 40; ++roll) {
        const int d = button->lastLevel();
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 4);
        seen.insert(d);
        EXPECT_EQ(button->level(), 1 + d) << "bought level 1";
        EXPECT_EQ(button->hookLevelText()->text(), "lvl" + std::to_string(1 + d));
        EXPECT_EQ(button->rarity(), rarityOf[d]);
        EXPECT_EQ(button->fillImage()->sprite(), frames.GetSpriteByRarity(rarityOf[d]));
        Play(5);
        EXPECT_NE(button->lastLevel(), d) << "roll " << roll << ": a roll every 5 s, never the same difference twice";
    }
    EXPECT_EQ(seen.size(), 4u) << "every row comes up";
}

// Watching the ad puts the offered hook on a free cell, rolls again and starts the wait
// from full; the fill drains with the seconds left.
TEST_F(IncrementalRewardedButtonTest, AWatchedAdSpawnsTheHookAndRestartsTheWait) {
    Make({10, kFourEqual});
    EXPECT_FLOAT_EQ(button->fillImage()->fillAmount(), 1.f);
    Play(4.5);
    EXPECT_EQ(button->secondsLeft(), 6);
    const float fill = button->fillImage()->fillAmount();
    EXPECT_GT(fill, 0.6f - 1e-4f) << "draining from 0.7 to 0.6 over a second";
    EXPECT_LT(fill, 0.7f + 1e-4f);
    const int offered = button->level();
    const int hooksBefore = Hooks(offered);
    button->rewardedButton()->DisplayRewarded();
    ASSERT_EQ(ads->calls, std::vector<RewardType>{RewardType::BuyHook});
    ads->Finish();
    world->Step(kFrame);
    EXPECT_EQ(Hooks(offered), hooksBefore + 1);
    EXPECT_EQ(button->secondsLeft(), 10) << "the wait starts again from full";
    EXPECT_FLOAT_EQ(button->fillImage()->fillAmount(), 1.f);
    EXPECT_TRUE(button->rewardedButton()->Button()->interactable());
    const int rolled = button->lastLevel();
    Play(9);
    EXPECT_EQ(button->secondsLeft(), 1);
    EXPECT_EQ(button->lastLevel(), rolled) << "no roll before a full refresh time";
}

// The offer is clamped to the catalogue's top hook, and a full board refuses the press
// before any ad.
TEST_F(IncrementalRewardedButtonTest, TheTopHookCapsTheOfferAndAFullBoardRefusesIt) {
    Make({30, {{50, 100}, {60, 100}}});
    const int top = board->GetMaxLevelObjectType(GridObjectType::Hook);
    ASSERT_GT(top, 1);
    EXPECT_EQ(button->level(), top);
    for (Grid* c : board->gridController()->AllGrids())
        if (!c->GetCurrentDragObject() && !c->IsLock()) board->SpawnGridObject(GridObjectType::Chest, 1, c);
    button->rewardedButton()->DisplayRewarded();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_EQ(HoveringTextCanvasController::Instance()->text()->text(), VeskRewardedButton::NoSpaceText);
}

// The button rises with its layout (the banner's room) while its first shine runs: the shine
// stays on the button through that run, at its rest after it, and through the next roll's.
TEST_F(IncrementalRewardedButtonTest, TheShineStaysOnTheButtonWhenTheLayoutMoves) {
    Make({10, kFourEqual});
    auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    auto* shine = world->FindByName("Shine")->GetComponent<engine::RectTransform>();
    auto onButton = [&](const char* when) {
        const engine::Rect s = shine->GetScreenRect();
        EXPECT_TRUE(rect->GetScreenRect().Contains(s.min() + s.size() * 0.5f)) << when;
    };
    auto offset = [&] { return shine->GetScreenRect().min() - rect->GetScreenRect().min(); };
    const glm::vec2 built = offset();
    Play(1);
    rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0.f, 300.f));
    Play(0.25);
    onButton("while the first shine runs");
    Play(4.5);
    ASSERT_FALSE(button->rewardedButton()->GetButtonAnimator()->shine().get()) << "the first shine has ended";
    onButton("at rest after it");
    EXPECT_NEAR(offset().x, built.x, 0.05f) << "back where it was built";
    EXPECT_NEAR(offset().y, built.y, 0.05f) << "back where it was built";
    Play(5.25);
    ASSERT_TRUE(button->rewardedButton()->GetButtonAnimator()->shine().get()) << "the next roll's shine runs";
    onButton("through the next roll's shine");
}

}  // namespace
