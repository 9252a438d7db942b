#include "presentation/vesk_scroller_cell_view.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/rect_transform.h"

float VeskScrollerCellView::GetCellViewSize() {
    if (std::fabs(_cellSize - std::numeric_limits<float>::lowest()) <= 5.f) {
        const auto* rect = gameObject().GetComponent<engine::RectTransform>();
        _cellSize = rect ? rect->rect().height : 0.f;
    }
    return _cellSize;
}

void VeskScrollerCellView::Reset() { cellIdentifier = gameObject().name(); }
