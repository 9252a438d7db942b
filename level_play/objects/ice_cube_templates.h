#pragma once
// The templates of the ice block and of its hook-tip prize; RegisterLevelObjectTemplates
// calls it.
void RegisterIceCubeTemplates();

namespace ice_parts {
inline constexpr const char* PrizeParent = "PrizeParent";  // where the prize is made, shrunk inside the ice
inline constexpr const char* Shard = "Shard";              // Shard0..3: pieces thrown apart
inline constexpr const char* Crack = "Crack";              // Crack0..1: masks that grow as power goes
inline constexpr const char* Badge = "Badge";              // the tip prize's level badge
}  // namespace ice_parts
