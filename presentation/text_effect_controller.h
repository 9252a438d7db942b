#pragma once
// Floating money texts: "$120" rises where a board object was sold, cash was collected or a
// vehicle was shredded; explosion money slides towards a target. The texts are pooled: a
// few are made on the first frame, more only while all of them are in use, and a finished
// text goes back to the pool, never destroyed.
//
//   if (auto* texts = TextEffectController::Instance()) texts->Display(price, cell.position());
//
// Refusal messages ("Not Enough Money") go to the message line (HoveringTextCanvasController);
// DisplayMessage forwards there. A price the currencies refuse arrives the same way.
#include <deque>
#include <string>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/scene_singleton.h"
#include "presentation/money_text.h"

class TextEffectController : public SceneSingleton<TextEffectController> {
public:
    static constexpr const char* MoneyTextTemplate = "MoneyText";

    // Takes the currencies' refusals (CurrencyManager::OnPurchaseRefused).
    void Awake() override;
    void OnDestroy() override;
    // First frame: takes the main camera and makes the warm-up texts.
    void Start() override;

    // A world position, shown at its screen point.
    void Display(int amount, glm::vec3 screenPosition);
    // Explosion money: from one world position towards another.
    void DisplayWorldUI(int amount, glm::vec3 initPosition, glm::vec3 targetPosition);
    // A random emoji, after a random delay of up to 0.5 s.
    void DisplayEmoji(glm::vec3 screenPosition);
    MoneyText* GetText();
    void ReturnToPool(MoneyText* text);
    // From now on no text shows.
    void Hide() { _hidden = true; }

    // The refusal message line; the last message is also kept here.
    void DisplayMessage(const std::string& text);
    const std::string& currentMessage() const { return _message; }
    int messageCount() const { return _messageCount; }

    // Scene set-up: the screen-space transform the texts are made under and the emojis.
    void SetParent(engine::Transform* parent) { m_parent = parent ? &parent->gameObject() : nullptr; }
    void SetEmoji(std::vector<std::string> emoji) { m_emoji = std::move(emoji); }
    // A text canvas above the screens with the controller on it.
    static TextEffectController* Create(engine::World& world);
    static void RegisterMoneyTextTemplate();

    // Idle texts waiting in the pool, and texts made so far.
    int pooledCount() const { return static_cast<int>(_textPool.size()); }
    int createdCount() const { return _created; }
    bool hidden() const { return _hidden; }

    int m_warmUp = 5;

private:
    MoneyText* MakeText();
    engine::Camera* SceneCamera();

    engine::Ref<engine::GameObject> m_parent;
    std::vector<std::string> m_emoji{"<sprite name=emoji_smile>", "<sprite name=emoji_star>",
                                     "<sprite name=emoji_fire>"};
    std::deque<engine::Ref<MoneyText>> _textPool;
    bool _hidden = false;
    engine::Ref<engine::Camera> _camera;
    int _created = 0;
    std::string _message;
    int _messageCount = 0;
    engine::EventToken _refusedToken;
};
