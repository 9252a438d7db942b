#pragma once
// A flat list of items shown as pages of a scrolling list: each page (one cell of the list)
// holds a fixed number of items, laid out by the cell template of the items' cell type. It
// keeps one selected item, opens the page that holds it, and tells listeners which page is
// in view while the player scrolls.
//
//   scroller->Init(items, {engine::Ref<VeskScrollerCellView>(rowTemplate)});
//   auto token = scroller->OnCellViewChange.Subscribe([](int page) { ... });
//
// The templates are cells built hidden from a registered template; the list shows copies.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/event.h"
#include "engine/object.h"
#include "presentation/ivesk_scroller_data.h"
#include "presentation/scroll_list_view.h"
#include "presentation/vesk_scroller_cell_view.h"

class VeskScroller : public engine::Component, public IScrollListDataSource {
public:
    using Item = std::shared_ptr<IVeskScrollerData>;
    using Template = engine::Ref<VeskScrollerCellView>;

    engine::Event<> OnInitialized;
    // The page now in view.
    engine::Event<int> OnCellViewChange;

    // Clears the selection, shows page 0 in view, refreshes, then OnInitialized.
    void Init(std::vector<Item> data, std::vector<Template> cellViews);
    // Binds the items, reloads the list and opens the selected page.
    void Refresh();
    // Items over the first template's items per cell, rounded up; 0 without templates.
    int GetPageCount() const;
    // defaultReturn when the item is not in the data.
    int GetItemCellViewDataIndex(const IVeskScrollerData* item, int defaultReturn) const;
    // Every item's selection listener.
    void OnSelectionUpdate(IVeskScrollerData& item);
    void ForceSelectFirstItem();
    // Only an item of the data.
    void ForceSelectItem(IVeskScrollerData* item);
    template <class T>
    T* GetSelectionAs() const {
        return dynamic_cast<T*>(_selected.get());
    }
    // With a selection, the cell `offset` pages after the selected one, jumped to at once
    // (null past the last page); without one, the loaded cell of page defaultIndex.
    VeskScrollerCellView* GetSelectedCellView(int offset, int defaultIndex);
    VeskScrollerCellView* GetCellViewAtDataIndex(int page) const;
    // Scrolling input on or off.
    void SetScrollerActivity(bool active);
    bool IsScrollerDataEmpty() const { return _data.empty(); }
    float GetNormalizedScrollPos() const;
    float GetScrollPos() const;
    void SetScrollPos(float position);
    void JumpDataIndex(int page, float offset, float tweenTime, engine::Ease ease, std::function<void()> onComplete);

    int activeCellViewDataIndex() const { return _activeCellViewDataIndex; }
    const std::vector<Item>& data() const { return _data; }

    int GetNumberOfCells(ScrollListView& list) override;
    float GetCellViewSize(ScrollListView& list, int dataIndex) override;
    ScrollListCellView* GetCellView(ScrollListView& list, int dataIndex) override;

    engine::Ref<ScrollListView> m_scroller;

protected:
    void OnDestroy() override;

private:
    // Items per cell of a template, at least 1.
    static int ItemsPerCell(const VeskScrollerCellView& view);
    VeskScrollerCellView* FirstTemplate() const;
    // The first template of the item's cell type, else the first template.
    VeskScrollerCellView* TemplateFor(const IVeskScrollerData& item) const;
    VeskScrollerCellView* TemplateForPage(int page) const;
    int PositionOf(const IVeskScrollerData* item) const;
    void OpenSelectedPage();
    void OnScrolled();

    std::vector<Item> _data;
    std::vector<Template> _cellViewList;
    Item _selected;
    int _activeCellViewDataIndex = 0;
    // While refreshing, scrolling reports no page.
    bool _quiet = false;
};
