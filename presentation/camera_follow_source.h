#pragma once
// What the camera follows while hooks fly, as seen from below level play: the board's hook
// tips and whether the throw still runs. The throw manager hands itself to the camera.
#include <vector>

#include "engine/component.h"

// A hook tip as the camera sees it: its transform and whether it is on its way.
class CameraFollowTip : public engine::Component {
public:
    virtual bool IsMoving() const = 0;
};

class ICameraFollowSource {
public:
    virtual ~ICameraFollowSource() = default;
    // The tips of the board's hooks, locked cells excluded, appended to out.
    virtual void CollectFollowTips(std::vector<CameraFollowTip*>& out) const = 0;
    // False from a column's throw until pulling begins.
    virtual bool AllHooksThrowCompleted() const = 0;
    // How far behind the leading tip the camera target stays.
    virtual float HookOffset() const = 0;
};
