/*
 * Turns injected pointer events into per-frame touch and mouse state and into calls on UI and
 * scene handlers. The Inject calls and TapAt only queue events; OnInput clears the last frame's
 * marks, delivers what is due and then raises drags. A press binds the pointer to the objects that
 * get its later events, trying the UI first and the 3D scene only when no UI is hit. The mouse and
 * touch queries read the state OnInput leaves, with pointer id 0 acting as the mouse.
 */
#include "engine/input.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/rect_transform.h"
#include "engine/type_verdicts.h"
#include "engine/ui_graphic.h"
#include "engine/ui_raycaster.h"

namespace engine {

namespace {
bool Listening(const Component* c) { return c->isActiveAndEnabled() && !c->IsDestroying(); }

// The nearest object from `from` up with a live handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    // Starts at from itself and walks up, so a hit on a button's label finds the handler on the
    // button. A disabled handler is passed over and the search goes on through the parents; a null
    // from gives null.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (Listening(c.get()) && IsA<H>(c.get())) return &t->gameObject();
    return nullptr;
}

// Calls f on every live H of go. Handlers may add components, so the list is taken first
// (on the stack: an object has a few).
template <class H, class F>
void CallHandlers(GameObject* go, F&& f) {
    if (!go) return;
    constexpr size_t kShort = 8;
    std::pair<Component*, H*> shortList[kShort];
    std::vector<std::pair<Component*, H*>> longList;
    size_t count = 0;
    for (auto& c : go->components()) {
        if (!IsA<H>(c.get())) continue;
        std::pair<Component*, H*> handler{c.get(), dynamic_cast<H*>(c.get())};
        if (count < kShort) {
            shortList[count] = handler;
        } else {
            // The ninth handler copies the first eight into the vector, which then holds the whole
            // list, so the call loop reads one array in either case. Up to eight, the vector
            // allocates nothing.
            if (longList.empty()) longList.assign(shortList, shortList + kShort);
            longList.push_back(handler);
        }
        ++count;
    }
    const std::pair<Component*, H*>* handlers = count <= kShort ? shortList : longList.data();
    for (size_t i = 0; i < count; ++i) {
        auto [c, h] = handlers[i];
        // Checked at the moment of the call, because an earlier handler may have disabled or
        // destroyed this one.
        if (!Listening(c)) continue;
        try {
            // Caught per handler, so that one failure neither skips the others nor keeps Release
            // from clearing its bindings.
            f(*h);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("unknown exception in a pointer handler");
        }
    }
}
}  // namespace

Input::Input(World& world) : world_(world) {}

Input& Input::Current() { return World::Current().Get<Input>(); }

void Input::Enqueue(Kind kind, int id, glm::vec2 p, int framesLeft) { queue_.push_back({kind, id, p, framesLeft}); }

void Input::InjectPointerDown(int id, glm::vec2 p) { Current().Enqueue(Kind::Down, id, p, 0); }
void Input::InjectPointerMove(int id, glm::vec2 p) { Current().Enqueue(Kind::Move, id, p, 0); }
void Input::InjectPointerUp(int id, glm::vec2 p) { Current().Enqueue(Kind::Up, id, p, 0); }

void Input::TapAt(glm::vec2 p, int id) {
    Input& in = Current();
    in.Enqueue(Kind::Down, id, p, 0);
    // Due one frame after the down: the first OnInput lowers 1 to 0 and keeps the up, the second
    // delivers it. Code polling once a frame therefore sees the button held in between.
    in.Enqueue(Kind::Up, id, p, 1);
}

Input::Pointer* Input::Find(int id) {
    for (auto& p : pointers_)
        if (p.id == id && !p.ended) return &p;
    return nullptr;
}

bool Input::GetMouseButton(int button) { return button == 0 && Current().Find(0) != nullptr; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Current().primaryDown_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Current().primaryUp_; }
glm::vec2 Input::mousePosition() { return Current().primaryPosition_; }
int Input::touchCount() { return static_cast<int>(Current().pointers_.size()); }

Touch Input::GetTouch(int index) {
    const auto& ps = Current().pointers_;
    // The index is a place in the list, not a pointer id: with ids 0 and 1 down, lifting 0 moves 1
    // to index 0 on the next frame.
    if (index < 0 || index >= static_cast<int>(ps.size()))
        throw std::out_of_range("GetTouch(" + std::to_string(index) + ") with " + std::to_string(ps.size()) +
                                " touches");
    const Pointer& p = ps[static_cast<size_t>(index)];
    return {p.id, p.position, p.frameDelta, p.phase};
}

bool Input::IsPointerOverUi(glm::vec2 p) { return UiRaycaster::Raycast(p) != nullptr; }

glm::vec2 Input::ScreenCenterOf(const GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->GetScreenRect().center();
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("ScreenCenterOf(" + go.name() + "): no UI rect and no main camera");
        return {-1.f, -1.f};
    }
    glm::vec3 world = go.transform().position();
    if (auto* col = go.GetComponentInChildren<Collider>()) world = col->bounds().center;
    glm::vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Input::BeginFrame() {
    // Ended pointers stay listed for the frame of their up so that GetTouch can report Ended; they
    // go here, at the start of the next.
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });
    for (auto& p : pointers_) {
        p.phase = TouchPhase::Stationary;
        p.frameDelta = glm::vec2(0.f);
        p.pressedThisFrame = false;
    }
    primaryDown_ = primaryUp_ = false;
}

