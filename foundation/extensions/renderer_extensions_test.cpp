/*
 * Sets up two renderers sharing the same materials and checks that a swap on one does not show on
 * the other, nor a colour change on the source material.
 */
#include "foundation/extensions/renderer_extensions.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

TEST(RendererExtensionsTest, MaterialSwapsLeaveOtherRenderersAlone) {
    engine::World world;
    auto* a = world.CreateGameObject("a")->AddComponent<engine::MeshRenderer>();
    auto* b = world.CreateGameObject("b")->AddComponent<engine::MeshRenderer>();
    auto body = engine::Material::Create("body"), glass = engine::Material::Create("glass");
    auto gold = engine::Material::Create("gold", glm::vec4(1.f, 0.8f, 0.f, 1.f));
    a->SetSharedMaterials({body, glass});
    b->SetSharedMaterials(a->sharedMaterials());

    RendererExtensions::SetMaterialInMaterials(*a, 1, gold);
    EXPECT_EQ(a->sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{body, gold}));
    EXPECT_EQ(b->sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{body, glass}));
    // The list has two entries, so index 2 is the first one out of range.
    EXPECT_THROW(RendererExtensions::SetMaterialInMaterials(*a, 2, gold), std::out_of_range);

    RendererExtensions::SetMaterial(*b, *gold);
    ASSERT_NE(b->sharedMaterial(), nullptr);
    EXPECT_NE(b->sharedMaterial(), gold) << "a copy, not the asset itself";
    EXPECT_EQ(b->sharedMaterial()->name, "gold");
    EXPECT_EQ(b->sharedMaterial()->color, gold->color);
    // Writing through the renderer's material and finding gold unchanged proves a separate object,
    // which equal names and colours alone would not.
    b->sharedMaterial()->color = glm::vec4(0.f);
    EXPECT_EQ(gold->color, glm::vec4(1.f, 0.8f, 0.f, 1.f));
}

}  // namespace
