#pragma once
// The base of every cell of a paged list: one cell shows GetCellViewItemCount() items.
//
//   class CardRow : public VeskScrollerCellView {
//       void Init(const std::vector<IVeskScrollerData*>& items) override;  // items of the page
//       int GetCellViewItemCount() const override { return 3; }
//   };
#include <limits>
#include <vector>

#include "presentation/ivesk_scroller_data.h"
#include "presentation/scroll_list_view.h"

class VeskScrollerCellView : public ScrollListCellView {
public:
    // The items of this cell's page, for the call only; the last page may hold fewer.
    virtual void Init(const std::vector<IVeskScrollerData*>& items) = 0;
    virtual int GetCellViewItemCount() const { return 1; }
    // The cell's rectangle height, measured once.
    virtual float GetCellViewSize();
    // The identifier becomes the object's name.
    void Reset();

private:
    float _cellSize = std::numeric_limits<float>::lowest();
};
