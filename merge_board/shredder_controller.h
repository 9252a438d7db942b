#pragma once
// The shredder between the board and the lane: its blades spin for as long as the scene
// lives, and its trash canvas shows while the player holds a board object.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"

class DragObjectEventSo;

class ShredderController : public engine::Component {
public:
    // Scene set-up, before it wakes.
    void SetEventChannel(std::shared_ptr<DragObjectEventSo> channel) { m_eventSo = std::move(channel); }
    void SetTrashCanvas(engine::GameObject* canvas) { m_trashCanvas = canvas; }
    void SetBlades(const std::vector<engine::GameObject*>& toLeft, const std::vector<engine::GameObject*>& toRight);
    bool m_reverse = false;
    // Seconds per full turn.
    float m_speed = 1.f;

    void SetCanvasActive(bool active);
    engine::GameObject* trashCanvas() const { return m_trashCanvas.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spin(engine::GameObject* blade, float turn);

    std::shared_ptr<DragObjectEventSo> m_eventSo;
    engine::Ref<engine::GameObject> m_trashCanvas;
    std::vector<engine::Ref<engine::GameObject>> m_toLeftShredders;
    std::vector<engine::Ref<engine::GameObject>> m_toRightShredders;
    engine::EventTokens _tokens;
};
