#pragma once
// The spotlight: the whole screen darkened except one cut-out around a control, with an
// optional pulsing finger and a hint text. A tap inside the cut-out is passed through to the
// control below (one synthetic tap), so the player can press only what the tutorial points
// at; taps elsewhere are blocked. It shows and hides at once.
//
//   auto* mask = UiManager::Get<CutOutMaskController>();
//   mask->Show();
//   mask->SetMask(point, std::nullopt, size, pivot, false, false);
//
// The sprite variant of SetMask holds board dragging off until Hide, which puts it back as it
// was before; the image variant leaves dragging alone.
#include <optional>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "presentation/canvas_controller.h"
#include "presentation/tutorials/mask_sprite_data.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

class TapImage;

class CutOutMaskController : public CanvasController {
public:
    static constexpr int SortingOrder = 60;
    static constexpr const char* MaskButtonName = "CutOutMaskButton";
    static constexpr glm::vec2 FingerOffset{35.f, 60.f};
    static constexpr float BackgroundScale = 1.2f;
    static constexpr float AnimateSeconds = 1.f;

    struct Parts {
        engine::Image* mask = nullptr;
        engine::Button* maskButton = nullptr;
        engine::Image* background = nullptr;
        // Strips drawn around the cut-out, the background's look.
        engine::Image* shade[4] = {nullptr, nullptr, nullptr, nullptr};
        TapImage* tapImage = nullptr;
        engine::Text* text = nullptr;
    };

    CutOutMaskController() { FadeAnimationDuration = 0.f; }
    // The game's spotlight, built hidden under root.
    static CutOutMaskController* Create(engine::World& world, engine::Transform& root);
    // Scene set-up; binds the tap area's click.
    void SetParts(const Parts& parts);
    void SetSpriteData(MaskSpriteData data) { m_spriteData = std::move(data); }

    // Board dragging off (its state kept for Hide), then sprite, place, finger, background.
    // No sprite leaves the cut-out's sprite; no size leaves its size.
    void SetMask(glm::vec2 screenPosition, const std::optional<std::string>& sprite, std::optional<glm::vec2> size,
                 std::optional<glm::vec2> pivot, bool enableTap, bool playTapAnimation);
    // The image's sprite, rectangle size and pivot; dragging is left alone.
    void SetMask(glm::vec2 screenPosition, const engine::Image& image, bool enableTap, bool playTapAnimation);
    void SetMaskSprite(const std::optional<std::string>& sprite, std::optional<glm::vec2> deltaSize = std::nullopt);
    void SetMaskSprite(const engine::Image& image, std::optional<glm::vec2> deltaSize = std::nullopt);
    void SetMaskSprite(MaskType maskType, std::optional<glm::vec2> deltaSize = std::nullopt);
    std::string GetSprite(MaskType maskType) const { return m_spriteData.GetSprite(maskType); }
    void SetMaskPosition(glm::vec2 screenPosition, std::optional<glm::vec2> pivot = std::nullopt);
    void SetMaskPosition(const engine::RectTransform& rectTransform);
    // The tap area over the cut-out; the background centred on the screen, 1.2 times its size.
    void SetBackgroundPosition();
    void SetEnableTapImage(bool enable, bool playAnimation);
    // The cut-out's right-bottom corner.
    glm::vec2 GetFingerPosition() const;
    void SetText(const std::string& text);
    void SetBackgroundColor(glm::vec4 color);
    void ChangeSizeOffset(glm::vec2 newValue);
    // Moves the cut-out onto the image over a second.
    void Animate(const engine::Image& image);
    // The tap area's click: passes one tap through to what lies under the cut-out.
    void Click();
    engine::Image* ButtonImage() const;

    void Show(ScreenCallback onComplete = nullptr) override;
    void Hide() override;

    bool m_clickable = true;
    bool m_clickMousePosition = false;

    // Where the cut-out is, in screen points, with its size and pivot.
    glm::vec2 maskPosition() const { return _maskPosition; }
    bool shown() const { return _shown; }
    glm::vec2 maskSize() const { return _maskSize; }
    glm::vec2 maskPivot() const { return _maskPivot; }
    glm::vec2 backgroundCenter() const { return _backgroundCenter; }
    glm::vec2 backgroundSize() const { return _backgroundSize; }
    glm::vec2 sizeOffset() const { return m_sizeOffset; }
    const Parts& parts() const { return _parts; }
    bool holdsDragging() const { return _holdsDragging; }

protected:
    void Awake() override;

private:
    void BindTapArea();
    void ApplyMask();
    void LayOutShade();
    engine::Routine RestoreBlockingRoutine();

    Parts _parts;
    MaskSpriteData m_spriteData;
    glm::vec2 m_sizeOffset{0.f};
    glm::vec2 _maskPosition{0.f};
    glm::vec2 _maskSize{0.f};
    glm::vec2 _maskPivot{0.5f};
    glm::vec2 _backgroundCenter{0.f};
    glm::vec2 _backgroundSize{0.f};
    bool _shown = false;
    bool _holdsDragging = false;
    bool _dragBefore = true;
    engine::TweenRef _animateTween;
};
