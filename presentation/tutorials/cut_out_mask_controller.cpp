/*
 * Builds and drives a screen overlay with one rectangular cut-out. The cut-out's position, size
 * and pivot live in three fields that the setters and the tween write; ApplyMask then places the
 * mask image, and SetBackgroundPosition places the tap area and background and lays the shade
 * strips around the mask's rectangle, so ApplyMask has to come first. A tap on the area runs
 * Click, which lifts raycast blocking, sends one synthetic tap and restores blocking a frame
 * later. The sprite form of SetMask and Hide work as a pair around the session's drag state.
 */
#include "presentation/tutorials/cut_out_mask_controller.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/game_session.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"
#include "presentation/tutorials/tap_image.h"
#include "presentation/vesk_event_system.h"

namespace {

constexpr glm::vec4 kShade{0.f, 0.f, 0.f, 0.72f};

// Null in gives null out, so callers need one check for both a missing part and a part without a
// rectangle.
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// Pinned to the screen's bottom-left corner, so positions are screen points over the scale.
void PinBottomLeft(engine::RectTransform& rect, glm::vec2 pivot) {
    // With both anchors on one point the size delta is the full size and does not stretch with the
    // parent.
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({0.f, 0.f});
    rect.SetPivot(pivot);
}

}  // namespace

CutOutMaskController* CutOutMaskController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "CutOutMaskCanvas", SortingOrder);
    auto& t = go->transform();
    Parts parts;
    // Taps anywhere but on the cut-out land on the background and go no further.
    parts.background = ScreenParts::AddImage(world, t, "CutOutMaskBackground", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.f});
    for (int i = 0; i < 4; ++i) {
        parts.shade[i] = ScreenParts::AddImage(world, t, "CutOutMaskShade" + std::to_string(i), {0.f, 0.f}, {0.f, 0.f}, kShade);
        // The strips are only the look; the transparent background takes the taps.
        parts.shade[i]->SetRaycastTarget(false);
    }
    parts.mask = ScreenParts::AddImage(world, t, "CutOutMask", {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f, 1.f, 0.15f});
    parts.mask->SetRaycastTarget(false);
    parts.maskButton = ScreenParts::AddButton(world, t, MaskButtonName, {0.f, 0.f}, {0.f, 0.f}, "", {1.f, 1.f, 1.f, 0.f});
    engine::Image* finger = ScreenParts::AddImage(world, t, "CutOutTapImage", {0.f, 0.f}, {110.f, 110.f}, {1.f, 0.85f, 0.7f, 1.f}, "finger");
    finger->SetRaycastTarget(false);
    // A child of the finger, so it moves along with it.
    engine::Image* flash = ScreenParts::AddImage(world, finger->transform(), "CutOutTapParticle", {0.f, -50.f}, {80.f, 80.f},
                                                 {1.f, 1.f, 1.f, 0.7f});
    flash->SetRaycastTarget(false);
    flash->gameObject().SetActive(false);
    parts.tapImage = finger->gameObject().AddComponent<TapImage>();
    parts.tapImage->SetParts(finger->rectTransform(), &flash->gameObject(), {90.f, 90.f});
    parts.text = ScreenParts::AddText(world, t, "CutOutMaskText", {0.f, 300.f}, {900.f, 140.f}, "", 56);
    for (engine::RectTransform* rect : {RectOf(parts.background), RectOf(parts.mask), RectOf(parts.maskButton), RectOf(finger)})
        PinBottomLeft(*rect, {0.5f, 0.5f});
    // The strips pivot on their lower left corner because LayOutShade places each one by its
    // minimum point.
    for (auto* shade : parts.shade) PinBottomLeft(*RectOf(shade), {0.f, 0.f});
    auto* mask = go->AddComponent<CutOutMaskController>();
    mask->SetParts(parts);
    mask->SetSpriteData(MaskSpriteData::Default());
    return mask;
}

void CutOutMaskController::SetParts(const Parts& parts) {
    _parts = parts;
    // Bound here and in Awake, so the click works whichever of the two runs last.
    BindTapArea();
    if (_parts.tapImage) _parts.tapImage->SetActive(false);
}

