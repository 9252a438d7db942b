#pragma once
// The registry of screens: the one way game code reaches a screen, and the gate that lets
// remote configuration keep screens from showing.
//
//   if (auto* skip = UiManager::Get<SkipLevelCanvasController>()) skip->Show();
//
// Screens are found by class under the canvas root and cached by the class asked for. The
// cache holds weak handles, so a screen destroyed since (a scene reload) is looked up again.
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "foundation/scene_singleton.h"
#include "presentation/canvas_controller.h"

class UiManager : public SceneSingleton<UiManager> {
public:
    // Reads the remote switches and empties the cache. The game flow calls it before any
    // other manager.
    void Initialize();

    // The screen of class T (or a subclass) under the canvas root; null, after an exception
    // report, when there is none.
    template <class T>
    static T* Get() {
        UiManager* self = Instance();
        return self ? self->GetUi<T>() : nullptr;
    }
    template <class T>
    T* GetUi();
    // Looks the screen of class T up now, as GetUi would, so that its first GetUi costs no
    // search (the level-complete frame is the game's heaviest); silent when there is none.
    template <class T>
    void Preload();

    // A screen asks before it shows; false means it must not.
    bool OnUiShow(CanvasController* ui);
    bool IsUiEnabled(const CanvasController* ui) const;
    void OnUiHide(CanvasController* ui);
    bool IsUiSystemEnabled() const { return _isUiSystemEnabled; }

    // Developer console: refuses every later Show and hides what has been reached so far.
    void Dev_DisableUiSystem();
    // Hides every cached screen; one that throws is logged and the rest still hide.
    void HideCachedUis();

    // Scene set-up: the root every registered screen lies under.
    void SetCanvasParent(engine::Transform* root) { m_canvasParent = root ? &root->gameObject() : nullptr; }
    // The screen that last reported a show or a hide.
    CanvasController* currentUi() const { return m_currentUi.get(); }

private:
    template <class T>
    static T* FirstLive(const engine::GameObject& go);
    template <class T>
    static T* FindInSubtree(const engine::GameObject& go);
    static void ReportMissing(const std::type_info& type);

    engine::Ref<engine::GameObject> m_canvasParent;
    engine::Ref<CanvasController> m_currentUi;
    // Until Initialize reads the remote values, the remote defaults hold: nothing is refused.
    bool _isUiSystemEnabled = true;
    std::vector<std::string> _disabledUiList;
    std::map<std::type_index, engine::Ref<CanvasController>> _uiCache;
    // The same handles by a small number per class, so that a Get looks no type name up;
    // the map keeps the order HideCachedUis walks. Both change together.
    std::vector<engine::Ref<CanvasController>> _uiSlots;
    static size_t NewSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NewSlot();
        return slot;
    }
    void KeepSlot(size_t slot, CanvasController* screen);
};

template <class T>
T* UiManager::GetUi() {
    static_assert(std::is_base_of_v<CanvasController, T>, "UiManager reaches CanvasController kinds only");
    const size_t slot = SlotOf<T>();
    if (slot < _uiSlots.size())
        if (CanvasController* kept = _uiSlots[slot].get())
            if (!kept->IsDestroying() && !kept->gameObject().IsDestroying()) return static_cast<T*>(kept);
    const std::type_index key(typeid(T));
    auto it = _uiCache.find(key);
    if (it != _uiCache.end()) {
        CanvasController* cached = it->second.get();
        if (cached && !cached->IsDestroying() && !cached->gameObject().IsDestroying())
            return static_cast<T*>(cached);
        _uiCache.erase(it);
        KeepSlot(slot, nullptr);
    }
    T* found = m_canvasParent ? FindInSubtree<T>(*m_canvasParent) : nullptr;
    if (!found) {
        ReportMissing(typeid(T));
        return nullptr;
    }
    _uiCache.emplace(key, engine::Ref<CanvasController>(found));
    KeepSlot(slot, found);
    return found;
}

template <class T>
void UiManager::Preload() {
    static_assert(std::is_base_of_v<CanvasController, T>, "UiManager reaches CanvasController kinds only");
    const std::type_index key(typeid(T));
    if (_uiCache.count(key) != 0) return;
    if (T* found = m_canvasParent ? FindInSubtree<T>(*m_canvasParent) : nullptr) {
        _uiCache.emplace(key, engine::Ref<CanvasController>(found));
        KeepSlot(SlotOf<T>(), found);
    }
}

template <class T>
T* UiManager::FirstLive(const engine::GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (!c->IsDestroying()) return c;
    return nullptr;
}

// Depth first, the root included; inactive objects and their subtrees are skipped, and so
// is anything on its way out. Hidden screens are found: hiding only turns their canvas off.
template <class T>
T* UiManager::FindInSubtree(const engine::GameObject& go) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return nullptr;
    if (T* c = FirstLive<T>(go)) return c;
    for (const engine::Transform* child : go.transform().children())
        if (T* c = FindInSubtree<T>(child->gameObject())) return c;
    return nullptr;
}
