/*
 * Passes the input switch and synthetic taps on to a touch module, looked up on the first tap if
 * none was set.
 */
#include "presentation/vesk_event_system.h"

#include "engine/game_object.h"

VeskEventSystem* VeskEventSystem::Current() { return Instance(); }

void VeskEventSystem::SetInputState(bool state) {
    _inputEnabled = state;
    if (m_inputModule) m_inputModule->SetEnabled(state);
}

void VeskEventSystem::Click(glm::vec2 screenPoint) {
    if (!m_inputModule) m_inputModule = GetComponent<VeskTouchInputModule>();
    if (m_inputModule) m_inputModule->Click(screenPoint);
}
