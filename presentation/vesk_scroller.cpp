/*
 * Cuts a flat list of items into pages and serves them to a scrolling list, one cell per page.
 * Init stores items and templates, then Refresh listens to the items, binds the list and opens the
 * selected item's page. From then on an item that becomes selected deselects the one before it,
 * and scrolling announces the page whenever it changes.
 */
#include "presentation/vesk_scroller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.h"
#include "presentation/scroll_rect.h"

void VeskScroller::Init(std::vector<Item> data, std::vector<Template> cellViews) {
    _data = std::move(data);
    // A missing item would only crash the binding.
    std::erase(_data, nullptr);
    _cellViewList = std::move(cellViews);
    // Cleared before Refresh, which sets a selection only when an item reports one, so a selection
    // from the former data would otherwise survive.
    _selected = nullptr;
    _activeCellViewDataIndex = 0;
    Refresh();
    OnInitialized.Invoke();
}

void VeskScroller::Refresh() {
    engine::Ref<VeskScroller> self(this);
    // The listeners hold a checked reference, since an item may outlive the scroller. If several
    // items are selected, the last one in order is kept.
    for (const Item& item : _data) {
        item->SetSelectionListener([self](IVeskScrollerData& selected) {
            if (self) self->OnSelectionUpdate(selected);
        });
        if (item->IsSelectedScroller()) _selected = item;
    }
    // The reload and the opening jump report the page once, as the jump completes.
    _quiet = true;
    if (ScrollListView* list = m_scroller.get()) {
        // The old source and listener come off before the new ones go on. The new listener is in
        // place before the second reload, which is why _quiet has to cover it.
        list->ClearDataSource();
        list->SetScrolledListener(nullptr);
        list->ReloadData();
        list->SetDataSource(this, *this);
        list->SetScrolledListener([self](ScrollListView&, float) {
            if (self) self->OnScrolled();
        });
        list->ReloadData();
    }
    OpenSelectedPage();
    _quiet = false;
}

void VeskScroller::OpenSelectedPage() {
    // With no items and no selection nothing is announced. With items but no selection, page 0 is
    // opened and announced.
    if (!_selected && _data.empty()) return;
    const int page = _selected ? GetItemCellViewDataIndex(_selected.get(), 0) : 0;
    engine::Ref<VeskScroller> self(this);
    JumpDataIndex(page, 0.f, 0.f, engine::Ease::Linear, [self, page] {
        if (!self) return;
        self->_activeCellViewDataIndex = page;
        self->OnCellViewChange.Invoke(page);
    });
}

// Never below 1, because page counts and page indices divide by it.
int VeskScroller::ItemsPerCell(const VeskScrollerCellView& view) { return std::max(1, view.GetCellViewItemCount()); }

VeskScrollerCellView* VeskScroller::FirstTemplate() const {
    for (const Template& t : _cellViewList)
        if (VeskScrollerCellView* view = t.get()) return view;
    return nullptr;
}

// The first matching template wins, and an unmatched type falls back to the first template. The
// result is null only when there is no template at all.
VeskScrollerCellView* VeskScroller::TemplateFor(const IVeskScrollerData& item) const {
    const VeskCellViewType type = item.GetCellViewType();
    for (const Template& t : _cellViewList)
        if (VeskScrollerCellView* view = t.get(); view && type.Matches(*view)) return view;
    return FirstTemplate();
}

VeskScrollerCellView* VeskScroller::TemplateForPage(int page) const {
    VeskScrollerCellView* first = FirstTemplate();
    if (!first || page < 0) return first;
    // With 2 items per cell, page 2 starts at item 4, and that item's type picks the template for
    // the whole page.
    const size_t index = static_cast<size_t>(page) * static_cast<size_t>(ItemsPerCell(*first));
    return index < _data.size() ? TemplateFor(*_data[index]) : first;
}

int VeskScroller::GetPageCount() const {
    VeskScrollerCellView* first = FirstTemplate();
    if (!first) return 0;
    const int n = ItemsPerCell(*first);
    // Rounds up so that a partly filled last page counts: 5 items at 2 per cell give (5 + 2 - 1) /
    // 2 = 3, and no items give 0.
    return (static_cast<int>(_data.size()) + n - 1) / n;
}

// Counts from 1 so that 0 can mean "not in the list". Items are compared by address, and null is
// not found because Init removed the nulls.
int VeskScroller::PositionOf(const IVeskScrollerData* item) const {
    for (size_t i = 0; i < _data.size(); ++i)
        if (_data[i].get() == item) return static_cast<int>(i) + 1;
    return 0;
}

int VeskScroller::GetItemCellViewDataIndex(const IVeskScrollerData* item, int defaultReturn) const {
    const int p = PositionOf(item);
    if (p == 0) return defaultReturn;
    VeskScrollerCellView* view = TemplateFor(*item);
    if (!view) return defaultReturn;
    // The fifth item at 2 per cell is on page (5 - 1) / 2 = 2.
    return (p - 1) / ItemsPerCell(*view);
}

