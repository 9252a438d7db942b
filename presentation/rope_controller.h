#pragma once
// A hook's rope: one mesh stretched along z from the hook to its tip instead of a simulated
// rope. Its z scale is the start scale plus twice the tip's z distance from the recorded
// start, so a mesh that runs half a unit per unit of scale reaches the tip.
//
//   rope->ResetStartPos();   // the hook was set up, dragged, released or turned
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class RopeController : public engine::Component {
public:
    // Scene set-up, before it wakes: the hook tip and the rope mesh's pivot.
    void SetTip(engine::Transform* tip);
    void SetOptimizedRope(engine::Transform* rope);

    // The tip's current world position becomes the rope's start.
    void ResetStartPos();
    // The same, for a caller that has just read tip's world position with nothing moved
    // since: taken as it is when tip is this rope's tip, else read.
    void ResetStartPos(const engine::GameObject& tip, const glm::vec3& tipPosition);
    void SetColor(const glm::vec4& color);
    // The tip's side offset: the rope's local x follows it.
    void NewOffsetSet(const glm::vec3& offset);
    void SetOptimizeMode();

    engine::Transform* optimizedRope() const;
    glm::vec3 startScale() const { return _startScale; }
    glm::vec3 tipStart() const { return _tipPos; }
    bool optimizeMode() const { return _optimizeMode; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // What Update reads every frame first, next to the component's own fields.
    engine::Ref<engine::GameObject> m_tip;
    engine::Ref<engine::GameObject> m_optimizedRope;
    glm::vec3 _startScale{1.f};
    glm::vec3 _tipPos{0.f};
    engine::Ref<engine::MeshRenderer> _optimizedRopeRenderer;
    bool _optimizeMode = true;
};
