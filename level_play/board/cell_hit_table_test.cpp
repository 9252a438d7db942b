#include "merge_board/cell_hit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/camera_sight.h"
#include "engine/screen.h"
#include "level_play/board/grid_test_support.h"
#include "merge_board/table_grid.h"

namespace {

using grid_test::GridTest;

// The plain answer: each cell's behaviour asked with a sight of its own.
size_t PlainNextOver(const std::vector<Grid*>& cells, size_t from, const DragObjectUtilities* obj) {
    for (size_t i = from; i < cells.size(); ++i) {
        GridUtilities::SeenPoint seen(obj);
        if (const GridUtilities* behaviour = cells[i]->GetUtilities(); behaviour && behaviour->IsObjectOver(seen))
            return i;
    }
    return cells.size();
}

class CellHitTableTest : public GridTest {
public:
    engine::World& theWorld() { return *world; }
    GridController& theCells() { return *cells(); }
    void HoldAt(const glm::vec3& p) { held->transform()->SetPosition(p); }
    std::vector<Grid*>& theList() { return list; }
    DragObjectUtilities* theHeld() { return held; }

protected:
    void SetUp() override {
        GridTest::SetUp();
        GridManager::SetBuyablePref(2);
        Start();
        Place(GridObjectType::Hook, 1, 0, 0);
        held = ObjectAt(0, 0);
        ASSERT_NE(held, nullptr);
        list = cells()->AllGrids();
        ASSERT_GE(list.size(), 15u);
    }
    // A fresh board for every case but the first, which has the one SetUp made.
    void FreshBoardUnless(bool first) {
        if (first) return;
        TearDown();
        SetUp();
    }
    // Every start index, the table against the plain answer.
    void ExpectSameAnswers(const std::string& why) {
        SCOPED_TRACE(why);
        for (size_t from = 0; from <= list.size(); ++from) {
            GridUtilities::SeenPoint seen(held);
            ASSERT_EQ(table.NextOver(list, from, seen), PlainNextOver(list, from, held)) << "from " << from;
        }
    }

    DragObjectUtilities* held = nullptr;
    std::vector<Grid*> list;
    CellHitTable table;
};

// Boards moved, cells moved, hit areas resized or shifted, with the object anywhere over or
// beside the board: the table answers as the cells do, also when nothing moved since the
// last read (the kept entries).
TEST_F(CellHitTableTest, AnswersAsTheCellsDoOverVariedBoards) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> across(-7.f, 7.f), along(-9.f, 3.f), height(0.f, 3.f), unit(0.f, 1.f);
    int over = 0;
    for (int round = 0; round < 150; ++round) {
        const float pick = unit(random);
        Grid* cell = list[static_cast<size_t>(random() % list.size())];
        GridUtilities* behaviour = cell->GetUtilities();
        if (pick < 0.3f) {
            HoldAt({across(random), height(random), along(random)});
        } else if (pick < 0.45f) {
            cell->transform().SetPosition(cell->transform().position() + glm::vec3(unit(random) - 0.5f, 0.f, unit(random) - 0.5f));
        } else if (pick < 0.6f) {
            behaviour->EditBound().Size = glm::vec3(0.5f + 3.f * unit(random));
        } else if (pick < 0.7f) {
            behaviour->EditBound().Center = glm::vec3(unit(random) - 0.5f, 0.f, unit(random));
        } else if (pick < 0.8f) {
            behaviour->SetControlArea(glm::vec3(unit(random) < 0.5f ? 0.f : 1.f, 0.f, unit(random) < 0.5f ? 0.f : 1.f));
        } else if (pick < 0.9f) {
            board->transform().SetPosition({unit(random) - 0.5f, 0.f, unit(random) - 0.5f});
        }  // else nothing changes: the kept entries answer
        ExpectSameAnswers("round " + std::to_string(round));
        over += PlainNextOver(list, 0, held) < list.size();
    }
    // The cases reach both answers.
    EXPECT_GT(over, 10);
    EXPECT_LT(over, 140);
}

