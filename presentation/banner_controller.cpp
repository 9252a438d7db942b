/*
 * Builds the banner's backdrop and fades it through a canvas group. Create lays out the canvas
 * object and its strip, then adds the controller, whose Awake collects those parts, hides the
 * group and publishes itself as the instance. Show and Hide afterwards only change the group's
 * fade.
 */
#include "presentation/banner_controller.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/ui_tweens.h"
#include "engine/world.h"

BannerController* BannerController::Create(engine::World& world, engine::Transform& parent) {
    engine::GameObject* go = world.CreateGameObject(ObjectName, &parent);
    go->AddComponent<engine::RectTransform>()->StretchToParent();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(SortingOrder);
    go->AddComponent<engine::CanvasGroup>();

    engine::GameObject* strip = world.CreateGameObject(BackgroundName, &go->transform());
    auto* background = strip->AddComponent<engine::RectTransform>();  // found by name when the controller wakes
    // Anchored across the full bottom edge with the pivot at the bottom, so a width delta of 0
    // means the parent's width and the height grows upward.
    background->SetAnchorMin({0.f, 0.f});
    background->SetAnchorMax({1.f, 0.f});
    background->SetPivot({0.5f, 0.f});
    background->SetSizeDelta({0.f, BackgroundHeight});
    auto* image = strip->AddComponent<engine::Image>();
    image->SetColor({0.05f, 0.05f, 0.08f, 1.f});
    image->SetRaycastTarget(false);

    // Added last, because Awake looks for the canvas, the group and the strip by name and would
    // miss any part created later.
    return go->AddComponent<BannerController>();
}

void BannerController::Awake() {
    _instance = engine::Ref<BannerController>(this);
    _group = engine::Ref<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
    _canvas = engine::Ref<engine::Canvas>(gameObject().GetComponent<engine::Canvas>());
    if (_canvas) _canvas->SetEnabled(true);
    // The strip never takes a tap meant for the banner or the game.
    if (_group) _group->SetShown(false);
    if (!BannerBackground)
        if (auto* child = transform().Find(BackgroundName))
            BannerBackground = engine::Ref<engine::RectTransform>(child->gameObject().GetComponent<engine::RectTransform>());
    if (auto* background = BannerBackground.get()) {
        const glm::vec2 size = background->sizeDelta();
        // Read and written back, so the extra comes on top of the height already set: 120 + 5 =
        // 125 for a strip from Create.
        background->SetSizeDelta({size.x, size.y + AndroidExtraHeight});
    }
}

void BannerController::OnDestroy() {
    // A controller that woke later has taken the slot, and destroying the older one must not clear
    // it.
    if (Instance() == this) _instance = {};
}

void BannerController::Show() {
    if (_group) engine::UiTweens::FadeTo(*_group, 1.f, AnimationDuration);
}

void BannerController::Hide() {
    if (_group) engine::UiTweens::FadeTo(*_group, 0.f, AnimationDuration);
}
