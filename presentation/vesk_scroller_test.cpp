#include "presentation/vesk_scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/testing/log_capture.h"
#include "engine/ui_test_helpers.h"
#include "engine/world.h"
#include "presentation/scroll_list_view.h"
#include "presentation/scroll_rect.h"

namespace {

// An item that reports its selection, as the list's items do.
class Item : public IVeskScrollerData {
public:
    explicit Item(int id, bool selected = false) : id(id), selected(selected) {}
    void SelectScroller(bool state) override {
        selected = state;
        ++selectCalls;
        if (listener) listener(*this);
    }
    VeskCellViewType GetCellViewType() const override;
    bool IsSelectedScroller() const override { return selected; }
    void SetSelectionListener(SelectionListener l) override { listener = std::move(l); }

    int id;
    bool selected;
    int selectCalls = 0;
    SelectionListener listener;
};

// One page: remembers the ids it was given.
class Row : public VeskScrollerCellView {
public:
    void Init(const std::vector<IVeskScrollerData*>& items) override {
        ids.clear();
        for (auto* i : items) ids.push_back(static_cast<Item*>(i)->id);
        ++inits;
    }
    int GetCellViewItemCount() const override { return perCell; }

    int perCell = 3;
    std::vector<int> ids;
    int inits = 0;
};
class OtherRow : public VeskScrollerCellView {
public:
    void Init(const std::vector<IVeskScrollerData*>&) override {}
};

VeskCellViewType Item::GetCellViewType() const { return VeskCellViewType::Of<Row>(); }

constexpr float kRowHeight = 400.f;
constexpr float kViewHeight = 800.f;

class VeskScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::Templates::Has("TestScrollerRow"))
            engine::Templates::Register("TestScrollerRow", [](engine::World& w, engine::Transform* parent) {
                auto* go = w.CreateGameObject("TestScrollerRow", parent);
                go->AddComponent<engine::RectTransform>()->SetSizeDelta({900.f, kRowHeight});
                go->AddComponent<Row>();
                return go;
            });
        canvas = engine::ui_test::MakeCanvas(world, "Canvas");
        list = ScrollListView::Create(world, canvas->transform(), "List", {0.f, 0.f}, {900.f, kViewHeight});
        scroller = list->gameObject().AddComponent<VeskScroller>();
        scroller->m_scroller = list;
        prototype = world.Instantiate("TestScrollerRow", &canvas->transform())->GetComponent<Row>();
        prototype->gameObject().SetActive(false);
        tokens += scroller->OnCellViewChange.Subscribe([this](int page) { changes.push_back(page); });
        tokens += scroller->OnInitialized.Subscribe([this] { ++initialized; });
    }

    // Items 1..count; the ones listed start selected.
    std::vector<std::shared_ptr<Item>> Items(int count, std::vector<int> selected = {}) {
        std::vector<std::shared_ptr<Item>> out;
        for (int i = 1; i <= count; ++i)
            out.push_back(std::make_shared<Item>(i, std::find(selected.begin(), selected.end(), i) != selected.end()));
        return out;
    }
    void Init(const std::vector<std::shared_ptr<Item>>& items, int perCell = 3) {
        prototype->perCell = perCell;
        scroller->Init({items.begin(), items.end()}, {engine::Ref<VeskScrollerCellView>(prototype)});
    }
    std::vector<int> IdsOnPage(int page) {
        auto* row = dynamic_cast<Row*>(scroller->GetCellViewAtDataIndex(page));
        return row ? row->ids : std::vector<int>{-1};
    }

    engine::World world;
    engine::Canvas* canvas = nullptr;
    ScrollListView* list = nullptr;
    VeskScroller* scroller = nullptr;
    Row* prototype = nullptr;
    std::vector<int> changes;
    int initialized = 0;
    engine::EventTokens tokens;
};

