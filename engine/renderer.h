#pragma once
// Renderers record what the window should draw: materials, a primitive shape of a given
// size, blend shape weights, or a polyline. Nothing here draws; headless runs only read it.
#include <memory>
#include <string>
#include <vector>

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/material.h"

namespace engine {


// Turning the component off (SetEnabled(false)) hides it.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    // This renderer's own copy of its first material, made on the first call and then
    // used as the shared one, so edits never leak to other renderers. Without any
    // material it starts from a white default.
    std::shared_ptr<Material> material();

    // The drawn box in this object's local space.
    virtual Bounds localBounds() const { return {}; }
    // World axis-aligned box around localBounds() under the full transform.
    virtual Bounds bounds() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::shared_ptr<Material> instance_;
};

enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    // Full local extents of the shape, centred on the object.
    glm::vec3 size{1.f};
    // Text the window may draw on the shape (a power number); empty for none.
    std::string label;

    Bounds localBounds() const override { return Bounds::FromCenterSize(glm::vec3(0.f), size); }
};

// A mesh renderer with named blend shapes; weights are clamped to 0..100.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Returns the new shape's index, or the existing one if the name is taken.
    int AddBlendShape(const std::string& name, float weight = 0.f);
    int blendShapeCount() const { return static_cast<int>(shapes_.size()); }
    // -1 if there is no shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;
    const std::string& GetBlendShapeName(int index) const;
    // A bad index is logged and ignored (reads as 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    struct Shape {
        std::string name;
        float weight;
    };
    bool ValidIndex(int index) const;
    std::vector<Shape> shapes_;
};

// A polyline, e.g. a rope from a thrown tip back to its hook.
class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f};
    // Positions are world points; otherwise they are local to this object.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;

    // Box around the points in their own space, widened by half the widest end.
    Bounds localBounds() const override;
    Bounds bounds() const override;
};

}  // namespace engine
