#include "merge_board/grid_controller.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/testing/expect_vec.h"
#include "engine/ui_text.h"
#include "level_play/board/grid_test_support.h"
#include "level_play/throw/hook_object.h"
#include "merge_board/grid_model_controller.h"

namespace {

using grid_test::GridTest;

class GridControllerTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Remote({{"buyable_grids_data", R"({"buyableGridsList":[]})"}, {"max_grid_level", "5"}});
    }
};

// Drops, cells destroyed, rows added, objects made and destroyed elsewhere, frames stepped:
// the list a drop resolves over is every cell as a walk of the array finds it then.
TEST_F(GridControllerTest, TheKeptDropListIsEveryLiveCellUnderRandomChanges) {
    GridManager::SetBuyablePref(1);
    Start();
    Place(GridObjectType::Hook, 1, 0, 0);
    Place(GridObjectType::Hook, 1, 1, 0);
    Place(GridObjectType::Hook, 2, 2, 1);
    std::mt19937 random(5);
    int destroyed = 0, kept = 0;
    for (int round = 0; round < 120; ++round) {
        const std::vector<Grid*> before = cells()->AllGrids();
        switch (random() % 6) {
            case 0:
                if (DragObjectUtilities* obj = ObjectAt(static_cast<int>(random() % 5), 0)) board->OnItemDrop(obj);
                break;
            case 1:
                if (before.size() > 4) {
                    world->Destroy(&before[random() % before.size()]->gameObject());
                    ++destroyed;
                }
                break;
            case 2: world->Step(kFrame); break;
            case 3:
                if (cells()->rowsBuilt() < 5) {
                    GridManager::SetBuyablePref(cells()->rowsBuilt());
                    board->UpdateGrid();
                }
                break;
            case 4: world->Destroy(world->CreateGameObject("elsewhere")); break;
            default: ++kept; break;  // nothing changes: the kept list is read
        }
        ASSERT_EQ(cells()->DropCells(), cells()->AllGrids()) << "round " << round;
    }
    EXPECT_GT(destroyed, 3);
    EXPECT_GT(kept, 3);
}

// Column x lies 2 units further along -x per column, row z 2 units further along -z, from
// the first cell at (4, 0, 0): array column 4 is the remote tables' column 0 on the left.
TEST_F(GridControllerTest, CellsLieTwoUnitsApartFromTheFirstCell) {
    GridManager::SetBuyablePref(1);
    Start();
    ASSERT_EQ(cells()->rowsBuilt(), 3);
    for (int x = 0; x < 5; ++x) {
        for (int z = 0; z < 3; ++z) {
            Grid* cell = Cell(x, z);
            ASSERT_NE(cell, nullptr);
            engine::testing::ExpectVec(cell->transform().position(), {4.f - 2.f * x, 0.f, -2.f * z});
            EXPECT_EQ(cell->gameObject().name(), std::to_string(x) + "," + std::to_string(z));
            EXPECT_EQ(cell->GridX, x);
            EXPECT_EQ(cell->GridZ, z);
        }
    }
    EXPECT_EQ(Cell(5, 0), nullptr);
    EXPECT_EQ(Cell(0, 3), nullptr);
    EXPECT_EQ(Cell(-1, 0), nullptr);

    GridManager::SetBuyablePref(2);
    board->UpdateGrid();
    for (int x = 0; x < 5; ++x) engine::testing::ExpectVec(Cell(x, 3)->transform().position(), {4.f - 2.f * x, 0.f, -6.f});
}

// A row bought in play throws at once: its hooks are the column's like any other.
TEST_F(GridControllerTest, ARowAddedInPlayThrowsItsHooksWithoutARestart) {
    GridManager::SetBuyablePref(1);
    Start();
    ClearBoard();
    GridManager::SetBuyablePref(2);
    board->UpdateGrid();
    ASSERT_EQ(cells()->rowsBuilt(), 4);
    EXPECT_EQ(cells()->config().GridHeight, 4);
    for (int z = 0; z < 4; ++z) Place(GridObjectType::Hook, z + 1, 0, z);
    std::vector<int> levels;
    for (HookObject* hook : cells()->GetHooksOnColumn(0)) levels.push_back(hook->GetLevel());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4})) << "row 0 upward, the new row included";
}

