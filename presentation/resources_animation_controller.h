#pragma once
// Reward fly-ins: a burst of icons springs out where a reward was earned and flies to its
// counter on the top bar. The reward is paid when it is earned, shown later
// (CurrencyManager::AddMoneyShownLater), and onComplete, which runs when the last icon
// arrives, reveals it: the counter ticks up as the icons land, the saved balance never waits.
//
//   currency->AddMoneyShownLater(money, "level_end");
//   if (auto* fly = UiManager::Get<ResourcesAnimationController>())
//       fly->Show(glm::vec3(Input::ScreenCenterOf(button), 0), money, [=] { currency->RevealMoney(money); },
//                 ResourceAnimationType::Resource, true);
//
// The screen is an overlay; icons are placed in screen points and destroyed as they arrive.
#include <cstdint>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

enum class ResourceAnimationType : int32_t { Gold = 0, Chest = 1, Resource = 2 };

class ResourcesAnimationController : public CanvasController {
public:
    static constexpr int Max = 20;
    static constexpr float RandomMovementDuration = 0.5f;
    static constexpr float ResourceAnimationDuration = 1.f;
    static constexpr float MinRandomX = -200.f, MaxRandomX = 200.f;
    static constexpr float MinRandomY = -200.f, MaxRandomY = 200.f;
    // Game-time gap before each icon is made.
    static constexpr float SpawnDelay = 0.005f;

    // Shows the screen and starts a fly-in of min(amount, Max) icons with spreading on.
    // startPos is a screen point when isCanvas, else a world position seen by the main camera.
    // An amount of 0 or less makes no icon and runs onComplete at once, so a caller that
    // pays in it (and a flow waiting on it) never stalls.
    void Show(glm::vec3 startPos, int amount, ScreenCallback onComplete, ResourceAnimationType type, bool isCanvas);
    using CanvasController::Show;

    // The same fly-in without showing the screen; spreading off keeps the burst above the start.
    void Play(glm::vec3 startPosition, int count, bool spreadingActive, ScreenCallback onComplete, bool isCanvas,
              ResourceAnimationType type);

    static float GetResourceAnimDuration() { return ResourceAnimationDuration; }

    // Scene set-up: the counters the icons fly to (money, gold, chest) and the registered
    // templates of their icons. A missing counter sends its icons to the top of the screen.
    void SetTargets(engine::Transform* money, engine::Transform* gold, engine::Transform* chest);
    void SetIconTemplates(std::string money, std::string gold, std::string chest);

    // The hidden overlay screen (drawn above the other screens), under root.
    static ResourcesAnimationController* Create(engine::World& world, engine::Transform& root);
    // Registers the default icon templates ("ResourceIcon", "GoldResourceIcon", "ChestIcon").
    static void RegisterIconTemplates();

    // Icons made and not yet arrived, over every running fly-in.
    int iconsInFlight() const { return _inFlight; }

private:
    engine::Routine FlyIn(glm::vec2 start, int count, bool spreading, ScreenCallback onComplete,
                          ResourceAnimationType type);
    engine::Routine SpawnIcon(glm::vec2 start, bool isFinal, bool spreading, ScreenCallback onComplete,
                              ResourceAnimationType type);
    void MoveIcon(engine::GameObject& icon, glm::vec2 start, bool isFinal, bool spreading, ScreenCallback onComplete,
                  ResourceAnimationType type);
    glm::vec2 TargetPoint(ResourceAnimationType type) const;
    const std::string& IconTemplate(ResourceAnimationType type) const;
    static glm::vec2 ToScreenPoint(glm::vec3 position, bool isCanvas);

    engine::Ref<engine::GameObject> Target, GoldTarget, ChestTarget;
    std::string ResourceIcon = "ResourceIcon";
    std::string GoldResourceIcon = "GoldResourceIcon";
    std::string ChestIcon = "ChestIcon";
    int _inFlight = 0;
};
