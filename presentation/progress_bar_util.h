#pragma once
// A 3D progress bar: the blend shape empties the bar and the colour runs from red (empty)
// to green (full).
#include "engine/object.h"
#include "engine/renderer.h"

class ProgressBarUtil {
public:
    ProgressBarUtil(engine::SkinnedMeshRenderer* renderer, float startH, float endH);

    // p from 0 to 1.
    void SetPercentage(float p);
    float GetPercentage() const { return _percentage; }

    // The colour of a fill p: hue from red to green, full saturation and value.
    static glm::vec4 ColourOf(float p);

private:
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    // Kept as built; the bar's look does not read them.
    [[maybe_unused]] float _startH;
    [[maybe_unused]] float _endH;
    float _percentage = 0.f;
};
