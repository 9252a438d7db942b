/*
 * Shows pooled texts at points of the world and passes messages on to the message line. A display
 * call finds the camera, takes a text from the front of the pool and starts its animation with a
 * callback that puts the text at the back again. These callbacks and the refusal subscription hold
 * a checked Ref to the controller, so one that fires after the controller is gone does nothing.
 */
#include "presentation/text_effect_controller.h"

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/ui_text.h"
#include "foundation/currency_manager.h"
#include "foundation/extensions/random_extensions.h"
#include "presentation/hovering_text_canvas_controller.h"
#include "presentation/screen_points.h"

void TextEffectController::RegisterMoneyTextTemplate() {
    engine::Templates::Register(MoneyTextTemplate, [](engine::World& world, engine::Transform* parent) {
        engine::GameObject* go = world.CreateGameObject(MoneyTextTemplate, parent);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({320.f, 90.f});
        auto* group = go->AddComponent<engine::CanvasGroup>();
        // The text floats over the game's controls, so neither the group nor the text may catch a
        // tap meant for what lies beneath.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        auto* text = go->AddComponent<engine::Text>();
        text->SetFontSize(64);
        text->SetColor({0.45f, 1.f, 0.35f, 1.f});
        text->SetRaycastTarget(false);
        go->AddComponent<MoneyText>()->SetParts(group, text);
        return go;
    });
}

TextEffectController* TextEffectController::Create(engine::World& world) {
    engine::GameObject* go = world.CreateGameObject("TextEffectCanvas");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(90);
    go->AddComponent<engine::CanvasScaler>();
    auto* texts = go->AddComponent<TextEffectController>();
    texts->SetParent(&go->transform());
    return texts;
}

// Only the scene's instance shows a refusal, as when the currencies looked it up.
void TextEffectController::Awake() {
    // A lane object's first payout asks for the controller by type: its list is built while
    // the scene loads, not in the frame of that hit.
    gameObject().world().FindFirstObjectOfType<TextEffectController>();
    engine::Ref<TextEffectController> self(this);
    _refusedToken = CurrencyManager::OnPurchaseRefused.Subscribe([self](const std::string& message) {
        if (self && Instance() == self.get()) self->DisplayMessage(message);
    });
}

// The event is static and outlives the scene, so the subscription has to end with the controller.
void TextEffectController::OnDestroy() { _refusedToken.Reset(); }

void TextEffectController::Start() {
    _camera = engine::Camera::main();
    for (int i = 0; i < m_warmUp; ++i) {
        MoneyText* text = MakeText();
        // A template that yields no MoneyText once would fail the same way each time, so the
        // warm-up stops.
        if (!text) break;
        _textPool.push_back(text);
        text->gameObject().SetActive(false);
    }
}

MoneyText* TextEffectController::MakeText() {
    // A template already registered under this name is kept; the built-in one only fills the gap.
    if (!engine::Templates::Has(MoneyTextTemplate)) RegisterMoneyTextTemplate();
    engine::Transform* parent = m_parent ? &m_parent->transform() : &transform();
    engine::GameObject* go = gameObject().world().Instantiate(MoneyTextTemplate, parent);
    MoneyText* text = go ? go->GetComponent<MoneyText>() : nullptr;
    if (text) ++_created;
    return text;
}

// Returns an active text that is no longer in the pool, or null when none can be made, so callers
// check before animating. A new text passes through the queue as well, leaving one way out for
// both cases.
MoneyText* TextEffectController::GetText() {
    // A text can be gone with its scene; those are dropped, not handed out.
    while (!_textPool.empty() && !_textPool.front()) _textPool.pop_front();
    if (_textPool.empty()) {
        MoneyText* made = MakeText();
        if (!made) return nullptr;
        _textPool.push_back(made);
    }
    MoneyText* text = _textPool.front().get();
    _textPool.pop_front();
    text->gameObject().SetActive(true);
    return text;
}

// To be called once for each text taken: a text queued twice would be handed to two displays at
// the same time.
void TextEffectController::ReturnToPool(MoneyText* text) {
    if (!text) return;
    text->gameObject().SetActive(false);
    _textPool.push_back(text);
}

engine::Camera* TextEffectController::SceneCamera() {
    // A camera made after the first frame (a scene still being set up) is taken when seen.
    if (!_camera) _camera = engine::Camera::main();
    return _camera.get();
}

void TextEffectController::Display(int amount, glm::vec3 screenPosition) {
    // Tested before GetText, so a call that cannot show anything takes no text out of the pool.
    if (_hidden || !SceneCamera()) return;
    // Converted once, at the start: a camera that moves later does not shift a text already
    // rising.
    const glm::vec3 p = _camera->WorldToScreenPoint(screenPosition);
    MoneyText* text = GetText();
    if (!text) return;
    engine::Ref<TextEffectController> self(this);
    text->Animate(amount, glm::vec2(p.x, p.y), [self](MoneyText* t) {
        if (self) self->ReturnToPool(t);
    });
}

void TextEffectController::DisplayWorldUI(int amount, glm::vec3 initPosition, glm::vec3 targetPosition) {
    if (_hidden || !SceneCamera()) return;
    MoneyText* text = GetText();
    if (!text) return;
    engine::Ref<TextEffectController> self(this);
    // The camera goes along because the text converts the world positions itself, which lets it
    // follow the target while the camera moves.
    text->WorldAnimate(amount, initPosition, targetPosition, _camera.get(), [self](MoneyText* t) {
        if (self) self->ReturnToPool(t);
    });
}

void TextEffectController::DisplayEmoji(glm::vec3 screenPosition) {
    // The emptiness test also guards the random index below, which needs at least one emoji to
    // choose from.
    if (_hidden || m_emoji.empty()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const glm::vec3 p = cam->WorldToScreenPoint(screenPosition);
    MoneyText* text = GetText();
    if (!text) return;
    const std::string& emoji = m_emoji[static_cast<size_t>(RandomExtensions::Range(0, static_cast<int>(m_emoji.size())))];
    engine::Ref<TextEffectController> self(this);
    text->Animate(
        emoji, glm::vec2(p.x, p.y),
        [self](MoneyText* t) {
            if (self) self->ReturnToPool(t);
        },
        RandomExtensions::Range(0.f, 0.5f));
}

// Stored and counted before the line is looked up, so the message can be read back even in a scene
// without a message line. Hide does not affect messages.
void TextEffectController::DisplayMessage(const std::string& text) {
    _message = text;
    ++_messageCount;
    if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(text);
}