// Cells at two floors, in turns: each is tested with the object's sight at its own floor,
// also when the floor before it was another.
TEST_F(CellHitTableTest, CellsAtTwoFloorsAnswerAsTheCellsDo) {
    for (size_t i = 0; i < list.size(); i += 2)
        list[i]->transform().SetPosition(list[i]->transform().position() + glm::vec3(0.f, 1.5f, 0.f));
    std::mt19937 random(99);
    std::uniform_real_distribution<float> across(-7.f, 7.f), along(-9.f, 3.f), height(1.f, 4.f);
    int raised = 0, level = 0;
    for (int round = 0; round < 80; ++round) {
        HoldAt({across(random), height(random), along(random)});
        ExpectSameAnswers("round " + std::to_string(round));
        const size_t first = PlainNextOver(list, 0, held);
        if (first < list.size()) ++(first % 2 == 0 ? raised : level);
    }
    // Both floors take the object somewhere.
    EXPECT_GT(raised, 3);
    EXPECT_GT(level, 3);
}

// A cell changed right after a read, each in a way that moves no transform, that only one
// cell sees, or that moves the cell only through its parent: the next read answers for the
// cell as it is now.
TEST_F(CellHitTableTest, ACellChangedAfterAReadAnswersAsItIsNow) {
    struct Case {
        const char* why;
        void (*change)(CellHitTableTest&, Grid& cell);
        bool overAfter;  // the object lies over the changed cell afterwards
    };
    const Case cases[] = {
        {"the cell moves away", [](CellHitTableTest&, Grid& c) { c.transform().SetPosition({40.f, 0.f, 40.f}); }, false},
        // The object rides along: it stays over the cell, now far from where the cell was.
        {"the cells' parent moves away", [](CellHitTableTest& t, Grid&) { t.theCells().transform().SetPosition({40.f, 0.f, 40.f}); }, true},
        {"its area shrinks to nothing", [](CellHitTableTest&, Grid& c) { c.GetUtilities()->EditBound().Size = glm::vec3(0.f); }, false},
        {"its area moves off", [](CellHitTableTest&, Grid& c) { c.GetUtilities()->EditBound().Center = glm::vec3(30.f, 0.f, 0.f); }, false},
        {"its area tests no axis", [](CellHitTableTest&, Grid& c) {
             c.GetUtilities()->EditBound().Size = glm::vec3(0.f);
             c.GetUtilities()->SetControlArea(glm::vec3(0.f));
         }, true},
        {"a new behaviour with a small area", [](CellHitTableTest&, Grid& c) {
             auto fresh = std::make_unique<TableGrid>();
             fresh->EditBound().Size = glm::vec3(0.01f);
             c.SetGridUtilities(std::move(fresh));
             c.InitTransform();
         }, false},
        {"bound to a node far away", [](CellHitTableTest& t, Grid& c) {
             engine::GameObject* far = t.theWorld().CreateGameObject("far");
             far->transform().SetPosition({50.f, 0.f, 50.f});
             c.GetUtilities()->Init(&far->transform(), &c);
         }, false},
        {"bound to a node that then goes", [](CellHitTableTest& t, Grid& c) {
             engine::GameObject* gone = t.theWorld().CreateGameObject("gone");
             gone->transform().SetPosition(c.transform().position());
             c.GetUtilities()->Init(&gone->transform(), &c);
             t.theWorld().Destroy(gone);
             t.theWorld().Step(1.f / 60.f);
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FreshBoardUnless(&c == cases);
        Grid* target = Cell(2, 1);
        // Held right over the target cell's area; the first cell that answers is the target.
        HoldAt(target->transform().position());
        const size_t at = static_cast<size_t>(std::find(list.begin(), list.end(), target) - list.begin());
        GridUtilities::SeenPoint before(held);
        const size_t first = table.NextOver(list, at, before);
        ASSERT_EQ(first, PlainNextOver(list, at, held));
        ASSERT_EQ(first, at) << "the object must start over the target cell";
        c.change(*this, *target);
        GridUtilities::SeenPoint after(held);
        EXPECT_EQ(table.NextOver(list, at, after) == at, c.overAfter);
        ExpectSameAnswers(c.why);
    }
}

// The object held where no cell's area reaches, read once, then one change brings a cell's
// area under its sight: the next read finds that cell, at either floor.
TEST_F(CellHitTableTest, ADropOverNoCellSeesTheChangeThatBringsACellUnderIt) {
    using Move = void (*)(CellHitTableTest&, Grid& cell, const glm::vec3& spot);
    struct Case {
        const char* why;
        Move change;
        Move before = nullptr;  // the object's place else: at the spot, far from every cell
    };
    const Case cases[] = {
        {"the cell moves under it", [](CellHitTableTest&, Grid& c, const glm::vec3& spot) { c.transform().SetPosition(spot); }},
        {"its area grows to reach it", [](CellHitTableTest&, Grid& c, const glm::vec3&) {
             c.GetUtilities()->EditBound().Size = glm::vec3(80.f);
         }},
        {"its area moves over it", [](CellHitTableTest&, Grid& c, const glm::vec3& spot) {
             c.GetUtilities()->EditBound().Center = spot - c.transform().position() + glm::vec3(0.f, 0.f, 0.5f);
         }},
        {"its area stops testing", [](CellHitTableTest&, Grid& c, const glm::vec3&) {
             c.GetUtilities()->SetControlArea(glm::vec3(0.f));
         }},
        // Held halfway from the camera to the cell, seen from far aside, then from where the
        // camera was.
        {"the camera comes back", [](CellHitTableTest&, Grid&, const glm::vec3&) {
             engine::Camera::main()->transform().Translate({-40.f, 0.f, 0.f});
         },
         [](CellHitTableTest& t, Grid& c, const glm::vec3&) {
             engine::Transform& eye = engine::Camera::main()->transform();
             t.HoldAt(0.5f * (eye.position() + c.transform().position()));
             eye.Translate({40.f, 0.f, 0.f});
         }},
    };
    for (const bool raised : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.why) + (raised ? " (a raised cell)" : ""));
            FreshBoardUnless(!raised && &c == cases);
            Grid* target = Cell(2, 1);
            if (raised) target->transform().Translate({0.f, 1.5f, 0.f});
            const glm::vec3 from = target->transform().position();
            // Far along the board's depth, at the target's floor.
            const glm::vec3 spot{from.x, from.y, from.z - 30.f};
            HoldAt(spot);
            if (c.before) c.before(*this, *target, spot);
            ExpectSameAnswers("before");
            GridUtilities::SeenPoint before(held);
            ASSERT_EQ(table.NextOver(list, 0, before), list.size()) << "the object must start over no cell";
            c.change(*this, *target, spot);
            GridUtilities::SeenPoint after(held);
            EXPECT_LT(table.NextOver(list, 0, after), list.size());
            ExpectSameAnswers(c.why);
        }
    }
}