TEST_F(GridControllerTest, ANarrowBoardSendsNoSnapshot) {
    Start();
    board->SendGridEvent();
    EXPECT_EQ(CountEvents("grid_objects_data"), 1);
    GridConfig narrow{4, 2, 2};
    auto* other = world->CreateGameObject("Narrow")->AddComponent<GridController>();
    other->Init(narrow);
    other->SendGridEvent();
    EXPECT_EQ(CountEvents("grid_objects_data"), 1);
}

// The snapshot's text for one- and two-digit levels, a bought row included: the
// event carries it and the log line says it after its name.
TEST_F(GridControllerTest, TheSnapshotWritesEveryCellOfTheBoardInRemoteColumnOrder) {
    GridManager::SetBuyablePref(1);
    Start();
    ClearBoard();
    GridManager::SetBuyablePref(2);
    board->UpdateGrid();
    ASSERT_EQ(cells()->config().GridHeight, 4);
    struct Put {
        GridObjectType type;
        int level, x, z;
    };
    for (const Put& p : {Put{GridObjectType::Hook, 9, 4, 0}, Put{GridObjectType::Hook, 10, 4, 3}, Put{GridObjectType::Chest, 1, 2, 1},
                         Put{GridObjectType::Cash, 2, 0, 2}, Put{GridObjectType::Hook, 20, 1, 0}})
        Place(p.type, p.level, p.x, p.z);
    const std::string text = "0,9;0;0;0,10;|0;0;0;0;|0;1,1;0;0;|0,20;0;0;0;|0;0;2,2;0;|";
    EXPECT_EQ(cells()->GridEventText(), text);
    {
        // Levels past two digits and below zero, as a damaged record holds them.
        auto* record = ObjectAt(4, 0)->GetDragNDropObjectController()->GetGridObjectSerializable();
        auto* other = ObjectAt(1, 0)->GetDragNDropObjectController()->GetGridObjectSerializable();
        for (const auto& [level, otherLevel, written] :
             {std::tuple{99, 100, "0,99;0;0;0,10;|0;0;0;0;|0;1,1;0;0;|0,100;0;0;0;|0;0;2,2;0;|"},
              std::tuple{-1, 2147483647, "0,-1;0;0;0,10;|0;0;0;0;|0;1,1;0;0;|0,2147483647;0;0;0;|0;0;2,2;0;|"},
              std::tuple{-2147483647 - 1, 123, "0,-2147483648;0;0;0,10;|0;0;0;0;|0;1,1;0;0;|0,123;0;0;0;|0;0;2,2;0;|"}}) {
            record->gridObjectLevel = level;
            other->gridObjectLevel = otherLevel;
            EXPECT_EQ(cells()->GridEventText(), written) << level;
        }
        record->gridObjectLevel = 9;
        other->gridObjectLevel = 20;
    }
    std::string appended = "head";
    cells()->AppendGridEventText(appended);
    EXPECT_EQ(appended, "head" + text);

    logs.clear();
    board->SendGridEvent();
    const EventData* e = LastEvent("grid_objects_data");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->key_string[0], "gridData");
    EXPECT_EQ(e->value_string[0], text);
    EXPECT_EQ(LogsContaining("grid_objects_data: "), std::vector<std::string>{"grid_objects_data: " + text});
}

// Pressing an object lights the cells whose object could merge with it: same kind and
// level, below the kind's top level; the release clears them again.
TEST_F(GridControllerTest, APressLightsTheCellsOfMergeableTwins) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 2, 0, 0);
    Place(GridObjectType::Hook, 2, 1, 0);
    Place(GridObjectType::Chest, 2, 2, 0);
    Place(GridObjectType::Hook, 3, 3, 0);
    Place(GridObjectType::Hook, 20, 4, 0);
    Place(GridObjectType::Hook, 20, 4, 1);
    auto lit = [&](int x, int z) {
        GridModelController* view = Cell(x, z)->gridModelController();
        return view->plateShown() && view->plateMaterial() == view->m_highlightMaterial;
    };

    cells()->OnItemUp(ObjectAt(0, 0));
    EXPECT_TRUE(lit(1, 0));
    EXPECT_FALSE(lit(0, 0)) << "not its own cell";
    EXPECT_FALSE(lit(2, 0)) << "a chest of the same level";
    EXPECT_FALSE(lit(3, 0));

    cells()->OnResetGridModels(ObjectAt(0, 0));
    EXPECT_FALSE(lit(1, 0));

    cells()->OnItemUp(ObjectAt(4, 0));
    EXPECT_FALSE(lit(4, 1)) << "top-level hooks do not merge";
}

