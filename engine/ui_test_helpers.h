#pragma once
// Small builders for UI tests.
#include <string>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/ui_image.h"
#include "engine/world.h"

namespace engine::ui_test {

inline Canvas* MakeCanvas(World& w, const std::string& name, int sortingOrder = 0) {
    auto* go = w.CreateGameObject(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>();
    return c;
}

// A UI object covering r, measured from its parent's bottom-left corner in canvas units.
inline GameObject* MakeBox(World& w, const std::string& name, Transform* parent, Rect r) {
    auto* go = w.CreateGameObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
    return go;
}

inline Image* MakeImage(World& w, const std::string& name, Transform* parent, Rect r) {
    return MakeBox(w, name, parent, r)->AddComponent<Image>();
}

inline Transform* T(Component* c) { return &c->transform(); }

// Sets the screen size for a test and puts the reference size back after it.
struct ScreenSizeScope {
    ScreenSizeScope(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSizeScope() { Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight); }
};

}  // namespace engine::ui_test
