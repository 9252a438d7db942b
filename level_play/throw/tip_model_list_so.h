#pragma once
// The tip meshes by hook level (the ice tip reward puts the prize level's tip on a hook).
// A mesh here is the name of the tip template a window draws.
#include <string>
#include <vector>

class TipModelListSo {
public:
    // index is a 1-based hook level; empty text when out of range.
    std::string GetTipModel(int index) const;

    std::vector<std::string> tipModelList;
};