void CutOutMaskController::Awake() {
    CanvasController::Awake();
    BindTapArea();
    if (_parts.tapImage) _parts.tapImage->SetActive(false);
}

// The tap area's only listener.
void CutOutMaskController::BindTapArea() {
    if (_parts.maskButton) {
        // Clearing first keeps a second binding from running Click twice for one tap.
        _parts.maskButton->onClick.RemoveAllListeners();
        // The listener tests this reference on each click, so a click that comes after the
        // controller is gone does nothing.
        engine::Ref<CutOutMaskController> self(this);
        _parts.maskButton->onClick.AddListener([self] {
            if (self) self->Click();
        });
    }
}

void CutOutMaskController::Show(ScreenCallback onComplete) {
    _shown = true;
    CanvasController::Show(std::move(onComplete));
}

void CutOutMaskController::SetMask(glm::vec2 screenPosition, const std::optional<std::string>& sprite,
                                   std::optional<glm::vec2> size, std::optional<glm::vec2> pivot, bool enableTap,
                                   bool playTapAnimation) {
    // Held from the first SetMask until Hide, so a second one keeps what came before both.
    if (GameSession* session = GameSession::Current()) {
        // Only the first hold saves the state. Saving again would read the false set below, and
        // Hide would then leave dragging off.
        if (!_holdsDragging) _dragBefore = session->IsDragEnable();
        _holdsDragging = true;
        session->SetDragEnable(false);
    }
    SetMaskSprite(sprite, size);
    // No pivot means the centre here, while SetMaskPosition without one keeps the pivot it had.
    SetMaskPosition(screenPosition, pivot.value_or(glm::vec2(0.5f)));
    // The finger comes after size and position, since GetFingerPosition reads both.
    SetEnableTapImage(enableTap, playTapAnimation);
    SetBackgroundPosition();
}

void CutOutMaskController::SetMask(glm::vec2 screenPosition, const engine::Image& image, bool enableTap,
                                   bool playTapAnimation) {
    const engine::RectTransform* rect = image.rectTransform();
    SetMaskSprite(image.sprite(), rect ? std::optional(rect->rect().size()) : std::nullopt);
    SetMaskPosition(screenPosition, rect ? rect->pivot() : glm::vec2(0.5f));
    SetEnableTapImage(enableTap, playTapAnimation);
    SetBackgroundPosition();
}

void CutOutMaskController::SetMaskSprite(const std::optional<std::string>& sprite, std::optional<glm::vec2> deltaSize) {
    if (sprite) {
        if (_parts.mask) _parts.mask->SetSprite(*sprite);
        if (engine::Image* button = ButtonImage()) button->SetSprite(*sprite);
    }
    // The stored size already includes the offset: 200 by 90 with an offset of 10 by 10 is kept as
    // 210 by 100. Only the mask image is placed here; the tap area and strips follow at the next
    // SetBackgroundPosition.
    if (deltaSize) _maskSize = *deltaSize + m_sizeOffset;
    ApplyMask();
}

void CutOutMaskController::SetMaskSprite(const engine::Image& image, std::optional<glm::vec2> deltaSize) {
    const engine::RectTransform* rect = image.rectTransform();
    // A size given by the caller wins over the image's own.
    if (!deltaSize && rect) deltaSize = rect->rect().size();
    SetMaskSprite(std::optional<std::string>(image.sprite()), deltaSize);
}

void CutOutMaskController::SetMaskSprite(MaskType maskType, std::optional<glm::vec2> deltaSize) {
    SetMaskSprite(std::optional<std::string>(GetSprite(maskType)), deltaSize);
}

void CutOutMaskController::SetMaskPosition(glm::vec2 screenPosition, std::optional<glm::vec2> pivot) {
    _maskPosition = screenPosition;
    if (pivot) _maskPivot = *pivot;
    ApplyMask();
    SetBackgroundPosition();
}

void CutOutMaskController::SetMaskPosition(const engine::RectTransform& rectTransform) {
    SetMaskPosition(ScreenPoints::PivotOf(rectTransform), rectTransform.pivot());
}

