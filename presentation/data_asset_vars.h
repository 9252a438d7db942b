#pragma once
// Small data assets holding one shared value each (edited as assets, never saved), and an
// event channel several objects can listen on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/animation_curve.h"
#include "engine/material.h"
#include "engine/renderer.h"

struct BoolVar {
    bool Value = false;
};
struct IntVar {
    int Value = 0;
};
struct FloatVar {
    float Value = 0.f;
};
struct ColorVar {
    glm::vec4 Value{1.f};
};
struct Vector3Var {
    glm::vec3 Value{0.f};
};
// A scene object template, by its registered name.
struct SceneObjectVar {
    std::string Value;
};
struct AnimationCurveAsset {
    engine::AnimationCurve Curve;
};

struct MaterialVar {
    std::shared_ptr<engine::Material> Value;
    void Init(engine::Renderer& renderer) const { renderer.SetSharedMaterial(Value); }
};

struct MeshVar {
    engine::PrimitiveShape Value = engine::PrimitiveShape::Box;
    MaterialVar Mat;
    void Init(engine::MeshRenderer& renderer) const {
        renderer.shape = Value;
        Mat.Init(renderer);
    }
};

// A sprite id.
struct SpriteVar {
    std::string Value;
};

class EventVar {
public:
    using Listener = std::function<void()>;

    EventVar() { Clear(); }
    // Returns the id RemoveListener takes.
    int AddListener(Listener f);
    bool RemoveListener(int id);
    void Invoke() const;
    // Back to the single empty listener.
    void Clear();
    size_t listenerCount() const { return _listeners.size(); }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};
