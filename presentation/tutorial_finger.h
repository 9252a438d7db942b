#pragma once
// What the board needs of the tutorial finger screen (TutorialCanvasController, in the
// tutorials above it): the drag finger between two board objects, and the merge check that
// closes it. The screen attaches itself to its world's slot when it wakes.
//
//   if (TutorialFinger* finger = TutorialFinger::Of(world)) finger->CheckMerge(&dragged.transform());
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {
class Transform;
}

class TutorialFinger {
public:
    virtual ~TutorialFinger() = default;
    // A finger sliding from start to end and back, with the text pulsing.
    virtual void Show(engine::Transform* startPos, engine::Transform* endPos, const std::string& text) = 0;
    // The dragged object of a merge: the finger closes when it points at that object.
    virtual void CheckMerge(engine::Transform* dragged) = 0;
    // Opens or closes the level-end screen's container (the board's merge tutorials close it
    // while their finger shows).
    virtual void SetLevelEndContainer(bool open) = 0;

    // The world's finger screen, or null while none lives (quietly: a board without
    // tutorials is fine).
    static TutorialFinger* Of(engine::World& world);
    // owner is the component the finger is; the slot forgets it once owner is gone.
    static void Attach(engine::World& world, TutorialFinger* finger, engine::Component* owner);
};
