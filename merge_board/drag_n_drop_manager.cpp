/*
 * Fixes the drag plane and threshold at wake-up; later set-up changes don't reach the plane.
 */
#include "merge_board/drag_n_drop_manager.h"

#include "foundation/remote_config_utility.h"

void DragNDropManager::Awake() {
    _planeForStandingAreaWhileDragging = engine::Plane(m_normal, m_instantiantionPoint);
    _threshold = RemoteConfigUtility::GetInstance().GetFloat(RemoteKey::TREASURE_CLICK_TIME);
}
