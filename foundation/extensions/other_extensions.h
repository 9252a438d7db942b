#pragma once
// List, colour-text and effect helpers. Shuffle and GetItem draw from the shared
// generator, which is the current World's generator (seeded by the runner with --seed,
// so runs repeat); without a World, one seeded from the clock on first use.
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {
class Button;
class Image;
class ParticleSystem;
}

namespace OtherExtensions {

std::mt19937& SharedGenerator();
// Uniform in [min, maxExclusive); min when the range is empty.
int NextInt(int min, int maxExclusive);
// Uniform in [0, 1).
double NextDouble();

// In-place Fisher-Yates: from the last index down to 1, swap with an index in [0, i].
template <class T>
void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i)
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(NextInt(0, i + 1))]);
}

// Weighted pick: r in [0, sum of weights); the first item whose weight brings r to 0 or
// below, else the last one. weight(item) gives an item's weight.
template <class T, class Weight>
const T& GetItem(const std::vector<T>& items, Weight weight) {
    if (items.empty()) throw std::out_of_range("GetItem of an empty list");
    double sum = 0;
    for (const T& item : items) sum += static_cast<double>(weight(item));
    double r = NextDouble() * sum;
    for (const T& item : items) {
        r -= static_cast<double>(weight(item));
        if (r <= 0) return item;
    }
    return items.back();
}

// A copy with `amount` default-constructed slots added at the end.
template <class T>
std::vector<T> IncreaseCapacity(const std::vector<T>& array, int amount) {
    std::vector<T> copy = array;
    copy.resize(array.size() + static_cast<size_t>(amount));
    return copy;
}
// A copy of the first size - amount items.
template <class T>
std::vector<T> DecreaseCapacity(const std::vector<T>& array, int amount) {
    return std::vector<T>(array.begin(), array.end() - amount);
}
// Grows (amount > 0) or shrinks (amount < 0) a copy; amount 0, or a shrink below zero
// length, gives the array unchanged.
template <class T>
std::vector<T> ChangeCapacity(const std::vector<T>& array, int amount) {
    if (amount == 0 || static_cast<long long>(array.size()) + amount < 0) return array;
    return amount > 0 ? IncreaseCapacity(array, amount) : DecreaseCapacity(array, -amount);
}

void SetInteractable(engine::Button& button, bool interactable);
// The image's colour with a new alpha; red, green and blue stay.
void SetAlpha(engine::Image& image, float alpha);

// "<color=#RRGGBB>text</color>" (alpha left out).
std::string GetColoredText(const std::string& text, const glm::vec4& colour);
// "<color=" + colour + ">text</color>", the colour as written ("#88869BFF", "red").
std::string GetColoredText(const std::string& text, const std::string& colour);

// Plays a free-standing copy of an effect where it stands and destroys the copy after
// destroyTime seconds (0: the effect's start lifetime). The effect's object must come
// from a registered template. Returns the copy, or null when it could not be made.
engine::ParticleSystem* CopyPlayAndDestroy(const engine::ParticleSystem& particles, float destroyTime = 0.f);

}  // namespace OtherExtensions