// Whether a cell holds an object answers as its current object does: for its own object, for
// another, for none, and once its object's owner is gone.
TEST_F(GridControllerTest, ACellHoldsWhatItsCurrentObjectNames) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 2, 0, 0);
    Place(GridObjectType::Hook, 3, 1, 0);
    DragObjectUtilities* first = ObjectAt(0, 0);
    DragObjectUtilities* second = ObjectAt(1, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<Grid*> list{Cell(0, 0), Cell(1, 0), Cell(2, 0)};
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const DragObjectUtilities* obj : {first, second, static_cast<DragObjectUtilities*>(nullptr)}) {
            const char* named = obj == first ? " first" : obj == second ? " second" : " none";
            for (Grid* cell : list)
                EXPECT_EQ(cell->HoldsObject(obj), cell->GetCurrentDragObject() == obj) << cell->gameObject().name() << named;
            // The first holder from each place in the list.
            for (size_t from = 0; from <= list.size(); ++from) {
                size_t holder = from;
                while (holder < list.size() && list[holder]->GetCurrentDragObject() != obj) ++holder;
                EXPECT_EQ(Grid::NextHolding(list, from, obj), holder) << "from " << from << named;
            }
        }
    };
    expectSame("both placed");
    // Two cells naming one object: the first of them from where the search starts.
    Cell(2, 0)->SetCurrentGridObject(first);
    expectSame("two cells name the first");
    Cell(2, 0)->SetCurrentGridObject(nullptr);
    EXPECT_TRUE(Cell(0, 0)->HoldsObject(first));
    EXPECT_TRUE(Cell(2, 0)->HoldsObject(nullptr));
    // The second object's owner goes while its cell still names it.
    world->Destroy(&second->GetDragNDropObjectController()->gameObject());
    world->Step(kFrame);
    expectSame("the second owner gone");
    EXPECT_FALSE(Cell(1, 0)->HoldsObject(second));
    EXPECT_TRUE(Cell(1, 0)->HoldsObject(nullptr));
}

// A cell's floor is the locked one while the cell is locked or for sale, the default one
// otherwise, however the two states came and went.
TEST_F(GridControllerTest, ACellsFloorFollowsItsLockAndSale) {
    Start();
    Grid* cell = Cell(2, 1);
    GridModelController* view = cell->gridModelController();
    ASSERT_TRUE(view->m_bgLockedMaterial && view->m_bgDefaultMaterial);
    ASSERT_NE(view->m_bgLockedMaterial, view->m_bgDefaultMaterial);
    struct Step {
        bool locked, buyable;
    };
    const Step steps[] = {{false, false}, {false, true}, {true, false}, {true, false}, {false, false}, {true, true}, {false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "locked " << step.locked << ", for sale " << step.buyable);
        cell->SetLock(step.locked);
        cell->SetBuyable(step.buyable);  // sets the floor
        const bool closed = step.locked || step.buyable;
        EXPECT_EQ(view->floorMaterial(), closed ? view->m_bgLockedMaterial : view->m_bgDefaultMaterial);
    }
}

// After a drop no cell took, a locked cell's level label turns green while its twin lies in
// an open cell, and white again once the twin is gone: each check follows the board as it is.
TEST_F(GridControllerTest, ALockedCellsHintFollowsItsTwinAtEveryCheck) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 2, 0, 0);
    Cell(0, 0)->SetLock(true);
    const glm::vec4 green{0.f, 1.f, 0.f, 1.f}, white{1.f, 1.f, 1.f, 1.f};
    struct Step {
        bool twin;  // a level-2 hook in the open cell (1, 0)
        glm::vec4 hint;
    };
    const Step steps[] = {{false, white}, {false, white}, {true, green}, {true, green}, {false, white}, {true, green}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "check " << i);
        const bool has = ObjectAt(1, 0) != nullptr;
        if (steps[i].twin && !has) Place(GridObjectType::Hook, 2, 1, 0);
        if (!steps[i].twin && has) Cell(1, 0)->GetCurrentDragObjectController()->DestroyThis();
        cells()->CheckLockedAreasCanOpen();
        EXPECT_EQ(Cell(0, 0)->gridModelController()->levelTextColor(), steps[i].hint);
        EXPECT_EQ(Cell(1, 0)->gridModelController()->levelTextColor(), white) << "an open cell stays white";
    }
}

