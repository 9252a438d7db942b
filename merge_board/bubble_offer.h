#pragma once
// The bubble on the board: it shows an object (a hook a level or two below the player's
// best, or for a level offer maybe another object of the table) and offers it for a
// rewarded ad. Watched, the object takes the bubble's cell; failed or skipped, the bubble
// stays. It goes when its time is up, when every column has been thrown, or when taken. A
// bubble is never dragged, merged, switched, sold or saved with the board.
//
//   board->SpawnGridObject(GridObjectType::BubbleOffer, 1, nullptr);  // Init picks the offer
#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "merge_board/bubble_offer_data.h"
#include "merge_board/drag_n_drop_object_controller.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine
class Grid;

class BubbleOffer : public DragNDropObjectController {
public:
    static constexpr const char* TemplateName = "GridObject_BubbleOffer_1";

    // Template set-up.
    void SetParts(engine::MeshRenderer* fillImage, engine::Transform* spawnParent, engine::MeshRenderer* levelText);

    void Init() override;
    // Asks for the ad.
    void OnPress() override;
    void OnDrag() override {}
    void OnRelease() override {}

    // Chooses the offer from the controller's table; false when there is none to make.
    bool SetData();
    void SpawnPrefab();
    // The weighted pick of a level offer's object; false when the table has no row.
    bool FindRandomOffer();
    // Off the board: the shown model and the bubble back to their pools.
    void DestroyThis();
    void OnStart();
    void OnFail();
    void OnSuccess();
    void SendEvent(const char* eventName);

    int offerLevel() const { return _offerLevel; }
    GridObjectType offerType() const { return _offerType; }
    float timer() const { return _timer; }
    // Share of the time left, 1 when placed.
    float fill() const { return _fill; }
    bool timerStopped() const { return _onDestroyed; }
    DragNDropObjectController* spawnedObject() const { return _spawnedObject.get(); }

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // Stops what a placement started; safe to run twice.
    void Release();
    void StartIdleAnimation();

    engine::Ref<engine::MeshRenderer> m_fillImage;
    engine::Ref<engine::GameObject> m_spawnParent;
    engine::Ref<engine::MeshRenderer> m_levelText;
    float _timer = 0.f;
    float _fill = 1.f;
    bool _interactable = true;
    BubbleOfferData _bubbleOfferData;
    int _offerLevel = 1;
    GridObjectType _offerType = GridObjectType::Hook;
    bool _onDestroyed = true;
    engine::TweenRef _seq;
    engine::Ref<DragNDropObjectController> _spawnedObject;
    glm::vec3 _chestScale{1.f, 1.f, -1.f};
    // Counts placements, so an ad's answer reaches only the placement that asked.
    uint64_t _placement = 0;
    engine::EventToken _throwToken;
};

// The bubble's template (its shell, fill ring, level text and model parent).
void RegisterBubbleOfferTemplate();
