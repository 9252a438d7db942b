/*
 * Flies reward icons from a start point to a counter and runs the caller's callback when the last
 * one lands. Play starts a routine that makes the icons one after another; each then moves by two
 * chained tweens, a random spread and the flight to its target, and is destroyed on arrival. Only
 * the icon made last may run the callback, so one fly-in runs it at most once. The tweens go on
 * after MoveIcon has returned, so their lambdas hold Refs and test them.
 */
#include "presentation/resources_animation_controller.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/tween.h"
#include "engine/ui_image.h"
#include "engine/input.h"
#include "engine/world.h"
#include "foundation/extensions/random_extensions.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"
#include "presentation/sound_manager.h"

namespace {

engine::GameObject* BuildIcon(engine::World& world, engine::Transform* parent, const char* name,
                              const char* sprite, glm::vec4 colour) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({72.f, 72.f});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    // Icons must not catch the taps meant for the buttons below them.
    image->SetRaycastTarget(false);
    return go;
}

void RunCallback(const ScreenCallback& f) {
    // Null is allowed, for callers that wait on nothing.
    if (!f) return;
    // A std::exception from the caller's code is logged and stops here, so the tween step that ran
    // the callback still goes on to destroy its icon.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

}  // namespace

void ResourcesAnimationController::RegisterIconTemplates() {
    engine::Templates::Register("ResourceIcon", [](engine::World& w, engine::Transform* p) {
        return BuildIcon(w, p, "ResourceIcon", "icon_money", {0.35f, 0.8f, 0.3f, 1.f});
    });
    engine::Templates::Register("GoldResourceIcon", [](engine::World& w, engine::Transform* p) {
        return BuildIcon(w, p, "GoldResourceIcon", "icon_gold", {1.f, 0.82f, 0.2f, 1.f});
    });
    engine::Templates::Register("ChestIcon", [](engine::World& w, engine::Transform* p) {
        return BuildIcon(w, p, "ChestIcon", "icon_chest", {0.65f, 0.42f, 0.2f, 1.f});
    });
}

ResourcesAnimationController* ResourcesAnimationController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "ResourcesAnimationCanvas", 80);
    return go->AddComponent<ResourcesAnimationController>();
}

void ResourcesAnimationController::SetTargets(engine::Transform* money, engine::Transform* gold,
                                              engine::Transform* chest) {
    // A null argument clears the target, and TargetPoint then uses its fallback point.
    Target = money ? &money->gameObject() : nullptr;
    GoldTarget = gold ? &gold->gameObject() : nullptr;
    ChestTarget = chest ? &chest->gameObject() : nullptr;
}

void ResourcesAnimationController::SetIconTemplates(std::string money, std::string gold, std::string chest) {
    ResourceIcon = std::move(money);
    GoldResourceIcon = std::move(gold);
    ChestIcon = std::move(chest);
}

void ResourcesAnimationController::Show(glm::vec3 startPos, int amount, ScreenCallback onComplete,
                                        ResourceAnimationType type, bool isCanvas) {
    // The screen gets no callback: onComplete belongs to the fly-in and must not run when the
    // screen has merely been shown.
    CanvasController::Show(nullptr);
    Play(startPos, amount, true, std::move(onComplete), isCanvas, type);
}

void ResourcesAnimationController::Play(glm::vec3 startPosition, int count, bool spreadingActive,
                                        ScreenCallback onComplete, bool isCanvas, ResourceAnimationType type) {
    if (count <= 0) {
        // Nothing to fly: the reward is still due, and whoever waits on it must go on.
        RunCallback(onComplete);
        return;
    }
    // One missing template registers all three defaults. These have fixed names, so a custom name
    // given to SetIconTemplates has to be registered by whoever sets it.
    if (!engine::Templates::Has(IconTemplate(type))) RegisterIconTemplates();
    // The start becomes a screen point once, so a camera that moves later does not shift the icons
    // still to be made. A count of 35 is cut to 20 icons.
    StartRoutine(FlyIn(ToScreenPoint(startPosition, isCanvas), std::min(count, Max), spreadingActive,
                       std::move(onComplete), type));
}

engine::Routine ResourcesAnimationController::FlyIn(glm::vec2 start, int count, bool spreading,
                                                    ScreenCallback onComplete, ResourceAnimationType type) {
    // Each co_await lets one icon be made before the next begins its wait, but not land, so the
    // flights overlap. With a count of 5, i = 4 is the final icon.
    for (int i = 0; i < count; ++i) co_await SpawnIcon(start, i == count - 1, spreading, onComplete, type);
}

