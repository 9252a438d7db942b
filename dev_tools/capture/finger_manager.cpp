/*
 * Shows a finger cursor that follows the mouse and plays a press animation on each click. Awake
 * applies the chosen picture and then destroys the object unless keepAlive is set; Update moves
 * the cursor and calls Animate when button 0 goes down.
 */
#include "dev_tools/capture/finger_manager.h"

#include "engine/input.h"
#include "engine/world.h"

std::vector<std::string> FingerManager::FingerChoices() const {
    std::vector<std::string> choices{"None"};
    for (const auto& f : m_fingerDataArray) choices.push_back(f.fingerName);
    return choices;
}

void FingerManager::Awake() {
    if (!m_active) gameObject().SetActive(false);
    // 0 means "None", the extra first entry of FingerChoices, so choice n is array entry n - 1. A
    // choice outside the array leaves the cursor as it is.
    if (m_selectedFinger > 0 && m_selectedFinger <= static_cast<int>(m_fingerDataArray.size())) {
        const FingerData& f = m_fingerDataArray[static_cast<size_t>(m_selectedFinger - 1)];
        if (auto* cursor = m_cursor.get()) {
            cursor->SetPivot(f.pivotValue);
            if (auto* image = cursor->gameObject().GetComponent<engine::Image>()) image->SetSprite(f.image);
        }
    }
    if (!keepAlive) gameObject().world().Destroy(&gameObject());
}

void FingerManager::Update() {
    auto* cursor = m_cursor.get();
    if (!cursor) return;
    cursor->transform().SetPosition(glm::vec3(engine::Input::mousePosition(), 0.f));
    if (engine::Input::GetMouseButtonDown(0)) Animate();
}

void FingerManager::Animate() {
    auto* cursor = m_cursor.get();
    if (!cursor) return;
    engine::Transform& t = cursor->transform();
    const bool scale = m_animType == AnimType::Scale || m_animType == AnimType::ScaleRotate;
    const bool rotate = m_animType == AnimType::Rotate || m_animType == AnimType::ScaleRotate;
    if (scale) {
        if (_scale) {
            // A punch killed midway leaves the cursor at an odd scale, so it goes back to 1 before
            // the next one starts.
            _scale.Kill();
            t.SetLocalScale(glm::vec3(1.f));
        }
        _scale = engine::Tweens::PunchScale(t, glm::vec3(-0.2f), 0.25f, 10, 1.f);
    }
    if (rotate) {
        if (_rotate) {
            _rotate.Kill();
            t.SetLocalEulerAngles(glm::vec3(0.f));
        }
        // Tilts to 41 degrees and back in 0.15 + 0.1 = 0.25, as long as the punch.
        engine::Sequence& s = engine::Tweens::Sequence();
        s.Append(engine::Tweens::LocalRotate(t, {41.f, 0.f, 0.f}, 0.15f));
        s.Append(engine::Tweens::LocalRotate(t, {0.f, 0.f, 0.f}, 0.1f));
        _rotate = s;
    }
}
