#pragma once
// Layout of a UI object inside its parent's rectangle. The UI hierarchy is the
// GameObject/Transform hierarchy: the parent rectangle is the nearest parent RectTransform,
// and a root Canvas always covers the whole screen. UI objects are placed by
// anchoredPosition alone (the Transform's position is not used for layout); the Transform's
// local scale (x, y) scales the rectangle about its pivot, and rotation is not supported.
// Local units are canvas units: pixels divided by the root canvas's scale factor.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/component.h"

namespace engine {

class Canvas;

// Axis-aligned rectangle: x, y is the min corner.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The min edges are inside, the max edges are not, so touching rects never share a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // Fractions of the parent rectangle; equal min and max pin a point, different ones stretch.
    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 a) {
        anchorMin_ = a;
        Changed();
    }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 a) {
        anchorMax_ = a;
        Changed();
    }
    // Fraction of this rectangle the object is placed, scaled and sized about.
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 p) {
        pivot_ = p;
        Changed();
    }
    // Pivot offset from the anchor reference point (the anchors' box at pivot fractions).
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 p) {
        anchoredPosition_ = p;
        Changed();
    }
    // Size beyond the anchors' box: the full size when the anchors meet.
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 s) {
        sizeDelta_ = s;
        Changed();
    }

    // The lower-left and upper-right edges' offsets from their anchors. Setting one moves
    // only those two edges: the other corner stays where it is.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Covers the whole parent rectangle: anchors at its corners, both offsets zero.
    void StretchToParent();

    // This object's rectangle in its own local units, relative to the pivot (scale not applied).
    Rect rect() const;
    // Changes sizeDelta so rect() has that size on the axis under the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Pixels on the screen (origin bottom-left, y up), after anchors, scales and the canvas
    // scale factor.
    Rect GetScreenRect() const;
    bool ScreenPointInside(glm::vec2 screenPoint) const;

    // Local-to-screen mapping of a rectangle: screen = pivotScreen + local * scale.
    struct Frame {
        glm::vec2 pivotScreen{0.f};
        glm::vec2 scale{1.f};
        Rect rect;
    };
    // The frame this rectangle lays out in: its parent rectangle's, else the screen's. Kept
    // while nothing it is worked out from changed (fly-in icons ask it at every step).
    Frame ParentFrame() const;
    // GetScreenRect as it would be with the anchored position at p, laid out in parent (from
    // ParentFrame()): several positions tried for one walk up the parents.
    Rect ScreenRectAt(const Frame& parent, glm::vec2 p) const;
    // The frame this rectangle lays its children out in, given parent (from ParentFrame()):
    // a walk down the tree works out each frame once.
    Frame FrameWithin(const Frame& parent) const;

    // The rectangle this one lays out in, or null for the outermost one.
    RectTransform* parentRect() const;
    // Nearest Canvas on this object or above it, or null.
    Canvas* canvas() const;

    // Counts every layout change a child's frame can be worked out from: the layout of any
    // rectangle that has children, and every canvas scaler setting. A leaf's own moves leave it.
    static uint64_t parentLayoutChangeCount() { return parentLayoutChanges_; }
    static void NoteParentLayoutChange() { ++parentLayoutChanges_; }

private:
    // After any change of this rectangle's layout values.
    void Changed();
    Frame ComputeFrame() const;
    Frame ComputeParentFrame() const;
    // A root canvas's frame is the screen's, whatever its own layout values say.
    Canvas* OwnRootCanvas() const;
    Frame RootCanvasFrame(const Canvas& own) const;
    Frame FrameIn(const Frame& parent, glm::vec2 anchoredPosition) const;
    static Rect ScreenRectOf(const Frame& f);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};

    // ParentFrame() as last worked out, with the counts and screen it was worked out under;
    // the parent's pose stamp covers the scales and parents above.
    struct KeptParentFrame {
        uint64_t activity = ~uint64_t(0), layout = ~uint64_t(0), pose = ~uint64_t(0);
        int screenWidth = 0, screenHeight = 0;
        Frame frame;
    };
    mutable KeptParentFrame keptParent_;
    inline static uint64_t parentLayoutChanges_ = 0;
};

}  // namespace engine
