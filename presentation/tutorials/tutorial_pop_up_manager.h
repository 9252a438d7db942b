#pragma once
// The one-off tutorial cards: the first time the player meets a new kind of level object or
// feature, its card explains it. A card is due until its dismiss button is pressed (one
// preference per type); none opens during a challenge level.
//
//   TutorialPopUpManager::Instance()->DisplayTutorial(TutorialPopUpType::Shop);
//
// While enabled it also asks for the card of each kind the level builder places
// (LevelManager::OnTutorialObjectPlaced).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "presentation/tutorials/tutorial_pop_up_asset.h"

class LevelObject;

class TutorialPopUpManager : public SceneSingleton<TutorialPopUpManager> {
public:
    static constexpr const char* PrefPrefix = "TUTORIAL_POP_UP_MANAGER_";
    static constexpr const char* DumpKey = "tutorialPopUps";

    TutorialPopUpManager() : Tutorials(TutorialPopUpListSo::Default()) {}

    // Shows the type's card when it is due; onComplete runs when the player dismisses it.
    void DisplayTutorial(TutorialPopUpType type, std::function<void()> onComplete = nullptr);
    static bool IsTutorialSeen(TutorialPopUpType type);
    // Written and saved at once.
    static void MarkTutorialSeen(TutorialPopUpType type);
    static std::string GetPrefKey(TutorialPopUpType type);
    // The first card of the type; null after an error line.
    const TutorialPopUpAsset* GetTutorialSo(TutorialPopUpType type) const;
    void DemoRocket();
    void DemoGridExpansion();

    // Every DisplayTutorial call, in order, whatever came of it.
    const std::vector<TutorialPopUpType>& requested() const { return _requested; }
    nlohmann::ordered_json ToJson() const;

    TutorialPopUpListSo Tutorials;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Its kind's card, then Shield for a kind whose name holds "shield".
    void OnObjectPlaced(LevelObject& obj);
    static bool ChallengeLevelRunning();

    std::vector<TutorialPopUpType> _requested;
    engine::EventToken _placedToken;
};
