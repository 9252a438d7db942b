/*
 * Tracks each renderer's materials, blend shapes and line points, and works out the world box they
 * fill. Slot 0 of materials_ is the current material; material() puts its copy there and remembers
 * it in instance_, so a later assignment shows up as a mismatch. Renderer::bounds() carries the
 * virtual localBounds() through the transform, a step world-space lines skip.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_.front() = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) { materials_ = std::move(list); }

std::shared_ptr<Material> Renderer::material() {
    // Still our copy unless someone assigned another material since.
    if (instance_ && !materials_.empty() && materials_.front() == instance_) return instance_;
    auto src = sharedMaterial();
    // With the copy in slot 0 the check above passes next time; assigning another material fails
    // it, and a new copy is made from that one.
    instance_ = src ? std::make_shared<Material>(*src) : std::make_shared<Material>("Default");
    instance_->name += " (Instance)";
    SetSharedMaterial(instance_);
    return instance_;
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    glm::mat4 m = transform().localToWorldMatrix();
    // Inverted start, so the first corner sets both ends. lowest() is the most negative float;
    // min() is a tiny positive one and would hold hi above zero.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    glm::vec3 e = local.extents;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (+x, -y, +z). Rotation
        // can make any corner the extreme, so all eight are tried.
        glm::vec3 corner = local.center + glm::vec3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

int SkinnedMeshRenderer::AddBlendShape(const std::string& name, float weight) {
    int existing = GetBlendShapeIndex(name);
    // The existing shape keeps its weight; the weight argument is ignored.
    if (existing >= 0) return existing;
    shapes_.push_back({name, std::clamp(weight, 0.f, 100.f)});
    return blendShapeCount() - 1;
}

int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SkinnedMeshRenderer::ValidIndex(int index) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    Log::Error("blend shape index " + std::to_string(index) + " out of range on " + gameObject().name());
    return false;
}

const std::string& SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    // Static because a reference is returned. A reference to a real name can dangle once
    // AddBlendShape() grows shapes_.
    static const std::string none;
    return ValidIndex(index) ? shapes_[static_cast<size_t>(index)].name : none;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (ValidIndex(index)) shapes_[static_cast<size_t>(index)].weight = std::clamp(weight, 0.f, 100.f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return ValidIndex(index) ? shapes_[static_cast<size_t>(index)].weight : 0.f;
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("line position index " + std::to_string(index) + " out of range on " + gameObject().name());
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition(), a bad index is not logged here.
    if (index < 0 || index >= positionCount()) return glm::vec3(0.f);
    return positions[static_cast<size_t>(index)];
}

Bounds LineRenderer::localBounds() const {
    if (positions.empty()) return {};
    glm::vec3 lo = positions.front(), hi = positions.front();
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Widths 0.2 and 0.1 pad each side by 0.1, so points 2 apart in x give a box 2.2 long.
    glm::vec3 pad(std::max(startWidth, endWidth) * 0.5f);
    return Bounds::FromMinMax(lo - pad, hi + pad);
}

Bounds LineRenderer::bounds() const {
    // The base version calls back into localBounds() and applies the transform, which would
    // displace points already in world space.
    if (!useWorldSpace) return Renderer::bounds();
    return localBounds();
}

}  // namespace engine
