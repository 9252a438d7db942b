#pragma once
// One item of a paged list (VeskScroller), and the kind of cell that shows it.
#include <functional>

class VeskScrollerCellView;

// A kind of cell: it matches a cell of that class or of one derived from it.
class VeskCellViewType {
public:
    template <class T>
    static VeskCellViewType Of() {
        return VeskCellViewType([](const VeskScrollerCellView& view) { return dynamic_cast<const T*>(&view) != nullptr; });
    }
    VeskCellViewType() = default;
    bool Matches(const VeskScrollerCellView& view) const { return _matches && _matches(view); }

private:
    explicit VeskCellViewType(bool (*matches)(const VeskScrollerCellView&)) : _matches(matches) {}
    bool (*_matches)(const VeskScrollerCellView&) = nullptr;
};

class IVeskScrollerData {
public:
    using SelectionListener = std::function<void(IVeskScrollerData&)>;

    virtual ~IVeskScrollerData() = default;
    // A selected item reports itself to its selection listener.
    virtual void SelectScroller(bool state) = 0;
    virtual VeskCellViewType GetCellViewType() const = 0;
    virtual bool IsSelectedScroller() const = 0;
    virtual void SetSelectionListener(SelectionListener listener) = 0;
};
