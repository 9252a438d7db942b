/*
 * Builds a purchase panel's buy button and busy overlay and switches the overlay on and off.
 * Create wires the parts into the component's references, Init gives the button its product, and
 * SetProcessing runs the fade and the circle. The turning tween is made at the first SetProcessing
 * and then only played or paused.
 */
#include "monetization/iap/iap_ui_component.h"

#include "monetization/iap/iap_button_component.h"
#include "presentation/screen_parts.h"

IAPUiComponent* IAPUiComponent::Create(engine::World& world, engine::Transform& parent, glm::vec2 buttonPos,
                                       glm::vec2 panelSize) {
    // The component sits on the parent's own object; only the button and the overlay become
    // children.
    auto* ui = parent.gameObject().AddComponent<IAPUiComponent>();
    engine::Button* buy = ScreenParts::AddButton(world, parent, "IAPBuyButton", buttonPos, {520.f, 170.f}, "",
                                                 {0.2f, 0.7f, 0.3f, 1.f});
    auto* buyer = buy->gameObject().AddComponent<IAPButtonComponent>();
    buyer->m_button = engine::Ref<engine::Button>(buy);
    buyer->m_priceText = engine::Ref<engine::Text>(
        ScreenParts::AddText(world, buy->transform(), "IAPPriceText", {0.f, 0.f}, {500.f, 150.f}, "", 64));
    ui->m_iapButton = engine::Ref<IAPButtonComponent>(buyer);

    engine::RectTransform* overlay = ScreenParts::AddRect(world, parent, "IAPProcessing", {0.f, 0.f}, panelSize);
    auto* group = overlay->gameObject().AddComponent<engine::CanvasGroup>();
    // Hidden outright, so a new panel does not start with a fade.
    group->SetShown(false);
    ScreenParts::AddImage(world, overlay->transform(), "IAPProcessingDim", {0.f, 0.f}, panelSize,
                          {0.f, 0.f, 0.f, 0.55f});
    engine::Image* circle = ScreenParts::AddImage(world, overlay->transform(), "IAPLoadingCircle", {0.f, 0.f},
                                                  {140.f, 140.f}, {1.f, 1.f, 1.f, 0.9f});
    ui->m_processing = engine::Ref<engine::CanvasGroup>(group);
    ui->m_loadingCircle = engine::Ref<engine::GameObject>(&circle->gameObject());
    return ui;
}

void IAPUiComponent::Init(std::shared_ptr<IAPProductSO> product) {
    // Without a button the product is dropped, but the overlay is still switched off.
    if (auto* button = m_iapButton.get()) button->Init(std::move(product));
    SetProcessing(false);
}

void IAPUiComponent::MakeLoadingSequence() {
    // One tween serves the panel's whole life: once it exists, later calls return here.
    if (_loading || !m_loadingCircle) return;
    // A full turn ends at the angle it began with, so FastBeyond360 is needed for the circle to
    // travel all 360 degrees. At 2 s a turn that is 180 degrees a second.
    _loading = engine::Tweens::LocalRotate(m_loadingCircle->transform(), {0.f, 0.f, -360.f}, TurnDuration,
                                           engine::RotateMode::FastBeyond360)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Restart)
                   .SetAutoKill(false)
                   .SetTarget(m_loadingCircle.get());
    _loading.Pause();
}

void IAPUiComponent::SetProcessing(bool state) {
    // Set before the group is checked, so processing() is right even on a panel without an
    // overlay.
    _processing = state;
    engine::CanvasGroup* group = m_processing.get();
    if (!group) return;
    // Ends the running fade first, so that two fades never write the alpha together.
    _fade.Complete();
    // The tween may still run when the group is gone, so it holds a reference it can test, not the
    // plain pointer.
    engine::Ref<engine::CanvasGroup> groupRef(group);
    _fade = engine::Tweens::To([groupRef] { return groupRef ? groupRef->alpha() : 0.f; },
                               [groupRef](float a) {
                                   if (groupRef) groupRef->SetAlpha(a);
                               },
                               state ? 1.f : 0.f, FadeDuration)
                .SetTarget(&group->gameObject());
    // Touch handling switches at once, not with the fade: after false, touches pass through while
    // the overlay is still fading out.
    group->SetInteractable(state);
    group->SetBlocksRaycasts(state);
    MakeLoadingSequence();
    if (state)
        _loading.Play();
    else
        _loading.Pause();
}
