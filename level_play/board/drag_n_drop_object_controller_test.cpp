/*
 * Plays drags on a built board through injected pointer input and compares the outcome in the
 * cells, the saved preference, the recorded events and the money. Most tests place their objects
 * with Build, act through DragCell, DragTo or raw pointer events, and then read the board back.
 * Tests that need a fresh board for each row call TearDown and SetUp themselves at the end of the
 * pass. Others keep one board and let its state carry from row to row, so the order of their rows
 * matters. The rest work on a cell's view directly: plate, level background and label, and how a
 * PlateHold delays changes to them.
 */
#include "merge_board/drag_n_drop_object_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "level_play/board/board_test_support.h"
#include "engine/camera.h"
#include "engine/renderer.h"
#include "foundation/game_session.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid_model_controller.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

using board_test::BoardTest;
using board_test::Placed;
constexpr GridObjectType Hook = GridObjectType::Hook;
constexpr GridObjectType Chest = GridObjectType::Chest;

// Adds a known hook price to the board fixture, so that the sale tests can expect exact sums.
class DragAndDropTest : public BoardTest {
protected:
    // The base SetUp comes first and the table second, and both before a test calls Build. Tests
    // that call SetUp again inside a loop get the price back the same way.
    void SetUp() override {
        BoardTest::SetUp();
        // The cost of 100 is the price behind the sums below: a fifth of it is the 20 that a sale
        // pays.
        SetTable(RemoteKey::INCREMENTAL_DATAS,
                 R"({"incrementalDataList":[{"type":"BuyHarpoon","data":[{"level":1,"clickCount":3,"cost":100}]}]})");
    }
};

// Each row drags the object at (0,0) to one target cell. The first entry of a row's board is that
// dragged object, which the check of the merge event relies on.
TEST_F(DragAndDropTest, ReleaseOverACellMergesEqualsSwitchesOthersAndMovesIntoFreeCells) {
    // Read from the default catalogue instead of written as a number, so the top-level row stays a
    // top-level row when the catalogue grows.
    const int top = GridObjectDataListSo::CreateDefault()->GetMaxLevelObject(Hook);
    struct Case {
        const char* why;
        std::vector<Placed> board;
        int toX, toZ;
        std::string from;  // what (0,0) holds afterwards
        std::string to;
        bool switched;     // the two objects changed places
        int merges;
    };
    const Case cases[] = {
        {"equal hooks merge into the next level", {{Hook, 1, 0, 0}, {Hook, 1, 1, 0}}, 1, 0, "-", "Hook 2", false, 1},
        {"hooks of two levels switch", {{Hook, 1, 0, 0}, {Hook, 2, 1, 0}}, 1, 0, "Hook 2", "Hook 1", true, 0},
        {"a hook and a chest switch", {{Hook, 1, 0, 0}, {Chest, 1, 1, 0}}, 1, 0, "Chest 1", "Hook 1", true, 0},
        {"equal chests merge", {{Chest, 1, 0, 0}, {Chest, 1, 1, 0}, {Hook, 1, 4, 1}}, 1, 0, "-", "Chest 2", false, 1},
        {"a pair at the top level switches", {{Hook, top, 0, 0}, {Hook, top, 1, 0}}, 1, 0,
         "Hook " + std::to_string(top), "Hook " + std::to_string(top), true, 0},
        {"a free cell takes the object", {{Hook, 1, 0, 0}}, 2, 1, "-", "Hook 1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Build(c.board);
        // Both pointers are taken before the drag, because afterwards the cells may hold other
        // objects. On a free target the second one is null.
        DragNDropObjectController* dragged = At(0, 0);
        DragNDropObjectController* other = At(c.toX, c.toZ);
        DragCell(0, 0, c.toX, c.toZ);
        EXPECT_EQ(Describe(0, 0), c.from);
        EXPECT_EQ(Describe(c.toX, c.toZ), c.to);
        // The texts cannot prove a switch for the pair at the top level, since both cells read the
        // same before and after. Comparing the objects themselves does.
        if (c.switched) {
            EXPECT_EQ(At(0, 0), other);
            EXPECT_EQ(At(c.toX, c.toZ), dragged);
        }
        EXPECT_EQ(Count("on_merge"), c.merges);
        // The event tells the level that went in, not the one that came out: for two hooks of
        // level 1 it says 1 while the target cell reads "Hook 2".
        if (c.merges) {
            const EventData* merge = Last("on_merge");
            EXPECT_EQ(StringParam(*merge, "ObjectsType"), ToString(c.board[0].type));
            EXPECT_EQ(IntParam(*merge, "ObjectsLevel"), c.board[0].level);
        }
        // Whatever happened is what a restart finds.
        EXPECT_EQ(VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF), board->SaveText());
        // Event counts are expected per row, for example 1 for the first and 0 for the second, so
        // each row needs a new fixture. Ending on SetUp leaves the fixture standing for the
        // TearDown that gtest runs itself.
        TearDown();
        SetUp();
    }
}

