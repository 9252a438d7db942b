/*
 * Runs a timed bubble that offers a board object in return for a rewarded ad. Init draws the
 * offer, puts a model of it inside the bubble and starts the idle animation; FixedUpdate counts
 * down and removes the bubble when time is up. A press asks for the ad, whose callbacks pause the
 * countdown, resume it or swap the bubble for the real object. Bubbles are reused, so Release
 * undoes Init's work on the way out and _placement tells one use from the next.
 */
#include "merge_board/bubble_offer.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/game_session.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "merge_board/bubble_offer_controller.h"
#include "merge_board/grid.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_templates.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/pool_dictionary.h"
#include "merge_board/spawn_controller.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "monetization/ad_entry/ad_utility.h"

namespace {

std::mt19937& Random() { return BubbleOfferController::Random(); }

int RollPercent() { return std::uniform_int_distribution<int>(0, 99)(Random()); }

SpawnController* Spawner() {
    GridManager* board = GridManager::Instance();
    return board ? board->spawnController() : nullptr;
}

}  // namespace

// Any part may be null; the code that uses them checks.
void BubbleOffer::SetParts(engine::MeshRenderer* fillImage, engine::Transform* spawnParent,
                           engine::MeshRenderer* levelText) {
    m_fillImage = fillImage;
    m_spawnParent = spawnParent ? &spawnParent->gameObject() : nullptr;
    m_levelText = levelText;
}

void BubbleOffer::Init() {
    // The new number makes ad callbacks from an earlier use of this object miss, see OnPress.
    ++_placement;
    _onDestroyed = false;
    _timer = 0.f;
    _fill = 1.f;
    _interactable = true;
    DragNDropObjectController::Init();
    // With no offer drawn, the bubble removes itself before a model, a shown event or an animation
    // exists.
    if (!SetData()) {
        DestroyThis();
        return;
    }
    SpawnPrefab();
    // The callback captures this, so the token must not outlive the bubble's use; Release drops
    // it.
    if (GameSession* session = GameSession::Current())
        _throwToken = session->OnAllColumnsThrown.Subscribe([this] { DestroyThis(); });
    StartIdleAnimation();
}

bool BubbleOffer::SetData() {
    const BubbleOfferController* controller = BubbleOfferController::Active();
    _bubbleOfferData = controller ? controller->GetBubbleOfferData() : BubbleOfferData{};
    const bool levelOffer = controller && controller->IsLevelOffer();
    // A roll of 0 to 99 above hookProbability picks from the random table: at 30, rolls 31 to 99
    // do and 0 to 30 give a hook. Without a controller or a level offer it is always a hook, with
    // no roll.
    if (levelOffer && _bubbleOfferData.hookProbability < static_cast<float>(RollPercent())) {
        if (!FindRandomOffer()) {
            engine::Log::Error("BubbleOffer: the level offer's random table has no object to offer; no bubble placed");
            return false;
        }
    } else {
        _offerType = GridObjectType::Hook;
        // The maximum less a drawn difference, kept at 1 or more: 8 less 2 is 6, 3 less 5 becomes
        // 1.
        _offerLevel = std::max(SpawnController::GetMaxHookLevel() - _bubbleOfferData.GetOfferLevelDifference(Random()), 1);
    }
    if (m_levelText) m_levelText->label = std::to_string(_offerLevel);
    return true;
}

bool BubbleOffer::FindRandomOffer() {
    const BubbleRandomData* chosen = _bubbleOfferData.PickRandom(RollPercent());
    if (!chosen) return false;
    SpawnController* spawner = Spawner();
    // The top level caps the table's: level 6 with a top of 4 offers 4, and a top of 0 fails the
    // offer. Without a spawner the table's level stands.
    const int top = spawner ? spawner->GetMaxLevelObjectType(chosen->gridObjectType) : chosen->level;
    _offerType = chosen->gridObjectType;
    _offerLevel = std::min(chosen->level, top);
    // Nothing the catalogue could build is no offer at all.
    return _offerLevel >= 1;
}