// A drop no cell takes checks every locked cell's hint: over boards changed at random before
// and during the drop, the hints it leaves are the ones a plain pass over the board gives.
TEST_F(GridControllerTest, ADropNoCellTakesLeavesTheHintsAPlainPassGives) {
    GridManager::SetBuyablePref(1);
    Start();
    ClearBoard();
    // The released object is a chest: no hook's hint counts it, so its lift changes none.
    Place(GridObjectType::Chest, 1, 4, 0);
    DragObjectUtilities* chest = ObjectAt(4, 0);
    ASSERT_NE(chest, nullptr);
    std::mt19937 random(11);
    bool growOnLift = false;
    engine::EventToken grow = Grid::OnGridStatusChanged.Subscribe([&] {
        if (!growOnLift || cells()->rowsBuilt() >= 5) return;
        growOnLift = false;
        GridManager::SetBuyablePref(cells()->rowsBuilt());
        board->UpdateGrid();
    });
    int greens = 0;
    for (int round = 0; round < 200; ++round) {
        const int x = static_cast<int>(random() % 4), z = static_cast<int>(random() % 3);
        Grid* cell = Cell(x, z);
        switch (random() % 7) {
            case 0:
                if (cell && !cell->GetCurrentDragObject()) Place(GridObjectType::Hook, 1 + static_cast<int>(random() % 2), x, z);
                break;
            case 1:
                if (cell) cell->SetLock(random() % 2 == 0);
                break;
            case 2:
                if (DragNDropObjectController* owner = cell ? cell->GetCurrentDragObjectController() : nullptr)
                    owner->DestroyThis();
                break;
            case 3: growOnLift = true; break;  // a row built while the drop is under way
            case 4: world->Step(kFrame); break;
            case 5:
                if (cell) cell->SetBuyable(random() % 2 == 0);  // sold or bought between drops
                break;
            default: break;
        }
        chest->transform()->SetPosition({40.f, 0.f, 40.f});
        board->OnItemDrop(chest);
        ASSERT_EQ(ObjectAt(4, 0), chest) << "round " << round << ": back home";
        std::vector<glm::vec4> hints;
        for (Grid* c : cells()->AllGrids()) hints.push_back(c->gridModelController()->levelTextColor());
        cells()->CheckLockedAreasCanOpen();
        size_t i = 0;
        for (Grid* c : cells()->AllGrids()) {
            const glm::vec4 plain = c->gridModelController()->levelTextColor();
            ASSERT_EQ(hints.at(i++), plain) << "round " << round << ", cell " << c->gameObject().name();
            if (plain == glm::vec4(0.f, 1.f, 0.f, 1.f)) ++greens;
        }
    }
    EXPECT_GT(greens, 20) << "locked hooks met their twins";
}

}  // namespace

