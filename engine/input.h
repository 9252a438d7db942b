#pragma once
// Pointers (fingers, the mouse) and where their presses go.
//
// Every pointer event is injected (tests, the headless runner and the desktop window alike)
// and queued; the queue is delivered in order in the next frame's input phase.
// Pointer 0 is the primary pointer: GetMouseButton(0) and mousePosition() follow it.
//
// A press goes to the UI first: the topmost UI target under it (engine/ui_raycaster.h) takes
// it, and the nearest object from the target up that has IPointerDownHandler components gets
// OnPointerDown. The release sends OnPointerUp to the nearest IPointerUpHandler object above
// the pressed target, then OnPointerClick to the nearest IPointerClickHandler object above
// the released-on target when it is the same one as at the press. IDragHandler objects (found at the press) get OnDrag on every frame the
// pointer moved.
// A press the UI does not take is cast into the scene through the main camera; the nearest
// collider's object, or the nearest parent of it with IScenePointerHandler components, gets
// OnPointerPress, then OnPointerDrag on every later frame the pointer stays down (after that
// frame's moves), and OnPointerRelease when it comes up, wherever it is.
// Handlers are components (only active, enabled ones are called) that also derive from the
// interfaces below.
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/world.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};  // movement since the last event sent for this press
    glm::vec2 pressPosition{0.f};
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
// Scene objects the player presses (Input::mousePosition() and GetTouch() tell where).
class IScenePointerHandler {
public:
    virtual ~IScenePointerHandler() = default;
    virtual void OnPointerPress() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerRelease() {}
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};  // this frame
    TouchPhase phase = TouchPhase::Began;
};

// Static calls act on World::Current().
class Input : public EngineSystem {
public:
    explicit Input(World& world);

    static void InjectPointerDown(int pointerId, glm::vec2 screenPoint);
    static void InjectPointerMove(int pointerId, glm::vec2 screenPoint);
    static void InjectPointerUp(int pointerId, glm::vec2 screenPoint);
    // A tap as a finger makes it: the down is delivered in the next frame and the up in the
    // frame after it, so the press is seen for exactly one frame.
    static void TapAt(glm::vec2 screenPoint, int pointerId = 0);

    // Only button 0, the primary pointer, exists; others read as up.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // came up this frame
    // Where the primary pointer last was (it stays after release).
    static glm::vec2 mousePosition();
    // Pointers down this frame, in the order they went down; ended ones are kept for the
    // frame they ended in.
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static bool IsPointerOverUi(glm::vec2 screenPoint);

    // Screen point to press a thing at: a UI object's rect centre, else the centre of the
    // object's collider (or its position) through the main camera. Logs and returns a point
    // off the screen when neither applies.
    static glm::vec2 ScreenCenterOf(const GameObject& go);

    void OnInput() override;

private:
    enum class Kind { Down, Move, Up };
    struct Pending {
        Kind kind;
        int id;
        glm::vec2 point;
        int framesLeft;  // 0: deliver in the next input phase
    };
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.f}, pressPosition{0.f};
        glm::vec2 frameDelta{0.f};  // this frame, for Touch
        glm::vec2 dragFrom{0.f};    // where the last OnDrag left off
        TouchPhase phase = TouchPhase::Began;
        bool ended = false;
        bool pressedThisFrame = false;
        Ref<GameObject> uiDown, uiUp, uiClick, uiDrag;
        Ref<GameObject> scene;
    };

    static Input& Current();
    void Enqueue(Kind kind, int id, glm::vec2 p, int framesLeft);
    void BeginFrame();
    void Deliver(const Pending& e);
    void Press(Pointer& p);
    void Release(Pointer& p);
    void Drag(Pointer& p);
    Pointer* Find(int id);
    PointerEventData DataFor(const Pointer& p, glm::vec2 delta) const;

    World& world_;
    std::vector<Pending> queue_;
    std::vector<Pointer> pointers_;
    glm::vec2 primaryPosition_{0.f};
    bool primaryDown_ = false, primaryUp_ = false;
};

}  // namespace engine
