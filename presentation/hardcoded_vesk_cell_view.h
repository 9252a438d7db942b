#pragma once
// A cell whose content is built with it: it shows no items.
#include <vector>

#include "presentation/vesk_scroller_cell_view.h"

class HardcodedVeskCellView : public VeskScrollerCellView {
public:
    void Init(const std::vector<IVeskScrollerData*>&) override {}
};
