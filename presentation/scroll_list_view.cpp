/*
 * Shows a long vertical list with views for just the cells that overlap the viewport. ReloadData
 * caches the cell heights; drags, jumps and reloads then all move the list through
 * SetScrollPosition, which clamps, shifts the content and calls UpdateCellsInView. That step pools
 * the views that left and asks the source for those that entered, and the source can draw them
 * from the same pool through GetCellView. Without a living source, ReloadData leaves the list
 * empty.
 */
#include "presentation/scroll_list_view.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "presentation/scroll_rect.h"

void ScrollListCellView::Awake() {
    if (cellIdentifier.empty()) cellIdentifier = gameObject().name();
}

ScrollListView* ScrollListView::Create(engine::World& world, engine::Transform& parent, const std::string& name,
                                       glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* go = world.CreateGameObject(name, &parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    // Clear, but it takes the presses that start a drag between the cells.
    go->AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.f});
    auto* drag = go->AddComponent<ScrollRect>();
    auto* content = world.CreateGameObject(name + "Content", &go->transform())->AddComponent<engine::RectTransform>();
    // Content keeps the viewport's size however many cells there are: cells hang from its top edge
    // and scrolling just shifts it.
    content->StretchToParent();
    auto* list = go->AddComponent<ScrollListView>();
    list->SetContent(content);
    list->SetScrollRect(drag);
    return list;
}

engine::RectTransform* ScrollListView::content() const { return _content.get(); }

void ScrollListView::SetContent(engine::RectTransform* content) { _content = content; }

void ScrollListView::SetDataSource(IScrollListDataSource* source, engine::Component& owner) {
    // The raw pointer is read through Source(), which gives null once the owner is gone. Nothing
    // is shown until ReloadData.
    _source = source;
    _owner = engine::Ref<engine::Component>(&owner);
}

void ScrollListView::ClearDataSource() {
    _source = nullptr;
    _owner = {};
}

void ScrollListView::SetScrollRect(ScrollRect* scrollRect) {
    // Setting the same ScrollRect again would otherwise leave two listeners, and each drag would
    // move the list twice.
    if (ScrollRect* old = _scrollRect.get()) old->onDragged.RemoveListener(_dragListener);
    _scrollRect = scrollRect;
    if (!scrollRect) return;
    engine::Ref<ScrollListView> self(this);
    _dragListener = scrollRect->onDragged.AddListener([self](float up) {
        if (ScrollListView* list = self.get()) list->SetScrollPosition(list->ScrollPosition() + up);
    });
}

void ScrollListView::OnDestroy() { _jump.Kill(); }

void ScrollListView::ReloadData() {
    // A running jump aims at a target worked out from the old heights.
    _jump.Kill();
    PoolAll();
    _sizes.clear();
    if (IScrollListDataSource* source = Source()) {
        const int count = std::max(0, source->GetNumberOfCells(*this));
        for (int i = 0; i < count; ++i) _sizes.push_back(std::max(0.f, source->GetCellViewSize(*this, i)));
    }
    // Clamps the old position to the new heights: at 600 with content now 700 high in a 400
    // viewport, the list lands on 300.
    SetScrollPosition(_scrollPosition);
}

float ScrollListView::ViewportHeight() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->rect().height : 0.f;
}

float ScrollListView::ContentHeight() const {
    float total = 0.f;
    for (float s : _sizes) total += s;
    return total;
}

float ScrollListView::ScrollSize() const { return std::max(0.f, ContentHeight() - ViewportHeight()); }

// Heights of 50, 80 and 60 put cell 2 at 130. An index past the end gives the full content height.
float ScrollListView::CellTop(int dataIndex) const {
    float top = 0.f;
    for (int i = 0; i < dataIndex && i < NumberOfCells(); ++i) top += _sizes[static_cast<size_t>(i)];
    return top;
}

void ScrollListView::SetScrollPosition(float position) {
    _scrollPosition = std::clamp(position, 0.f, ScrollSize());
    if (engine::RectTransform* content = _content.get()) content->SetAnchoredPosition({0.f, _scrollPosition});
    UpdateCellsInView();
    // Comes last, so the listener finds the new cells in place. It also runs when clamping leaves
    // the position unchanged.
    if (_scrolled) _scrolled(*this, _scrollPosition);
}