// The object held over the cell it came from, read once, then one change: the next reads
// answer as the cells do, whichever cell that now is.
TEST_F(CellHitTableTest, AnObjectOverItsOwnCellAnswersAsTheCellsDoAfterAChange) {
    struct Case {
        const char* why;
        void (*change)(CellHitTableTest&, Grid& home, Grid& earlier);
        bool earlierTakes;  // a cell before the home one answers afterwards
    };
    const Case cases[] = {
        {"nothing", [](CellHitTableTest&, Grid&, Grid&) {}, false},
        {"an earlier cell's area grows over it", [](CellHitTableTest&, Grid&, Grid& e) {
             e.GetUtilities()->EditBound().Size = glm::vec3(80.f);
         }, true},
        {"an earlier cell moves onto it", [](CellHitTableTest&, Grid& h, Grid& e) {
             e.transform().SetPosition(h.transform().position());
         }, true},
        {"an earlier cell's area stops testing", [](CellHitTableTest&, Grid&, Grid& e) {
             e.GetUtilities()->SetControlArea(glm::vec3(0.f));
         }, true},
        {"an earlier cell rises to another floor", [](CellHitTableTest&, Grid& h, Grid& e) {
             e.transform().SetPosition(h.transform().position() + glm::vec3(0.f, 1.5f, 0.f));
         }, false},
        // Apart from it on the board, but high up where the camera shows the object over it.
        {"an earlier cell rises under the object's sight", [](CellHitTableTest& t, Grid& h, Grid& e) {
             const float floor = h.transform().position().y + 4.f;
             const glm::vec3 seen = t.theHeld()->GetSeenOnFloor(floor);
             const glm::vec3 centre = e.GetUtilities()->bound().Center;
             e.transform().SetPosition({seen.x - centre.x, floor, seen.z - centre.z + 0.5f});
         }, true},
        {"an earlier cell is bound to a node over it", [](CellHitTableTest& t, Grid& h, Grid& e) {
             engine::GameObject* over = t.theWorld().CreateGameObject("over");
             over->transform().SetPosition(h.transform().position());
             e.GetUtilities()->Init(&over->transform(), &e);
         }, true},
        // Nothing moves: the two cells trade places in the list.
        {"the list puts the home cell earlier", [](CellHitTableTest& t, Grid& h, Grid& e) {
             auto& cells = t.theList();
             std::iter_swap(std::find(cells.begin(), cells.end(), &h), std::find(cells.begin(), cells.end(), &e));
         }, true},
        {"the object now belongs to the earlier cell", [](CellHitTableTest& t, Grid& h, Grid& e) {
             t.theHeld()->SetCurrentGridUtilities(e.GetUtilities());
             e.transform().SetPosition(h.transform().position());
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FreshBoardUnless(&c == cases);
        const size_t at = list.size() / 2;
        Grid& home = *list[at];
        Grid& earlier = *list[at / 2];
        held->SetCurrentGridUtilities(home.GetUtilities());
        HoldAt(home.transform().position());
        GridUtilities::SeenPoint before(held);
        ASSERT_EQ(table.NextOver(list, 0, before), at) << "the object must start over its own cell";
        c.change(*this, home, earlier);
        const size_t first = PlainNextOver(list, 0, held);
        EXPECT_EQ(first < at, c.earlierTakes) << "plain answer " << first;
        ExpectSameAnswers(c.why);
    }
}

// A walk of another list, by an object that came from no cell, takes entries again in
// between (no transform moves): the next object over a cell it did not come from is answered
// as the cells do, not from an entry taken for another cell.
TEST_F(CellHitTableTest, AWalkOfAnotherListLeavesNoEntryOfItsOwnBehind) {
    const size_t at = list.size() / 2, later = list.size() - 2;
    Grid& home = *list[at];
    Grid& over = *list[later];
    held->SetCurrentGridUtilities(home.GetUtilities());
    HoldAt(over.transform().position());
    GridUtilities::SeenPoint first(held);
    ASSERT_EQ(table.NextOver(list, 0, first), later) << "the object must start over the later cell";
    std::vector<Grid*> swapped = list;
    std::swap(swapped[at], swapped[later]);
    held->SetCurrentGridUtilities(nullptr);
    GridUtilities::SeenPoint walked(held);
    ASSERT_EQ(table.NextOver(swapped, 0, walked), at);
    held->SetCurrentGridUtilities(home.GetUtilities());
    GridUtilities::SeenPoint again(held);
    EXPECT_EQ(table.NextOver(list, 0, again), later);
    ExpectSameAnswers("after the walk");
}

// The object's sight asked again after a camera setting or the screen changed (which moves
// no transform) is where the camera shows it now, at the floor asked before and at another.
TEST_F(CellHitTableTest, TheSightFollowsTheCameraAndTheScreen) {
    struct Case {
        const char* why;
        void (*change)(engine::Camera&);
    };
    const Case cases[] = {
        {"nothing", [](engine::Camera&) {}},
        {"the camera zooms", [](engine::Camera& c) { c.SetFieldOfView(c.fieldOfView() + 10.f); }},
        {"the near plane moves", [](engine::Camera& c) { c.SetNearClipPlane(c.nearClipPlane() + 0.5f); }},
        {"the camera turns orthographic", [](engine::Camera& c) { c.SetOrthographic(!c.orthographic()); }},
        {"the orthographic size", [](engine::Camera& c) {
             c.SetOrthographic(true);
             c.SetOrthographicSize(c.orthographicSize() + 2.f);
         }},
        {"the screen is resized", [](engine::Camera&) { engine::Screen::SetSize(engine::Screen::width() / 2, engine::Screen::height()); }},
    };
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    HoldAt({1.f, 2.f, -3.f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const float fieldOfView = camera->fieldOfView(), nearPlane = camera->nearClipPlane(), size = camera->orthographicSize();
        const bool orthographic = camera->orthographic();
        held->GetSeenOnFloor(0.f);
        c.change(*camera);
        for (const float floor : {0.f, 1.5f}) {
            const glm::vec3 now = engine::CameraSight::Shared().SeenOnFloor(*camera, held->GetWorldPos(), floor);
            EXPECT_EQ(held->GetSeenOnFloor(floor), now) << "floor " << floor;
        }
        camera->SetFieldOfView(fieldOfView);
        camera->SetNearClipPlane(nearPlane);
        camera->SetOrthographicSize(size);
        camera->SetOrthographic(orthographic);
        engine::Screen::SetSize(width, height);
    }
}

}  // namespace
