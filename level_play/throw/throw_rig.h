#pragma once
// Hooks standing in board columns without the board: column c at x = -2c, row r at z = -2r,
// and the throw manager's services that read them. Shared by the throw tests and benchmark.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "engine/world.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/drag_n_drop_object_model_controller.h"

namespace throw_rig {

using HookColumns = std::map<int, std::vector<engine::Ref<HookObject>>>;

inline HookObject* AddHook(engine::World& world, HookColumns& hooks, int column, int row, int level,
                           uint64_t power, int hits) {
    auto* go = world.CreateGameObject("Hook");
    go->transform().SetPosition({-2.f * static_cast<float>(column), 0.f, -2.f * static_cast<float>(row)});
    auto* collider = go->AddComponent<engine::BoxCollider>(glm::vec3(0.f, 0.5f, 0.f), glm::vec3(1.f));
    auto* hook = go->AddComponent<HookObject>();
    hook->SetColliderForDragging(collider);
    hook->SetSerializable({GridObjectType::Hook, level, power, hits});
    auto* modelGo = world.CreateGameObject("Model", &go->transform());
    auto* model = modelGo->AddComponent<DragNDropObjectModelController>();
    auto* tipGo = world.CreateGameObject("Tip", &modelGo->transform());
    tipGo->transform().SetLocalPosition({0.f, 0.3f, 0.5f});
    model->SetDragObjectTipModelController(tipGo->AddComponent<DragObjectTipModelController>());
    hook->SetModelController(model);
    hook->Init();
    hooks[column].emplace_back(hook);
    return hook;
}

// The hooks of a column, every tip, and each column's start; the caller fills in the rest.
inline void WireHooks(ThrowManager::Services& s, HookColumns& hooks) {
    s.hooksOnColumn = [&hooks](int c) {
        std::vector<HookObject*> out;
        for (auto& h : hooks[c])
            if (h) out.push_back(h.get());
        return out;
    };
    s.allTips = [&hooks] {
        std::vector<DragObjectTipModelController*> out;
        for (auto& [c, list] : hooks)
            for (auto& h : list)
                if (h) out.push_back(h->GetDragObjectTipModelController());
        return out;
    };
    s.columnStart = [](int c, float& x, float& z) {
        x = -2.f * static_cast<float>(c);
        z = 0.f;
        return true;
    };
}

// A throw manager on the hooks: the level's objective and length as asked, every hook
// counted, and each decision reported ("complete" or "fail").
inline ThrowManager* MakeManager(engine::World& world, HookColumns& hooks, std::function<LevelObjective*()> objective,
                                 std::function<float()> length, std::function<void(const char*)> decided) {
    auto* manager = world.CreateGameObject("ThrowManager")->AddComponent<ThrowManager>();
    ThrowManager::Services s;
    WireHooks(s, hooks);
    s.levelObjective = std::move(objective);
    s.levelLength = std::move(length);
    s.hookCount = [&hooks] {
        int n = 0;
        for (auto& [c, list] : hooks) n += static_cast<int>(list.size());
        return n;
    };
    s.sendGridEvent = [] {};
    s.onLevelCompleted = [decided] { decided("complete"); };
    s.onLevelFailed = [decided] { decided("fail"); };
    manager->SetServices(std::move(s));
    manager->Initialize();
    return manager;
}

}  // namespace throw_rig
