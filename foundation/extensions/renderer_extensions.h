#pragma once
// Material swaps that leave the other renderers sharing the old materials untouched.
#include <memory>

#include "engine/material.h"
#include "engine/renderer.h"

namespace RendererExtensions {

// Replaces entry `index` of a copy of the renderer's material list and assigns the copy.
// An index outside the list throws std::out_of_range.
void SetMaterialInMaterials(engine::Renderer& renderer, int index, std::shared_ptr<engine::Material> material);
// Assigns a new copy of material as the renderer's material.
void SetMaterial(engine::Renderer& renderer, const engine::Material& material);

}  // namespace RendererExtensions
