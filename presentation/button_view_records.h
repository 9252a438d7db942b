#pragma once
// The small records screens group a button's parts in: a button with its text and image, the
// four alternative looks of a card button, an amount with its currency icon, a sliding shine
// and an image that swaps between two sprites.
#include <functional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

struct ButtonSerializable {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;

    // The only click listener becomes: a light haptic, then act; the button turns interactable.
    void AddListenerAndActiveButton(std::function<void()> act);
    void SetInteractable(bool on);
    void RemoveListener();
    void SetText(const std::string& value);
    void SetImage(const std::string& sprite);
    void SetColor(const glm::vec4& colour);
};

struct ButtonViewsSerializable {
    engine::Ref<engine::GameObject> activeView;
    engine::Ref<engine::GameObject> lockedView;
    engine::Ref<engine::GameObject> passiveView;
    engine::Ref<engine::GameObject> finishedView;

    // Exactly one look shows, first that applies: finished, passive (not active), locked, active.
    void SetView(bool isActive, bool isLocked, bool isFinished);
    void ResetView();
};

struct CurrencyTextSerializable {
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

    void SetText(const std::string& value);
    void SetImage(const std::string& sprite);
};

struct SlidingShineSerializable {
    engine::Ref<engine::Image> shineImage;
    engine::Ref<engine::GameObject> shineEffect;  // its position is the default start
    engine::Ref<engine::GameObject> shineTarget;
    engine::TweenRef _shineSeq;
    glm::vec3 _startPoint{0.f};

    // Slides the shine image from the remembered start (taken from shineEffect the first
    // time) to where shineTarget is now; loops and pause as VeskButtonAnimator's shine.
    void PlayShineEffect(int animationCount, float duration, float delayStart, float delayEnd);
};

struct SwappingImagesSerializable {
    engine::Ref<engine::Image> image;
    std::string activeImage;
    std::string passiveImage;

    void SetImage(bool isActive);
};
