/*
 * Turns a 1-based level into a list element: level 3 reads element 2.
 */
#include "level_play/throw/tip_model_list_so.h"

std::string TipModelListSo::GetTipModel(int index) const {
    if (index < 1 || index > static_cast<int>(tipModelList.size())) return {};
    return tipModelList[static_cast<size_t>(index - 1)];
}