void CutOutMaskController::ApplyMask() {
    if (engine::RectTransform* rect = RectOf(_parts.mask)) {
        // The pivot is set before the placing, because it is the point that PlacePivotAt puts at
        // the position.
        rect->SetPivot(_maskPivot);
        rect->SetSizeDelta(_maskSize);
        ScreenPoints::PlacePivotAt(*rect, _maskPosition);
    }
}

void CutOutMaskController::SetBackgroundPosition() {
    if (engine::RectTransform* tapArea = RectOf(_parts.maskButton)) {
        tapArea->SetPivot(_maskPivot);
        tapArea->SetSizeDelta(_maskSize);
        ScreenPoints::PlacePivotAt(*tapArea, _maskPosition);
    }
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    _backgroundCenter = screen * 0.5f;
    // On a 1080 by 1920 screen the centre is (540, 960) and the size 1296 by 2304, which reaches
    // 108 points past each side and 192 past the top and bottom.
    _backgroundSize = screen * BackgroundScale;
    if (engine::RectTransform* background = RectOf(_parts.background)) {
        const engine::Canvas* canvas = engine::Canvas::Of(background->gameObject());
        // The size delta is in canvas units, so screen points are divided by the scale: at scale
        // 2, 1296 points become 648 units. A missing canvas or a scale of zero counts as 1, which
        // avoids dividing by zero.
        const float scale = canvas && canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
        background->SetPivot({0.5f, 0.5f});
        background->SetSizeDelta(_backgroundSize / scale);
        ScreenPoints::PlacePivotAt(*background, _backgroundCenter);
    }
    LayOutShade();
}

// The background's look: four strips around the cut-out, so the control shows through.
void CutOutMaskController::LayOutShade() {
    engine::RectTransform* mask = RectOf(_parts.mask);
    if (!mask) return;
    // Measured from the placed mask, not from the fields, so a change of fields shows here only
    // after ApplyMask.
    const engine::Rect hole = mask->GetScreenRect();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // A cut-out hanging over an edge is trimmed to the screen, so it gives no strip a negative
    // size. One wholly off the left side gives left and right both 0, and the strips then cover
    // the whole screen.
    const float left = std::clamp(hole.x, 0.f, w), right = std::clamp(hole.x + hole.width, 0.f, w);
    const float bottom = std::clamp(hole.y, 0.f, h), top = std::clamp(hole.y + hole.height, 0.f, h);
    // Below, above, left, right. For a cut-out of 200 by 100 at (400, 750) on 1080 by 1920 they
    // are 1080 by 750, 1080 by 1070 from y 850, 400 by 100, and 480 by 100 from x 600. The side
    // strips are only as high as the cut-out, because the shade is translucent and an overlap
    // would look darker.
    const engine::Rect strips[4] = {{0.f, 0.f, w, bottom},
                                    {0.f, top, w, h - top},
                                    {0.f, bottom, left, top - bottom},
                                    {right, bottom, w - right, top - bottom}};
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* rect = RectOf(_parts.shade[i]);
        if (!rect) continue;
        const engine::Canvas* canvas = engine::Canvas::Of(rect->gameObject());
        const float scale = canvas && canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
        rect->SetSizeDelta(strips[i].size() / scale);
        ScreenPoints::PlacePivotAt(*rect, strips[i].min());
    }
}

void CutOutMaskController::SetEnableTapImage(bool enable, bool playAnimation) {
    TapImage* tap = _parts.tapImage;
    if (!tap) return;
    if (!enable) {
        tap->StopAnimation();
        tap->SetActive(false);
        return;
    }
    tap->SetActive(true);
    // The place is worked out once, here; a later move of the cut-out does not take the finger
    // along.
    tap->SetPosition(GetFingerPosition() + FingerOffset);
    if (playAnimation) tap->PlayAnimation();
}

glm::vec2 CutOutMaskController::GetFingerPosition() const {
    // Screen y grows upwards, so the bottom edge is found by subtracting. Size (300, 80) with
    // pivot (0, 1) at (100, 200) gives x 100 + 300 = 400 and y 200 - 80 = 120.
    return {_maskPosition.x + (1.f - _maskPivot.x) * _maskSize.x, _maskPosition.y - _maskPivot.y * _maskSize.y};
}

