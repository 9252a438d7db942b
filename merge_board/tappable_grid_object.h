#pragma once
// A board object that a tap uses rather than moves (chests and cash): a press and release
// that stay within the tap distance (TREASURE_CLICK_TIME, a pointer distance) is a tap;
// anything farther is an ordinary drag and drop. Only a release of a press that began on
// the object counts, and only for an object held by a board cell (a shop offer is bought
// by dragging it out). While a tutorial runs there are no taps.
//
//   class ChestGridObject : public TappableGridObject {
//       void OnTap() override { ... }
//   };
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "merge_board/drag_n_drop_object_controller.h"

class TappableGridObject : public DragNDropObjectController {
public:
    // The particle pool key of the tap's effect.
    static constexpr const char* TapEffectKey = "SpawnParticle";

    // USE_NORMALIZED_INPUT on (read on every sample): the pointer as a fraction of the
    // screen from its centre; off: the pointer's pixels.
    static glm::vec3 GetInputNormalized();

    void OnWake() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;

    bool pressed() const { return _mouseDown; }
    double threshold() const { return _threshold; }

protected:
    // What the tap gives.
    virtual void OnTap() = 0;
    // A press the kind ignores entirely (the chest's double-touch guard).
    virtual bool CanTouch() { return true; }
    virtual void OnPressEnded() {}
    // The tap's effect at the object.
    void PlayParticle();
    bool IsTapSample() const;
    // The cell holding the object when it is a board cell, else null.
    Grid* BoardCell() const;

    glm::vec3 _tepmPos{0.f};
    double _threshold = 0.005;
    bool _mouseDown = false;
};
