#pragma once
// Draws from the engine random: the current World's generator, which the runner seeds
// with --seed, so a run repeats exactly. Without a World (tools, some tests) a
// generator seeded from the clock stands in.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace RandomExtensions {

std::mt19937& Generator();
// Uniform in [min, max], both ends included.
float Range(float min, float max);
// Uniform in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);

template <class T>
const T& GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("GetRandomItem of an empty list");
    return list[static_cast<size_t>(Range(0, static_cast<int>(list.size())))];
}

// Weighted pick: r in [0, sum of weights]; the first item whose weight brings r to 0 or
// below, else the last one. weight(item) gives an item's weight.
template <class T, class Weight>
const T& GetRandomItemByRatio(const std::vector<T>& items, Weight weight) {
    if (items.empty()) throw std::out_of_range("GetRandomItemByRatio of an empty list");
    float sum = 0.f;
    for (const T& item : items) sum += static_cast<float>(weight(item));
    float r = Range(0.f, sum);
    for (const T& item : items) {
        r -= static_cast<float>(weight(item));
        if (r <= 0.f) return item;
    }
    return items.back();
}

float GetRandomNumberAroundTo(float number, float limit);

// Random red, green and blue with the given alpha; the colour itself is replaced.
glm::vec4 RandomColor(const glm::vec4& colour, float alpha);

}  // namespace RandomExtensions
