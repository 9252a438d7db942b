/*
 * Shows one message at a time as a text and its shadow that rise from the origin to a target while
 * fading out. Create builds the canvas, the line and both texts, then hands them over through
 * SetParts; PlayAnimation sets the words and starts a routine that moves, fades and finally hides
 * them. The canvas is enabled only while a message runs, and the routine handle is what lets a new
 * message cancel the one before.
 */
#include "presentation/hovering_text_canvas_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/time.h"
#include "presentation/screen_parts.h"

void HoveringTextCanvasController::Awake() {
    // A later line takes the place only if it wakes when the earlier one is gone; otherwise it
    // works but isn't the instance.
    if (!_instance) _instance = this;
    if (HoveringTextShadow) _shadowAlpha = HoveringTextShadow->color().a;
}

void HoveringTextCanvasController::SetParts(engine::Text* text, engine::Text* shadow, engine::Canvas* parentCanvas,
                                            glm::vec3 targetPosition) {
    HoveringText = text;
    HoveringTextShadow = shadow;
    ParentCanvas = parentCanvas;
    TargetPosition = targetPosition;
    // Read again here because Create adds the component before it has a shadow, so Awake may have
    // had none to read. With a null shadow the earlier value stays.
    if (shadow) _shadowAlpha = shadow->color().a;
}

HoveringTextCanvasController* HoveringTextCanvasController::Create(engine::World& world) {
    engine::GameObject* canvasObject = world.CreateGameObject("HoveringTextCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(100);
    canvas->SetEnabled(false);
    canvasObject->AddComponent<engine::CanvasScaler>();
    engine::RectTransform* line =
        ScreenParts::AddRect(world, canvasObject->transform(), "HoveringText", {0.f, 0.f}, {1000.f, 120.f});
    engine::Text* shadow = ScreenParts::AddText(world, line->transform(), "HoveringTextShadow", {4.f, -4.f},
                                                {1000.f, 120.f}, "", 60);
    shadow->SetColor({0.f, 0.f, 0.f, 0.5f});
    engine::Text* text =
        ScreenParts::AddText(world, line->transform(), "HoveringTextMessage", {0.f, 0.f}, {1000.f, 120.f}, "", 60);
    auto* controller = line->gameObject().AddComponent<HoveringTextCanvasController>();
    controller->SetParts(text, shadow, canvas, {0.f, 240.f, 0.f});
    return controller;
}

void HoveringTextCanvasController::PlayAnimation(const std::string& text) {
    // Without this two routines would move and fade the same line, and the older one would switch
    // the canvas off in the middle of the new message.
    if (_animationRoutine) StopRoutine(_animationRoutine);
    if (HoveringText) HoveringText->SetText(text);
    if (HoveringTextShadow) HoveringTextShadow->SetText(text);
    _animationRoutine = StartRoutine(StartAnimation());
}

engine::Routine HoveringTextCanvasController::StartAnimation() {
    // Everything up to the first NextFrame undoes what an interrupted or finished message left
    // behind: position, both alphas and the canvas.
    SetLinePosition(glm::vec3(0.f));
    SetAlpha(HoveringText.get(), 1.f);
    SetAlpha(HoveringTextShadow.get(), _shadowAlpha);
    if (ParentCanvas) ParentCanvas->SetEnabled(true);
    float elapsed = 0.f;
    float fade = 0.f;
    while (elapsed <= Duration) {
        const float dt = engine::Time::deltaTime();
        // Fading has its own clock, which starts once the line has been up for FadeDelay: at 1.75
        // s it reads about 0.75, so the text is at half alpha.
        if (elapsed >= FadeDelay && fade <= TransparencyDuration) {
            const float a = 1.f - std::clamp(fade / TransparencyDuration, 0.f, 1.f);
            SetAlpha(HoveringText.get(), a);
            // The shadow follows at a third of the text, capped by its starting alpha, so one of
            // 0.5 drops to about 0.33 as the fade begins. The inner max keeps the upper bound from
            // falling below zero, which clamp doesn't allow.
            SetAlpha(HoveringTextShadow.get(), std::clamp(a / 3.f, 0.f, std::max(0.f, _shadowAlpha)));
            fade += dt;
        }
        SetLinePosition(TargetPosition * std::clamp(elapsed / Duration, 0.f, 1.f));
        elapsed += dt;
        co_await engine::NextFrame{};
    }
    if (ParentCanvas) ParentCanvas->SetEnabled(false);
    // Also hides the line when it has no canvas to switch off.
    SetAlpha(HoveringText.get(), 0.f);
    SetAlpha(HoveringTextShadow.get(), 0.f);
    _animationRoutine = {};
}

bool HoveringTextCanvasController::playing() const {
    return _animationRoutine && gameObject().world().routines().IsRunning(_animationRoutine);
}

glm::vec3 HoveringTextCanvasController::linePosition() const {
    // Must read the same place that SetLinePosition writes, or the reported position wouldn't
    // follow the animation.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const glm::vec2 p = rect->anchoredPosition();
        return {p.x, p.y, 0.f};
    }
    return transform().localPosition();
}

void HoveringTextCanvasController::SetLinePosition(glm::vec3 p) {
    // UI objects are laid out by their anchored position; others by the transform.
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({p.x, p.y});
        return;
    }
    transform().SetLocalPosition(p);
}

void HoveringTextCanvasController::SetAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    glm::vec4 c = text->color();
    c.a = alpha;
    text->SetColor(c);
}
