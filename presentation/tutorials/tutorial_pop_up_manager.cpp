#include "presentation/tutorials/tutorial_pop_up_manager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include "engine/log.h"
#include "level_play/level_manager.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/object_type.h"

namespace {

// The level builder's table: the card a placed kind brings up.
std::optional<TutorialPopUpType> CardForPlacedKind(ObjectType type) {
    switch (type) {
        case ObjectType::FireworkHorizontal:
        case ObjectType::FireworkVertical: return TutorialPopUpType::Rocket;
        case ObjectType::Tnt: return TutorialPopUpType::Tnt;
        case ObjectType::prfb_unbreakable_wall: return TutorialPopUpType::UnbreakableWall;
        case ObjectType::Helicopter: return TutorialPopUpType::Helicopter;
        case ObjectType::DiscoBall: return TutorialPopUpType::DiscoBall;
        case ObjectType::Laser: return TutorialPopUpType::Laser;
        case ObjectType::DowngradeBomb: return TutorialPopUpType::Downgrade;
        case ObjectType::AcidBarrel: return TutorialPopUpType::AcidBarrel;
        case ObjectType::SuperSonic: return TutorialPopUpType::SuperSonic;
        case ObjectType::tip_upgrader: return TutorialPopUpType::TipUpgrader;
        case ObjectType::GoldenBomb: return TutorialPopUpType::GoldenBomb;
        default: return std::nullopt;
    }
}

}  // namespace

// No card to show yet, so onComplete stays unrun, as for a card already seen.
void TutorialPopUpManager::DisplayTutorial(TutorialPopUpType type, std::function<void()>) {
    _requested.push_back(type);
}

void TutorialPopUpManager::OnEnable() {
    engine::Ref<TutorialPopUpManager> self(this);
    _placedToken = LevelManager::OnTutorialObjectPlaced.Subscribe([self](LevelObject& obj) {
        if (self) self->OnObjectPlaced(obj);
    });
}

void TutorialPopUpManager::OnDisable() { _placedToken.Reset(); }

void TutorialPopUpManager::OnObjectPlaced(LevelObject& obj) {
    const ObjectType kind = obj.GetObjectType();
    if (auto card = CardForPlacedKind(kind)) DisplayTutorial(*card);
    try {
        std::string name = ObjectTypeName(kind);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("shield") != std::string::npos) DisplayTutorial(TutorialPopUpType::Shield);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}
