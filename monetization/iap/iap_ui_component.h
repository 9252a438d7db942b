#pragma once
// A purchase panel's parts: its buy button and its busy overlay (a fade group over the
// panel with a turning loading circle) shown while a purchase runs.
#include <memory>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "monetization/iap/iap_product_so.h"

namespace engine {
class Transform;
class World;
}  // namespace engine
class IAPButtonComponent;

class IAPUiComponent : public engine::Component {
public:
    static constexpr float FadeDuration = 0.5f;
    static constexpr float TurnDuration = 2.f;

    // The button set up for the product, the overlay off.
    void Init(std::shared_ptr<IAPProductSO> product);
    // On: the overlay fades in over 0.5 s and takes every touch while the circle turns; off:
    // it fades out, lets touches through, and the circle stops.
    void SetProcessing(bool state);
    bool processing() const { return _processing; }

    // Scene set-up.
    engine::Ref<IAPButtonComponent> m_iapButton;
    engine::Ref<engine::CanvasGroup> m_processing;
    engine::Ref<engine::GameObject> m_loadingCircle;

    bool loadingTurns() const { return _loading.IsPlaying(); }

    // The parts under parent: "IAPBuyButton" (its price in "IAPPriceText") at pos, and over
    // the whole panel of that size the overlay "IAPProcessing" with "IAPLoadingCircle".
    static IAPUiComponent* Create(engine::World& world, engine::Transform& parent, glm::vec2 buttonPos,
                                  glm::vec2 panelSize);

private:
    void MakeLoadingSequence();
    engine::TweenRef _loading;
    engine::TweenRef _fade;
    bool _processing = false;
};
