#include "foundation/extensions/random_extensions.h"

#include <chrono>

#include "engine/world.h"

namespace RandomExtensions {

std::mt19937& Generator() {
    if (engine::World* w = engine::World::CurrentOrNull()) return w->random();
    static std::mt19937 fallback(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return fallback;
}

// Hand-rolled instead of the std distributions, whose output differs between standard
// libraries: a seed must give the same run everywhere.
float Range(float min, float max) {
    const double unit = static_cast<double>(Generator()()) / 4294967295.0;  // [0, 1]
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejects the low end of the range that would favour small results.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do r = static_cast<uint32_t>(Generator()());
    while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float GetRandomNumberAroundTo(float number, float limit) { return Range(number - limit, number + limit); }

glm::vec4 RandomColor(const glm::vec4&, float alpha) {
    const float r = Range(0.f, 1.f);
    const float g = Range(0.f, 1.f);
    const float b = Range(0.f, 1.f);
    return {r, g, b, alpha};
}

}  // namespace RandomExtensions