TEST_F(VeskScrollerTest, PagesAreItemsOverItemsPerCellRoundedUpAndZeroPerCellCountsAsOne) {
    struct Case {
        int items, perCell, pages;
    };
    for (const Case c : {Case{7, 3, 3}, Case{6, 3, 2}, Case{1, 3, 1}, Case{0, 3, 0}, Case{4, 1, 4}, Case{5, 0, 5},
                         Case{2, -4, 2}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.perCell) + " per cell");
        auto items = Items(c.items);
        Init(items, c.perCell);
        EXPECT_EQ(scroller->GetPageCount(), c.pages);
        EXPECT_EQ(list->NumberOfCells(), c.pages);
        EXPECT_EQ(scroller->IsScrollerDataEmpty(), c.items == 0);
        if (c.items > 0) {
            EXPECT_EQ(scroller->GetItemCellViewDataIndex(items.back().get(), -1), c.pages - 1) << "the last item's page";
        }
    }
    EXPECT_EQ(initialized, 7);
}

TEST_F(VeskScrollerTest, EachPageShowsItsItemsAndTheLastPageTheRest) {
    auto items = Items(7);
    Init(items);
    EXPECT_EQ(IdsOnPage(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(IdsOnPage(1), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(IdsOnPage(2), (std::vector<int>{-1})) << "out of view: not built";
    scroller->JumpDataIndex(2, 0.f, 0.f, engine::Ease::Linear, nullptr);
    EXPECT_EQ(IdsOnPage(2), (std::vector<int>{7}));
    EXPECT_EQ(IdsOnPage(0), (std::vector<int>{-1})) << "scrolled out of view";
    // Page 0's view was pooled and page 2 took it: no more views than fit in view.
    EXPECT_EQ(world.FindObjectsOfType<Row>().size(), 2u) << "the two in view";
    EXPECT_EQ(world.FindObjectsOfType<Row>(true).size(), 2u + 1u) << "and the template: no third copy";
    // Cells sit one under the other from the top.
    const auto y = [&](int page) {
        return scroller->GetCellViewAtDataIndex(page)->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(y(1) - y(2), kRowHeight);
}

TEST_F(VeskScrollerTest, TheSelectedItemsPageOpensAndIsReportedOnceAfterTheJump) {
    auto items = Items(7, {5});
    Init(items);
    EXPECT_EQ(scroller->GetSelectionAs<Item>(), items[4].get());
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(scroller->activeCellViewDataIndex(), 1);
    EXPECT_EQ(IdsOnPage(1), (std::vector<int>{4, 5, 6}));

    changes.clear();
    Init(Items(7));
    EXPECT_EQ(scroller->GetSelectionAs<Item>(), nullptr);
    EXPECT_EQ(changes, (std::vector<int>{0})) << "no selection opens the first page";

    changes.clear();
    Init(Items(0));
    EXPECT_TRUE(changes.empty()) << "nothing to open";
}

TEST_F(VeskScrollerTest, TheLaterOfTwoSelectedItemsWinsAndANewSelectionDeselectsTheOld) {
    auto items = Items(7, {2, 6});
    Init(items);
    EXPECT_EQ(scroller->GetSelectionAs<Item>(), items[5].get());
    EXPECT_EQ(changes, (std::vector<int>{1}));

    scroller->ForceSelectItem(items[0].get());
    EXPECT_EQ(scroller->GetSelectionAs<Item>(), items[0].get());
    EXPECT_FALSE(items[5]->selected);

    Item stranger(99);
    scroller->ForceSelectItem(&stranger);
    EXPECT_EQ(stranger.selectCalls, 0) << "only items of the list";
    EXPECT_EQ(scroller->GetItemCellViewDataIndex(&stranger, -3), -3);

    scroller->ForceSelectFirstItem();
    EXPECT_EQ(items[0]->selectCalls, 2);
    EXPECT_EQ(scroller->GetSelectionAs<Item>(), items[0].get()) << "already the selection";
    EXPECT_EQ(scroller->GetSelectionAs<OtherRow>(), nullptr);
}

TEST_F(VeskScrollerTest, ScrollingReportsThePageUnderTheNormalizedPositionButNotAtTheVeryEnd) {
    Init(Items(7));  // 3 pages of 400 in a view of 800: the list scrolls 400
    changes.clear();
    struct Step {
        float position;
        std::vector<int> raised;
    };
    for (const Step& s : {Step{400.f, {}}, Step{200.f, {1}}, Step{210.f, {}}, Step{100.f, {0}}, Step{300.f, {2}},
                         Step{0.f, {0}}, Step{-50.f, {}}}) {
        SCOPED_TRACE(s.position);
        changes.clear();
        scroller->SetScrollPos(s.position);
        EXPECT_EQ(changes, s.raised);
    }
    EXPECT_FLOAT_EQ(scroller->GetScrollPos(), 0.f) << "clamped at the top";
    scroller->SetScrollPos(400.f);
    EXPECT_FLOAT_EQ(scroller->GetNormalizedScrollPos(), 1.f);
}

TEST_F(VeskScrollerTest, ADragOnTheListScrollsItUnlessScrollingIsOff) {
    Init(Items(7));
    changes.clear();
    auto* rect = list->gameObject().GetComponent<engine::RectTransform>();
    const float pixelsPerUnit = rect->GetScreenRect().height / rect->rect().height;
    const glm::vec2 from = rect->GetScreenRect().center();
    const auto drag = [&](float up) {
        engine::Input::InjectPointerDown(0, from);
        world.Step(0.02f);
        engine::Input::InjectPointerMove(0, from + glm::vec2(0.f, up));
        world.Step(0.02f);
        engine::Input::InjectPointerUp(0, from + glm::vec2(0.f, up));
        world.Step(0.02f);
    };
    drag(200.f * pixelsPerUnit);
    EXPECT_NEAR(list->ScrollPosition(), 200.f, 0.01f);
    EXPECT_EQ(changes, (std::vector<int>{1})) << "the middle of page 2 of 3";

    scroller->SetScrollerActivity(false);
    drag(-200.f * pixelsPerUnit);
    EXPECT_NEAR(list->ScrollPosition(), 200.f, 0.01f);
    scroller->SetScrollerActivity(true);
    drag(-200.f * pixelsPerUnit);
    EXPECT_NEAR(list->ScrollPosition(), 0.f, 0.01f);
}

TEST_F(VeskScrollerTest, ATweenedJumpArrivesOnTheStepsItTakesAndThenCompletes) {
    Init(Items(7));
    int done = 0;
    scroller->JumpDataIndex(2, 0.f, 0.5f, engine::Ease::Linear, [&] { ++done; });
    world.Step(0.25f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(list->ScrollPosition(), 0.f);
    EXPECT_LT(list->ScrollPosition(), 400.f);
    world.Step(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 400.f) << "page 2's top clamped to the end";
}

TEST_F(VeskScrollerTest, TheSelectedCellViewIsJumpedToAndNothingPastTheLastPage) {
    auto items = Items(7, {1});
    Init(items);
    VeskScrollerCellView* third = scroller->GetSelectedCellView(2, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third, scroller->GetCellViewAtDataIndex(2));
    EXPECT_EQ(scroller->GetSelectedCellView(3, 0), nullptr);
    EXPECT_EQ(scroller->GetSelectedCellView(-1, 0), nullptr);
    Init(Items(7));
    VeskScrollerCellView* fallback = scroller->GetSelectedCellView(5, 1);
    EXPECT_NE(fallback, nullptr);
    EXPECT_EQ(fallback, scroller->GetCellViewAtDataIndex(1)) << "no selection: the default page";
}

TEST_F(VeskScrollerTest, WithoutADragAreaScrollingCannotBeSwitched) {
    list->SetScrollRect(nullptr);
    engine::testing::LogCapture warnings(engine::LogType::Warning);
    scroller->SetScrollerActivity(false);
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{"Scroll rect is null"}));
}

}  // namespace
