#pragma once
// A vertical list that shows many cells while building only those in view: it asks its data
// source for the number of cells, each cell's height and each cell's view, places the views
// top down and sends the views that scroll out of sight back to a pool per cell identifier,
// from which the next cells of that kind are taken.
//
//   list->SetDataSource(source, *owner);
//   list->ReloadData();
//   list->JumpToDataIndex(2, 0.f, 0.f, engine::Ease::Linear, [] { ... });
//
// The scroll position runs from 0 (first cell at the top) to ScrollSize() (last cell at the
// bottom); a drag on its ScrollRect moves it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

class ScrollListView;
class ScrollRect;

// The base of every cell the list shows.
class ScrollListCellView : public engine::Component {
public:
    // Cells of one identifier are recycled for each other.
    std::string cellIdentifier;
    // The cell this view shows now; -1 while pooled.
    int dataIndex = -1;

protected:
    // The identifier defaults to the object's name.
    void Awake() override;
};

class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollListView& list) = 0;
    virtual float GetCellViewSize(ScrollListView& list, int dataIndex) = 0;
    // Usually list.GetCellView(prototype) filled for dataIndex; null shows nothing there.
    virtual ScrollListCellView* GetCellView(ScrollListView& list, int dataIndex) = 0;
};

class ScrollListView : public engine::Component {
public:
    // The list with its viewport image, drag area and content, under parent.
    static ScrollListView* Create(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec2 pos,
                                  glm::vec2 size);

    // The source is asked only while owner lives.
    void SetDataSource(IScrollListDataSource* source, engine::Component& owner);
    void ClearDataSource();
    // Runs after every change of the scroll position, with the new position.
    void SetScrolledListener(std::function<void(ScrollListView&, float)> listener) { _scrolled = std::move(listener); }

    // Pools every view, asks the source again and shows the cells at the (clamped) position.
    void ReloadData();
    // A pooled view of the prototype's identifier, or a new copy of the prototype.
    ScrollListCellView* GetCellView(const ScrollListCellView& prototype);
    // The view showing that cell, or null when it is out of view.
    ScrollListCellView* GetCellViewAtDataIndex(int dataIndex) const;
    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }

    float ScrollPosition() const { return _scrollPosition; }
    // Clamped to 0..ScrollSize(); loads the cells now in view.
    void SetScrollPosition(float position);
    // How far the list scrolls: the cells' height beyond the viewport's, at least 0.
    float ScrollSize() const;
    float ViewportHeight() const;
    // Scrolls so the cell's top lies offset x the viewport's height below the viewport's top;
    // at once when tweenTime <= 0. onComplete runs when the list gets there.
    void JumpToDataIndex(int dataIndex, float offset, float tweenTime, engine::Ease ease, std::function<void()> onComplete);

    void SetScrollRect(ScrollRect* scrollRect);
    ScrollRect* scrollRect() const { return _scrollRect.get(); }
    engine::RectTransform* content() const;
    void SetContent(engine::RectTransform* content);

protected:
    void OnDestroy() override;

private:
    IScrollListDataSource* Source() const { return _owner ? _source : nullptr; }
    float CellTop(int dataIndex) const;
    float ContentHeight() const;
    void PoolAll();
    void Pool(ScrollListCellView& view);
    // Pools what left the view and loads what entered it.
    void UpdateCellsInView();
    void Place(ScrollListCellView& view, int dataIndex) const;

    IScrollListDataSource* _source = nullptr;
    engine::Ref<engine::Component> _owner;
    std::function<void(ScrollListView&, float)> _scrolled;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<ScrollRect> _scrollRect;
    int _dragListener = 0;
    std::vector<float> _sizes;
    float _scrollPosition = 0.f;
    std::vector<engine::Ref<ScrollListCellView>> _active;
    std::map<std::string, std::vector<engine::Ref<ScrollListCellView>>> _pool;
    engine::TweenRef _jump;
};
