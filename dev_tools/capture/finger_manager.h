#pragma once
// The capture finger for store videos: a cursor picture that follows the pointer and
// animates each press. It removes itself as soon as it wakes, so it never runs in play;
// kept alive (a recording build), it follows and animates.
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "foundation/scene_singleton.h"

enum class AnimType { Scale = 0, Rotate = 1, ScaleRotate = 2 };

struct FingerData {
    std::string fingerName;
    glm::vec2 pivotValue{0.5f};
    std::string image;
};

class FingerManager : public SceneSingleton<FingerManager> {
public:
    bool m_active = false;
    int m_selectedFinger = 0;  // 0: none; n: entry n of the array
    AnimType m_animType = AnimType::Rotate;
    std::vector<FingerData> m_fingerDataArray;
    engine::Ref<engine::RectTransform> m_cursor;
    // Recording builds keep the finger; the game never does.
    bool keepAlive = false;

    // "None", then each finger's name: the editor's choices.
    std::vector<std::string> FingerChoices() const;
    // The press animation, cutting a running one short.
    void Animate();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::TweenRef _rotate, _scale;
};

// Marks the cursor object.
class Finger : public SceneSingleton<Finger> {};
