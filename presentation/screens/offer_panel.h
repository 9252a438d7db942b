#pragma once
// The sliding panel of the coin and skip-level offers: the panel slides between a shown and a
// hidden marker (rects beside it), and holds a caption, an amount and a rewarded button.
#include <functional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "merge_board/vesk_rewarded_button.h"

struct OfferPanel {
    static constexpr float SlideDuration = 0.5f;

    engine::Ref<engine::RectTransform> m_MainTransform;
    engine::Ref<engine::RectTransform> m_StartTransform;
    engine::Ref<engine::RectTransform> m_HideTransForm;
    engine::TweenRef slide;

    void PlaceHidden();
    // Slides in or out over 0.5 s, linear; arrived runs at the end of a slide in.
    void Slide(bool in, std::function<void()> arrived = nullptr);
    bool shownNow() const;

    // "<name>Panel" under screen at pos (hidden off the side by hideShift) with its caption,
    // the amount text "<name>AmountText" and the button "<name>Button".
    struct Built {
        engine::Text* amount = nullptr;
        VeskRewardedButton* button = nullptr;
    };
    Built Build(engine::World& world, engine::Transform& screen, const std::string& name, glm::vec2 pos,
                float hideShift, const std::string& caption, const std::string& buttonLabel, glm::vec4 colour);
};

// The screen point under a button, where its fly-ins start.
glm::vec3 ButtonScreenPoint(const VeskRewardedButton* button);
