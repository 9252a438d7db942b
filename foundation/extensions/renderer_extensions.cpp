/*
 * Gives one renderer different materials by assigning it a new list or a new material object, not
 * by editing those it shares.
 */
#include "foundation/extensions/renderer_extensions.h"

#include <vector>

namespace RendererExtensions {

void SetMaterialInMaterials(engine::Renderer& renderer, int index, std::shared_ptr<engine::Material> material) {
    std::vector<std::shared_ptr<engine::Material>> list = renderer.sharedMaterials();
    // A bad index throws here, before the renderer is touched.
    list.at(static_cast<size_t>(index)) = std::move(material);
    renderer.SetSharedMaterials(std::move(list));
}

void SetMaterial(engine::Renderer& renderer, const engine::Material& material) {
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(material));
}

}  // namespace RendererExtensions
