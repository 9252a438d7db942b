/*
 * Decides whether a requested tutorial card may open and remembers which ones were seen. Requests
 * come from direct calls or from objects placed in a level, whose kind is mapped to a card, and
 * all pass through DisplayTutorial. That checks the saved preference, the kind of level and the
 * card list in turn, then hands the card to the canvas controller. The controller calls back into
 * MarkTutorialSeen on dismissal, which is what stops the card from opening again.
 */
#include "presentation/tutorials/tutorial_pop_up_manager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/state_dump.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/level_manager.h"
#include "level_play/scene_lookup.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/object_type.h"
#include "presentation/tutorials/tutorial_pop_up_canvas_controller.h"

namespace {

// The level builder's table: the card a placed kind brings up.
std::optional<TutorialPopUpType> CardForPlacedKind(ObjectType type) {
    switch (type) {
        // Both directions share one card and so one preference: seeing either settles both.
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
        // Kinds without a card are normal. Types missing from this table, such as Shop, open only
        // when asked for by other means.
        default: return std::nullopt;
    }
}

}  // namespace

// The action runs only when the card is dismissed. Each early return drops it, so callers must not
// rely on it to continue their flow.
void TutorialPopUpManager::DisplayTutorial(TutorialPopUpType type, std::function<void()> onComplete) {
    // Recorded before any check, so the dump also lists refused and repeated requests.
    _requested.push_back(type);
    if (IsTutorialSeen(type)) {
        engine::Log::Info(fmt::format("tutorial with type {0} is already seen!", TutorialPopUpTypeName(type)));
        return;
    }
    // Not marked either: the card waits for the next ordinary level that asks for it.
    if (ChallengeLevelRunning()) return;
    const TutorialPopUpAsset* card = GetTutorialSo(type);
    if (!card) return;
    if (auto* screen = TutorialPopUpCanvasController::Instance()) screen->Show(*card, std::move(onComplete));
}

bool TutorialPopUpManager::ChallengeLevelRunning() {
    const auto* levels = scene_lookup::FindInScene<LevelManager>();
    // Without a level manager in the scene, no challenge is running.
    return levels && levels->IsChallengeLevel();
}

// A missing key reads as 0, which means unseen.
bool TutorialPopUpManager::IsTutorialSeen(TutorialPopUpType type) { return VeskPrefAdapter::GetInt(GetPrefKey(type), 0) == 1; }

void TutorialPopUpManager::MarkTutorialSeen(TutorialPopUpType type) {
    VeskPrefAdapter::SetInt(GetPrefKey(type), 1);
    // Saved at once, so the mark does not wait for some later save.
    VeskPrefAdapter::Save();
}

std::string TutorialPopUpManager::GetPrefKey(TutorialPopUpType type) {
    std::string name = TutorialPopUpTypeName(type);
    // TipUpgrader becomes TIPUPGRADER. The unsigned char matters, since toupper is undefined for
    // negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return PrefPrefix + name;
}

// The pointer goes into Tutorials and holds only while that list is unchanged.
const TutorialPopUpAsset* TutorialPopUpManager::GetTutorialSo(TutorialPopUpType type) const {
    const TutorialPopUpAsset* card = Tutorials.Find(type);
    if (!card) engine::Log::Error(fmt::format("Tutorial with name {0} not found", TutorialPopUpTypeName(type)));
    return card;
}

void TutorialPopUpManager::DemoRocket() { DisplayTutorial(TutorialPopUpType::TwoObjective); }

void TutorialPopUpManager::DemoGridExpansion() { DisplayTutorial(TutorialPopUpType::GridExpansion); }

nlohmann::ordered_json TutorialPopUpManager::ToJson() const {
    nlohmann::ordered_json out;
    nlohmann::ordered_json seen = nlohmann::ordered_json::array();
    for (TutorialPopUpType t : AllTutorialPopUpTypes())
        if (IsTutorialSeen(t)) seen.push_back(TutorialPopUpTypeName(t));
    out["seen"] = seen;
    nlohmann::ordered_json asked = nlohmann::ordered_json::array();
    for (TutorialPopUpType t : _requested) asked.push_back(TutorialPopUpTypeName(t));
    out["requested"] = asked;
    const auto* screen = TutorialPopUpCanvasController::Instance();
    const TutorialPopUpAsset* open = screen ? screen->openCard() : nullptr;
    // JSON null when no card is open, so the key is present either way.
    out["open"] = open ? nlohmann::ordered_json(TutorialPopUpTypeName(open->Type)) : nlohmann::ordered_json();
    out["dismissShown"] = screen && screen->dismissShown();
    return out;
}

void TutorialPopUpManager::Awake() {
    engine::Ref<TutorialPopUpManager> self(this);
    // The dump may be asked for after the manager is gone; the Ref then tests false and gives JSON
    // null.
    engine::StateDump::Register(DumpKey, [self] { return self ? self->ToJson() : nlohmann::ordered_json(); });
}

void TutorialPopUpManager::OnEnable() {
    engine::Ref<TutorialPopUpManager> self(this);
    // The token keeps the subscription, and OnDisable resets it, so objects placed while the
    // manager is disabled ask for no card.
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
        // Shield has no kind in the table; any kind with "shield" in its name, in whatever case,
        // asks for it.
        if (name.find("shield") != std::string::npos) DisplayTutorial(TutorialPopUpType::Shield);
    } catch (const std::exception& e) {
        // An exception from the name step is logged here and does not reach the code that placed
        // the object.
        engine::Log::Exception(e);
    }
}