// The second hook is an equal one, so a release wrongly taken as a drop on it would show up as a
// merge.
TEST_F(DragAndDropTest, ReleaseWhereNoCellLiesBringsTheObjectBack) {
    Build({{Hook, 1, 0, 0}, {Hook, 1, 1, 0}});
    DragNDropObjectController* hook = At(0, 0);
    // A copy, as the object's own position changes during the drag. It is compared exactly below:
    // the object must return to its place, not merely near it.
    const glm::vec3 home = hook->transform().position();
    // Far beyond the board's last row: the drag area holds the object inside, over no cell.
    auto beyond = CellDropScreenPoint(4, 1);
    // The point is optional and is dereferenced on the next line, so the test has to stop here if
    // there is none.
    ASSERT_TRUE(beyond);
    DragTo(hook, {beyond->x, beyond->y - 300.f});
    EXPECT_EQ(At(0, 0), hook);
    EXPECT_EQ(hook->transform().position(), home);
    EXPECT_EQ(Describe(1, 0), "Hook 1");
    EXPECT_EQ(Count("on_merge"), 0);
}

// The six objects cover the ways not to match a pressed Hook 2: a chest of the same level at
// (2,0), a hook one level up at (3,0) and hooks at the top level in column 4. Only (1,0) is a
// twin.
TEST_F(DragAndDropTest, PressLightsTheCellsOfMergeableTwinsUntilRelease) {
    const int top = GridObjectDataListSo::CreateDefault()->GetMaxLevelObject(Hook);
    Build({{Hook, 2, 0, 0}, {Hook, 2, 1, 0}, {Chest, 2, 2, 0}, {Hook, 3, 3, 0}, {Hook, top, 4, 0}, {Hook, top, 4, 1}});
    // Looks at the plate's material alone, not at whether the plate is switched on.
    auto lit = [&](int x, int z) {
        GridModelController* view = Cell(x, z)->gridModelController();
        return view->plateMaterial() == view->m_highlightMaterial;
    };
    struct Case {
        int pressX, pressZ;
        std::vector<std::pair<int, int>> lit;
    };
    const Case cases[] = {
        // Same type and level only; never the pressed object's own cell.
        {0, 0, {{1, 0}}},
        // Nothing merges above the top level.
        {4, 0, {}},
    };
    // Every occupied cell is checked on each press, so a cell lit by mistake fails as well as a
    // twin left dark.
    const std::pair<int, int> all[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("press " + std::to_string(c.pressX) + "," + std::to_string(c.pressZ));
        const glm::vec2 p = PressPoint(*At(c.pressX, c.pressZ));
        // The pointer stays down through the checks and does not move, so what is lit comes from
        // the press itself.
        engine::Input::InjectPointerDown(0, p);
        Steps(2);
        for (auto [x, z] : all) {
            const bool expected = std::find(c.lit.begin(), c.lit.end(), std::make_pair(x, z)) != c.lit.end();
            EXPECT_EQ(lit(x, z), expected) << x << "," << z;
        }
        engine::Input::InjectPointerUp(0, p);
        Steps(2);
        // The release has to darken the twins, and must not light a cell that was dark during the
        // press.
        for (auto [x, z] : all) EXPECT_FALSE(lit(x, z)) << "after release " << x << "," << z;
    }
}

