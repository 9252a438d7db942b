/*
 * Checks how board cells are put up for sale and bought: which cells the remote tables flag as
 * buyable or locked, what the buy canvas over them shows, and what a tap on its button changes. A
 * test writes its tables first and then calls Build, since the flags and canvases it reads come
 * from the board built on them. Gold, stored preferences and counted events belong to the shared
 * fixture, so the tests that loop over cases renew it between passes.
 */
#include "merge_board/grid_buy_canvas.h"

#include <gtest/gtest.h>

#include <set>

#include "level_play/board/board_test_support.h"
#include "monetization/ad_entry/ad_utility.h"

namespace {

using board_test::BoardTest;
using board_test::Placed;
using Cells = std::set<std::pair<int, int>>;
constexpr GridObjectType Hook = GridObjectType::Hook;

class BuyableCellsTest : public BoardTest {
protected:
    // Takes the flag as a member function pointer, so one walk serves both IsBuyable and IsLock.
    // The pairs are array coordinates, not remote ones, and the set makes a comparison independent
    // of the order of AllGrids.
    Cells Flagged(bool (Grid::*flag)() const) const {
        Cells out;
        for (Grid* cell : board->gridController()->AllGrids())
            if ((cell->*flag)()) out.insert({cell->GridX, cell->GridZ});
        return out;
    }
    std::vector<GridBuyCanvas*> Canvases() const { return world->FindObjectsOfType<GridBuyCanvas>(); }
    // A finger taps the canvas's buy button.
    void TapBuy(GridBuyCanvas* canvas) {
        engine::Transform* button = canvas->transform().Find(std::string("Canvas/") + GridBuyCanvas::BuyButtonName);
        // A failed ASSERT returns from this helper only. The calling test runs on, so its later
        // checks fail as well when the button is missing.
        ASSERT_NE(button, nullptr);
        engine::Input::TapAt(engine::Input::ScreenCenterOf(button->gameObject()));
        Steps(3);
    }
};

TEST_F(BuyableCellsTest, EntriesCoverTheMirroredArrayColumns) {
    struct Case {
        const char* why;
        const char* buyable;
        const char* locked;
        const char* boughtKey;  // a part stored as bought
        Cells buyableCells;
        Cells lockedCells;
    };
    // Array column = 4 - remote column, and a part covers length + 1 cells. So startGridX 1 with
    // length 2 spans remote columns 1, 2 and 3, which are array columns 3, 2 and 1, while length 0
    // is a single cell. Rows are not mirrored.
    const Case cases[] = {
        {"remote columns 1 to 3 are array columns 3 to 1", R"([{"startGridX":1,"startGridZ":1,"length":2,"adCost":1,"moneyCost":10}])",
         "[]", nullptr, {{3, 1}, {2, 1}, {1, 1}}, {}},
        {"length 4 is the whole row", R"([{"startGridX":0,"startGridZ":1,"length":4,"adCost":1,"moneyCost":10}])", "[]",
         nullptr, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, {}},
        {"remote column 4 alone is array column 0", R"([{"startGridX":4,"startGridZ":1,"length":0,"adCost":1,"moneyCost":10}])",
         "[]", nullptr, {{0, 1}}, {}},
        // One part bought: the other part of that row is not beyond the count, whatever its key says.
        {"a part whose row is not beyond the bought count is never buyable",
         R"([{"startGridX":0,"startGridZ":1,"length":0,"adCost":1,"moneyCost":10},)"
         R"({"startGridX":1,"startGridZ":1,"length":3,"adCost":1,"moneyCost":10}])",
         "[]", "0_0_Buyable", {}, {}},
        {"remote column 0 locks array column 4", "[]", R"([{"gridX":0,"gridZ":1,"objectType":0,"objectLevel":2}])",
         nullptr, {}, {{4, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetTable(RemoteKey::BUYABLE_GRIDS_DATA, std::string(R"({"buyableGridsList":)") + c.buyable + "}");
        SetTable(RemoteKey::LOCKED_GRIDS_DATA, std::string(R"({"lockedGridsList":)") + c.locked + "}");
        if (c.boughtKey) VeskPrefAdapter::SetInt(c.boughtKey, 1);
        Build({{Hook, 1, 0, 0}});
        EXPECT_EQ(Flagged(&Grid::IsBuyable), c.buyableCells);
        EXPECT_EQ(Flagged(&Grid::IsLock), c.lockedCells);
        // The locked entry also puts its object in the cell: objectType 0 at objectLevel 2 reads
        // back as "Hook 2".
        for (auto [x, z] : c.lockedCells) EXPECT_EQ(Describe(x, z), "Hook 2");
        EXPECT_EQ(Canvases().size(), c.buyableCells.empty() ? 0u : 1u);
        // Ends this case's fixture and opens a new one for the next. The closing SetUp matters on
        // the last pass too, because the framework calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

// The two parts share row 1: remote columns 2 to 4 are array columns 2 to 0, and remote 0 to 1 are
// array 4 to 3. All five cells are flagged, yet only the part listed first gets a canvas.
TEST_F(BuyableCellsTest, OnlyTheFirstPartOfARowGetsACanvasLaidOverItsCells) {
    SetTable(RemoteKey::BUYABLE_GRIDS_DATA, R"({"buyableGridsList":[)"
                                            R"({"startGridX":2,"startGridZ":1,"length":2,"adCost":1,"moneyCost":1500},)"
                                            R"({"startGridX":0,"startGridZ":1,"length":1,"adCost":0,"moneyCost":20}]})");
    Build({{Hook, 1, 0, 0}});
    EXPECT_EQ(Flagged(&Grid::IsBuyable), (Cells{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    const auto made = Canvases();
    ASSERT_EQ(made.size(), 1u);
    GridBuyCanvas* canvas = made[0];
    EXPECT_EQ(canvas->entry().startGridX, 2);
    EXPECT_EQ(canvas->adId(), "grid_ad_2_1");
    // Two units for the first cell plus two for each step of length: 2 + 2 * 2 = 6 for three
    // cells.
    EXPECT_EQ(canvas->canvasSize().x, 2.f + 2.f * 2.f);
    EXPECT_EQ(canvas->canvasLocalPosition(), glm::vec3(4.f, 0.f, -2.f));
    EXPECT_FLOAT_EQ(canvas->textScale(), 1.25f);
    // 1500 is shortened to 1.5K, and the ad label below counts from zero up to adCost.
    EXPECT_EQ(canvas->costText(), "<sprite index=0> 1.5K");
    EXPECT_EQ(canvas->adCostText(), "<sprite index=0> 0/1");
    EXPECT_TRUE(canvas->costShown());
    EXPECT_TRUE(canvas->adCostShown());
    EXPECT_EQ(canvas->costColor(), GridBuyCanvas::DefaultColor) << "no gold yet";
    EXPECT_EQ(Count("rw_offer_shown"), 1);
}

// Each label of a buyable cell reads on its own: the two prices side by side in the far half,
// the BUY caption in the near half.
TEST_F(BuyableCellsTest, PricesAndTheBuyCaptionTakeSeparateSpots) {
    SetTable(RemoteKey::BUYABLE_GRIDS_DATA,
             R"({"buyableGridsList":[{"startGridX":0,"startGridZ":1,"length":1,"adCost":1,"moneyCost":50}]})");
    Build({{Hook, 1, 0, 0}});
    ASSERT_EQ(Canvases().size(), 1u);
    engine::Transform& canvas = Canvases()[0]->transform();
    auto at = [&](const std::string& path) {
        engine::Transform* t = canvas.Find(path);
        // EXPECT rather than ASSERT, since a lambda that returns a value cannot use ASSERT. A
        // missing label is reported and the zero vector lets the test go on.
        EXPECT_NE(t, nullptr) << path;
        return t ? t->position() : glm::vec3(0.f);
    };
    const glm::vec3 gold = at("Canvas/Prices/GoldCost"), ad = at("Canvas/Prices/AdCost");
    const glm::vec3 buy = at(std::string("Canvas/") + GridBuyCanvas::BuyButtonName);
    EXPECT_GT(gold.z - buy.z, 1.2f) << "the prices a band away from the caption";
    EXPECT_NEAR(gold.z, ad.z, 1e-4f);
    EXPECT_GT(std::abs(gold.x - ad.x), 1.f) << "side by side";
}

// Each level start colours the gold price by the gold held then, and the price a tap pays
// stays the entry's through any number of level starts.
TEST_F(BuyableCellsTest, EachLevelStartColoursThePriceByTheGoldHeldThen) {
    SetTable(RemoteKey::BUYABLE_GRIDS_DATA,
             R"({"buyableGridsList":[{"startGridX":0,"startGridZ":1,"length":1,"adCost":2,"moneyCost":120}]})");
    Build({{Hook, 1, 0, 0}});
    ASSERT_EQ(Canvases().size(), 1u);
    GridBuyCanvas* canvas = Canvases()[0];
    const struct {
        int goldChange;
        glm::vec4 colour;
    } steps[] = {{119, GridBuyCanvas::DefaultColor}, {1, GridBuyCanvas::AffordableColor}, {-50, GridBuyCanvas::DefaultColor},
                 {400, GridBuyCanvas::AffordableColor}};
    for (const auto& step : steps) {
        currency->AddGold(step.goldChange, "test");
        VeskGameManager::OnLevelStart.Invoke();
        EXPECT_EQ(canvas->costColor(), step.colour) << "gold " << currency->gold();
        EXPECT_EQ(currency->lastCost().cost, "gold_120");
    }
    TapBuy(canvas);
    EXPECT_EQ(currency->gold(), 470 - 120);
    // The purchase removes the canvas, so the pointer held above must not be read from here on.
    EXPECT_EQ(Canvases().size(), 0u);
}

TEST_F(BuyableCellsTest, EnoughGoldBuysAtOnceTooLittleOffersTheAdsAndNoPriceNeverBuys) {
    struct Case {
        const char* why;
        int moneyCost, adCost, gold;
        bool bought;
        int adsAsked;
    };
    // Gold is tried first, and an ad is asked for only when gold falls short and adCost is above
    // zero. A moneyCost of 0 means gold cannot buy, not that the row is free: 500 gold still
    // leaves it unsold.
    const Case cases[] = {
        {"enough gold buys at once", 100, 1, 150, true, 0},
        {"too little gold asks for an ad", 100, 1, 50, false, 1},
        {"gold only, too little: refused", 100, 0, 50, false, 0},
        {"no price at all never buys", 0, 0, 500, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetTable(RemoteKey::BUYABLE_GRIDS_DATA,
                 R"({"buyableGridsList":[{"startGridX":0,"startGridZ":1,"length":4,"adCost":)" +
                     std::to_string(c.adCost) + R"(,"moneyCost":)" + std::to_string(c.moneyCost) + "}]}");
        // A locked cell inside the unbought row stays empty until the row is bought.
        SetTable(RemoteKey::LOCKED_GRIDS_DATA, R"({"lockedGridsList":[{"gridX":1,"gridZ":1,"objectType":0,"objectLevel":2}]})");
        world->CreateGameObject("AdUtility")->AddComponent<AdUtility>();
        Build({{Hook, 1, 0, 0}});
        currency->AddGold(c.gold, "test");
        // Remote column 1 is array column 4 - 1 = 3. The lock shows before the purchase, but the
        // cell's hook does not appear until the row is bought.
        EXPECT_TRUE(Cell(3, 1)->IsLock());
        EXPECT_EQ(Describe(3, 1), "-");
        const auto made = Canvases();
        ASSERT_EQ(made.size(), 1u);
        GridBuyCanvas* canvas = made[0];
        TapBuy(canvas);
        // This event stands for the request: no ad is ready here, so asking for one logs it once
        // and the row stays unsold.
        EXPECT_EQ(Count("ad_is_not_ready"), c.adsAsked);
        EXPECT_EQ(Count("shop_grid_unlocked"), c.bought ? 1 : 0);
        // The key keeps the remote start column but takes the row less one, so the part at column
        // 0, row 1 is stored as 0_0.
        EXPECT_EQ(VeskPrefAdapter::GetInt("0_0_Buyable"), c.bought ? 1 : 0) << "stored one row lower";
        EXPECT_EQ(GridManager::GetBuyablePref(), c.bought ? 1 : 0);
        EXPECT_EQ(Flagged(&Grid::IsBuyable).empty(), c.bought);
        EXPECT_EQ(currency->gold(), c.bought ? c.gold - c.moneyCost : c.gold);
        EXPECT_EQ(Canvases().size(), c.bought ? 0u : 1u) << "a bought part's canvas goes";
        if (c.bought) {
            EXPECT_EQ(board->gridController()->rowsBuilt(), 3);
            EXPECT_EQ(Describe(3, 1), "Hook 2");
        } else {
            // Read only on the refused path, where the canvas still exists. The button has to stay
            // usable so that the player can try again.
            EXPECT_TRUE(canvas->buttonInteractable());
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