void ScrollListView::JumpToDataIndex(int dataIndex, float offset, float tweenTime, engine::Ease ease,
                                     std::function<void()> onComplete) {
    _jump.Kill();
    const int index = std::clamp(dataIndex, 0, std::max(0, NumberOfCells() - 1));
    // With ten cells of 100 in a 400 viewport, index 5 at offset 0.5 gives 500 - 200 = 300. An
    // empty list gives 0.
    const float target = std::clamp(CellTop(index) - offset * ViewportHeight(), 0.f, ScrollSize());
    if (tweenTime <= 0.f) {
        SetScrollPosition(target);
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<ScrollListView> self(this);
    _jump = engine::Tweens::Value(_scrollPosition, target, tweenTime,
                                  [self](float p) {
                                      if (self) self->SetScrollPosition(p);
                                  })
                .SetEase(ease)
                .SetTarget(&gameObject())
                .OnComplete([onComplete = std::move(onComplete)] {
                    if (onComplete) onComplete();
                });
}

ScrollListCellView* ScrollListView::GetCellView(const ScrollListCellView& prototype) {
    const std::string& id = prototype.cellIdentifier.empty() ? prototype.gameObject().name() : prototype.cellIdentifier;
    auto& pooled = _pool[id];
    // Pooled views may have been destroyed meanwhile; dead references are dropped until a live one
    // turns up.
    while (!pooled.empty()) {
        engine::Ref<ScrollListCellView> view = pooled.back();
        pooled.pop_back();
        if (view) return view.get();
    }
    engine::GameObject* copy = gameObject().world().Instantiate(prototype.gameObject(), _content ? &_content->transform() : &transform());
    auto* view = copy ? copy->GetComponent<ScrollListCellView>() : nullptr;
    // The copy's own name may differ from the prototype's, so it is given the key under which it
    // will be looked up again.
    if (view) view->cellIdentifier = id;
    return view;
}

ScrollListCellView* ScrollListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& ref : _active)
        if (ScrollListCellView* view = ref.get(); view && view->dataIndex == dataIndex) return view;
    return nullptr;
}

void ScrollListView::Pool(ScrollListCellView& view) {
    view.dataIndex = -1;
    view.gameObject().SetActive(false);
    _pool[view.cellIdentifier].emplace_back(&view);
}

void ScrollListView::PoolAll() {
    auto active = std::move(_active);
    _active.clear();
    for (auto& ref : active)
        if (ScrollListCellView* view = ref.get()) Pool(*view);
}

void ScrollListView::UpdateCellsInView() {
    const float top = _scrollPosition;
    const float bottom = top + ViewportHeight();
    const auto inView = [&](int i) {
        const float cellTop = CellTop(i);
        // Cells that merely touch an edge are out: at position 100 in a 300 viewport, cells of 100
        // show 1 to 3. The index check must stay ahead of the _sizes access.
        return i < NumberOfCells() && cellTop < bottom && cellTop + _sizes[static_cast<size_t>(i)] > top;
    };
    // Leaving views are pooled before new cells are requested, so one pass can reuse them.
    std::vector<engine::Ref<ScrollListCellView>> kept;
    for (auto& ref : _active) {
        ScrollListCellView* view = ref.get();
        if (!view) continue;
        if (inView(view->dataIndex))
            kept.push_back(ref);
        else
            Pool(*view);
    }
    _active = std::move(kept);
    IScrollListDataSource* source = Source();
    if (!source) return;
    for (int i = 0; i < NumberOfCells(); ++i) {
        if (!inView(i) || GetCellViewAtDataIndex(i)) continue;
        // The view's dataIndex is set by Place afterwards, so the source must go by the index it
        // is passed. A null is asked for again on the next update.
        ScrollListCellView* view = source->GetCellView(*this, i);
        if (!view) continue;
        Place(*view, i);
        _active.emplace_back(view);
    }
}

void ScrollListView::Place(ScrollListCellView& view, int dataIndex) const {
    view.dataIndex = dataIndex;
    if (engine::RectTransform* content = _content.get(); content && view.transform().parent() != &content->transform())
        view.transform().SetParent(&content->transform(), false);
    view.gameObject().SetActive(true);
    if (auto* rect = view.gameObject().GetComponent<engine::RectTransform>()) {
        // Anchors and pivot at the top centre make the offset the distance between the two top
        // edges: 130 of cells above means y = -130.
        rect->SetAnchorMin({0.5f, 1.f});
        rect->SetAnchorMax({0.5f, 1.f});
        rect->SetPivot({0.5f, 1.f});
        rect->SetAnchoredPosition({0.f, -CellTop(dataIndex)});
    }
}