void BubbleOffer::SpawnPrefab() {
    SpawnController* spawner = Spawner();
    // Type, level and the closing true must match the key Release builds, so the model returns to
    // the pool it came from.
    DragNDropObjectController* model =
        spawner ? spawner->GetFromPool(_offerType, _offerLevel, m_spawnParent ? &m_spawnParent->transform() : nullptr, true) : nullptr;
    _spawnedObject = model;
    if (model) {
        model->transform().SetLocalPosition(glm::vec3(0.f));
        model->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        // The bubble takes the presses.
        for (engine::Collider* c : model->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
        model->transform().SetLocalScale(_offerType == GridObjectType::Hook ? glm::vec3(1.f) : _chestScale * 0.75f);
    }
    VeskEvent::SendRewardedOfferShownEvent(RewardType::BubbleOffer, _offerLevel);
}

void BubbleOffer::StartIdleAnimation() {
    // The sequence below loops until killed, so a leftover one must end first or two would move
    // the same transform.
    _seq.Kill();
    engine::Transform& t = transform();
    engine::Sequence& seq = engine::Tweens::Sequence();
    seq.Join(engine::Tweens::Scale(t, 1.1f, 0.7f).SetEase(engine::Ease::Linear));
    seq.Join(engine::Tweens::LocalMoveY(t, 0.2f, 0.7f).SetEase(engine::Ease::Linear));
    seq.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(&gameObject());
    _seq = seq;
}

void BubbleOffer::FixedUpdate() {
    // Also true while an ad runs, so the countdown stands still and OnFail lets it go on from the
    // same _timer.
    if (_onDestroyed) return;
    _timer += engine::Time::fixedDeltaTime();
    const float duration = static_cast<float>(_bubbleOfferData.duration);
    // Falls from 1 to 0: 3 of 12 seconds gone leaves 0.75. A duration of 0 removes the bubble on
    // its first step.
    _fill = duration > 0.f ? 1.f - _timer / duration : 0.f;
    if (m_fillImage) m_fillImage->transform().SetLocalScale({std::max(_fill, 0.f), 1.f, 1.f});
    if (_timer >= duration) DestroyThis();
}

void BubbleOffer::OnPress() {
    if (_onDestroyed) return;
    AdUtility* ads = AdUtility::Instance();
    if (!ads) return;
    engine::Ref<BubbleOffer> self(this);
    const uint64_t placement = _placement;
    // The ad may end long after the press, when the bubble is gone, inactive or placed anew. Each
    // of these is checked, so a late callback does nothing.
    auto mine = [self, placement]() -> BubbleOffer* {
        BubbleOffer* bubble = self.get();
        return bubble && bubble->_placement == placement && bubble->gameObject().activeInHierarchy() ? bubble : nullptr;
    };
    ads->DisplayRewarded(
        RewardType::BubbleOffer, [mine] { if (auto* b = mine()) b->OnStart(); },
        [mine] { if (auto* b = mine()) b->OnFail(); }, [mine] { if (auto* b = mine()) b->OnSuccess(); }, nullptr);
}

void BubbleOffer::OnStart() {
    _interactable = false;
    // Doubles as the lock that stops the countdown and refuses further presses until OnFail lifts
    // it.
    _onDestroyed = true;
}

void BubbleOffer::OnFail() {
    _interactable = true;
    _onDestroyed = false;
}

void BubbleOffer::OnSuccess() {
    SendEvent("bubble_offer_accepted");
    // The object takes the bubble's own cell, which the bubble frees as it goes.
    Grid* cell = _currentGridUtilities ? _currentGridUtilities->GetParentGrid() : nullptr;
    // Type, level and cell are read before DestroyThis, since the bubble's fields are not to be
    // relied on once it is given up.
    const GridObjectType type = _offerType;
    const int level = _offerLevel;
    DestroyThis();
    GridManager* board = GridManager::Instance();
    if (!board) return;
    // If the cell is not free after all, null is passed, so the spawn is not asked to fill a taken
    // cell.
    if (cell && !cell->IsGridAvailable()) cell = nullptr;
    board->SpawnGridObject(type, level, cell);
}

void BubbleOffer::SendEvent(const char* eventName) {
    Params p = Params::New();
    p.Set("offer_level", _offerLevel).Set("offer_type", ToString(_offerType)).Set("is_challenge", VeskEvent::IsChallenge() ? 1 : 0);
    VeskEvent::Event(eventName, &p);
}

// Can run twice for one removal, from DestroyThis and from OnDisable; clearing _spawnedObject
// keeps the model from being returned twice.
void BubbleOffer::Release() {
    _throwToken.Reset();
    _seq.Kill();
    _onDestroyed = true;
    if (DragNDropObjectController* model = _spawnedObject.get()) {
        if (SpawnController* spawner = Spawner())
            spawner->ReturnPool(model, PoolDictionary::Key(_offerType, _offerLevel, true));
    }
    _spawnedObject = nullptr;
}

void BubbleOffer::DestroyThis() {
    Release();
    // The idle animation may have been killed mid-swell, so the scale is put back for the next
    // use.
    transform().SetLocalScale(glm::vec3(1.f));
    DragNDropObjectController::DestroyThis();
}

void BubbleOffer::OnDisable() {
    // Pooled by a caller that took it for any board object.
    Release();
    DragNDropObjectController::OnDisable();
}

void RegisterBubbleOfferTemplate() {
    engine::Templates::Register(BubbleOffer::TemplateName, [](engine::World& world, engine::Transform* parent) {
        engine::GameObject* root = world.CreateGameObject(BubbleOffer::TemplateName, parent);
        auto* bubble = root->AddComponent<BubbleOffer>();
        auto shape = [&](const char* name, engine::PrimitiveShape kind, glm::vec3 size, glm::vec3 at, glm::vec4 color) {
            engine::GameObject* go = world.CreateGameObject(name, &root->transform());
            go->transform().SetLocalPosition(at);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->shape = kind;
            renderer->size = size;
            renderer->SetSharedMaterial(engine::Material::Create(std::string("Bubble") + name, color));
            return renderer;
        };
        shape("Shell", engine::PrimitiveShape::Sphere, glm::vec3(1.7f), {0.f, 0.85f, 0.f}, {0.55f, 0.8f, 1.f, 0.35f});
        engine::MeshRenderer* fill =
            shape("Fill", engine::PrimitiveShape::Box, {1.6f, 0.05f, 0.2f}, {0.f, 0.02f, -0.9f}, {0.3f, 0.9f, 1.f, 1.f});
        engine::MeshRenderer* text =
            shape("LevelText", engine::PrimitiveShape::Quad, {0.5f, 0.4f, 0.f}, {0.f, 1.9f, 0.f}, glm::vec4(1.f));
        engine::GameObject* spawnParent = world.CreateGameObject("SpawnParent", &root->transform());
        spawnParent->transform().SetLocalPosition({0.f, 0.3f, 0.f});
        bubble->SetParts(fill, &spawnParent->transform(), text);
        // Matches the shell: the same centre, 0.85 up, and a radius of half its 1.7 size, so
        // presses land on what is drawn.
        root->AddComponent<engine::SphereCollider>(glm::vec3(0.f, 0.85f, 0.f), 0.85f);
        return root;
    });
}
