/*
 * Places a UI rectangle on the screen by composing frames from the outermost parent down.
 * ComputeFrame takes the frame from ParentFrame and lets FrameIn add this object's anchors, pivot
 * and scale; a root canvas ends the recursion with the screen itself. ParentFrame keeps its last
 * answer per object and compares counters to tell whether it still holds. The setters therefore
 * end in Changed, which moves the shared layout count.
 */
#include "engine/rect_transform.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/component_lookup.h"
#include "engine/screen.h"

namespace engine {

namespace {
glm::vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// Puts local zero at the pivot, so a later scale leaves the pivot in place: pivot 0.5 and size 200
// x 100 give {-100, -50, 200, 100}.
Rect AroundPivot(glm::vec2 pivot, glm::vec2 size) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    // Starts above this object and passes over parents without a RectTransform, so their local
    // scale takes no part in the layout.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = FirstComponentOn<RectTransform>(t->gameObject())) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const { return Canvas::Of(gameObject()); }

Canvas* RectTransform::OwnRootCanvas() const {
    // Screens lay out every frame: looked up in the registry.
    Canvas* own = FirstComponentOn<Canvas>(gameObject());
    return own && own->isRootCanvas() ? own : nullptr;
}

RectTransform::Frame RectTransform::RootCanvasFrame(const Canvas& own) const {
    const glm::vec2 screen = ScreenSize();
    const float s = own.scaleFactor();
    return {pivot_ * screen, glm::vec2(s), AroundPivot(pivot_, screen / s)};
}

void RectTransform::Changed() {
    // The count is static: one step makes every kept frame stale, which a leaf's own moves need
    // not cost.
    if (transform().childCount() > 0) NoteParentLayoutChange();
}

RectTransform::Frame RectTransform::ParentFrame() const {
    const Transform* up = transform().parent();
    if (!up) return ComputeParentFrame();
    // Attaching, enabling and parenting move the activity count; a move or scale at or above
    // the parent moves its pose stamp; the scale factor follows the scaler and the screen.
    KeptParentFrame now{Object::activityChangeCount(), parentLayoutChanges_, up->PoseStamp(), Screen::width(),
                        Screen::height(), {}};
    KeptParentFrame& k = keptParent_;
    // The counters start at their largest value, so a first read misses and computes.
    if (k.activity == now.activity && k.layout == now.layout && k.pose == now.pose &&
        k.screenWidth == now.screenWidth && k.screenHeight == now.screenHeight)
        return k.frame;
    now.frame = ComputeParentFrame();
    k = now;
    return k.frame;
}

RectTransform::Frame RectTransform::ComputeParentFrame() const {
    // The parent goes through its own ParentFrame, so the walk up stops at the first kept frame
    // that still holds.
    if (RectTransform* p = parentRect()) return p->ComputeFrame();
    // Outside any canvas rectangle: lay out on the screen in canvas units.
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    glm::vec2 size = ScreenSize() / s;
    return {glm::vec2(0.f), glm::vec2(s), Rect{0.f, 0.f, size.x, size.y}};
}

RectTransform::Frame RectTransform::FrameIn(const Frame& parent, glm::vec2 anchoredPosition) const {
    glm::vec2 psize = parent.rect.size();
    glm::vec2 size = psize * (anchorMax_ - anchorMin_) + sizeDelta_;
    // Anchors are fractions from the parent's min corner. With a centred parent 1080 wide, anchors
    // 0.25 to 0.75 and pivot 1, x is -540 + 1080 * 0.75 = 270.
    glm::vec2 reference = parent.rect.min() + psize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    glm::vec2 pivotLocal = reference + anchoredPosition;
    glm::vec3 ls = transform().localScale();
    Frame f;
    // Uses the parent's scale alone; this object's own scale applies to its rectangle and
    // children.
    f.pivotScreen = parent.pivotScreen + pivotLocal * parent.scale;
    f.scale = parent.scale * glm::vec2(ls.x, ls.y);
    f.rect = AroundPivot(pivot_, size);
    return f;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    if (const Canvas* own = OwnRootCanvas()) return RootCanvasFrame(*own);
    return FrameIn(ParentFrame(), anchoredPosition_);
}

Rect RectTransform::rect() const { return ComputeFrame().rect; }

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 move = offset - offsetMin();
    // With pivot 0.5, raising the offset from 0 to 120 takes 120 off the size and moves the
    // position by 60, so offsetMax stays 60 - 60 = 0.
    sizeDelta_ -= move;
    anchoredPosition_ += move * (glm::vec2(1.f) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 move = offset - offsetMax();
    sizeDelta_ += move;
    anchoredPosition_ += move * pivot_;
    Changed();
}

void RectTransform::StretchToParent() {
    anchorMin_ = glm::vec2(0.f);
    anchorMax_ = glm::vec2(1.f);
    anchoredPosition_ = glm::vec2(0.f);
    sizeDelta_ = glm::vec2(0.f);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    // The parent size is what rect() would be with no size delta and the current anchors.
    float current = rect().size()[i];
    // Parent width 1080 under anchors 0.25 to 0.75 contributes 540, so asking for 300 stores -240.
    float parentPart = current - sizeDelta_[i];
    sizeDelta_[i] = size - parentPart;
    Changed();
}

Rect RectTransform::GetScreenRect() const { return ScreenRectOf(ComputeFrame()); }

Rect RectTransform::ScreenRectAt(const Frame& parent, glm::vec2 p) const {
    const Canvas* own = OwnRootCanvas();
    return ScreenRectOf(own ? RootCanvasFrame(*own) : FrameIn(parent, p));
}

RectTransform::Frame RectTransform::FrameWithin(const Frame& parent) const {
    const Canvas* own = OwnRootCanvas();
    return own ? RootCanvasFrame(*own) : FrameIn(parent, anchoredPosition_);
}

Rect RectTransform::ScreenRectOf(const Frame& f) {
    glm::vec2 a = f.pivotScreen + f.rect.min() * f.scale;
    glm::vec2 b = f.pivotScreen + f.rect.max() * f.scale;
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);  // negative scales mirror
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointInside(glm::vec2 p) const { return GetScreenRect().Contains(p); }

}  // namespace engine
