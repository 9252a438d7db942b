#pragma once
// The board's drag plane and drag area, and the pointer distance that tells a tap on a
// chest or cash object from a drag. One per scene.
//
//   engine::Plane plane = DragNDropManager::Instance()->GetPlane();
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/physics.h"
#include "foundation/scene_singleton.h"
#include "merge_board/bounds_controller.h"

class DragNDropManager : public SceneSingleton<DragNDropManager> {
public:
    // Scene set-up, before the manager wakes.
    glm::vec3 m_normal{0.f, 1.f, 0.f};
    glm::vec3 m_instantiantionPoint{0.f, 2.f, 0.f};
    void SetBounds(const BoundsController& bounds) { m_bounds = bounds; }

    engine::Plane GetPlane() const { return _planeForStandingAreaWhileDragging; }
    BoundsController GetBounds() const { return m_bounds; }
    // TREASURE_CLICK_TIME: a pointer distance, not a time.
    double GetClickThreshHold() const { return static_cast<double>(_threshold); }

protected:
    // Builds the plane and reads the threshold.
    void Awake() override;

private:
    BoundsController m_bounds;
    engine::Plane _planeForStandingAreaWhileDragging{glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f, 2.f, 0.f)};
    float _threshold = 0.005f;
};