engine::Routine ResourcesAnimationController::SpawnIcon(glm::vec2 start, bool isFinal, bool spreading,
                                                        ScreenCallback onComplete, ResourceAnimationType type) {
    // The wait comes before the icon, so even the first one is made after Play has returned.
    co_await engine::WaitForSeconds{SpawnDelay};
    engine::GameObject* icon = gameObject().world().Instantiate(IconTemplate(type), &transform());
    // A failed icon that is not the final one is skipped, and FlyIn goes on to the next.
    if (!icon) {
        // Without an icon the fly-in cannot land; pay anyway rather than lose the reward.
        if (isFinal) RunCallback(onComplete);
        co_return;
    }
    MoveIcon(*icon, start, isFinal, spreading, std::move(onComplete), type);
}

void ResourcesAnimationController::MoveIcon(engine::GameObject& icon, glm::vec2 start, bool isFinal,
                                            bool spreading, ScreenCallback onComplete, ResourceAnimationType type) {
    auto* rect = icon.GetComponent<engine::RectTransform>();
    if (!rect) rect = icon.AddComponent<engine::RectTransform>();
    // Placed before it is activated, so the icon does not show up first at its template's
    // position.
    ScreenPoints::PlacePivotAt(*rect, start);
    icon.SetActive(true);
    ++_inFlight;

    // With spreading on, the offset is at most 200 points on each axis, about 283 along the
    // diagonal. With it off, y is drawn from 0 to 200.
    const float dx = RandomExtensions::Range(MinRandomX, MaxRandomX);
    const float dy = spreading ? RandomExtensions::Range(MinRandomY, MaxRandomY) : RandomExtensions::Range(0.f, MaxRandomY);
    // The tweens use these in later frames, when the icon or the controller may be gone, so they
    // are captured by value as Refs and tested at each use.
    engine::Ref<engine::RectTransform> r(rect);
    auto place = [r](glm::vec2 p) {
        if (r) ScreenPoints::PlacePivotAt(*r, p);
    };
    engine::Ref<engine::GameObject> iconRef(&icon);
    engine::Ref<ResourcesAnimationController> self(this);
    engine::Tweens::Value(start, start + glm::vec2(dx, dy), RandomMovementDuration, place)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(&icon)
        .OnComplete([=] {
            if (!self || !r) return;
            // Both ends of the flight are read now, after the spread. A counter that moved during
            // those 0.5 s is still hit, but one that moves during the flight is not followed.
            const glm::vec2 from = ScreenPoints::PivotOf(*r);
            engine::Tweens::Value(from, self->TargetPoint(type), ResourceAnimationDuration, place)
                .SetEase(engine::Ease::OutCubic)
                .SetTarget(iconRef.get())
                .OnComplete([=] {
                    // Lowered before the callback, so when no other fly-in is running, the final
                    // icon's callback reads 0 icons in flight.
                    if (self) --self->_inFlight;
                    if (isFinal) SoundManager::Play(SoundManager::AudioType::WinSound);  // the reward chimes in
                    if (isFinal) RunCallback(onComplete);
                    // Destroyed after the callback, which can therefore still find the landed icon
                    // under the screen.
                    if (iconRef) iconRef->world().Destroy(iconRef.get());
                });
        });
}

glm::vec2 ResourcesAnimationController::TargetPoint(ResourceAnimationType type) const {
    const engine::Ref<engine::GameObject>& target = type == ResourceAnimationType::Gold    ? GoldTarget
                                                    : type == ResourceAnimationType::Chest ? ChestTarget
                                                                                           : Target;
    if (target) return engine::Input::ScreenCenterOf(*target);
    // On a screen of 1080 by 1920 this gives (540, 1820), centred just below the top edge.
    return {engine::Screen::width() * 0.5f, engine::Screen::height() - 100.f};
}

const std::string& ResourcesAnimationController::IconTemplate(ResourceAnimationType type) const {
    switch (type) {
        case ResourceAnimationType::Gold: return GoldResourceIcon;
        case ResourceAnimationType::Chest: return ChestIcon;
        // Leaves the switch for the return below, which also serves a value outside the enum, so a
        // valid reference comes back in each case.
        case ResourceAnimationType::Resource: break;
    }
    return ResourceIcon;
}

glm::vec2 ResourcesAnimationController::ToScreenPoint(glm::vec3 position, bool isCanvas) {
    return isCanvas ? glm::vec2(position.x, position.y) : ScreenPoints::FromWorld(position);
}
