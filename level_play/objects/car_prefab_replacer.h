#pragma once
// Authoring helper that fits a new vehicle model into its level object: sizes the box
// collider to the model, hides the old body and hands the new body and its loose parts
// to the material setter and the destroyer controller. Nothing here runs while playing.
#include "engine/component.h"

class CarPrefabReplacer : public engine::Component {
public:
    void Replace();

    // Footprint of a model of that size: width and height rounded (halves to even), depth 2
    // for hatchbacks and 4 otherwise.
    static glm::vec3 ColliderSize(const glm::vec3& meshSize, bool isHatchback);
};
