#pragma once
// The templates of the explosives (TNT, fireworks, golden bomb, acid barrel, vehicle bombs)
// and of their explosion effects; RegisterLevelObjectTemplates calls it.
#include <memory>

namespace engine {
class Material;
}

void RegisterExplosiveTemplates();

// The material of a plain hook tip, which the acid turns into its own.
std::shared_ptr<engine::Material> NormalHookMaterial();

namespace explosive_parts {
inline constexpr const char* Effect = "Effect";            // golden and vehicle bombs: played when they go off
inline constexpr const char* TntExplosion = "TntExplosion";    // effect templates made under the object
inline constexpr const char* AcidExplosion = "AcidExplosion";
}  // namespace explosive_parts