namespace {

// A drop ends the highlight of each lit twin whose cell is not for sale when the release
// reaches it, and leaves the ones for sale as they are: a cell sold or bought between two
// drops, or on the lift of the drop itself, is seen as it stands then.
TEST_F(GridControllerTest, ADropEndsTheHighlightsOfTheCellsAsTheirSaleStandsThen) {
    struct Case {
        const char* name;
        bool onTheLift;  // else before the drop
        bool sold;       // else bought
    };
    const Case cases[] = {
        {"bought before the drop", false, false},
        {"sold before the drop", false, true},
        {"bought on the lift", true, false},
        {"sold on the lift", true, true},
    };
    Start();
    ClearBoard();
    for (int x = 0; x < 4; ++x) Place(GridObjectType::Hook, 2, x, 0);
    DragObjectUtilities* released = ObjectAt(0, 0);
    Grid* changed = Cell(2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changed->SetBuyable(!c.sold);
        // A first drop: the next one may keep what this one read of the cells.
        board->OnItemDrop(released);
        ASSERT_EQ(ObjectAt(0, 0), released);
        auto lightTwins = [&] {
            for (int x = 1; x < 4; ++x) Cell(x, 0)->gridModelController()->SetHighlightGrid(true, GridObjectType::Hook);
        };
        auto lit = [&](int x) {
            GridModelController* view = Cell(x, 0)->gridModelController();
            return view->plateMaterial() == view->m_highlightMaterial;
        };
        bool pending = c.onTheLift;
        engine::EventToken onLift = Grid::OnGridStatusChanged.Subscribe([&] {
            if (!pending) return;
            pending = false;
            changed->SetBuyable(c.sold);
        });
        if (!c.onTheLift) changed->SetBuyable(c.sold);
        lightTwins();
        ASSERT_TRUE(lit(1) && lit(2) && lit(3));
        board->OnItemDrop(released);
        EXPECT_FALSE(pending);
        EXPECT_EQ(ObjectAt(0, 0), released);
        EXPECT_FALSE(lit(1));
        EXPECT_FALSE(lit(3));
        EXPECT_EQ(lit(2), c.sold) << "a cell for sale keeps its look";
    }
}

// A drop ends the highlight of the cells whose object is at the dropped object's level, as
// each object's record says at the drop, and leaves the other cells lit.
TEST_F(GridControllerTest, ADropEndsTheHighlightOfItsLevelsTwinsOnly) {
    struct Case {
        const char* name;
        int placed;  // the level the object is placed at
        int atDrop;  // its record's level at the drop
        bool lit;    // still lit after the drop
    };
    const Case cases[] = {
        {"a twin", 2, 2, false},
        {"another level", 3, 3, true},
        {"raised to the level", 3, 2, false},
        {"lowered from the level", 2, 1, true},
    };
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 2, 0, 0);
    for (int x = 1; x <= 4; ++x) Place(GridObjectType::Hook, cases[x - 1].placed, x, 0);
    DragObjectUtilities* released = ObjectAt(0, 0);
    // A first drop: the next one may keep what this one read of the cells.
    board->OnItemDrop(released);
    ASSERT_EQ(ObjectAt(0, 0), released);
    for (int x = 1; x <= 4; ++x) {
        Cell(x, 0)->gridModelController()->SetHighlightGrid(true, GridObjectType::Hook);
        ObjectAt(x, 0)->GetDragNDropObjectController()->GetGridObjectSerializable()->gridObjectLevel =
            cases[x - 1].atDrop;
    }
    board->OnItemDrop(released);
    ASSERT_EQ(ObjectAt(0, 0), released);
    for (int x = 1; x <= 4; ++x) {
        SCOPED_TRACE(cases[x - 1].name);
        GridModelController* view = Cell(x, 0)->gridModelController();
        EXPECT_EQ(view->plateMaterial() == view->m_highlightMaterial, cases[x - 1].lit);
    }
}

// The developer overlay: per column the sum of hit count x power of its unlocked hooks,
// in remote column order (array column 4 first).
TEST_F(GridControllerTest, TheOverlayShowsEachColumnsHookPower) {
    Remote({{"locked_grids_data", R"({"lockedGridsList":[{"gridX":4,"gridZ":1,"objectType":0,"objectLevel":5}]})"}});
    Start();
    ClearBoard();
    auto* overlayObject = world->CreateGameObject("GridDebugCanvas");
    overlayObject->AddComponent<engine::Canvas>();
    overlayObject->AddComponent<engine::CanvasGroup>();
    auto* overlay = overlayObject->AddComponent<GridDebugCanvasController>();
    cells()->SetGridCanvasDebugger(overlay);
    Place(GridObjectType::Hook, 1, 0, 0);   // 4 hits x 10
    Place(GridObjectType::Hook, 3, 4, 0);   // 4 x 40
    Place(GridObjectType::Hook, 2, 4, 1);   // 4 x 20
    Place(GridObjectType::Chest, 1, 2, 0);  // not a hook

    cells()->Dev_EnableDebugging();
    EXPECT_EQ(overlay->shownTexts(), (std::vector<std::string>{"240", "0", "0", "0", "40"}));
    EXPECT_TRUE(cells()->isDebugging());

    std::vector<engine::Text*> two;
    for (int i = 0; i < 2; ++i) two.push_back(world->CreateGameObject("T", &overlayObject->transform())->AddComponent<engine::Text>());
    overlay->SetTexts({two[0], two[1]});
    overlay->Show(std::vector<std::string>{"7"});
    EXPECT_EQ(overlay->shownTexts(), (std::vector<std::string>{"7", "None"}));
    cells()->Dev_DisableDebugging();
    EXPECT_FALSE(cells()->isDebugging());
}

}  // namespace