void CutOutMaskController::SetText(const std::string& text) {
    if (_parts.text) _parts.text->SetText(text);
}

void CutOutMaskController::SetBackgroundColor(glm::vec4 color) {
    // The colour goes to the strips and not to the background image, which also lies over the
    // cut-out and would tint it.
    for (auto* shade : _parts.shade)
        if (shade) shade->SetColor(color);
}

void CutOutMaskController::ChangeSizeOffset(glm::vec2 newValue) {
    // Swaps the old offset for the new one inside the stored size: a width of 210 with offset 10
    // becomes 230 with offset 30. This must come before m_sizeOffset is overwritten, and it keeps
    // repeated calls from adding up.
    _maskSize += newValue - m_sizeOffset;
    m_sizeOffset = newValue;
    ApplyMask();
    SetBackgroundPosition();
}

void CutOutMaskController::Animate(const engine::Image& image) {
    // Stops a running move first, or two tweens would write the same fields. The start values are
    // read after this, from wherever the fields then stand.
    _animateTween.Kill(false);
    const engine::RectTransform* rect = image.rectTransform();
    if (!rect) return;
    const glm::vec2 fromPos = _maskPosition, fromSize = _maskSize, fromPivot = _maskPivot;
    // The target is read once, so an image that moves during the tween is not followed.
    const glm::vec2 toPos = ScreenPoints::PivotOf(*rect), toSize = rect->rect().size() + m_sizeOffset, toPivot = rect->pivot();
    engine::Ref<CutOutMaskController> self(this);
    _animateTween = engine::Tweens::Value(0.f, 1.f, AnimateSeconds, [=](float t) {
                        if (!self) return;
                        t = std::clamp(t, 0.f, 1.f);
                        // Halfway, at t 0.5, a move from x 100 to x 500 stands at 300; size and
                        // pivot go in step with it.
                        self->_maskPosition = fromPos + (toPos - fromPos) * t;
                        self->_maskSize = fromSize + (toSize - fromSize) * t;
                        self->_maskPivot = fromPivot + (toPivot - fromPivot) * t;
                        self->ApplyMask();
                        self->SetBackgroundPosition();
                    }).SetEase(engine::Ease::Linear).SetTarget(this);
}

// The synthetic tap reaches the control in the next input step; raycasts stay unblocked
// until that step is over, then the spotlight blocks again.
void CutOutMaskController::Click() {
    if (!m_clickable) return;
    engine::CanvasGroup* group = _canvasGroup.get();
    // Lifted before the tap is sent, or the synthetic tap would land on the spotlight's own tap
    // area instead of the control.
    if (group) group->SetBlocksRaycasts(false);
    glm::vec2 point = engine::Input::mousePosition();
    // By default the tap goes to the tap area's pivot point, not to where the player touched;
    // m_clickMousePosition keeps the touched point.
    if (!m_clickMousePosition)
        if (engine::RectTransform* tapArea = RectOf(_parts.maskButton)) point = ScreenPoints::PivotOf(*tapArea);
    if (VeskEventSystem* events = VeskEventSystem::Current()) events->Click(point);
    StartRoutine(RestoreBlockingRoutine());
}

engine::Routine CutOutMaskController::RestoreBlockingRoutine() {
    co_await engine::NextFrame{};
    // Hide may have run during that frame, perhaps through the very control that was tapped, and a
    // hidden spotlight must not start blocking again.
    if (_shown && _canvasGroup) _canvasGroup->SetBlocksRaycasts(true);
}

engine::Image* CutOutMaskController::ButtonImage() const {
    return _parts.maskButton ? _parts.maskButton->gameObject().GetComponent<engine::Image>() : nullptr;
}

void CutOutMaskController::Hide() {
    _shown = false;
    if (_holdsDragging) {
        // Dropping the hold makes a second Hide leave alone any drag state set since the first.
        _holdsDragging = false;
        if (GameSession* session = GameSession::Current()) session->SetDragEnable(_dragBefore);
    }
    CanvasController::Hide();
    if (_parts.tapImage) _parts.tapImage->StopAnimation();
    SetText("");
}