void VeskScroller::OnSelectionUpdate(IVeskScrollerData& item) {
    if (!item.IsSelectedScroller() || _selected.get() == &item) return;
    const int p = PositionOf(&item);
    if (p == 0) return;
    // The new selection is stored before the old item is told. If the old item then calls back
    // here as unselected, the first check turns it away.
    Item old = std::exchange(_selected, _data[static_cast<size_t>(p - 1)]);
    if (old) old->SelectScroller(false);
}

void VeskScroller::ForceSelectFirstItem() {
    if (!_data.empty()) _data.front()->SelectScroller(true);
}

void VeskScroller::ForceSelectItem(IVeskScrollerData* item) {
    // The lookup also keeps a null item from being dereferenced.
    if (PositionOf(item) != 0) item->SelectScroller(true);
}

VeskScrollerCellView* VeskScroller::GetSelectedCellView(int offset, int defaultIndex) {
    ScrollListView* list = m_scroller.get();
    if (!list) return nullptr;
    if (!_selected) return GetCellViewAtDataIndex(defaultIndex);
    const int page = GetItemCellViewDataIndex(_selected.get(), 0) + offset;
    if (page < 0 || page >= list->NumberOfCells()) return nullptr;
    // Jumps with no duration before asking for the cell, so this getter moves the list. The path
    // without a selection reads the default page and does not scroll.
    list->JumpToDataIndex(page, 0.f, 0.f, engine::Ease::Linear, nullptr);
    return GetCellViewAtDataIndex(page);
}

VeskScrollerCellView* VeskScroller::GetCellViewAtDataIndex(int page) const {
    ScrollListView* list = m_scroller.get();
    return list ? dynamic_cast<VeskScrollerCellView*>(list->GetCellViewAtDataIndex(page)) : nullptr;
}

void VeskScroller::SetScrollerActivity(bool active) {
    ScrollListView* list = m_scroller.get();
    ScrollRect* rect = list ? list->scrollRect() : nullptr;
    if (!rect) {
        engine::Log::Warning("Scroll rect is null");
        return;
    }
    rect->SetEnabled(active);
}

float VeskScroller::GetNormalizedScrollPos() const {
    ScrollListView* list = m_scroller.get();
    // A position before the start reads as 0, and an empty scroll range is never divided by.
    if (!list || list->ScrollPosition() <= 0.f || list->ScrollSize() <= 0.f) return 0.f;
    return list->ScrollPosition() / list->ScrollSize();
}

float VeskScroller::GetScrollPos() const {
    ScrollListView* list = m_scroller.get();
    const float position = list ? list->ScrollPosition() : 0.f;
    engine::Log::Info("VeskScroller scroll position " + std::to_string(position));
    return position;
}

void VeskScroller::SetScrollPos(float position) {
    if (ScrollListView* list = m_scroller.get()) list->SetScrollPosition(position);
}

// Without a list the callback runs at once, so the opening page is still announced.
void VeskScroller::JumpDataIndex(int page, float offset, float tweenTime, engine::Ease ease, std::function<void()> onComplete) {
    if (ScrollListView* list = m_scroller.get())
        list->JumpToDataIndex(page, offset, tweenTime, ease, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void VeskScroller::OnScrolled() {
    if (_quiet) return;
    const int pages = GetPageCount();
    const float pos = GetNormalizedScrollPos();
    for (int i = 0; i < pages; ++i) {
        const float from = static_cast<float>(i) / static_cast<float>(pages);
        const float to = static_cast<float>(i + 1) / static_cast<float>(pages);
        // Each page owns an equal share, lower bound included: with 4 pages, 0.3 lies in [0.25,
        // 0.5) and is page 1, while 0.5 is already page 2.
        if (pos < from || pos >= to) continue;
        if (i != _activeCellViewDataIndex) {
            _activeCellViewDataIndex = i;
            OnCellViewChange.Invoke(i);
        }
        return;
    }
}

int VeskScroller::GetNumberOfCells(ScrollListView&) { return GetPageCount(); }

float VeskScroller::GetCellViewSize(ScrollListView&, int dataIndex) {
    VeskScrollerCellView* view = TemplateForPage(dataIndex);
    return view ? view->GetCellViewSize() : 0.f;
}

ScrollListCellView* VeskScroller::GetCellView(ScrollListView& list, int dataIndex) {
    VeskScrollerCellView* prototype = TemplateForPage(dataIndex);
    auto* cell = prototype ? dynamic_cast<VeskScrollerCellView*>(list.GetCellView(*prototype)) : nullptr;
    if (!cell) {
        engine::Log::Error("GetCellView sectionGridCellView is null");
        return nullptr;
    }
    const size_t n = static_cast<size_t>(ItemsPerCell(*prototype));
    const size_t first = static_cast<size_t>(dataIndex) * n;
    std::vector<IVeskScrollerData*> items;
    // The last page may be short: 5 items at 2 per cell leave page 2 with item 4 alone. The cell
    // gets plain pointers to items that _data holds.
    for (size_t i = first; i < first + n && i < _data.size(); ++i) items.push_back(_data[i].get());
    cell->Init(items);
    return cell;
}

// The list was given this object as its source, so it is detached in case the list lives longer.
void VeskScroller::OnDestroy() {
    if (ScrollListView* list = m_scroller.get()) {
        list->ClearDataSource();
        list->SetScrolledListener(nullptr);
    }
}
