#pragma once
// The rays of a puzzle button: from its pivot along the pivot's right axis and the opposite
// way, closing every puzzle wall they pass through.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics.h"

class PuzzleButtonController : public engine::Component {
public:
    static constexpr int HitCapacity = 100;
    static constexpr float RayLength = 1000.f;

    PuzzleButtonController();

    // Template set-up: the rays' origin and orientation.
    void SetPivot(engine::Transform* pivot);

    void OnClick();
    // Hits past the buffer's 100 are ignored; no hit at all is logged as an error.
    void ThrowRay(const glm::vec3& start, const glm::vec3& direction);

private:
    engine::Ref<engine::GameObject> m_pivot;
    std::vector<engine::RaycastHit> _hitList;
};
