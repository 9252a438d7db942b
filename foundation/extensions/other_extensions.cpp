/*
 * Supplies random draws, colour-tagged text and small operations on engine objects. NextInt and
 * NextDouble both take their bits from SharedGenerator, so a draw through either advances the same
 * sequence and shifts the results of later ones. CopyPlayAndDestroy leaves the removal of its copy
 * to the world, which it gives a delay.
 */
#include "foundation/extensions/other_extensions.h"

#include <chrono>
#include <cstdio>

#include "engine/particle_system.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "foundation/extensions/math_extensions.h"

namespace OtherExtensions {

// The World is looked up anew on each call, so draws move to another World's generator as soon as
// that one is current.
std::mt19937& SharedGenerator() {
    if (engine::World* w = engine::World::CurrentOrNull()) return w->random();
    static std::mt19937 fallback(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return fallback;
}

// Hand-rolled instead of the std distributions, whose output differs between standard
// libraries: a seed must give the same run everywhere.
int NextInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // With a span of 6, 2^32 % 6 is 4, so draws 0 to 3 are thrown away and the number of values
    // left divides evenly by 6.
    const uint32_t threshold = (0u - span) % span;  // rejecting these keeps r % span unbiased
    uint32_t r;
    do r = static_cast<uint32_t>(SharedGenerator()());
    while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

// The generator's largest output is 4294967295, so dividing by 2^32 keeps the result below 1.
double NextDouble() { return static_cast<double>(SharedGenerator()()) / 4294967296.0; }

void SetInteractable(engine::Button& button, bool interactable) { button.SetInteractable(interactable); }

void SetAlpha(engine::Image& image, float alpha) {
    glm::vec4 c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

std::string GetColoredText(const std::string& text, const glm::vec4& colour) {
    auto channel = [](float c) {
        return static_cast<unsigned>(MathExtensions::Clamp(static_cast<int>(MathExtensions::Round(c * 255.f, 1.f)), 0, 255));
    };
    // Six digits and the terminator fit because channel clamps to 0..255, which is two hex digits
    // at most.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(colour.r), channel(colour.g), channel(colour.b));
    return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

std::string GetColoredText(const std::string& text, const std::string& colour) {
    return "<color=" + colour + ">" + text + "</color>";
}

engine::ParticleSystem* CopyPlayAndDestroy(const engine::ParticleSystem& particles, float destroyTime) {
    const engine::GameObject& original = particles.gameObject();
    engine::World& world = original.world();
    engine::GameObject* copy = world.Instantiate(original, nullptr);
    if (!copy) return nullptr;
    copy->transform().SetPosition(original.transform().position());
    copy->transform().SetRotation(original.transform().rotation());
    auto* effect = copy->GetComponent<engine::ParticleSystem>();
    if (effect) effect->Play();
    // Scheduled even when the copy has no ParticleSystem, so a null effect leaves no stray object
    // behind.
    world.Destroy(copy, destroyTime == 0.f ? particles.main.startLifetime : destroyTime);
    return effect;
}

}  // namespace OtherExtensions