// The sale needs another hook to remain on the board. Level and type do not change the pay: a Hook
// 6 and a Chest 3 both bring 0.2 x 100 = 20.
TEST_F(DragAndDropTest, TrashSellsForAFifthOfTheHookPriceButNeverTheLastHook) {
    struct Case {
        const char* why;
        std::vector<Placed> board;
        bool sold;
    };
    const Case cases[] = {
        {"the only hook comes back", {{Hook, 1, 0, 0}}, false},
        {"the only hook comes back, a chest does not count", {{Hook, 1, 0, 0}, {Chest, 1, 1, 0}}, false},
        {"a second hook lets it go", {{Hook, 1, 0, 0}, {Hook, 1, 1, 0}}, true},
        {"a high level pays the same", {{Hook, 6, 0, 0}, {Hook, 1, 1, 0}}, true},
        {"a chest pays the same", {{Chest, 3, 0, 0}, {Hook, 1, 1, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Build(c.board);
        DragNDropObjectController* obj = At(0, 0);
        // Read again for each row, since the check is on the difference and not on a fixed
        // balance.
        const int before = currency->money();
        DragTo(obj, TrashPoint());
        // Gives the fall time to finish; the object is expected to be switched off only after it.
        Wait(1.f);
        if (c.sold) {
            EXPECT_EQ(At(0, 0), nullptr);
            // The pointer is still used after the object has left its cell: a sold object is
            // switched off and kept, not destroyed.
            EXPECT_FALSE(obj->gameObject().activeSelf()) << "back in its pool";
            EXPECT_EQ(currency->money() - before, 20) << "0.2 x the price 100";
        } else {
            EXPECT_EQ(At(0, 0), obj);
            EXPECT_EQ(currency->money(), before);
        }
        TearDown();
        SetUp();
    }
}

// The board is saved without the sold object in the drop's frame, so the money is too; the
// top bar waits for the fall.
TEST_F(DragAndDropTest, ASaleIsPaidInTheDropsFrameAndCountedInWhenTheFallEnds) {
    // The second hook is what allows the sale, and it is the one object left in the save
    // afterwards.
    Build({{Hook, 1, 0, 0}, {Hook, 1, 1, 0}});
    const int before = currency->money();
    DragTo(At(0, 0), TrashPoint());
    // No wait between the drop and these checks: they describe the moment when the cell is empty
    // and the money stored, but the object is still in the air.
    ASSERT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(CurrencyManager::GetPrefMoney(), before + 20);
    EXPECT_EQ(VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, ""), board->SaveText());
    EXPECT_EQ(board->SaveList().HarpoonSerializables.size(), 1u);
    // The stored money and the shown money differ during the fall: the first is already 20 higher,
    // the second still the old sum. They meet when the fall ends.
    EXPECT_EQ(CurrencyManager::GetShownMoney(), before) << "the object is still falling";
    Wait(1.f);
    EXPECT_EQ(CurrencyManager::GetShownMoney(), before + 20);
    EXPECT_EQ(currency->money(), before + 20) << "the fall pays nothing more";
}

// Where the camera draws a cell's centre.
glm::vec2 DrawnCentre(const Grid& cell) {
    // Projects with the camera and the cell as they stand at the call, so a point taken before
    // either moves is out of date. The depth in z is dropped, as a pointer has only two
    // coordinates.
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(cell.transform().position());
    return {s.x, s.y};
}

// Asks for both the plate being shown and its material, because a hidden plate can carry the
// highlight material too.
bool Lit(const Grid& cell) {
    GridModelController* view = cell.gridModelController();
    return view->plateShown() && view->plateMaterial() == view->m_highlightMaterial;
}

TEST_F(DragAndDropTest, ReleasedOnTheDrawnCentreOfAnyFreeCellOfAFullBoardTheHookLandsThere) {
    // Five rows: the far ones are seen at another angle than the near ones.
    GridManager::SetBuyablePref(3);
    // The preference has to be set before Build, which lays out the rows from it; the assertion
    // below confirms that five were built.
    Build({{Hook, 1, 0, 0}, {Hook, 1, 4, 4}});
    ASSERT_EQ(board->gridController()->rowsBuilt(), 5);
    DragNDropObjectController* hook = At(0, 0);
    for (Grid* cell : board->gridController()->AllGrids()) {
        // Asked during the loop and not beforehand, because each landing changes which cells are
        // free. The cell with the other hook is left out, as a drop there would merge.
        if (!cell->IsGridAvailable()) continue;
        SCOPED_TRACE(cell->gameObject().name());
        DragTo(hook, DrawnCentre(*cell));
        EXPECT_EQ(cell->GetCurrentDragObjectController(), hook);
    }
    // The hook at (4,4) is an equal one, so a release that strayed onto it would be counted here.
    EXPECT_EQ(Count("on_merge"), 0);
}

// Where a held object is seen over the board lies on the line from the camera's eye through
// the object: it follows the object and the eye, however often it is asked in between, and
// not the camera's turn or zoom.
TEST_F(DragAndDropTest, TheSeenCellFollowsTheObjectAndTheCamerasEye) {
    // Calls GetSeenOnFloor directly on an object that nobody has pressed, so that only the change
    // named in a row can alter the answer.
    Build({{Hook, 1, 0, 0}});
    DragObjectUtilities* held = At(0, 0)->GetDragObjectUtilities();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float floor = 0.f;
    // The object has to be off the floor. For a point on the floor the line from the eye ends at
    // that very point wherever the eye is, and the camera rows would see no movement.
    held->GetDragNDropObjectController()->transform().Translate({0.f, 2.f, 0.f});
    const glm::vec3 first = held->GetSeenOnFloor(floor);
    // With nothing changed in between, the second answer must equal the first exactly, not just
    // closely.
    EXPECT_EQ(held->GetSeenOnFloor(floor), first);
    // Each row has its own undo, because all rows are measured against the same first answer.
    struct Case {
        const char* change;
        void (*apply)(engine::Camera&, engine::Transform& object);
        void (*undo)(engine::Camera&, engine::Transform& object);
        bool moves;
    };
    // Rising and moving sideways shift the eye and so tilt the line. Turning and zooming change
    // the picture but leave the eye, and with it the line, where it was.
    const Case cases[] = {
        {"the object rises", [](engine::Camera&, engine::Transform& o) { o.Translate({0.f, 1.f, 0.f}); },
         [](engine::Camera&, engine::Transform& o) { o.Translate({0.f, -1.f, 0.f}); }, true},
        {"the camera rises", [](engine::Camera& c, engine::Transform&) { c.transform().Translate({0.f, 3.f, 0.f}); },
         [](engine::Camera& c, engine::Transform&) { c.transform().Translate({0.f, -3.f, 0.f}); }, true},
        {"the camera moves sideways",
         [](engine::Camera& c, engine::Transform&) { c.transform().Translate({2.f, 0.f, 0.f}); },
         [](engine::Camera& c, engine::Transform&) { c.transform().Translate({-2.f, 0.f, 0.f}); }, true},
        {"the camera turns", [](engine::Camera& c, engine::Transform&) { c.transform().Rotate({5.f, 0.f, 0.f}); },
         [](engine::Camera& c, engine::Transform&) { c.transform().Rotate({-5.f, 0.f, 0.f}); }, false},
        {"the camera zooms",
         [](engine::Camera& c, engine::Transform&) { c.SetFieldOfView(c.fieldOfView() + 10.f); },
         [](engine::Camera& c, engine::Transform&) { c.SetFieldOfView(c.fieldOfView() - 10.f); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        engine::Transform& object = held->GetDragNDropObjectController()->transform();
        c.apply(*camera, object);
        // Distance on the floor between the answer now and the first one. The limits lie apart on
        // purpose: over 0.01 counts as moved, under 0.001 as rounding.
        const float moved = glm::length(held->GetSeenOnFloor(floor) - first);
        if (c.moves)
            EXPECT_GT(moved, 1e-2f);
        else
            EXPECT_LT(moved, 1e-3f);
        c.undo(*camera, object);
        // After the undo the answer must come back too, so one worked out for the changed state
        // may not linger. The tolerance is there because adding and subtracting floats need not
        // return the exact value.
        EXPECT_LT(glm::length(held->GetSeenOnFloor(floor) - first), 1e-3f);
    }
    // The floor height counts as well: the same object and eye with a floor one unit lower must
    // give another point.
    EXPECT_GT(glm::length(held->GetSeenOnFloor(floor - 1.f) - first), 1e-2f) << "another floor height";
}

// A drop keeps each cell's position from the drop before. A cell moved since, with the board
// or alone, takes a release where it is drawn now (where its old place would miss it).
TEST_F(DragAndDropTest, AReleaseAfterACellMovedFindsTheCellWhereItIsNow) {
    // The first drop is there to make the board look up its cells before anything moves; the two
    // rows then move cells and drop again.
    Build({{Hook, 1, 0, 0}});
    DragNDropObjectController* hook = At(0, 0);
    DragTo(hook, DrawnCentre(*Cell(1, 0)));
    ASSERT_EQ(At(1, 0), hook);
    struct Case {
        const char* what;
        int x;
        bool wholeBoard;
        float dx;
    };
    // Cells lie two units apart, the higher columns further along -x.
    const Case cases[] = {{"the whole board", 3, true, 1.5f}, {"the cell alone", 4, false, -1.5f}};
    // A shift of 1.5 is more than half the two units between cells. In the first row column 3 ends
    // up 0.5 from where column 2 was and 1.5 from its own old place, so old positions would pick
    // the wrong cell. The shifts are not undone, and the second row starts from the first one's
    // board.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid* target = Cell(c.x, 0);
        (c.wholeBoard ? board->transform() : target->transform()).Translate({c.dx, 0.f, 0.f});
        // The point is worked out after the shift, so the release goes where the cell is drawn
        // now.
        DragTo(hook, DrawnCentre(*target));
        EXPECT_EQ(target->GetCurrentDragObjectController(), hook);
    }
}

// Within a hold a plate switched on and off keeps its object as it is; the hold's end gives
// it the last look asked, and plateShown tells that look before.
TEST_F(DragAndDropTest, AHeldPlateTakesOnlyItsLastLookWhenTheHoldEnds) {
    // The plate under test belongs to the empty cell (1,0), which starts with its plate off. The
    // hook only gives the board an object.
    Build({{Hook, 1, 0, 0}});
    Grid* cell = Cell(1, 0);
    GridModelController* view = cell->gridModelController();
    engine::Transform* plate = cell->transform().Find("Plate");
    ASSERT_NE(plate, nullptr);
    ASSERT_FALSE(plate->gameObject().activeSelf());
    struct Case {
        const char* what;
        void (*during)(GridModelController&);
        bool shown;
    };
    // The rows run on one view without a reset, each from the look the previous one left: off, on,
    // on, off, off. That way both changes and returns to the same look are covered.
    const Case cases[] = {
        {"shown", [](GridModelController& v) { v.SetGridGrey(false); }, true},
        {"shown, hidden, shown", [](GridModelController& v) {
             v.SetGridGrey(false);
             v.ClearLevelView();
             v.SetGridGrey(true);
         }, true},
        {"hidden again", [](GridModelController& v) { v.ClearLevelView(); }, false},
        {"hidden, shown, hidden", [](GridModelController& v) {
             v.ClearLevelView();
             v.SetGridGrey(false);
             v.ClearLevelView();
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool before = plate->gameObject().activeSelf();
        {
            // Holds nest. The inner one's end may not touch the plate; the waiting look is applied
            // when the outer one ends.
            GridModelController::PlateHold outer;
            {
                GridModelController::PlateHold inner;
                c.during(*view);
            }
            // Here the object and the view disagree by design. In the first row the plate is still
            // inactive while plateShown already says true.
            EXPECT_EQ(plate->gameObject().activeSelf(), before) << "the inner hold's end";
            EXPECT_EQ(view->plateShown(), c.shown);
        }
        EXPECT_EQ(plate->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(view->plateShown(), c.shown);
    }
    // A view destroyed while its look waits is left out; the others still take theirs.
    view->ClearLevelView();
    engine::Transform* otherPlate = Cell(2, 0)->transform().Find("Plate");
    ASSERT_NE(otherPlate, nullptr);
    {
        // Two views have a look waiting in this hold, and one of them is destroyed before it ends.
        GridModelController::PlateHold hold;
        view->SetGridGrey(false);
        Cell(2, 0)->gridModelController()->SetGridGrey(false);
        world->Destroy(view);
        // The step belongs inside the hold: the view has to be gone by the time the hold's end
        // works through the waiting looks.
        world->Step(kFrame);
    }
    EXPECT_TRUE(otherPlate->gameObject().activeSelf());
}

// A drop ends each twin's highlight in one call: it must leave the plate as turning the
// highlight off does, in every look a cell can have then (held or not, a look waiting,
// locked, a bubble offer, any material shown), both while held and once the hold ends.
TEST_F(DragAndDropTest, EndingATwinsHighlightLooksAsTurningItOffDoes) {
    // Puts the same cell into the same look twice, ends the highlight once with
    // SetHighlightGrid(false) and once with EndHighlight, and compares the two outcomes.
    // SetHighlightGrid is the yardstick, so no expected look is written out.
    Build({{Hook, 1, 0, 0}});
    Grid* cell = Cell(0, 0);
    GridModelController* view = cell->gridModelController();
    engine::Transform* found = cell->transform().Find("Plate");
    ASSERT_NE(found, nullptr);
    engine::GameObject& plate = found->gameObject();
    auto* renderer = plate.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Without a default material the list below would hold null twice and leave one case untested.
    ASSERT_NE(view->m_defaultMaterial, nullptr);
    // Inside this test the name hides the fixture's Wait function, so a timed wait cannot be
    // called here by its plain name.
    enum class Wait { None, Shown, Hidden };
    // The state before the call: whether a hold is open, whether the plate is active, whether the
    // cell is locked, which look is waiting, the material on the plate and the type handed to the
    // call.
    struct Look {
        bool held, active, locked;
        Wait wait;
        std::shared_ptr<engine::Material> shown;
        GridObjectType type;
    };
    // The plate is recorded twice, with the hold still open and after it has ended, since two
    // calls could agree on one and differ on the other.
    struct Outcome {
        bool plateShown, activeHeld, activeAfter;
        std::shared_ptr<engine::Material> held, after;
        uint64_t switches;
    };
    // Sets up the whole look from scratch on each call, so the second run does not depend on what
    // the first left behind.
    auto run = [&](const Look& look, void (*end)(GridModelController&, GridObjectType)) {
        cell->SetLock(look.locked);
        plate.SetActive(look.active);
        Outcome out{};
        {
            // Optional, so that one block serves both cases: without a hold it stays empty, and
            // with one the hold ends at the closing brace, before the "after" values are read.
            std::optional<GridModelController::PlateHold> hold;
            if (look.held) hold.emplace();
            // A drop target switched on and the view cleared (or the other way) leave a look
            // waiting whatever the plate shows.
            if (look.wait == Wait::Shown) {
                view->ClearLevelView();
                view->SetDropTarget(true);
            } else if (look.wait == Wait::Hidden) {
                view->SetDropTarget(true);
                view->ClearLevelView();
            }
            // Comes after the calls above, so the plate starts with the row's material whatever
            // those calls have put on it.
            renderer->SetSharedMaterial(look.shown);
            // Counted from here, after the setup, and read before the hold ends, so the number
            // covers the ending call alone.
            const uint64_t activity = engine::Object::activityChangeCount();
            end(*view, look.type);
            out.switches = engine::Object::activityChangeCount() - activity;
            out.plateShown = view->plateShown();
            out.activeHeld = plate.activeSelf();
            out.held = renderer->sharedMaterial();
        }
        out.activeAfter = plate.activeSelf();
        out.after = renderer->sharedMaterial();
        return out;
    };
    const std::shared_ptr<engine::Material> materials[] = {view->m_defaultMaterial, view->m_highlightMaterial,
                                                           view->m_greyMaterial, nullptr};
    int looks = 0;
    for (bool held : {false, true})
        for (Wait wait : {Wait::None, Wait::Shown, Wait::Hidden}) {
            // Without a hold a look is applied at once and cannot wait, so those combinations do
            // not exist.
            if (!held && wait != Wait::None) continue;
            for (bool active : {false, true})
                for (bool locked : {false, true})
                    for (const auto& shown : materials)
                        for (GridObjectType type : {GridObjectType::Hook, GridObjectType::BubbleOffer}) {
                            const Look look{held, active, locked, wait, shown, type};
                            // The material is printed as its index in the list, 0 to 3. That works
                            // only because the loop takes it by reference: a copy would have an
                            // address outside the array.
                            SCOPED_TRACE(testing::Message() << "held " << held << " wait " << static_cast<int>(wait)
                                                            << " active " << active << " locked " << locked
                                                            << " material " << (&shown - materials) << " type "
                                                            << static_cast<int>(type));
                            const Outcome off = run(look, [](GridModelController& v, GridObjectType t) {
                                v.SetHighlightGrid(false, t);
                            });
                            const Outcome ended =
                                run(look, [](GridModelController& v, GridObjectType t) { v.EndHighlight(t); });
                            EXPECT_EQ(ended.plateShown, off.plateShown);
                            EXPECT_EQ(ended.activeHeld, off.activeHeld);
                            EXPECT_EQ(ended.activeAfter, off.activeAfter);
                            EXPECT_EQ(ended.held, off.held);
                            EXPECT_EQ(ended.after, off.after);
                            // The same final look is not enough: the short way must also switch
                            // objects on or off just as often.
                            EXPECT_EQ(ended.switches, off.switches);
                            ++looks;
                        }
        }
    // Four pairs of hold and waiting look (no hold, or a hold with each of three waits), two
    // active states, two lock states, four materials and two types make 128. A combination skipped
    // by mistake changes the count.
    EXPECT_EQ(looks, 4 * 2 * 2 * 4 * 2);
}

// Within a hold a cell's level background keeps its renderer as it is; the hold's end gives
// it the last look asked, and a lift followed by the snap home switches nothing at all.
TEST_F(DragAndDropTest, AHeldBackgroundTakesOnlyItsLastLookWhenTheHoldEnds) {
    // Uses the hook's own cell, where placing the object has already switched the background on.
    Build({{Hook, 1, 0, 0}});
    GridModelController* view = Cell(0, 0)->gridModelController();
    DragObjectUtilities* hook = At(0, 0)->GetDragObjectUtilities();
    engine::Transform* label = Cell(0, 0)->transform().Find("LevelCanvas");
    ASSERT_NE(label, nullptr);
    engine::Transform* found = label->Find("LevelBackground");
    ASSERT_NE(found, nullptr);
    auto* background = found->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->enabled());
    struct Case {
        const char* what;
        void (*during)(GridModelController&, DragObjectUtilities*);
        bool shown;
        // Nothing in the cell switches on or off, the background included.
        bool still = false;
    };
    // One view runs through the rows in order, so each starts from the background the row before
    // left. The row marked still needs it on at the start, which the row "snapped" provides.
    const Case cases[] = {
        {"lifted", [](GridModelController& v, DragObjectUtilities*) { v.ClearLevelView(); }, false},
        {"snapped", [](GridModelController& v, DragObjectUtilities* o) { v.UpdateLevelBackground(o); }, true},
        {"lifted, snapped home", [](GridModelController& v, DragObjectUtilities* o) {
             v.ClearLevelView();
             v.UpdateLevelBackground(o);
         }, true, true},
        {"locked look", [](GridModelController& v, DragObjectUtilities*) { v.SetLockedView(); }, false},
        {"snapped, lifted", [](GridModelController& v, DragObjectUtilities* o) {
             v.UpdateLevelBackground(o);
             v.ClearLevelView();
         }, false},
        {"back again", [](GridModelController& v, DragObjectUtilities* o) { v.UpdateLevelBackground(o); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool before = background->enabled();
        // Taken before the hold opens and compared after it has closed, so a switch made by the
        // hold's end counts too.
        const uint64_t activity = engine::Object::activityChangeCount();
        {
            GridModelController::PlateHold outer;
            {
                GridModelController::PlateHold inner;
                c.during(*view, hook);
            }
            EXPECT_EQ(background->enabled(), before) << "the inner hold's end";
            EXPECT_EQ(view->backgroundShown(), c.shown);
        }
        EXPECT_EQ(background->enabled(), c.shown);
        EXPECT_EQ(view->backgroundShown(), c.shown);
        // Checked only where a row asks for it; other rows may switch parts of the cell.
        if (c.still) {
            EXPECT_EQ(engine::Object::activityChangeCount(), activity) << "nothing switched";
        }
    }
}

// A snap punches the object: the punch runs until its time is up or it is killed, and
// only then does the object count its punch as done.
TEST_F(DragAndDropTest, APunchCountsAsDoneOnceItEndsOrIsKilled) {
    // Follows one hook through its placing punch and three snaps, reading isPunchScaleDone at the
    // start, halfway and at the end.
    Build({{Hook, 1, 0, 0}});
    DragNDropObjectController* hook = At(0, 0);
    DragObjectUtilities* utilities = hook->GetDragObjectUtilities();
    // The placing punch runs out first: a snap during a punch starts none.
    EXPECT_FALSE(utilities->isPunchScaleDone()) << "just placed";
    Wait(DragObjectUtilities::PunchDuration * 2.f);
    EXPECT_TRUE(utilities->isPunchScaleDone()) << "settled";
    // The rows form a path: each drag starts at toX - 1, where the row before left the hook, so
    // they cannot be reordered alone.
    const struct {
        const char* what;
        int toX;
        bool kill;  // killed halfway, else left to run out
    } snaps[] = {{"runs out", 1, false}, {"killed", 2, true}, {"runs out again", 3, false}};
    for (const auto& snap : snaps) {
        SCOPED_TRACE(snap.what);
        DragCell(snap.toX - 1, 0, snap.toX, 0);
        ASSERT_EQ(At(snap.toX, 0), hook);
        EXPECT_FALSE(utilities->isPunchScaleDone()) << "just snapped";
        Wait(DragObjectUtilities::PunchDuration * 0.5f);
        EXPECT_FALSE(utilities->isPunchScaleDone()) << "halfway";
        // A killed punch must count as done at half its time. The others wait another full
        // duration, 1.5 in all, which leaves room past the end.
        if (snap.kill)
            engine::Tweens::Kill(&hook->gameObject());
        else
            Wait(DragObjectUtilities::PunchDuration);
        EXPECT_TRUE(utilities->isPunchScaleDone());
    }
}

// Holds one hook down across several cells before letting go, so the light can be read between the
// moves.
TEST_F(DragAndDropTest, TheFreeCellUnderAHeldObjectLightsUntilItMovesOnOrIsReleased) {
    Build({{Hook, 1, 0, 0}, {Hook, 2, 1, 0}});
    DragNDropObjectController* hook = At(0, 0);
    // Collects lit cells from the whole board, so comparing with a one-name list also proves that
    // no other cell is lit.
    auto litCells = [&] {
        std::vector<std::string> names;
        for (Grid* cell : board->gridController()->AllGrids())
            if (Lit(*cell)) names.push_back(cell->gameObject().name());
        return names;
    };
    // Moves the pointer without releasing it, so the calls form one long hold.
    auto moveTo = [&](glm::vec2 p) {
        engine::Input::InjectPointerMove(0, p);
        Steps(2);
    };
    engine::Input::InjectPointerDown(0, PressPoint(*hook));
    Steps(1);
    EXPECT_TRUE(litCells().empty()) << "held over its own cell";
    moveTo(DrawnCentre(*Cell(3, 1)));
    EXPECT_EQ(litCells(), std::vector<std::string>{"3,1"});
    EXPECT_EQ(hook->dropTarget(), Cell(3, 1));
    moveTo(DrawnCentre(*Cell(4, 0)));
    EXPECT_EQ(litCells(), std::vector<std::string>{"4,0"}) << "the cell it left is dark again";
    // The hook in (1,0) is of another level. A release there would switch the two, yet the cell
    // does not light, as the light marks free cells.
    moveTo(DrawnCentre(*Cell(1, 0)));
    EXPECT_TRUE(litCells().empty()) << "a taken cell is no drop target";
    moveTo(DrawnCentre(*Cell(2, 1)));
    engine::Input::InjectPointerUp(0, DrawnCentre(*Cell(2, 1)));
    Steps(2);
    EXPECT_EQ(At(2, 1), hook);
    EXPECT_TRUE(litCells().empty()) << "the landing cell shows its object, not the drop light";
    // The plate itself is on, so the cell counts as unlit because its material is no longer the
    // highlight.
    EXPECT_TRUE(Cell(2, 1)->gridModelController()->plateShown());
}

// Three ways of emptying (0,0) must leave the same look behind.
TEST_F(DragAndDropTest, ACellEmptiedByAMoveAMergeOrASaleLooksLikeANeverUsedCell) {
    struct Case {
        const char* why;
        std::vector<Placed> board;
        bool sell;
        // Read only when the row does not sell; a sale goes to the trash point instead.
        int toX, toZ;
    };
    const Case cases[] = {
        {"moved away", {{Hook, 1, 0, 0}}, false, 2, 1},
        {"merged", {{Hook, 1, 0, 0}, {Hook, 1, 1, 0}}, false, 1, 0},
        {"sold", {{Hook, 1, 0, 0}, {Hook, 1, 1, 0}}, true, 0, 0},
    };
    // The defaulted comparison covers each member, so a part added here is compared without
    // further code.
    struct Look {
        bool plate, background, lockImage;
        std::string text;
        bool operator==(const Look&) const = default;
    };
    auto look = [&](int x, int z) {
        GridModelController* view = Cell(x, z)->gridModelController();
        return Look{view->plateShown(), view->backgroundShown(), view->lockedImageShown(), view->levelText()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Build(c.board);
        // Cell (3,1) serves as the model because no row places or drops anything there.
        const Look neverUsed = look(3, 1);
        if (c.sell)
            DragTo(At(0, 0), TrashPoint());
        else
            DragCell(0, 0, c.toX, c.toZ);
        // Lets the fall of a sold object end before the cell is judged.
        Wait(1.f);
        ASSERT_EQ(At(0, 0), nullptr);
        EXPECT_EQ(look(0, 0), neverUsed);
        // Equality alone would also pass if both cells showed the same stray text, so the empty
        // label is checked by itself.
        EXPECT_EQ(look(0, 0).text, "");
        TearDown();
        SetUp();
    }
}

// A snapped object's cell shows its level, and the look its parts give when asked one by
// one: placed hooks low and at the top level, a chest, a locked cell's object, and a hook
// dropped into an empty cell.
TEST_F(DragAndDropTest, ASnappedObjectsCellShowsItsLevelAsTheLooksPartsDo) {
    // Remote column 0 is array column 4.
    SetTable(RemoteKey::LOCKED_GRIDS_DATA, R"({"lockedGridsList":[{"gridX":0,"gridZ":1,"objectType":0,"objectLevel":2}]})");
    // Both top levels come from the catalogue, so the rows below follow it: Chest 3 is expected to
    // have the top-level background only if 3 is the chests' top level.
    const int top = GridObjectDataListSo::CreateDefault()->GetMaxLevelObject(Hook);
    const int chestTop = GridObjectDataListSo::CreateDefault()->GetMaxLevelObject(Chest);
    Build({{Hook, 1, 0, 0}, {Hook, top, 1, 0}, {Chest, 3, 2, 0}, {Hook, 2, 3, 0}});
    // Gives the one object in the table that arrived by a drop; the others were placed or belong
    // to the locked cell.
    DragCell(3, 0, 2, 1);
    ASSERT_EQ(Describe(2, 1), "Hook 2");
    struct Look {
        bool plate, background, lockImage, maxBackground;
        std::string text;
        glm::vec3 label;
        glm::vec2 size;
        std::shared_ptr<engine::Material> plateMaterial;
        bool operator==(const Look&) const = default;
    };
    auto look = [](const GridModelController& v) {
        return Look{v.plateShown(),    v.backgroundShown(), v.lockedImageShown(), v.maxBackground(),
                    v.levelText(),     v.labelPosition(),   v.backgroundSize(),   v.plateMaterial()};
    };
    struct Case {
        int x, z;
        std::string text;
        bool max, locked;
    };
    const Case cases[] = {
        {0, 0, "1", false, false},
        {1, 0, std::to_string(top), true, false},
        {2, 0, "3", chestTop == 3, false},
        {2, 1, "2", false, false},
        {4, 1, "2", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.x) + "," + std::to_string(c.z));
        GridModelController* view = Cell(c.x, c.z)->gridModelController();
        DragObjectUtilities* obj = At(c.x, c.z)->GetDragObjectUtilities();
        // Has to be taken before the four calls below, which write to the same view. If the snap
        // had left any part different, they would change it and the comparison at the end would
        // fail.
        const Look shown = look(*view);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.maxBackground, c.max);
        EXPECT_EQ(shown.lockImage, c.locked);
        // A locked cell shows the lock image in place of the level background, and the calls below
        // must leave it so.
        EXPECT_EQ(shown.background, !c.locked);
        view->SetActiveGridBg(true, obj);
        view->UpdateLevelBackground(obj);
        view->UpdateLevelTextCanvasPosition(obj);
        view->SetGridGrey(false);
        EXPECT_EQ(look(*view), shown);
    }
}

// The level label takes the object's level in full, whatever the label held before: each
// level below follows a longer or shorter one.
TEST_F(DragAndDropTest, ACellsLevelLabelSaysTheWholeLevelOverWhatItSaidBefore) {
    // Gives one hook a series of levels and redraws the same label, so leftovers of the text
    // before would show.
    Build({{Hook, 1, 0, 0}});
    GridModelController* view = Cell(0, 0)->gridModelController();
    DragNDropObjectController* hook = At(0, 0);
    // Going from 123456 to 7 would leave "723456" if old digits stayed. Zero, negative numbers and
    // both ends of int are included; the lowest is written as a subtraction because 2147483648
    // does not fit an int.
    for (const int level : {123456, 7, 42, 100, 0, 99, -5, 10, 9, 2147483647, 11, -2147483647 - 1, 5}) {
        SCOPED_TRACE(level);
        hook->SetSerializable(GridObjectSerializable{Hook, level, 0, 4});
        view->SetActiveGridBg(true, hook->GetDragObjectUtilities());
        EXPECT_EQ(view->levelText(), std::to_string(level));
    }
}

// Goes through a refused drag, the merge that opens the cell, and a restart that must keep it
// open.
TEST_F(DragAndDropTest, ALockedObjectIsNotDraggedAndMergingItsTwinInOpensItsCellForGood) {
    // Remote column 0 is array column 4.
    SetTable(RemoteKey::LOCKED_GRIDS_DATA, R"({"lockedGridsList":[{"gridX":0,"gridZ":1,"objectType":0,"objectLevel":2}]})");
    HoveringTextCanvasController* line = HoveringTextCanvasController::Create(*world);
    // The Hook 2 at (0,0) equals the locked object in type and level, which is what lets the two
    // merge.
    Build({{Hook, 2, 0, 0}, {Hook, 1, 1, 0}});
    ASSERT_TRUE(Cell(4, 1)->IsLock());
    DragNDropObjectController* locked = At(4, 1);
    ASSERT_NE(locked, nullptr);
    const glm::vec3 home = locked->transform().position();
    int presses = 0;
    // Counts announced presses. The press on the locked object must show the text without reaching
    // these listeners.
    tokens += DragObjectEventSo::Shared()->AddListenerMouseDown([&](DragObjectUtilities*) { ++presses; });
    // The target (3,0) is free, so only the lock can keep the object from moving there.
    DragCell(4, 1, 3, 0);
    EXPECT_EQ(line->text()->text(), DragNDropObjectController::LockedPressText);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(At(4, 1), locked);
    EXPECT_EQ(locked->transform().position(), home);

    DragCell(0, 0, 4, 1);
    EXPECT_EQ(Describe(4, 1), "Hook 3");
    EXPECT_FALSE(Cell(4, 1)->IsLock());
    // The key uses the array column 4, not the remote column 0 from the table. This stored mark is
    // what keeps the cell open at the next start, although the table still lists it.
    EXPECT_EQ(VeskPrefAdapter::GetInt("4_1_Lock"), 1);

    // The next start no longer locks the cell and finds the merged hook saved.
    tokens.Clear();
    Restart();
    StartCore();
    // Builds from the saved preferences, with no list of objects, so the Hook 3 found below can
    // only come from the save.
    BuildScene();
    EXPECT_FALSE(Cell(4, 1)->IsLock());
    EXPECT_EQ(Describe(4, 1), "Hook 3");
}

// The drag flag is a game flow's: on the board alone a release resolves with it off.
TEST_F(DragAndDropTest, WithoutAGameFlowTheSessionsDragFlagHoldsNoReleaseBack) {
    Build({{Hook, 1, 0, 0}, {Hook, 1, 1, 0}});
    GameSession& session = world->Get<GameSession>();
    // The precondition of the test: with a flow present the flag set below could hold the release
    // back.
    ASSERT_EQ(session.FlowOrNull(), nullptr);
    session.SetDragEnable(false);
    DragCell(0, 0, 1, 0);
    EXPECT_EQ(Describe(0, 0), "-");
    EXPECT_EQ(Describe(1, 0), "Hook 2");
    EXPECT_EQ(Count("on_merge"), 1);
}

TEST_F(DragAndDropTest, AnUndraggableObjectStaysAndSaysHowToUnlockIt) {
    HoveringTextCanvasController* line = HoveringTextCanvasController::Create(*world);
    // The neighbour is an equal hook, so the drag would merge if it were let through, and the
    // count of 0 at the end means something.
    Build({{Hook, 1, 0, 0}, {Hook, 1, 1, 0}});
    DragNDropObjectController* hook = At(0, 0);
    // Set after Build, on the placed object, and before the press that it has to refuse.
    hook->SetDraggable(false);
    const glm::vec3 home = hook->transform().position();
    DragCell(0, 0, 1, 0);
    EXPECT_EQ(line->text()->text(), DragNDropObjectController::NotDraggableText);
    EXPECT_EQ(hook->transform().position(), home);
    EXPECT_EQ(Describe(1, 0), "Hook 1");
    EXPECT_EQ(Count("on_merge"), 0);
}

}  // namespace