void Input::OnInput() {
    BeginFrame();
    std::vector<Pending> due, later;
    for (auto& e : queue_) {
        if (e.framesLeft <= 0) {
            due.push_back(e);
        } else {
            --e.framesLeft;
            later.push_back(e);
        }
    }
    // Handlers may inject while we deliver; those wait for the next frame.
    queue_ = std::move(later);
    for (const auto& e : due) Deliver(e);
    for (size_t i = 0; i < pointers_.size(); ++i) Drag(pointers_[i]);
}

void Input::Deliver(const Pending& e) {
    if (e.id == 0) primaryPosition_ = e.point;
    Pointer* p = Find(e.id);
    switch (e.kind) {
    case Kind::Down: {
        if (p) {
            // The up went missing (released outside the window): end the old press first.
            Deliver({Kind::Up, e.id, p->position, 0});
        }
        Pointer np;
        np.id = e.id;
        np.position = np.pressPosition = np.dragFrom = e.point;
        np.phase = TouchPhase::Began;
        np.pressedThisFrame = true;
        pointers_.push_back(np);
        if (e.id == 0) {
            primaryDown_ = true;
            // Set again because ending a stale press above puts the old position back.
            primaryPosition_ = e.point;
        }
        Press(pointers_.back());
        break;
    }
    case Kind::Move:
        if (!p) break;
        // Summed, since several moves may arrive in one frame: x going 10, 15, 20 gives 10. Began
        // is kept below so that a move in the same frame does not hide the press.
        p->frameDelta += e.point - p->position;
        p->position = e.point;
        if (p->phase != TouchPhase::Began) p->phase = TouchPhase::Moved;
        break;
    case Kind::Up:
        if (!p) break;
        p->frameDelta += e.point - p->position;
        p->position = e.point;
        p->phase = TouchPhase::Ended;
        p->ended = true;
        if (e.id == 0) primaryUp_ = true;
        Release(*p);
        break;
    }
}

PointerEventData Input::DataFor(const Pointer& p, glm::vec2 delta) const {
    return {p.id, p.position, delta, p.pressPosition};
}

void Input::Press(Pointer& p) {
    if (Graphic* g = UiRaycaster::Raycast(world_, p.position)) {
        // The UI took the press, whether anything on it listens or not.
        GameObject* target = &g->gameObject();
        // Bound before any handler runs, and each kind separately: a click may belong to a button
        // while the drag belongs to a scrolling parent.
        p.uiDown = HandlerObject<IPointerDownHandler>(target);
        p.uiUp = HandlerObject<IPointerUpHandler>(target);
        p.uiClick = HandlerObject<IPointerClickHandler>(target);
        p.uiDrag = HandlerObject<IDragHandler>(target);
        PointerEventData d = DataFor(p, glm::vec2(0.f));
        CallHandlers<IPointerDownHandler>(p.uiDown.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        return;
    }
    Camera* cam = Camera::main();
    if (!cam) return;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(p.position), hit) || !hit.collider) return;
    GameObject* obj = HandlerObject<IScenePointerHandler>(hit.gameObject());
    if (!obj) return;
    p.scene = obj;
    CallHandlers<IScenePointerHandler>(obj, [](IScenePointerHandler& h) { h.OnPointerPress(); });
}

void Input::Release(Pointer& p) {
    PointerEventData d = DataFor(p, p.position - p.dragFrom);
    CallHandlers<IPointerUpHandler>(p.uiUp.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (GameObject* click = p.uiClick.get()) {
        Graphic* g = UiRaycaster::Raycast(world_, p.position);
        // A click needs the release to lead to the same handler object, though the graphic hit may
        // differ, such as a button's icon instead of its label.
        if (g && HandlerObject<IPointerClickHandler>(&g->gameObject()) == click)
            CallHandlers<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    CallHandlers<IScenePointerHandler>(p.scene.get(), [](IScenePointerHandler& h) { h.OnPointerRelease(); });
    p.uiDown.reset();
    p.uiUp.reset();
    p.uiClick.reset();
    p.uiDrag.reset();
    p.scene.reset();
}

void Input::Drag(Pointer& p) {
    if (p.ended) return;
    if (GameObject* drag = p.uiDrag.get(); drag && p.position != p.dragFrom) {
        PointerEventData d = DataFor(p, p.position - p.dragFrom);
        // Moved up only after d is built, or the delta would be zero. Several moves in a frame
        // thus give one OnDrag with their total.
        p.dragFrom = p.position;
        CallHandlers<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
    // Unlike OnDrag, this runs on each later frame of the hold, even without movement, but not on
    // the frame of the press.
    if (!p.pressedThisFrame)
        CallHandlers<IScenePointerHandler>(p.scene.get(), [](IScenePointerHandler& h) { h.OnPointerDrag(); });
}

}  // namespace engine
